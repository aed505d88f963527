/*
 * Holds the start of the game behind a store update and two readiness flags, and counts how often
 * the gate opens. The scripted store takes the place of a real one: the tests write its answer and
 * progress, and the update manager reads them. The gate reports through an event, which the
 * fixture turns into a counter.
 */
#include "App/Account/StartGate.h"

#include "App/Account/Authentication.h"
#include "App/Account/RemoteConfigLoader.h"
#include "Support/EngineTest.h"

namespace {

// Answers within the call itself, with whatever info holds at that moment.
struct ScriptedStore : Store {
    void GetUpdateInfo(std::function<void(std::optional<UpdateInfo>)> done) override { done(info); }
    Progress UpdateProgress() override { return progress; }

    std::optional<UpdateInfo> info;
    Progress progress{0, 0, false};
};

class StartGate : public EngineTest {
protected:
    void Begin(std::optional<Store::UpdateInfo> info) {
        // The answer must be in place before the manager is added, as the manager may ask for it
        // straight away.
        store->info = info;
        Object::Create("Updates").Add<GameUpdateManager>(
            GameUpdateManager::Setup{screen, label, bar, 400, store});
        Object::Create("Gate").Add<FinishedAuth>().OnFinised.Subscribe(screen,
                                                                       [this] { ++opened; });
    }

    std::shared_ptr<ScriptedStore> store = std::make_shared<ScriptedStore>();
    // Members are built in the order they are declared, and the bar and the label need the screen
    // as their parent.
    Object& screen = Object::Create("Screen");
    Ui::Rect& bar = Ui::AddRect(screen, "Bar");
    Ui::Label& label = Ui::AddRect(screen, "Label").GetObject().Add<Ui::Label>();
    int opened = 0;
};

TEST_F(StartGate, WaitsForAnUpdateAndShowsItsProgress) {
    // With both flags set, only the update can hold the gate shut.
    Authentication::Finished = RemoteConfigLoader::Finished = true;
    Begin(Store::UpdateInfo{.available = true, .immediateAllowed = true});
    EXPECT_EQ(label.GetText(), "0%");
    // Halves round to the even number: 12.5 becomes 12% and 13.5 becomes 14%.
    for (const auto& [bytes, text] : {std::pair{125u, "12%"}, {135u, "14%"}}) {
        store->progress = {bytes, 1000, false};
        RunFrames();
        EXPECT_EQ(label.GetText(), text);
    }
    EXPECT_TRUE(screen.IsActive());
    EXPECT_EQ(opened, 0);

    store->progress.done = true;
    RunFrames(5);
    EXPECT_FALSE(screen.IsActive());
    EXPECT_EQ(opened, 1);
}

TEST_F(StartGate, GoesOnWithoutAnImmediateUpdateOnceTheAccountIsReady) {
    // The update is available but not allowed as an immediate one, so only the two flags are
    // waited for.
    Begin(Store::UpdateInfo{.available = true});
    Authentication::Finished = true;
    RunFrames(3);
    EXPECT_EQ(opened, 0);
    RemoteConfigLoader::Finished = true;
    RunFrames();
    EXPECT_EQ(opened, 1);
}

} // namespace
