#include "Platform/Folders.h"

namespace Folders {
namespace {

Path chosenData;

Path XdgFolder(const char* variable, const char* belowHome) {
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/')
        return Path(folder) / "gauntlet";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / belowHome / "gauntlet";
}

} // namespace

Path Assets() {
    static const Path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" /
        "gauntlet";
    return folder;
}

Path Data() {
    return chosenData.empty() ? XdgFolder("XDG_DATA_HOME", ".local/share") : chosenData;
}

Path Cache() {
    return chosenData.empty() ? XdgFolder("XDG_CACHE_HOME", ".cache") : chosenData / "cache";
}

void SetData(const Path& folder) {
    chosenData = std::filesystem::absolute(folder);
}

} // namespace Folders
