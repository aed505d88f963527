// The player's preferences and progress on this device: small values under text keys. A value of
// another type than the one asked for reads as missing.
#pragma once

#include "Core/Event.h"
#include "Core/Files.h"

namespace Prefs {

// Starts over from this file. A damaged one is set aside under another name and the game goes on
// with defaults. Until this is called, values live in memory only.
void Open(const Path& file);

bool Has(std::string_view key);
int GetInt(std::string_view key, int fallback = 0);
float GetFloat(std::string_view key, float fallback = 0);
std::string GetString(std::string_view key, std::string_view fallback = "");

void SetInt(std::string_view key, int value);
void SetFloat(std::string_view key, float value);
void SetString(std::string_view key, std::string value);
void Remove(std::string_view key);

// Writes every change so far before it returns. When that fails the old file stays.
bool Flush();
// Called every frame: changes that nobody flushed are written within a few seconds.
void FlushNowAndThen();

// With the reason, when writes begin to fail.
inline Event<const std::string&> OnWriteFailed;

} // namespace Prefs
