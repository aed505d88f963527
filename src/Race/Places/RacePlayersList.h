// The table of the room's players, in the order of their places at the moment it is shown.
#pragma once

#include "Engine/Ui/Label.h"
#include "Engine/Ui/ScrollView.h"
#include "Net/RoomTypes.h"

namespace RacePlace {

// By place, those still without one last; otherwise in the order of the room.
void SortByPlace(std::vector<const Net::Player*>& players);

class PlayerElement : public Component {
public:
    PlayerElement(Ui::Label& ping, Ui::Label& playerName, Ui::Label& checkpoint)
        : _ping(ping), _playerName(playerName), _checkpoint(checkpoint) {}

    void Initialize(std::string ping, const Net::Player& player, std::string checkpoint);

private:
    Ref<Ui::Label> _ping, _playerName, _checkpoint;
};

class RacePlayersList : public Component {
public:
    // Adds a row to the content; the second argument counts from 1.
    using RowTemplate = std::function<PlayerElement&(Object& content, int row)>;

    RacePlayersList(Object& content, Ui::ScrollView& scrollRect, RowTemplate elementPrefab)
        : _content(content), _scrollRect(scrollRect), _elementPrefab(std::move(elementPrefab)) {}

private:
    void OnEnabled() override;
    void OnDisabled() override { _content->DestroyChildren(); }

    Ref<Object> _content;
    Ref<Ui::ScrollView> _scrollRect;
    RowTemplate _elementPrefab;
};

} // namespace RacePlace
