// Signs the player in at the start, brings back the progress from the saved game, and keeps that up
// to date afterwards.
#pragma once

#include "Engine/Scene/Service.h"
#include "Platform/Services/SavedGames.h"

class Authentication : public PersistentService<Authentication> {
public:
    static constexpr const char* SAVE_NAME = "SaveFile";

    // For one sign-in to the server; empty when it gave none.
    static inline std::string GamesServiceAuthCode;
    // The load at the start is over, whatever came of it.
    static inline bool Finished = false;

    static bool GamesServiceSignedIn();

    static const std::string& PlayerId() { return playerId; }
    // It is also the id by which rooms know this player.
    static void SetPlayerId(std::string id);

    // However many are asked for in a frame, one save follows it. None is made before the saved
    // game has been read.
    static void SaveProgress();

private:
    void OnInstalled() override;
    void OnLateFrame() override { SaveIfAsked(); }
    void OnDestroy() override;

    static bool TakeOverPreferences(const std::string& account);
    static void OnFetched(const SavedGames::ServerCopy& copy);
    static void Reconcile(const SavedGames::ServerCopy& copy);
    static void SaveIfAsked();
    static void CheckServerCopy();

    static inline std::string playerId;
    static inline bool allowedToSave = false;
    static inline bool needToSave = false;
    // This device held the signed-in account's progress before this run.
    static inline bool heldBefore = false;
    // The server's copy is known to be none, or the one this device last saw: saves may go up.
    static inline bool cloudSeen = false;
    static inline bool checking = false;
    // The played time of the copy that was opened at the start, when it could not be read: the
    // server would otherwise keep it for as long as it claims to have been played.
    static inline std::optional<int64_t> unreadablePlayedMs;
};

// Shows one of two objects, by whether the player is signed in.
class GamesServiceSignInButton : public Component {
public:
    GamesServiceSignInButton(Object& signedIn, Object& notSignedIn)
        : _signedIn(signedIn), _notSignedIn(notSignedIn) {}

private:
    void OnEnabled() override;

    Ref<Object> _signedIn, _notSignedIn;
};
