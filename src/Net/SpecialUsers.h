// The players whom the remote configuration names. The game reads them to spare ads and colour
// nicknames; the server reads the same entry to know whose admin flags it may pass on.
#pragma once

#include "Core/JsonFwd.h"

#include <string>
#include <string_view>
#include <vector>

namespace Net {

// The player properties that show a nickname bold and in an admin's colour. The server passes them
// on only from a player whose id its configuration names as an admin.
inline constexpr const char* ADMIN_KEY = "Adm";
inline constexpr const char* ADMIN_COLOR_KEY = "AdmClr";

struct SpecialUser {
    std::string name; // a label for people
    std::string id;
    bool noAd = false;
    bool admin = false;
    std::string admCol; // a rich-text colour for the nickname
};

struct Special {
    std::vector<SpecialUser> users;

    bool IsEmpty() const { return users.empty(); }
    // The first entry with this id.
    const SpecialUser* Find(std::string_view id) const;
    bool IsAdmin(std::string_view id) const;
};

// The configuration's entry "Special": an object with the list "users", or the JSON text of one.
// Throws for an entry of the wrong shape.
Special ReadSpecial(const Json& entries);

} // namespace Net
