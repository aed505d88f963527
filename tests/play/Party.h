// Several players, each the whole game in a process of its own, on one real server.
#pragma once

#include "Support/ServerProcess.h"
#include "playtest/Shortcuts.h"

#include <array>
#include <atomic>
#include <set>

// What the players of a test tell each other behind the game's back.
struct Noticeboard {
    static constexpr size_t SEATS = 12;

    std::array<std::atomic<int>, SEATS> meetings{};
    std::array<std::atomic<int64_t>, SEATS> figures{};
    std::atomic<bool> failed = false;
};

class Guest {
public:
    // Thrown to end this player's part early, without waiting for the others.
    struct Leaves {};

    // Launches the game as far as the menu. A player whose game was killed and started again on
    // the same device is in its second life.
    Guest(int index, int life, int count, Noticeboard& board, const Launch& launch);

    static std::string NameOf(int index);

    // Plays on until every other player has come as far, or has ended.
    void Meet();
    // A meeting at which everybody shows a figure. Returns them by player.
    std::vector<int64_t> Compare(int64_t figure);

    void CreateRoom();
    // The only one in the list.
    void JoinRoom();
    // Player 0 creates the room, and all meet in its lobby with their cars standing.
    void GatherInLobby();
    void WaitForCars(int cars);
    void WaitForText(const std::string& text);
    // Opens the chat for it, and closes it again.
    void Say(const std::string& message);
    // The first two players save them into $GAUNTLET_PICTURES, if that names a folder.
    void TakePicture(const std::string& name);

    const int index;
    const int life;
    Playthrough game;

private:
    int _count;
    Noticeboard& _board;
};

class Party {
public:
    // Runs `play` for every player at once. False when any has thrown or failed an expectation.
    bool Play(int players, const std::function<void(Guest&)>& play);

    ServerProcess server;
    // Runs in each player's process before the launch, and may change it.
    std::function<void(int index, Launch&)> prepare;
    // The players' nicknames, by index, in place of Guest::NameOf.
    std::vector<std::string> names;
    // The players whose game may be killed (SIGKILL) once: it is then started again, on the same
    // data folder, and goes on from the next meeting.
    std::set<int> comeBack;

private:
    TempFolder _devices;
};
