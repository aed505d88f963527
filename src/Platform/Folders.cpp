#include "Platform/Folders.h"

#include "Core/Installation.h"

namespace Folders {
namespace {

Path chosenData;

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

void SetData(const Path& folder) {
    chosenData = std::filesystem::absolute(folder);
}

} // namespace Folders
