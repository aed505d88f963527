/*
 * Reads the room's properties and the player's data into labels, and switches objects by the
 * room's mode. Each FactLabel subclass only supplies its text, and the shared OnEnabled writes it,
 * so a label already on show does not follow later changes. GameModeElement also listens for a
 * room being joined, while PauseInfo looks only when it is shown.
 */
#include "App/Tools/RoomFacts.h"

#include "App/Account/Authentication.h"
#include "App/LevelProgress.h"
#include "App/NicknameMarkup.h"
#include "App/ProjectKeys.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Ui/WorldLabel.h"

using namespace ProjectKeys;
using Network::RoomProperties;

void FactLabel::OnEnabled() {
    if (std::optional<std::string> fact = Fact())
        GetObject().Require<Ui::Label>().SetText(std::move(*fact));
}

std::optional<std::string> RoomNameText::Fact() const {
    // Outside a room this is an empty text, which clears the label, whereas nullopt would leave
    // the old text standing.
    return Network::InRoom() ? Network::CurrentRoom()->name : "";
}

std::optional<std::string> NicknameText::Fact() const {
    return Network::Nickname();
}

std::optional<std::string> MapNameText::Fact() const {
    if (!RoomProperties().Has(MAP_NAME_KEY))
        return std::nullopt;
    return RoomProperties().Get<std::string>(MAP_NAME_KEY, "");
}

std::optional<std::string> SeedText::Fact() const {
    const std::optional<int> seed = RoomProperties().Get<int>(GENERATION_SEED_KEY);
    return seed ? std::optional(std::to_string(*seed)) : std::nullopt;
}

std::optional<std::string> LevelText::Fact() const {
    if (!Network::InRoom())
        return std::nullopt;
    // A room without the index property counts as index 0.
    return fmt::format("{} {}", Strings::Get("menu.level"),
                       LevelProgress::Of(RoomProperties().Get(MAP_OBJECTS_INDEX_KEY, 0)));
}

std::optional<std::string> WheelPriceText::Fact() const {
    return std::to_string(WHEEL_PRICE);
}

void PlateNameText::OnFirstFrame() {
    const auto* view = GetObject().GetInParents<NetView>();
    // Without a NetView among the parents, or with one that has no owner, the plate falls back to
    // the local player.
    const Net::Player* owner = view ? view->Owner() : nullptr;
    const std::string& id = Authentication::PlayerId();
    auto& label = GetObject().Require<Ui::WorldLabel>();
    label.SetRich(true);
    // The special entry is looked up only for an admin id; anyone else gets an empty colour.
    label.SetText(
        owner ? NicknameMarkup(*owner)
              : AdminMarkup(Network::Nickname(), IsAdmin(id) ? special.Find(id)->admCol : ""));
}

void GameModeElement::OnCreate() {
    // Needed besides OnEnabled: once Follow has switched the object off, joining a room of the
    // right kind has to switch it on again.
    Network::OnJoinedRoom.Subscribe(*this, &GameModeElement::Follow);
}

void GameModeElement::Follow() {
    GetObject().SetActive(RoomProperties().Get(VUREVO_MODE_KEY, VurevoMode::Offline) ==
                          _workingVurevoMode);
}

void PauseInfo::OnEnabled() {
    const std::optional<GameMode> mode = RoomProperties().Get<GameMode>(GAME_MODE_KEY);
    // An empty optional equals no mode, so without the property all three objects are hidden.
    _infinity->SetActive(mode == GameMode::Infinity);
    _procedural->SetActive(mode == GameMode::Procedural);
    _custom->SetActive(mode == GameMode::CustomMap);
}
