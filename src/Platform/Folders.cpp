/*
 * Works out the game's folders from the environment and the desktop's settings. SetData keeps its
 * folder in chosenData, which then replaces the XDG folders in both Data and Cache, so it has to
 * run before either is asked for a path. Assets and Documents ignore it.
 */
#include "Platform/Folders.h"

#include "Core/Installation.h"
#include "Core/Text.h"

namespace Folders {
namespace {

Path chosenData;

Path Home() {
    const char* home = std::getenv("HOME");
    return home && home[0] == '/' ? Path(home) : Path("/");
}

// The line XDG_DOCUMENTS_DIR="$HOME/Documents" of the desktop's user-dirs.dirs, which holds either
// an absolute path or one below $HOME.
Path DocumentsOfDesktop() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const Path file =
        (config && config[0] == '/' ? Path(config) : Home() / ".config") / "user-dirs.dirs";
    constexpr size_t MAX_SIZE = 64 << 10;
    for (const std::string& line :
         Text::Split(Files::ReadText(file, MAX_SIZE).value_or(""), '\n')) {
        constexpr std::string_view KEY = "XDG_DOCUMENTS_DIR=\"";
        const std::string text = Text::Trim(line);
        if (!text.starts_with(KEY) || !text.ends_with('"'))
            continue;
        // Drops the key and the closing quote, so XDG_DOCUMENTS_DIR="$HOME/Papers" leaves
        // $HOME/Papers.
        const std::string_view value =
            std::string_view(text).substr(KEY.size(), text.size() - KEY.size() - 1);
        // The slash is cut as well, because appending a path that starts with one would replace
        // the home folder.
        if (value.starts_with("$HOME/"))
            return Home() / value.substr(6);
        if (value.starts_with('/'))
            return Path(value);
    }
    return {};
}

} // namespace

Path Assets() {
    return InstalledAssets();
}

Path Data() {
    return chosenData.empty() ? UserFolder("XDG_DATA_HOME", ".local/share") : chosenData;
}

Path Cache() {
    return chosenData.empty() ? UserFolder("XDG_CACHE_HOME", ".cache") : chosenData / "cache";
}

Path Documents() {
    std::error_code ignored;
    const Path documents = DocumentsOfDesktop();
    return !documents.empty() && std::filesystem::is_directory(documents, ignored) ? documents
                                                                                   : Home();
}

void SetData(const Path& folder) {
    // Made absolute now, so that a later change of working directory does not move the data.
    chosenData = std::filesystem::absolute(folder);
}

} // namespace Folders
