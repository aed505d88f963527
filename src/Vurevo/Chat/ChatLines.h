// Chat lines as they travel: ready-made rich text, in which whatever a player wrote is escaped.
#pragma once

#include "Net/RoomTypes.h"

#include <span>

namespace ChatLines {

inline constexpr size_t MAX_MESSAGE_LENGTH = 200; // UTF-16 units

using Players = std::span<const Net::Player* const>;

// Whom "@Name text" is for. Of several names that fit, the longest, so that "Bob Lee" can be
// written to beside a "Bob"; null when none does. Those who are away count as well: the caller
// decides what becomes of a line to them.
const Net::Player* FindAddressee(std::string_view text, Players players);

// Private when there is an addressee; `text` then still starts with the address.
std::string Compose(const Net::Player& sender, const Net::Player* addressee, std::string_view text);

// A received line, built anew from its visible text so that no markup of the sender's survives.
// Nothing when it does not name its sender as its author.
std::optional<std::string> Sanitize(std::string_view line, const Net::Player& sender,
                                    Players players);

std::string Joined(std::string_view nickname, std::string_view words);
std::string Left(std::string_view nickname, std::string_view words);
// For the sender alone: the line to that player was not sent.
std::string Away(std::string_view nickname, std::string_view words);

} // namespace ChatLines
