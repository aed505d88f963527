#include "Platform/Prefs.h"

#include "Platform/Settings.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>

namespace {

class Preferences : public testing::Test {
protected:
    TempFolder folder;
    Path file = folder / "preferences.json";
};

TEST_F(Preferences, KeepTheirValuesAndTypesAcrossARestart) {
    Prefs::Open(file);
    Prefs::SetInt("int", -3);
    Prefs::SetFloat("float", 2);
    Prefs::SetString("text", "Гонка");
    ASSERT_TRUE(Prefs::Flush());

    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetInt("int"), -3);
    EXPECT_EQ(Prefs::GetFloat("float"), 2);
    EXPECT_EQ(Prefs::GetString("text"), "Гонка");
    EXPECT_EQ(Prefs::GetInt("text", 9), 9);
}

TEST_F(Preferences, ADamagedFileIsSetAsideAndNeverOverwritten) {
    for (const char* damage : {"{\"Money\": 12", "[1]"}) {
        ASSERT_FALSE(Files::Write(file, AsBytes(damage)));
        Prefs::Open(file);
        EXPECT_FALSE(Prefs::Has("Money"));
        Prefs::SetInt("Money", 1);
        EXPECT_TRUE(Prefs::Flush());
    }
    EXPECT_EQ(Files::ReadText(folder / "preferences.json.damaged"), "{\"Money\": 12");
    EXPECT_EQ(Files::ReadText(folder / "preferences.json.damaged2"), "[1]");
}

TEST_F(Preferences, ACrashInTheMiddleOfASaveLeavesTheOldOnes) {
    Prefs::Open(file);
    Prefs::SetString("name", "old");
    ASSERT_TRUE(Prefs::Flush());

    // The system kills a process that writes past its limit.
    const auto saveWithLittleRoom = [] {
        const rlimit size{100, 100}, noCoreFile{0, 0};
        setrlimit(RLIMIT_FSIZE, &size);
        setrlimit(RLIMIT_CORE, &noCoreFile);
        Prefs::SetString("name", std::string(1000, 'n'));
        Prefs::Flush();
    };
    EXPECT_EXIT(saveWithLittleRoom(), testing::KilledBySignal(SIGXFSZ), "");

    Prefs::Open(file);
    EXPECT_EQ(Prefs::GetString("name"), "old");
}

TEST(Settings, AFileOverridesOnlyWhatItNamesAndBadEntriesAreRefused) {
    const TempFolder folder;
    const auto overridden = [&folder](std::string_view text) {
        EXPECT_FALSE(Files::Write(folder / "settings.json", AsBytes(text)));
        Settings settings = Settings::Current();
        settings.Override(folder / "settings.json");
        return settings;
    };
    const Settings settings = overridden(R"({"server": "example.test:9"})");
    EXPECT_EQ(settings.server, (Address{"example.test", 9}));
    EXPECT_EQ(settings.mapKey, Settings::Current().mapKey);
    for (const char* bad : {"{", R"({"server": "a:0"})", R"({"mapKey": "00"})", R"({"mapIv": 1})"})
        EXPECT_THROW(overridden(bad), std::runtime_error) << bad;
}

} // namespace
