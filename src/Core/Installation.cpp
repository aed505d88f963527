/*
 * Works out the installed assets folder from the running executable, and per-user folders from the
 * environment.
 */
#include "Core/Installation.h"

// A program in /usr/bin gives /usr/share/gauntlet.
Path InstalledAssets() {
    static const Path folder =
        std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "share" /
        "gauntlet";
    return folder;
}

Path UserFolder(const char* variable, const char* belowHome) {
    // A relative path counts as unset.
    if (const char* folder = std::getenv(variable); folder && folder[0] == '/')
        return Path(folder) / "gauntlet";
    const char* home = std::getenv("HOME");
    return Path(home ? home : ".") / belowHome / "gauntlet";
}
