// Maps on disk: the file format, the library folder, and the ways in and out of it. A file name,
// wherever it comes from, stays inside its folder, and a failed write leaves the old file.
#pragma once

#include "Core/Files.h"
#include "Map/File/MapData.h"

namespace MapConstructor::FileSaver {

inline constexpr const char* FILE_EXTENSION = "gmf";
inline constexpr size_t MAX_FILE_SIZE = 1 << 20;
inline constexpr size_t MAX_TEXT_SIZE = 8 << 20;

// --- The format: AES of gzip of JSON

// Empty when the cipher fails.
Bytes EncryptBytes(ByteSpan bytes);
// With whatever padding there is. Empty when the length is no multiple of the cipher's block.
Bytes DecryptBytes(ByteSpan bytes);
// Throws when the result could not be read again.
Bytes PackMapContent(std::string_view content);
// The JSON text. Empty, after a popup, when the bytes do not decode; silently so for no bytes.
std::string UnpackMapContent(ByteSpan bytes);
inline std::string MapBytesToString(ByteSpan bytes) {
    return UnpackMapContent(bytes);
}

// --- The library

// The editor's automatic backups: "ConstructorBackup", then "ConstructorBackup (2)" and so on, one
// for each map that was being edited. The library lists them as backups.
inline constexpr const char* BACKUP_NAME = "ConstructorBackup";
bool IsBackup(const Path& path);

bool HasMapExtension(const Path& path);
// Without the characters that some system forbids in file names, and short enough for all.
std::string SafeFileName(std::string_view name);
// "Name.gmf", or else "Name (2).gmf" and so on, in the cache folder or in the library.
Path GetAvailableFileNameCache(std::string_view fileName);
Path GetAvailableFileName(std::string_view fileName);
std::vector<Path> GetRecentFiles();

// Both are empty when the file is missing. A file that is empty or too large gets a popup.
std::string LoadMapWithoutChecks(const Path& path);
Bytes LoadMapWithoutChecksAsBytes(const Path& path);

enum class Overwrite { No, Yes };

// Each returns where the map now is, or nothing after a popup.
std::optional<Path> SaveToPersistent(const Path& path);
std::optional<Path> SaveToPersistent(std::string_view fileName, ByteSpan encryptedBytes,
                                     Overwrite overwrite);
// Replaces that very file of the library, which must be directly in it.
std::optional<Path> ReplaceInLibrary(const Path& file, ByteSpan encryptedBytes);
// Packs and writes off the main thread. Such saves land in order, and before the game exits.
void SaveToPersistentAsync(std::string_view fileName, MapData map, Overwrite overwrite);

// --- Through the desktop. While its dialog is open, further calls do nothing. With no dialog to
// ask, an export goes to the player's documents under a free name, and a popup names the file.

using Action = std::function<void()>;

// `onSuccess` gets the picker's copy of the file, and its JSON text. Neither runs when the player
// cancels, or after the popup about a file that does not decode.
void Load(std::function<void(const Path&, const std::string&)> onSuccess, Action onFail);
void Save(std::string_view fileContent, std::string_view fileName, Action onSuccess = {},
          Action onFail = {});
void SaveFile(const Path& path, Action onSuccess = {}, Action onFail = {});
void ShareFile(const Path& path);

} // namespace MapConstructor::FileSaver
