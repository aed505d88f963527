/*
 * Fills the registries with sounds, models, track pieces and elements, then gives each scene name
 * the function that builds it.
 */
#include "Content/Content.h"

#include "App/SceneNames.h"
#include "Content/Cars/Cars.h"
#include "Content/Editor/Drone.h"
#include "Content/Elements/Catalogue.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Sounds/Sounds.h"
#include "Content/Track/Gate.h"
#include "Content/Track/PieceSets.h"
#include "Content/Track/StartAndFinish.h"
#include "Engine/Assets/Scenes.h"

void RegisterContent() {
    RegisterSounds();
    RegisterCars();
    RegisterDroneModel();
    Gate::Register();
    StartAndFinish::Register();
    PieceSets::Register();
    RegisterElements();

    // The builders are handed over without being called. A name and its builder must stay paired,
    // since the name is what a scene is loaded by.
    Scenes::Register(SceneNames::CITY, BuildCityScene);
    Scenes::Register(SceneNames::EDITOR, BuildEditorScene);
    Scenes::Register(SceneNames::INTRO, BuildIntroScene);
    Scenes::Register(SceneNames::MENU, BuildMenuScene);
    Scenes::Register(SceneNames::LOBBY, BuildLobbyScene);
    Scenes::Register(SceneNames::RACE, BuildRaceScene);
}
