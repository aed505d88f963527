/*
 * Runs the library screen: a row for each readable map file, a panel for the selected row, and the
 * actions on it. A rebuild destroys the old rows, lists the files and reads each through
 * MapLoader; pictures arrive later by callback. A click goes from the row to the list, which owns
 * the selection and writes the opened state back to the rows. Playing and editing leave the chosen
 * path in the static SelectedMapPath before they raise their event.
 */
#include "Map/Library/ImportedMapsList.h"

#include "App/Interface/Popup.h"
#include "Core/Text.h"
#include "Engine/Assets/Strings.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"
#include "Map/File/MapLoader.h"
#include "Map/Library/DeepLinkImportMap.h"
#include "Map/Library/PreviewLoader.h"

#include <fmt/chrono.h>

#include <map>

namespace MapConstructor {
namespace {

// The size and the time of the last write tell a file that has changed.
struct FileStamp {
    uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> StampOf(const Path& file) {
    std::error_code error;
    FileStamp stamp{std::filesystem::file_size(file, error), {}};
    // The first error must be tested before the second call, which would clear it on success.
    if (!error)
        stamp.written = std::filesystem::last_write_time(file, error);
    return error ? std::nullopt : std::optional(stamp);
}

// For the whole run: the files that were no maps, as they were then.
std::map<Path, FileStamp>& KnownBadFiles() {
    static std::map<Path, FileStamp> files;
    return files;
}

std::string ShownName(const MapData& map, const Path& file) {
    if (!map.name.empty())
        return map.name;
    // An unnamed backup is still somebody's map; another file goes by its own name.
    return FileSaver::IsBackup(file) ? Strings::Get("library.unnamed") : file.stem().string();
}

// A backup says so, and when it was written: there may be several of one map.
std::string ShownAuthor(const MapData& map, const Path& file) {
    if (!FileSaver::IsBackup(file))
        return map.author;
    std::error_code error;
    const auto written = std::filesystem::last_write_time(file, error);
    if (error)
        return Strings::Get("library.backup");
    // The file clock may count from another epoch than the system clock, hence to_sys. Whole
    // seconds convert to the system clock's own unit on every standard library, which a finer file
    // time might not.
    const std::time_t time =
        std::chrono::system_clock::to_time_t(std::chrono::time_point_cast<std::chrono::seconds>(
            std::chrono::file_clock::to_sys(written)));
    std::tm local{};
    localtime_r(&time, &local);
    return fmt::format("{}, {:%Y-%m-%d %H:%M}", Strings::Get("library.backup"), local);
}

} // namespace

// The list and the map must be set first: SetIcon calls back into the list, and the shown names
// are made from the stored map.
void ImportedMapUI::Initialize(ImportedMapsList& list, Path filePath, MapData map) {
    _mapsList = list;
    _filePath = std::move(filePath);
    _map = std::move(map);
    _setup.mapName->SetText(ShownName(_map, _filePath));
    _setup.authorName->SetText(ShownAuthor(_map, _filePath));
    SetState(false);
    SetIcon(nullptr);
}

// Flips its own state before the call, because the list reads IsOpened() to tell a selection from
// a deselection. A click on the open row therefore leaves nothing selected.
void ImportedMapUI::Click() {
    SetState(!_isOpened);
    _mapsList->OnMapClicked(*this);
}

void ImportedMapUI::SetState(bool isOpened) {
    _isOpened = isOpened;
    _setup.openedFrame->SetActive(isOpened);
}

// A null icon shows the loading mark and hides the image. The list is told each time, since its
// panel shows the same picture when this row is the selected one.
void ImportedMapUI::SetIcon(TexturePtr icon) {
    _setup.loading->SetActive(!icon);
    _setup.image->GetObject().SetActive(icon != nullptr);
    _setup.image->texture = std::move(icon);
    _mapsList->UpdatePicture();
}

std::optional<MapData> ImportedMapsList::GetMapData(const Path& path) {
    return MapLoader::ValidateMap(FileSaver::LoadMapWithoutChecks(path), path);
}

std::optional<MapData> ImportedMapsList::GetMapDataOnce(const Path& path) {
    // Taken before the file is read. If the file is rewritten in the meantime, the remembered
    // stamp is the old one, and the next rebuild reads the file again.
    const std::optional<FileStamp> stamp = StampOf(path);
    auto& known = KnownBadFiles();
    // An empty stamp equals no remembered one, so a file that cannot be examined goes on to
    // GetMapData.
    if (const auto found = known.find(path); found != known.end() && found->second == stamp)
        return std::nullopt;
    std::optional<MapData> map = GetMapData(path);
    // A file that has become a map is forgotten here. A failed file without a stamp is not
    // remembered, so it will be tried and reported again.
    if (map)
        known.erase(path);
    else if (stamp)
        known[path] = *stamp;
    return map;
}

void ImportedMapsList::OnFirstFrame() {
    Rebuild();
    DeepLinkImportMap::OnImported.Subscribe(*this, &ImportedMapsList::Rebuild);
}

void ImportedMapsList::Rebuild() {
    RemoveMaps();
    SpawnMaps();
}

void ImportedMapsList::SpawnMaps() {
    // The editor may have only just asked for a save.
    Files::FinishWrites();
    std::vector<Path> files = FileSaver::GetRecentFiles();
    // The backups come after the maps.
    std::sort(files.begin(), files.end(), [](const Path& a, const Path& b) {
        // Being a backup is the first key, and the name decides only between two files of the same
        // kind.
        if (FileSaver::IsBackup(a) != FileSaver::IsBackup(b))
            return FileSaver::IsBackup(b);
        return Text::SortsBefore(a.stem().string(), b.stem().string());
    });
    for (const Path& file : files)
        AddMap(file);
    _setup.noMapsText->SetActive(files.empty());
    _setup.scrollRect->ScrollToStart();
}

void ImportedMapsList::RemoveMaps() {
    // Clears the selection while the rows still exist: this walks over all of them to close them
    // and empties the panel.
    SetLastClickedMap(nullptr);
    for (const Ref<ImportedMapUI>& row : std::exchange(_importedMaps, {}))
        row->GetObject().Destroy();
}

void ImportedMapsList::AddMap(const Path& pathToFile) {
    std::optional<MapData> map = GetMapDataOnce(pathToFile);
    if (!map)
        return;
    const Ref<ImportedMapUI> row = _importedMaps.emplace_back(_setup.mapPrefab());
    row->Initialize(*this, pathToFile, std::move(*map));
    // The picture may come after a rebuild has destroyed the row, so the callback holds a Ref and
    // tests it.
    PreviewLoader::GetPreviewForMap(row->Map(), [row](TexturePtr picture) {
        if (row)
            row->SetIcon(std::move(picture));
    });
}

void ImportedMapsList::RemoveMapUI(ImportedMapUI& row) {
    PreviewLoader::DeletePreviewForMap(row.Map(), row.FilePath());
    std::error_code error;
    std::filesystem::remove(row.FilePath(), error);
    // When the file cannot be removed, the row stays, as the map is still in the folder. A file
    // that is already gone is no error, and its row goes too.
    if (error)
        return MapAlert::Error(fmt::format("File is not deleted. {}.", error.message()));

    SetLastClickedMap(nullptr);
    // The row leaves the vector before it is destroyed, so that later walks over the rows do not
    // meet it.
    std::erase_if(_importedMaps, [&row](const auto& listed) { return &*listed == &row; });
    row.GetObject().Destroy();
    _setup.noMapsText->SetActive(_importedMaps.empty());
}

void ImportedMapsList::OnMapClicked(ImportedMapUI& row) {
    SetLastClickedMap(row.IsOpened() ? Ref<ImportedMapUI>(row) : Ref<ImportedMapUI>());
}

// The single place that changes the selection. At most one row ends up open; with an empty Ref,
// LastClickedMap() is null, matches no row, and all of them close.
void ImportedMapsList::SetLastClickedMap(Ref<ImportedMapUI> row) {
    _lastClickedMap = std::move(row);
    for (const Ref<ImportedMapUI>& listed : _importedMaps)
        listed->SetState(&*listed == LastClickedMap());
    UpdateUI();
}

void ImportedMapsList::UpdateUI() const {
    const MapData* map = _lastClickedMap ? &_lastClickedMap->Map() : nullptr;
    _setup.selectedMapUI->SetActive(map != nullptr);
    _setup.noSelectedText->SetActive(!map);
    // With nothing selected the panel is hidden, and its old texts stay in it until the next
    // selection.
    if (!map)
        return;
    _setup.name->SetText(ShownName(*map, _lastClickedMap->FilePath()));
    _setup.author->SetText(map->author);
    _setup.description->SetText(map->description);
    _setup.gameMode->SetText(Strings::Get(
        map->gameMode == MapGameMode::FaceToFace ? "library.faceToFace" : "library.gauntlet"));
    UpdatePicture();
}

// Reads the selected row's icon, whichever row called, so a picture that arrives for another row
// leaves the panel as it was.
void ImportedMapsList::UpdatePicture() const {
    _setup.image->texture = _lastClickedMap ? _lastClickedMap->Icon() : nullptr;
    _setup.image->GetObject().SetActive(_setup.image->texture != nullptr);
}

bool ImportedMapsList::CanRace(const ImportedMapUI& row) const {
    if (MapLoader::CountCheckpoints(row.Map()) >= MapLoader::LEAST_CHECKPOINTS)
        return true;
    Popup::AddPop({Strings::Get("library.noRace"),
                   Strings::Get("library.fewCheckpoints"),
                   {{"OK"}},
                   PopupType::Alert});
    return false;
}

// No selection is a valid choice here: it clears SelectedMapPath and returns true. PlayMap rules
// that case out before it calls.
bool ImportedMapsList::SelectMap() {
    if (_lastClickedMap && !CanRace(*_lastClickedMap))
        return false;
    SelectedMapPath = _lastClickedMap ? _lastClickedMap->FilePath() : Path();
    return true;
}

void ImportedMapsList::PlayMap() {
    if (!_lastClickedMap || !SelectMap())
        return;
    // The events are members of the list, so each button must find the list alive before it
    // touches the event by reference.
    const auto raising = [list = Ref<ImportedMapsList>(this)](Event<>& event) {
        return [list, &event] {
            if (list)
                event.Raise();
        };
    };
    Popup::AddPop({"?",
                   Strings::Get("library.whichMode"),
                   {{Strings::Get("library.cancel")},
                    {Strings::Get("library.offline"), raising(OnPlayOffline)},
                    {Strings::Get("library.online"), raising(OnPlayOnline)}}});
}

void ImportedMapsList::EditMap() {
    if (!_lastClickedMap)
        return;
    // Also, and above all, a map that is not ready to race.
    SelectedMapPath = _lastClickedMap->FilePath();
    OnEdit.Raise();
}

void ImportedMapsList::DeleteMap() {
    if (!_lastClickedMap)
        return;
    // Keeps the row that the question was about, even if the selection changes before the answer.
    // The row itself may be gone by then, hence the test.
    const auto remove = [this, row = _lastClickedMap] {
        if (row)
            RemoveMapUI(*row);
    };
    Popup::AddPop(
        {Strings::Get("library.delete"),
         Strings::Get("library.deleteConfirm"),
         {{Strings::Get("library.no")}, {Strings::Get("library.yes"), remove, ButtonType::Alert}},
         PopupType::Alert});
}

void ImportedMapsList::ExportMap() {
    if (_lastClickedMap)
        FileSaver::SaveFile(_lastClickedMap->FilePath());
}

void ImportedMapsList::Share() {
    if (_lastClickedMap)
        FileSaver::ShareFile(_lastClickedMap->FilePath());
}

void ImportedMapsList::ImportMap() {
    FileSaver::Load(
        [list = Ref<ImportedMapsList>(this)](const Path& path, const std::string& content) {
            // The dialog can outlast the screen, and the map is wanted all the same.
            if (MapLoader::ValidateMap(content, path) && FileSaver::SaveToPersistent(path) && list)
                list->Rebuild();
        },
        [] { MapAlert::LoadError("Failed or canceled file load."); });
}

} // namespace MapConstructor
