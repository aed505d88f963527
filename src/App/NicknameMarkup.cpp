/*
 * Builds the rich text of nicknames, escaping the typed name on each path before it is placed
 * between tags.
 */
#include "App/NicknameMarkup.h"

#include "App/ProjectKeys.h"
#include "Engine/Ui/Markup.h"

#include <fmt/format.h>

std::string AdminMarkup(std::string_view nickname, std::string_view adminColor) {
    const std::string name = Ui::Markup::Escape(nickname);
    // The colour is a player property too and enters the tag unescaped, so text that does not
    // parse as a colour must not get past this check.
    if (!Color::Parse(adminColor))
        return name;
    return fmt::format("<color={}><b>{}</b></color>", adminColor, name);
}

std::string NicknameMarkup(const Net::Player& player) {
    const bool isAdmin = player.properties.Get(ProjectKeys::ADMIN_KEY, false);
    const auto color = player.properties.Get<std::string>(ProjectKeys::ADMIN_COLOR_KEY, "");
    return AdminMarkup(player.nickname, isAdmin ? color : "");
}

std::string ListedNickname(const Net::Player& player) {
    if (!player.inactive)
        return NicknameMarkup(player);
    return fmt::format("<color=#8A8F98>{}</color>", Ui::Markup::Escape(player.nickname));
}
