/*
 * Turns the configuration's list of users into records and looks them up by id, one after another
 * from the front.
 */
#include "Net/SpecialUsers.h"

#include "Core/Json.h"

namespace Net {

namespace {

SpecialUser ReadUser(const Json& json) {
    SpecialUser user;
    ReadField(json, "name", user.name);
    ReadField(json, "id", user.id);
    ReadField(json, "noAd", user.noAd);
    ReadField(json, "admin", user.admin);
    ReadField(json, "admCol", user.admCol);
    return user;
}

} // namespace

const SpecialUser* Special::Find(std::string_view id) const {
    for (const SpecialUser& user : users)
        if (user.id == id)
            return &user;
    return nullptr;
}

// Goes by the first entry with the id: when only a later duplicate has the admin flag, the answer
// is false. An unknown id is no admin either.
bool Special::IsAdmin(std::string_view id) const {
    const SpecialUser* user = Find(id);
    return user && user->admin;
}

Special ReadSpecial(const Json& entries) {
    Special special;
    const Json entry = ObjectOrItsText(entries, "Special");
    for (const Json& user : ArrayField(entry, "users"))
        special.users.push_back(ReadUser(user));
    return special;
}

} // namespace Net
