#include "App/Loading/AsyncSceneLoader.h"
#include "App/SceneNames.h"
#include "Content/Scenes/SceneBuilders.h"
#include "Content/Scenes/Services.h"

namespace {

class Handover : public Component {
    void OnFirstFrame() override { AsyncSceneLoader::Load(SceneNames::MENU); }
};

} // namespace

void BuildIntroScene() {
    PlaceServices();
    Object::Create("Handover").Add<Handover>();
}
