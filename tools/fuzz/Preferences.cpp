// The preferences file, the whole input, as the game finds it on the device. It is opened, the
// progress that the cloud save carries is read from it and packs again to the same, the settings
// are applied, and the menu is built on it: the nickname, the settings screen, the showroom's car
// with its tuning record and loadout, and the controls' editor with their layout.
#include "Game.h"

#include "App/Account/PlayerData.h"
#include "App/Controls/ControlElement.h"
#include "App/Interface/Popup.h"
#include "App/SceneNames.h"
#include "Content/Scenes/Services.h"
#include "Engine/Assets/Scenes.h"
#include "Engine/Scene/Object.h"
#include "Platform/Folders.h"
#include "Platform/Prefs.h"
#include "Race/Settings/SettingsManager.h"
#include "Tuning/Garage/Garage.h"
#include "Vurevo/Session/SessionManager.h"

#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int MOST_LOADING_FRAMES = 100;
constexpr int FRAMES_WITH_THE_CAR = 10;
constexpr int MOST_GATE_FRAMES = 5000;

// Writes every value, changed or not, and gives what the file then holds.
std::optional<Bytes> WriteAll(const Path& file) {
    constexpr const char* CHANGE = "fuzz.change";
    Prefs::SetInt(CHANGE, 1);
    Prefs::Remove(CHANGE);
    if (!Prefs::Flush())
        std::abort();
    return Files::Read(file);
}

// Where the layout of the controls is read, as the settings screen opens it.
void OpenTheControlsEditor() {
    const std::vector<ControlElement*> controls =
        Object::FindAll<ControlElement>(Inactive::Include);
    if (controls.empty())
        std::abort();
    Object* editor = &controls.front()->GetObject();
    while (editor && editor->Name() != "Controls editor")
        editor = editor->Parent();
    if (!editor)
        std::abort();
    editor->SetActive(true);
    Fuzz::Frames(2);
}

// The services that the menu needs, past the start-up gate, with no server to reach.
void PassTheGate() {
    static const bool passed = [] {
        Fuzz::StartWithServices();
        PlaceStartGate();
        for (int i = 0; !SessionManager::Instance; ++i) {
            if (i == MOST_GATE_FRAMES)
                std::abort();
            Fuzz::Frames();
            usleep(1000);
        }
        return true;
    }();
    (void)passed;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PassTheGate();
    const Path folder = Folders::Data() / "preferences";
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    const Path file = folder / "preferences.json";
    if (Files::Write(file, {data, size}))
        std::abort();
    Prefs::Open(file);

    const PlayerData progress = PlayerSaves::GetDataFromPrefs();
    if (PlayerData::Unpack(progress.Pack()) != progress)
        std::abort();
    SettingsManager::ApplyStored();

    Scenes::Load(SceneNames::MENU);
    for (int i = 0; Scenes::IsLoading() || Scenes::ActiveName() != SceneNames::MENU; ++i)
        if (i == MOST_LOADING_FRAMES)
            std::abort();
        else
            Fuzz::Frames();
    // The showroom's car comes a moment later, and stands there for a while.
    const Garage* garage = Object::Find<Garage>();
    for (int i = 0; !garage || !garage->ShownCar(); ++i)
        if (i == MOST_LOADING_FRAMES)
            std::abort();
        else
            Fuzz::Frames();
    Fuzz::Frames(FRAMES_WITH_THE_CAR);
    OpenTheControlsEditor();
    Fuzz::EmptyScene();
    while (Popup::Instance && Popup::Instance->Current())
        Popup::Instance->Close();

    // What is written reads back as the same.
    const std::optional<Bytes> written = WriteAll(file);
    Prefs::Open(file);
    if (WriteAll(file) != written)
        std::abort();
    return 0;
}
