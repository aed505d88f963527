// The player's account: a random secret in a file that only the user can read. It needs no server,
// and whoever has a copy of the file is the same player.
#pragma once

#include "Core/Bytes.h"
#include "Platform/Services/Http.h"

#include <optional>

namespace Account {

enum class Status { Success, InternalError };

// Reads the secret, or makes one on the first start. A file that is damaged is left as it is.
Status SignIn();
bool IsSignedIn();
// The last SignIn found no account here, and made one.
bool IsNew();
// Follows from the secret and does not give it away. Empty until signed in.
std::string Id();
// The key with which this player shows the room server of the settings that Id() is its own: the
// server hands it to the account. Empty until it has; FetchRoomKey asks for it.
Bytes RoomKey();
void FetchRoomKey();
// An answer to FetchRoomKey is on its way.
bool IsFetchingRoomKey();

// A request to the game's server for a path such as "/config".
Http::Request ServerRequest(std::string method, std::string_view path, double timeoutSeconds);
// The same with the secret. Nothing when that would travel where others can read it: it goes only
// to this machine, or over TLS.
std::optional<Http::Request> SignedRequest(std::string method, std::string_view path,
                                           double timeoutSeconds);

// A code that is good for one sign-in within a minute, or nothing when the server gives none.
void RequestServerAccess(std::function<void(std::optional<std::string>)> done);
// The player id that the server knows for the code.
void SignInWithCode(const std::string& code, std::function<void(std::optional<std::string>)> done);

} // namespace Account
