/*
 * Checks that file writes keep their order, report failure and still work while the process is
 * exiting.
 */
#include "Core/Files.h"

#include "Core/MainThread.h"
#include "Support/ChildProcess.h"
#include "Support/TempFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(Files, BackgroundWritesLandInOrderAndAFailedOneKeepsTheOldFile) {
    const TempFolder folder;
    const Path path = folder / "new" / "file";
    // Write i holds 100,000 / i bytes of value i, so the later ones are smaller and quicker, and
    // one overtaking another would show. The last leaves 5000 bytes of 20.
    for (uint8_t i = 1; i <= 20; ++i)
        Files::WriteInBackground(path, [i] { return Bytes(100'000 / i, i); });
    std::error_code failure;
    Files::WriteInBackground(
        path, []() -> Bytes { throw std::runtime_error("on purpose"); },
        [&failure](std::error_code error) { failure = error; });
    Files::FinishWrites();
    // The failure callback is posted to the main thread, so it runs here, after the writes have
    // finished.
    MainThread::RunPosted();

    EXPECT_EQ(Files::Read(path), Bytes(5000, 20));
    EXPECT_TRUE(failure);
    EXPECT_TRUE(Files::Write(folder / "new", AsBytes("a folder is in the way")));
    // A single entry means that no temporary file was left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// A write as late as an exit handler, which runs after the first write's own statics have gone.
TEST(Files, AWriteFromAnExitHandlerLands) {
    const TempFolder folder;
    static Path late;
    late = folder / "late" / "file";
    ChildProcess child([&folder] {
        std::atexit([] {
            // An exit handler may not call exit again, so _Exit carries the failure out as status
            // 2.
            if (Files::Write(late, AsBytes("late")))
                std::_Exit(2);
        });
        if (Files::Write(folder / "first", AsBytes("first")))
            return 1;
        std::exit(0);
    });
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(Files::ReadText(late), "late");
}

} // namespace
