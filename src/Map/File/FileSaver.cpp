/*
 * Packs a map's JSON text into encrypted bytes and back, and moves such files between the library,
 * the cache, the player's documents and the desktop's dialogs. Text on its way out goes through
 * PackMapContent, and on its way in through UnpackMapContent; new files get their path from
 * MapPath. Background writes may still be pending when a call comes, so code that looks for a free
 * library name, or writes there directly, first calls Files::FinishWrites. A failed write ends in
 * a popup, and callers learn of it from an empty result or from onFail.
 */
#include "Map/File/FileSaver.h"

#include "App/Interface/Popup.h"
#include "Core/Crypto.h"
#include "Core/Log.h"
#include "Core/Text.h"
#include "Core/Zipper.h"
#include "Engine/Assets/Strings.h"
#include "Map/File/MapAlert.h"
#include "Platform/FilePicker.h"
#include "Platform/Folders.h"
#include "Platform/Settings.h"
#include "Platform/Share.h"

namespace MapConstructor::FileSaver {
namespace {

// In UTF-16 units, each at most three bytes: with a counter and the extension, under 255 bytes.
constexpr size_t MAX_NAME_LENGTH = 78;
constexpr const char* UNNAMED = "Map";
constexpr const char* UNREADABLE = "Can't read file or file is empty.";

void AlertUndecodable() {
    MapAlert::Error("Can't open the map. Something is wrong with encription. Probably file has "
                    "been modified by user not in the game.");
}

// The popup adds the full stop, so a reason comes without one.
void AlertNotSaved(std::string_view reason) {
    Log::Error("Cannot save the map: {}", reason);
    MapAlert::SaveError(fmt::format("File is not saved. {}.", reason));
}

bool Requires(bool isAvailable, std::string_view programs) {
    if (!isAvailable)
        MapAlert::Error(fmt::format("This needs {}. Install it and try again.", programs));
    return isAvailable;
}

void Run(const Action& action) {
    if (action)
        action();
}

// Falls back to UNNAMED when cleaning leaves nothing of the name. With Overwrite::No it counts up
// to a free one: when Name.gmf and Name (2).gmf exist, the result is Name (3).gmf.
Path MapPath(const Path& folder, std::string_view fileName, Overwrite overwrite) {
    std::string name = SafeFileName(fileName);
    if (name.empty())
        name = UNNAMED;
    Path path = folder / fmt::format("{}.{}", name, FILE_EXTENSION);
    std::error_code ignored;
    for (int copy = 2; overwrite == Overwrite::No && std::filesystem::exists(path, ignored); ++copy)
        path = folder / fmt::format("{} ({}).{}", name, copy, FILE_EXTENSION);
    return path;
}

bool WriteMap(const Path& path, ByteSpan bytes) {
    // A failed encryption or read arrives here as empty bytes; stopping now keeps an existing map
    // from being replaced by an empty file.
    if (bytes.empty()) {
        AlertNotSaved("There is no map to save");
        return false;
    }
    const std::error_code error = Files::Write(path, bytes);
    if (error)
        AlertNotSaved(error.message());
    return !error;
}

void OnPicked(const Path& copy,
              const std::function<void(const Path&, const std::string&)>& onSuccess,
              const Action& onFail) {
    const Bytes bytes = Files::Read(copy).value_or(Bytes());
    const char* fault = !HasMapExtension(copy) ? "Wrong extension selected. Required: '.gmf'."
                        : bytes.empty()        ? UNREADABLE
                                               : nullptr;
    if (fault) {
        Log::Info("Error - {}", fault);
        std::error_code ignored;
        std::filesystem::remove(copy, ignored);
        Run(onFail);
    } else if (const std::string content = UnpackMapContent(bytes); !content.empty()) {
        onSuccess(copy, content);
    }
}

// Never over a file that is there already: it is the player's.
void ExportToDocuments(const Path& path, const Action& onSuccess, const Action& onFail) {
    const Path target = MapPath(Folders::Documents(), path.stem().string(), Overwrite::No);
    // The bytes are copied as they are, still encrypted. A file that cannot be read becomes an
    // io_error and leaves by the same way as a failed write.
    const std::optional<Bytes> content = Files::Read(path, MAX_FILE_SIZE);
    const std::error_code error =
        content ? Files::Write(target, *content) : std::make_error_code(std::errc::io_error);
    if (error) {
        AlertNotSaved(error.message());
        return Run(onFail);
    }
    Log::Info("Exported the map to '{}'", target.string());
    Popup::AddPop({Strings::Get("mapFile.exported"),
                   fmt::format("{} {}", Strings::Get("mapFile.exportedTo"), target.string()),
                   {{"OK"}}});
    Run(onSuccess);
}

} // namespace

Bytes EncryptBytes(ByteSpan bytes) {
    if (bytes.empty())
        return {};
    const Settings& settings = Settings::Current();
    std::optional<Bytes> encrypted = Crypto::Encrypt(bytes, settings.mapKey, settings.mapIv);
    if (!encrypted)
        Log::Error("The map could not be encrypted");
    return std::move(encrypted).value_or(Bytes());
}

Bytes DecryptBytes(ByteSpan bytes) {
    if (bytes.empty())
        return {};
    const Settings& settings = Settings::Current();
    // A trial run whose result is dropped: it only tells the log whether the padding is valid. The
    // bytes returned come from the second pass.
    if (!Crypto::Decrypt(bytes, settings.mapKey, settings.mapIv))
        Log::Warning("This map has Padding set to 'None'. Why?");
    // The padding stays on: gzip ignores it, and the end of an unpadded file can look like some.
    auto plain = Crypto::Decrypt(bytes, settings.mapKey, settings.mapIv, Crypto::Padding::None);
    if (!plain)
        Log::Error("The map decrypts neither with padding nor without");
    return std::move(plain).value_or(Bytes());
}

Bytes PackMapContent(std::string_view content) {
    Bytes bytes = EncryptBytes(Zipper::Zip(content));
    if (bytes.empty())
        throw std::runtime_error("The map could not be encrypted");
    // The same limits that UnpackMapContent applies: 8 << 20 is 8,388,608 bytes of text, and 1 <<
    // 20 is 1,048,576 bytes of file. The text needs its own check because a long, repetitive one
    // can pack into a small file.
    if (content.size() > MAX_TEXT_SIZE || bytes.size() > MAX_FILE_SIZE)
        throw std::runtime_error("The map is too large");
    return bytes;
}

std::string UnpackMapContent(ByteSpan bytes) {
    if (bytes.empty())
        return {};
    // Bytes over the limit count as none from here on, so they end in the same popup as bytes that
    // do not decode. MAX_TEXT_SIZE bounds the unzipped text, however small the file was.
    const Bytes packed = bytes.size() <= MAX_FILE_SIZE ? DecryptBytes(bytes) : Bytes();
    std::string content = Zipper::UnzipToString(packed, MAX_TEXT_SIZE).value_or("");
    if (content.empty())
        AlertUndecodable();
    return content;
}

bool HasMapExtension(const Path& path) {
    return path.string().ends_with(fmt::format(".{}", FILE_EXTENSION));
}

// Dropping the separators is what keeps a name inside its folder: "../a/b" becomes "..ab". The
// result can be empty, which MapPath covers.
std::string SafeFileName(std::string_view name) {
    std::string safe = Text::Repair(name);
    std::erase_if(safe, [](char c) {
        // Compared as uint8_t because char may be signed: the bytes of a non-ASCII character would
        // then be negative, and be dropped as control characters.
        return uint8_t(c) < ' ' ||
               std::string_view("\"*/:<>?\\|").find(c) != std::string_view::npos;
    });
    // 78 units are at most 234 bytes; ".gmf" adds 4 and a ten-digit counter with its space and
    // brackets 13, which makes 251.
    return Text::Truncate(safe, MAX_NAME_LENGTH);
}

Path GetAvailableFileNameCache(std::string_view fileName) {
    return MapPath(Folders::Cache(), fileName, Overwrite::No);
}

Path GetAvailableFileName(std::string_view fileName) {
    // A backup or a save still on its way may be about to take a name that looks free.
    Files::FinishWrites();
    return MapPath(Folders::Data(), fileName, Overwrite::No);
}

bool IsBackup(const Path& path) {
    const std::string stem = path.stem().string();
    if (!HasMapExtension(path) || !stem.starts_with(BACKUP_NAME))
        return false;
    const std::string_view copy = std::string_view(stem).substr(std::strlen(BACKUP_NAME));
    if (copy.empty())
        return true;
    if (!copy.starts_with(" (") || !copy.ends_with(')'))
        return false;
    // The two checks above leave at least three characters, so the subtraction cannot wrap. For "
    // (2)" the size is 4, and substr(2, 1) is "2". MapPath starts its counter at 2, so " (1)"
    // marks no backup.
    const std::optional<int> number = Text::ParseInt(copy.substr(2, copy.size() - 3));
    return number && *number >= 2;
}

// In whatever order the folder gives them, backups included. A folder that cannot be opened gives
// an empty list.
std::vector<Path> GetRecentFiles() {
    std::vector<Path> maps;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folders::Data(), ignored))
        if (entry.is_regular_file(ignored) && HasMapExtension(entry.path()))
            maps.push_back(entry.path());
    return maps;
}

std::string LoadMapWithoutChecks(const Path& path) {
    return UnpackMapContent(LoadMapWithoutChecksAsBytes(path));
}

Bytes LoadMapWithoutChecksAsBytes(const Path& path) {
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    // A file whose size cannot be had, such as a missing one, gets no popup here.
    if (!error && (size == 0 || size > MAX_FILE_SIZE))
        MapAlert::LoadError(size == 0 ? UNREADABLE : "The file is too large to be a map.");
    return Files::Read(path, MAX_FILE_SIZE).value_or(Bytes());
}

std::optional<Path> SaveToPersistent(const Path& path) {
    return SaveToPersistent(path.stem().string(),
                            Files::Read(path, MAX_FILE_SIZE).value_or(Bytes()), Overwrite::No);
}

std::optional<Path> SaveToPersistent(std::string_view fileName, ByteSpan encryptedBytes,
                                     Overwrite overwrite) {
    // A write still on its way might take the free name, or land on top of this one.
    Files::FinishWrites();
    const Path path = MapPath(Folders::Data(), fileName, overwrite);
    return WriteMap(path, encryptedBytes) ? std::optional(path) : std::nullopt;
}

std::optional<Path> ReplaceInLibrary(const Path& file, ByteSpan encryptedBytes) {
    std::error_code ignored;
    // Compares the folders themselves, not how their paths are spelled. Folders that cannot be
    // compared count as different, and throw before anything is written.
    if (!std::filesystem::equivalent(file.parent_path(), Folders::Data(), ignored) ||
        !HasMapExtension(file))
        throw std::invalid_argument("Only a map of the library can be replaced");
    Files::FinishWrites();
    return WriteMap(file, encryptedBytes) ? std::optional(file) : std::nullopt;
}

void SaveToPersistentAsync(std::string_view fileName, MapData map, Overwrite overwrite) {
    // Only the search for a free name has to wait; with Overwrite::Yes the name is settled, and
    // this write lands after the earlier ones.
    if (overwrite == Overwrite::No)
        Files::FinishWrites();
    Files::WriteInBackground(
        MapPath(Folders::Data(), fileName, overwrite),
        [map = std::move(map)] {
            // MapData::FromJson refuses more elements than this, so such a file could not be
            // opened again.
            if (map.elements.size() > MapData::MAX_ELEMENTS)
                throw std::runtime_error("The map is too large");
            return PackMapContent(map.ToJson());
        },
        [](std::error_code error) {
            if (error)
                AlertNotSaved(error.message());
        });
}

void Load(std::function<void(const Path&, const std::string&)> onSuccess, Action onFail) {
    if (FilePicker::IsBusy())
        return;
    if (!FilePicker::IsAvailable())
        return MapAlert::Error(Strings::Get("mapFile.noDialog"));
    Log::Info("Load permission granted");
    FilePicker::Pick(MAX_FILE_SIZE,
                     [onSuccess, onFail](FilePicker::Answer answer, const Path& copy) {
                         if (answer == FilePicker::Answer::Chosen)
                             OnPicked(copy, onSuccess, onFail);
                         else if (answer == FilePicker::Answer::NoDialog)
                             MapAlert::Error(Strings::Get("mapFile.noDialog"));
                     });
}

void Save(std::string_view fileContent, std::string_view fileName, Action onSuccess,
          Action onFail) {
    // Asked before the cached copy is overwritten, so that a call that is to do nothing leaves it
    // alone.
    if (FilePicker::IsBusy())
        return;
    const Path path = MapPath(Folders::Cache(), fileName, Overwrite::Yes);
    try {
        if (WriteMap(path, PackMapContent(fileContent)))
            return SaveFile(path, onSuccess, onFail);
    } catch (const std::runtime_error& error) {
        AlertNotSaved(error.what());
    }
    Run(onFail);
}

void SaveFile(const Path& path, Action onSuccess, Action onFail) {
    if (FilePicker::IsBusy())
        return;
    if (!FilePicker::IsAvailable())
        return ExportToDocuments(path, onSuccess, onFail);
    FilePicker::Export(path, [path, onSuccess, onFail](std::error_code error) {
        if (!error)
            return Run(onSuccess);
        // As though there were no dialog at all: the player has not said no.
        if (error == std::errc::not_supported)
            return ExportToDocuments(path, onSuccess, onFail);
        Log::Info("Error - File is not saved.");
        // Cancelling gets no popup, but onFail still runs.
        if (error != std::errc::operation_canceled)
            AlertNotSaved(error.message());
        Run(onFail);
    });
}

void ShareFile(const Path& path) {
    if (std::error_code ignored; !std::filesystem::exists(path, ignored))
        return Log::Error("Can't share file. Path does not exist: {}", path.string());
    if (!Requires(Share::IsAvailable(), Share::PROGRAMS))
        return;
    const std::string text =
        Text::Trim(Strings::Get("Share Text") + "\n" + Settings::Current().storeLink);
    Share::File(path, Strings::Get("Share Subject"), text, [](const Share::Report& report) {
        // Indexed by the value of report.result, so the names must keep the order of its values.
        constexpr std::array NAMES{"Unknown", "Shared", "NotShared"};
        Log::Info("Share result: {}, selected app: {}", NAMES[size_t(report.result)],
                  report.target);
    });
}

} // namespace MapConstructor::FileSaver
