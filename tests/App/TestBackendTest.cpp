/*
 * Counts the requests a debug component makes by the errors they leave in the log, as nothing is
 * expected to answer at the local address used.
 */
#include "App/Debug/TestBackend.h"
#include "App/Debug/Debuger.h"

#include "Platform/Services/Http.h"
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"

using TestBackendTest = EngineTest;

TEST_F(TestBackendTest, SendsOnceAndOnlyWithAnAddress) {
    const LogCapture log;
    auto& backend = Object::Create("Backend").Add<TestBackend>("");
    // The log is kept across both rounds, so the empty address has to come first. Sending again on
    // each of the three frames would give more than one error.
    for (const auto& [link, errors] : {std::pair{"", 0}, {"http://127.0.0.1:9/", 1}}) {
        backend.link = link;
        backend.send = true;
        RunFrames(3);
        while (Http::IsBusy())
            RunFrames();
        EXPECT_EQ(log.Count("Error: "), errors);
    }
}

TEST_F(TestBackendTest, TheDeveloperKeySendsOnlyWhileTheOverlayShowsEverything) {
    const LogCapture log;
    Object::Create("Backend").Add<TestBackend>("http://127.0.0.1:9/");
    // The key is pressed once at each level, yet one error is expected in all, so one press must
    // be ignored.
    for (const int level : {Debuger::Details, Debuger::MoreDetails}) {
        Debuger::debugMode = level;
        Input::Feed(KeyEvent{TestBackend::SEND_KEY});
        RunFrames(3);
        while (Http::IsBusy())
            RunFrames();
    }
    Debuger::debugMode = Debuger::Off;
    EXPECT_EQ(log.Count("Error: "), 1);
}
