// The map library: a row for each map on this device, and what can be done with the selected one.
#pragma once

#include "Core/Files.h"
#include "Engine/Render/Texture.h"
#include "Engine/Ui/Image.h"
#include "Engine/Ui/Label.h"
#include "Engine/Ui/ScrollView.h"
#include "Map/File/MapData.h"

namespace MapConstructor {

class ImportedMapsList;

// One row.
class ImportedMapUI : public Component {
public:
    struct Setup {
        Ref<Object> openedFrame;
        Ref<Ui::Image> image;
        Ref<Object> loading;
        Ref<Ui::Label> mapName, authorName;
    };

    explicit ImportedMapUI(Setup setup) : _setup(std::move(setup)) {}

    void Initialize(ImportedMapsList& list, Path filePath, MapData map);
    void Click();
    void SetState(bool isOpened);

    bool IsOpened() const { return _isOpened; }
    const Path& FilePath() const { return _filePath; }
    // As it was read when the list was made.
    const MapData& Map() const { return _map; }
    // Null until the picture has been made.
    const TexturePtr& Icon() const { return _setup.image->texture; }
    void SetIcon(TexturePtr icon);

private:
    Setup _setup;
    Ref<ImportedMapsList> _mapsList;
    Path _filePath;
    MapData _map;
    bool _isOpened = false;
};

class ImportedMapsList : public Component {
public:
    struct Setup {
        std::function<ImportedMapUI&()> mapPrefab; // adds a row to the end of the list
        Ref<Ui::ScrollView> scrollRect;
        Ref<Object> noMapsText;
        Ref<Object> noSelectedText;
        Ref<Object> selectedMapUI;
        Ref<Ui::Image> image;
        Ref<Ui::Label> name, author, description, gameMode;
    };

    // The map chosen for play or for editing; empty for none. It outlives the scene.
    static inline std::string SelectedMapPath;

    explicit ImportedMapsList(Setup setup) : _setup(std::move(setup)) {}

    // Nothing, after a popup, when the file is no valid map.
    static std::optional<MapData> GetMapData(const Path& path);
    // The same, but a file that was no map when it was last read, and has not changed since, is
    // skipped without a word: the player has heard about it once.
    static std::optional<MapData> GetMapDataOnce(const Path& path);

    // False, after a popup, when the selected map cannot be raced: the choice stays as it was.
    bool SelectMap();
    void ImportMap();
    // These do nothing while no row is selected.
    void PlayMap();
    void EditMap();
    void DeleteMap();
    void ExportMap();
    void Share();

    // Reads the library folder again.
    void Rebuild();
    void OnMapClicked(ImportedMapUI& row);
    // After a row's picture has arrived.
    void UpdatePicture() const;

    const std::vector<Ref<ImportedMapUI>>& Rows() const { return _importedMaps; }
    ImportedMapUI* LastClickedMap() const { return _lastClickedMap ? &*_lastClickedMap : nullptr; }

    // Raised once SelectedMapPath is set.
    Event<> OnPlayOffline, OnPlayOnline, OnEdit;

private:
    void OnEnabled() override { SetLastClickedMap(nullptr); }
    void OnFirstFrame() override;

    void SpawnMaps();
    void RemoveMaps();
    void AddMap(const Path& pathToFile);
    void RemoveMapUI(ImportedMapUI& row);
    void SetLastClickedMap(Ref<ImportedMapUI> row);
    void UpdateUI() const;
    // Tells the player why not.
    bool CanRace(const ImportedMapUI& row) const;

    Setup _setup;
    std::vector<Ref<ImportedMapUI>> _importedMaps;
    Ref<ImportedMapUI> _lastClickedMap;
};

} // namespace MapConstructor
