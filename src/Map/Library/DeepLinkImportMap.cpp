/*
 * Turns a link or a dropped file into a library map. The link is reduced to a path, the file is
 * copied to a cache name, the copy is validated and then stored, and the library list hears of it
 * through OnImported. A failure at one step ends the import, so nothing is stored before it has
 * been validated.
 */
#include "Map/Library/DeepLinkImportMap.h"

#include "App/Interface/Popup.h"
#include "Core/Text.h"
#include "Engine/Assets/Strings.h"
#include "Map/File/FileSaver.h"
#include "Map/File/MapAlert.h"
#include "Map/Library/ImportedMapsList.h"
#include "Platform/Window.h"

namespace MapConstructor {
namespace {

// Empty for a link to anything but a file.
Path FilePathOf(std::string_view link) {
    constexpr std::string_view SEPARATOR = "://";
    const size_t schemeEnd = link.find(SEPARATOR);
    if (schemeEnd == std::string_view::npos || link.find('/') < schemeEnd)
        return link;
    const std::string scheme = Text::ToLower(link.substr(0, schemeEnd));
    // Cut before decoding, so that an escaped "%3F" or "%23" stays part of the file name.
    link = link.substr(0, link.find_first_of("?#"));
    const size_t pathStart = link.find('/', schemeEnd + SEPARATOR.size());
    if ((scheme != "file" && scheme != "content") || pathStart == std::string_view::npos)
        return {};
    return Text::DecodePercentEscapes(link.substr(pathStart));
}

void Refuse(const char* reason) {
    Log::Warning("{}", reason);
    MapAlert::LoadError(reason);
}

bool ImportFromIntent(const Path& source, const Path& importPath) {
    const Bytes bytes = FileSaver::LoadMapWithoutChecksAsBytes(source);
    // An empty read counts as a failure, and the write is then not tried.
    const bool copied = !bytes.empty() && !Files::Write(importPath, bytes);
    if (!copied)
        Log::Error("Cannot copy {} to {}", source.string(), importPath.string());
    return copied;
}

} // namespace

void DeepLinkImportMap::OnFirstFrame() {
    Window::OnFileDropped.Subscribe(*this, [](const Path& file) { ProcessDeepLink(file); });
    if (!_startLink.empty())
        ProcessDeepLink(_startLink);
}

void DeepLinkImportMap::ProcessDeepLink(const std::string& uriPath) {
    Log::Info("Deep link URL: {}", uriPath);
    const Path filePath = FilePathOf(uriPath);
    Log::Info("File path: {}", filePath.string());
    if (filePath.empty())
        return Refuse("Deep link's file path is empty.");
    if (!FileSaver::HasMapExtension(filePath))
        return Refuse("File must have .gmf format to import.");

    // Some senders escape the name twice.
    const Path importPath =
        FileSaver::GetAvailableFileNameCache(Text::DecodePercentEscapes(filePath.stem().string()));
    if (!ImportFromIntent(filePath, importPath))
        return;
    // GetMapData and not GetMapDataOnce: a bad file that is handed over again must be reported
    // again.
    const std::optional<MapData> map = ImportedMapsList::GetMapData(importPath);
    if (!map || !FileSaver::SaveToPersistent(importPath))
        return;

    Log::Info("Imported file.");
    Popup::AddPop({Strings::Get("library.importedFile"),
                   fmt::format("{} {}.", Strings::Get("library.addedMap"), map->name),
                   {{"OK"}}});
    OnImported.Raise();
}

} // namespace MapConstructor
