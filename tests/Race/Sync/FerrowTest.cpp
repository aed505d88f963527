/*
 * Tests three parts of the car sync without cars or a network: the message in its byte form, the
 * sender that decides what to send, and the replay that turns received states into a target. Times
 * are plain numbers passed in by the tests, so each result can be worked out by hand. The replay
 * tests add states first and then ask for the target at a moment of the owner's clock.
 */
#include "Race/Sync/Ferrow/StateReplay.h"
#include "Race/Sync/Ferrow/StateSender.h"
#include "Support/Near.h"

using namespace Ferrow;

namespace {

StateCar At(float time, float x, Vec3 velocity = {}) {
    StateCar state;
    state.ownerTimestamp = state.receivedTimestamp = time;
    state.position = {x, 0, 0};
    state.velocity = velocity;
    return state;
}

Bytes Written(const NetworkStateCar& message, const FerrowSettings& settings) {
    ByteWriter writer;
    message.Serialize(writer, settings);
    return writer.bytes;
}

class Replay : public testing::Test {
protected:
    // The target at this moment of the owner's clock; nothing when the copy is to be left alone.
    std::optional<Vec3> Show(float time) {
        // The replay shows the past, interpolationBackTime behind the owner's clock. Adding it
        // here makes Show(1.5f) mean the target at 1.5.
        replay.SetOwnerTime(time + settings.interpolationBackTime);
        const bool moves = replay.UpdateTarget({.gravity = {0, -10, 0}}, 0.02f);
        return moves ? std::optional(replay.targetTempState.position) : std::nullopt;
    }

    // The settings and the clock are declared before the replay because it is built from them.
    FerrowSettings settings;
    float localTime = 0;
    StateReplay replay{settings, localTime, 15};
};

} // namespace

TEST(FerrowMessage, HasTheAgreedSizesAndReadsBack) {
    NetworkStateCar message{At(3, 1.5f), 0x1F03DF};
    message.state.position.z = 7;
    message.state.scale = Vec3(1);
    message.state.angularVelocity = {0, 90, 0};
    message.state.lowBeamHeadLightsOn = message.state.atRotationalRest = true;
    EXPECT_EQ(Written(message, {}).size(), 82u);
    EXPECT_EQ(Written({.fields = 0xDF}, {}).size(), 20u);

    const FerrowSettings small{.syncPosition = SyncMode::XZ,
                               .isPositionCompressed = true,
                               .isAngularVelocityCompressed = true};
    Bytes bytes = Written(message, small);
    // Leaving out y and halving the other two numbers shrinks the position from 12 bytes to 4,
    // which saves 8. Three halves instead of three floats save 6 on the angular velocity.
    EXPECT_EQ(bytes.size(), 82u - 8 - 6);
    EXPECT_EQ(bytes[2], 0x9F);
    NetworkStateCar read;
    ByteReader reader(bytes);
    // The reader must use the writer's settings, since they decide which axes are present and how
    // wide they are.
    ASSERT_TRUE(read.Deserialize(reader, small));
    EXPECT_TRUE(Near(read.state.position, {1.5f, 0, 7}));
    EXPECT_TRUE(Near(read.state.angularVelocity, {0, 90, 0}, 0.1f));
    EXPECT_TRUE(read.state.lowBeamHeadLightsOn && !read.state.changingGear);

    bytes.pop_back();
    message.state.velocity.y = INFINITY;
    // The first message is one byte short; the second is complete but holds an infinite velocity.
    // Both must be refused.
    for (const Bytes& broken : {bytes, Written(message, small)}) {
        ByteReader brokenReader(broken);
        EXPECT_FALSE(read.Deserialize(brokenReader, small));
    }
}

TEST(FerrowMessage, RefusesAScaleThatNoCarCouldHave) {
    const FerrowSettings settings{.syncScale = SyncMode::XZ};
    for (const auto& [x, accepted] : {std::pair{1.5f, true},
                                      {100.0f, true},
                                      {0.0f, false},
                                      {-1.0f, false},
                                      {101.0f, false},
                                      {NAN, false}}) {
        NetworkStateCar message{.fields = NetworkStateCar::scaleMask};
        // With XZ the y axis is not sent, so its -5 does no harm. What is sent must be above 0 and
        // at most 100.
        message.state.scale = {x, -5, 1};
        const Bytes bytes = Written(message, settings);
        NetworkStateCar read;
        ByteReader reader(bytes);
        EXPECT_EQ(read.Deserialize(reader, settings), accepted) << x;
    }
}

TEST(FerrowSender, DeclaresRestOnceAndRestatesItOnPullingAway) {
    const FerrowSettings settings;
    StateSender sender(settings);
    sender.sendState(At(1, 5));
    const NetworkStateCar rest = sender.sendState(At(2, 5)).value();
    EXPECT_TRUE(rest.state.IsAtRest());
    EXPECT_EQ(rest.fields, 0x1F03DFu);
    // The car has not moved since the rest was declared, so nothing goes out.
    EXPECT_FALSE(sender.sendState(At(3, 5)));

    // The state sent is not the new one but the last resting one, time 3 at x = 5. Without it a
    // copy would blend from the rest at time 2 and creep off too early. The next call sends
    // current states again.
    const StateCar first = sender.sendState(At(4, 6)).value().state;
    EXPECT_EQ(std::pair(first.ownerTimestamp, first.position.x), std::pair(3.0f, 5.0f));
    EXPECT_EQ(sender.sendState(At(5, 7)).value().state.position.x, 7);
}

TEST_F(Replay, InterpolatesAndDropsStaleStates) {
    StateCar newer = At(2, 20);
    newer.gear = 3;
    newer.gasInput = 1;
    // The state of 1.7 arrives after that of 2 and is dropped; otherwise its x of 99 would spoil
    // the middle between 10 and 20.
    for (const StateCar& state : {At(1, 10), newer, At(1.7f, 99)})
        replay.addState(state);
    EXPECT_TRUE(Near(Show(1.5f).value(), {15, 0, 0}));
    EXPECT_NEAR(replay.targetTempState.gasInput, 0.5f, 1e-4f);
    // The gas is blended halfway from 0 to 1, but a gear cannot be: it comes whole from the newer
    // state.
    EXPECT_EQ(replay.targetTempState.gear, 3);
}

// Two equal times leave no interval to interpolate over, so one state has to win.
TEST_F(Replay, GivesTheNewerOfTwoStatesOfTheSameTime) {
    replay.addState(At(1, 10));
    replay.addState(At(1, 20));
    EXPECT_TRUE(Near(Show(0.5f).value(), {20, 0, 0}));
}

TEST_F(Replay, ExtrapolatesUnderGravityForFiveSeconds) {
    replay.addState(At(1, 0, {10, 1, 0}));
    int updates = 0;
    Vec3 last;
    for (; updates < 1000; ++updates) {
        const auto target = Show(1.02f + 0.02f * float(updates));
        if (!target)
            break;
        last = *target;
    }
    // 250 updates of 0.02 s make 5 s, and at 10 m/s that is 50 m. After that the copy is left
    // alone.
    EXPECT_NEAR(updates, 250, 2);
    EXPECT_NEAR(last.x, 50, 0.5f);
    EXPECT_GT(last.y, 0); // the fall ends where the vertical speed passes through zero

    replay.addState(At(9, 0, {0, -1, 0}));
    for (int i = 1; i <= 50; ++i)
        last = Show(9 + 0.02f * float(i)).value();
    // A car already falling goes on falling: 1 m from its speed and 5 m from gravity in one
    // second.
    EXPECT_NEAR(last.y, -6, 0.2f);
}

TEST_F(Replay, JumpsOverATeleportThatOneUpdateSkips) {
    for (const float time : {1.0f, 2.0f, 3.0f, 4.0f})
        replay.addState(At(time, time));
    replay.addTeleportState(At(2.5f, 100));
    Show(1.5f);
    EXPECT_FALSE(replay.dontEasePosition);
    // The step from 1.5 to 3.5 passes over the teleport at 2.5. The target is then the newer
    // state, 4, instead of the blended 3.5, and the flag says not to ease towards it.
    EXPECT_TRUE(Near(Show(3.5f).value(), {4, 0, 0}));
    EXPECT_TRUE(replay.dontEasePosition);
}

TEST_F(Replay, GoesOnThroughAWrapOfTheOwnersClock) {
    StateCar wrapped = At(0.5f, 20);
    // The changed indicator marks the small timestamp as later than 4095.5 and not as stale. The
    // clock wraps at 4096, so the two states are 1 s apart and time 0 lies halfway.
    wrapped.localTimeResetIndicator = 1;
    for (const StateCar& state : {At(4095, 5), At(4095.5f, 10), wrapped})
        replay.addState(state);
    EXPECT_TRUE(Near(Show(0).value(), {15, 0, 0}, 0.01f));
}

TEST_F(Replay, JumpsALargeClockErrorAndCreepsOverASmallOne) {
    replay.addState(At(0, 0));
    for (int i = 0; i < 15; ++i)
        replay.CountReceivedState();
    // The right time is 0, so the time set is itself the error. Half a second is corrected at
    // once; a hundredth shrinks by 0.002 in an update of 0.02 s, a tenth of the time passed, in
    // either direction.
    for (const auto& [error, left] : {std::pair{0.5f, 0.0f}, {0.01f, 0.008f}, {-0.01f, -0.008f}}) {
        replay.SetOwnerTime(error);
        replay.adjustOwnerTime(0.02f);
        EXPECT_NEAR(replay.approximateNetworkTimeOnOwner(), left, 1e-6f);
    }
}
