/*
 * Takes a program from its command line to its first scene. DescribeArguments ties the options to
 * the fields, Configure applies them to the settings, the data folder and the preferences, and
 * Start registers the content and loads the intro. That is also the order of calls, since the
 * later two read what the parsed arguments left in the fields.
 */
#include "Content/Launch.h"

#include "App/Graphics/StreamingMemory.h"
#include "App/SceneNames.h"
#include "Content/Content.h"
#include "Core/CommandLine.h"
#include "Engine/Assets/Scenes.h"
#include "Map/Library/DeepLinkImportMap.h"
#include "Platform/Folders.h"
#include "Platform/Memory.h"
#include "Platform/Prefs.h"
#include "Platform/Settings.h"

void Launch::DescribeArguments(CommandLine& commandLine) {
    commandLine.Option("--data-dir", "DIR", dataDir, "Keep maps and progress in this folder");
    commandLine.Option("--settings", "FILE", settingsFile, "Override entries of settings.json");
    commandLine.Option("--server", "HOST[:PORT]", server, "Play on this server");
    commandLine.Option("map", "MAP.gmf", mapFile, "Add this map to the library");
}

void Launch::Configure() const {
    Settings& settings = Settings::Current();
    if (!settingsFile.empty())
        settings.Override(settingsFile);
    // Comes after the settings file, so --server wins over a server entry there.
    if (!server.empty()) {
        const std::optional<Address> address = Address::Parse(server);
        if (!address)
            throw std::runtime_error(fmt::format("--server takes HOST[:PORT], not '{}'", server));
        settings.server = *address;
    }

    if (!dataDir.empty())
        Folders::SetData(dataDir);
    // A folder that already exists sets no error, so a second start passes here.
    std::error_code error;
    std::filesystem::create_directories(Folders::Data(), error);
    if (error)
        throw std::runtime_error(fmt::format("Cannot use {} as the data folder: {}",
                                             Folders::Data().string(), error.message()));
    // Has to come last: the file lies in the folder that was chosen and created above.
    Prefs::Open(Folders::Data() / "preferences.json");
}

void Launch::Start() const {
    StreamingMemory::Install(Memory::GraphicsMb());
    RegisterContent();
    // Without a map argument the path passed on is empty.
    Object::Create("DeepLinkImportMap").Add<MapConstructor::DeepLinkImportMap>(mapFile);
    Scenes::Load(SceneNames::INTRO);
}
