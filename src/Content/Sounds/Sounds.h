// Every sound of the game, under its asset key.
#pragma once

#include "Content/Sounds/Synth.h"

void RegisterSounds();

// `compose` runs on a worker thread when the sound is first heard.
void RegisterSound(std::string key, double seconds, std::function<void(Synth::Tape&)> compose,
                   Sound::Channels channels = Sound::MONO);

// An EngineSound for each kind of car ("EngineHatchback", "EngineMuscle", "EngineCoupe",
// "EngineSupercar", "EnginePickup", "EngineBuggy", "EngineVan"; "Engine", "EngineV8" and
// "EngineSport" are older names), "Squeal" and "Horn" (loops), "Impact".
void RegisterCarSounds();
// "Boost", "SlowDown", "Checkpoint", "Countdown", "Go", "Finish", "Click", "Coins".
void RegisterSignalSounds();
// "Music".
void RegisterMusic();
