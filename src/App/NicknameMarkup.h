// A nickname as rich text. Nothing that a player typed or published can act as a tag.
#pragma once

#include "Net/RoomTypes.h"

// Bold and in that colour; plain when `adminColor` is not a colour.
std::string AdminMarkup(std::string_view nickname, std::string_view adminColor);

// An admin's when the player's properties say so, and otherwise plain.
std::string NicknameMarkup(const Net::Player& player);

// As the room's lists show it: greyed while the player's link is down and the room keeps its place.
std::string ListedNickname(const Net::Player& player);
