#include "App/Debug/TestBackend.h"

#include "Platform/Services/Http.h"
#include "Support/EngineTest.h"
#include "Support/LogCapture.h"

using TestBackendTest = EngineTest;

TEST_F(TestBackendTest, SendsOnceAndOnlyWithAnAddress) {
    const LogCapture log;
    auto& backend = Object::Create("Backend").Add<TestBackend>("");
    for (const auto& [link, errors] : {std::pair{"", 0}, {"http://127.0.0.1:9/", 1}}) {
        backend.link = link;
        backend.send = true;
        RunFrames(3);
        while (Http::IsBusy())
            RunFrames();
        EXPECT_EQ(log.Count("Error: "), errors);
    }
}
