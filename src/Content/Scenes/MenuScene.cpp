/*
 * Builds the main menu: a showroom camera, a stand, a set around it, and the pages that the home
 * screen's buttons open. Leads ties a button to the page it leaves and the page it shows. The
 * garage is given the same stand and camera, so only the set and the home screen are switched when
 * the player goes there and comes back.
 */
#include "App/CurrencyText.h"
#include "App/Graphics/CameraPostProcessing.h"
#include "App/Interface/CameraState.h"
#include "App/Music/MusicManager.h"
#include "Content/Garage/GarageScreens.h"
#include "Content/Menu/MapLibrary.h"
#include "Content/Menu/MenuPages.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Screens/EconomyScreens.h"
#include "Content/Screens/Notices.h"
#include "Content/Screens/SettingsScreen.h"
#include "Engine/Physics/Collider.h"
#include "Map/Library/ImportedMapsList.h"
#include "Vehicle/Cameras/CameraDragArea.h"
#include "Vehicle/Cameras/ShowroomCamera.h"
#include "Vurevo/Menu/MenuManager.h"

using namespace Theme;

namespace {

ShowroomCamera& AddCamera() {
    Object& eye = Object::Create("Camera");
    Camera& camera = eye.Add<Camera>();
    camera.fieldOfView = 48;
    camera.lensShift = {0.33f, -0.14f};
    camera.shadowRange = 0.3f;
    eye.Add<CameraPostProcessing>();
    eye.Add<CameraState::CameraStateManager>(camera);
    return eye.Add<ShowroomCamera>();
}

void AddTopBar(Object& row) {
    AddHeading(row, "GAUNTLET", 56).Shadowed().Flex();
    AddNicknameField(row);
    AddMoneyChip(row)->GetObject().Add<CurrencyText>();
    AddEconomyButtons(row);
}

} // namespace

void BuildMenuScene() {
    ShowroomCamera& camera = AddCamera();
    Object& stand = Object::Create("Stand");
    // Centred half its height below the origin, so that the top of the stand is at y = 0.
    stand.Add<BoxCollider>(Vec3(10, 1, 10), Vec3(0, -0.5f, 0));
    Object& menu = Object::Create("Menu");
    menu.Add<MusicToken>();
    Object& set = Object::Create("Set", BuildMenuSet);

    const ModeScreen home = AddModeScreen("Home", menu);
    // Takes the drags that turn the camera. It fills the screen, so it is moved to the first place
    // among its siblings, behind the header and buttons, which would otherwise get no presses.
    AddBox(home.root, "Camera drag")
        .Stretch()
        .GetObject()
        .Add<CameraDragArea>()
        .GetObject()
        .SetSiblingIndex(0);
    AddTopBar(home.header);
    // The main menu has no way back but out of the game, which a desktop's Escape asks about.
    if (!Input::IsTouchDevice()) {
        auto& escape = home.root.Add<Ui::KeyShortcut>(Key::Escape);
        escape.OnPressed.Subscribe(escape, AskToQuit);
    }
    AddNicknameScreen(menu, home.root);
    Object& play = AddPlayPages(menu, home.root);
    auto& manager = menu.Require<MenuManager>();
    // Called on the way back from the garage. The captures refer to the objects themselves, not to
    // the local home, which is gone by then.
    Object& garage = AddGarage(stand, camera, [&set, &screen = home.root] {
        set.SetActive(true);
        screen.SetActive(true);
    });

    Leads(AddModeButton(home.buttons, "play", "menu.play", Needs::Nothing, Style::Main), home.root,
          play);
    AddModeButton(home.buttons, "city", "menu.freeDrive", Needs::Server)
        .OnClick(manager, &MenuManager::EnterFreeDrive);
    const Page library = AddMapLibrary(menu, manager);
    Leads(AddModeButton(home.buttons, "map", "menu.maps", Needs::Nothing), home.root, library.root);
    Leads(library.back, library.root, home.root);
    AddModeButton(home.buttons, "pencil", "menu.editor", Needs::Nothing).OnClick([&manager] {
        // The selection is static and may still hold a map picked earlier, so it is cleared before
        // the editor opens.
        MapConstructor::ImportedMapsList::SelectedMapPath.clear();
        manager.OpenConstructor();
    });
    // The button does two things: Leads changes the page, and the added handler hides the set,
    // which the garage's callback above shows again.
    Leads(AddMenuButton(home.buttons, "car", Strings::Get("garage.title"),
                        Strings::Get("menu.garageAbout")),
          home.root, garage)
        .OnClick([&set] { set.SetActive(false); });
    AddSettingsScreen(AddMenuButton(home.buttons, "tune", Strings::Get("settings.title"),
                                    Strings::Get("menu.settingsAbout")),
                      true);
}
