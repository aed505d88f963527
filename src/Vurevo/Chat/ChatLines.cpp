/*
 * Builds the rich text of chat lines and rebuilds the lines that are received. Compose and
 * Sanitize share Heading and Body, so a received line is compared with the headings its sender
 * could have produced, and its text goes through the same limits again. A change to the format of
 * Heading therefore makes clients with different formats drop each other's lines.
 */
#include "Vurevo/Chat/ChatLines.h"

#include "Core/Text.h"
#include "Engine/Ui/Markup.h"

#include <fmt/format.h>

using Ui::Markup::Escape;

namespace ChatLines {

namespace {

// More than MAX_MESSAGE_LENGTH, because escapes and multi-byte characters take more bytes than the
// units seen; Body still cuts the result to 200.
constexpr size_t MAX_RECEIVED_BYTES = 4096;

std::string Heading(const Net::Player& sender, const Net::Player* addressee) {
    const auto name = [](const Net::Player& player) {
        return fmt::format("<color=#18EDE6>{}</color>", Escape(player.nickname));
    };
    return name(sender) + (addressee ? "->" + name(*addressee) : "") + ": ";
}

// On one line, or it could pass for several.
std::string Body(std::string_view text) {
    // Cut before escaping: a later cut could split an escape or count its extra characters.
    std::string body = Text::Truncate(text, MAX_MESSAGE_LENGTH);
    // As signed chars, the bytes of non-ASCII UTF-8 letters would be negative and turn into
    // spaces.
    std::replace_if(
        body.begin(), body.end(), [](uint8_t byte) { return byte < ' '; }, ' ');
    return Escape(body);
}

// Only the nickname is escaped, so no player's text may be passed as the words.
std::string Notice(std::string_view color, std::string_view nickname, std::string_view words) {
    return fmt::format("<color={}>{} {}.</color>", color, Escape(nickname), words);
}

} // namespace

const Net::Player* FindAddressee(std::string_view text, Players players) {
    const Net::Player* found = nullptr;
    // The space after the name is required: "@Bobby hi" is not for "Bob", and "@Bob" alone is for
    // nobody.
    for (const Net::Player* player : players)
        if (text.starts_with("@" + player->nickname + " ") &&
            (!found || player->nickname.size() > found->nickname.size()))
            found = player;
    return found;
}

std::string Compose(const Net::Player& sender, const Net::Player* addressee,
                    std::string_view text) {
    // Drops "@Bob" from "@Bob hi", 4 bytes, so the addressee must have been found in this same
    // text.
    return Heading(sender, addressee) +
           Body(text.substr(addressee ? 1 + addressee->nickname.size() : 0));
}

std::optional<std::string> Sanitize(std::string_view line, const Net::Player& sender,
                                    Players players) {
    // The null entry stands for a public line, whose heading has no addressee.
    std::vector<const Net::Player*> addressees{nullptr};
    addressees.insert(addressees.end(), players.begin(), players.end());
    for (const Net::Player* addressee : addressees)
        if (const std::string heading = Heading(sender, addressee); line.starts_with(heading))
            return heading +
                   Body(Ui::Markup::Strip(line.substr(heading.size(), MAX_RECEIVED_BYTES)));
    return std::nullopt;
}

std::string Joined(std::string_view nickname, std::string_view words) {
    return Notice("#23EB97", nickname, words);
}

std::string Left(std::string_view nickname, std::string_view words) {
    return Notice("#F28130", nickname, words);
}

std::string Away(std::string_view nickname, std::string_view words) {
    return Notice("#F28130", nickname, words);
}

} // namespace ChatLines
