/*
 * Finds a map's thumbnail under a name built from its content hash, and passes a miss to
 * PreviewGenerator. Lookups read and decode in the caller, while encoding and disk writes go to
 * the background through Write. The first lookup of a run also sweeps the folder for halves of
 * broken pairs.
 */
#include "Map/Library/PreviewLoader.h"

#include "Core/Clock.h"
#include "Core/Json.h"
#include "Core/Log.h"
#include "Core/Text.h"
#include "Map/File/FileSaver.h"
#include "Map/Library/PreviewGenerator.h"
#include "Platform/Folders.h"

namespace MapConstructor::PreviewLoader {
namespace {

constexpr const char* PICTURE_EXTENSION = "jpg";
constexpr size_t NAME_LENGTH = 5;
constexpr int JPEG_QUALITY = 75;

bool CleanedUpPreviews = false;

Path CachePath(std::string_view baseName, std::string_view extension) {
    return PathToPrev() / fmt::format("{}.{}", baseName, extension);
}

// In 100-nanosecond intervals since the start of 1601.
int64_t SidecarTime() {
    using Ticks = std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>;
    constexpr std::chrono::seconds FROM_1601_TO_1970(11'644'473'600);
    // One second after the start of 1970 makes 11'644'473'601 s, which is 116'444'736'010'000'000
    // ticks.
    const auto since1970 = std::chrono::duration_cast<Ticks>(Clock::Calendar().time_since_epoch());
    return (since1970 + FROM_1601_TO_1970).count();
}

void Write(const char* what, const Path& path, std::function<Bytes()> produce) {
    Files::WriteInBackground(path, std::move(produce), [what, path](std::error_code error) {
        if (error)
            Log::Warning("Cannot write '{}': {}", path.string(), error.message());
        else
            Log::Info("Saved preview {} to '{}'", what, path.string());
    });
}

} // namespace

Path PathToPrev() {
    return Folders::Cache() / FOLDER_NAME;
}

std::string GetFileName(const MapData& data) {
    // The hash is what tells maps apart; the shortened name may be the same for several.
    return fmt::format("{}_{}", Text::Truncate(FileSaver::SafeFileName(data.name), NAME_LENGTH),
                       data.GetFullHash());
}

void GetPreviewForMap(const MapData& data, Receiver onCompleted) {
    if (!std::exchange(CleanedUpPreviews, true))
        CleanupPreviews();
    const Path path = CachePath(GetFileName(data), PICTURE_EXTENSION);
    // A file that cannot be read becomes empty bytes, so a missing picture and an undecodable one
    // both end in a new rendering.
    std::optional<Image> cached = Image::Decode(Files::Read(path).value_or(Bytes()));
    if (!cached)
        PreviewGenerator::Instance().GenerateImage(data, std::move(onCompleted));
    else if (onCompleted)
        onCompleted(MakeTexture(std::move(*cached), Texture::PICTURE));
}

void DeletePreviewForMap(const MapData& data, const Path& filePath) {
    // A picture still waiting to be written would otherwise land after the removal and bring the
    // preview back.
    Files::FinishWrites();
    std::error_code ignored;
    if (std::filesystem::remove(CachePath(GetFileName(data), PICTURE_EXTENSION), ignored))
        Log::Info("Deleted preview image for '{}'", filePath.stem().string());
}

void SaveImage(const MapData& data, const Image& picture) {
    const std::string name = GetFileName(data);
    Write("image", CachePath(name, PICTURE_EXTENSION),
          [picture] { return picture.ToJpeg(JPEG_QUALITY); });
    const std::string sidecar = WriteJson({{"hash", data.GetFullHash()}, {"time", SidecarTime()}});
    Write("data", CachePath(name, DATA_FILE_NAME),
          [sidecar] { return Bytes(sidecar.begin(), sidecar.end()); });
}

void CleanupPreviews() {
    std::error_code ignored;
    std::filesystem::create_directories(PathToPrev(), ignored);
    for (const auto& entry : std::filesystem::directory_iterator(PathToPrev(), ignored)) {
        const std::string name = entry.path().stem();
        const Path picture = CachePath(name, PICTURE_EXTENSION);
        const Path sidecar = CachePath(name, DATA_FILE_NAME);
        // Rebuilding both names from the stem spares foreign files: "a_1.png" is neither "a_1.jpg"
        // nor "a_1.pd", so it stays.
        const bool isOurs = entry.path() == picture || entry.path() == sidecar;
        if (isOurs && !exists(entry.path() == picture ? sidecar : picture, ignored))
            std::filesystem::remove(entry.path(), ignored);
    }
}

} // namespace MapConstructor::PreviewLoader
