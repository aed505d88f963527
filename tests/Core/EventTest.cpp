/*
 * Raises an event three times while its first handler adds, removes and destroys subscribers and
 * finally the event itself.
 */
#include "Core/Event.h"

#include <gtest/gtest.h>

namespace {

TEST(Event, SurvivesHandlersThatChangeOrDestroyIt) {
    auto event = std::make_unique<Event<int>>();
    auto shortLived = std::make_unique<Subscriber>();
    const Subscriber owner, dropped;
    std::string heard;
    event->Subscribe(owner, [&](int round) {
        heard += 'a';
        shortLived.reset();
        event->Unsubscribe(dropped);
        event->Subscribe(owner, [&](int) { heard += 'n'; });
        if (round == 2)
            event.reset();
    });
    event->Subscribe(*shortLived, [&](int) { heard += 'x'; });
    event->Subscribe(dropped, [&](int) { heard += 'x'; });
    event->Subscribe(owner, [](int) { throw std::runtime_error("on purpose"); });
    event->Subscribe(owner, [&](int) { heard += 'b'; });

    for (const int round : {0, 1, 2})
        event->Raise(round);
    // Round 0 skips both removed handlers, outlasts the throw and leaves the new handler for
    // later. Round 1 reaches the one 'n' added before it began. Round 2 ends with the event.
    EXPECT_EQ(heard, "ab"
                     "abn"
                     "a");
}

} // namespace
