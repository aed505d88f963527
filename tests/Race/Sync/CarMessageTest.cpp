/*
 * Checks how a car's state is packed into bytes and what a second car makes of them. Two cars
 * stand in one scene, one with the sending component and one with the receiving one, and the tests
 * hand the bytes over themselves, so no network takes part. Messages open with a 16-bit mask, low
 * byte first, that says which items follow.
 */
#include "Engine/Assets/Assets.h"
#include "Race/Sync/CarNetworkSync.h"
#include "Race/Sync/CompressionExtensions.h"
#include "Race/Sync/Ferrow/FerrowCar.h"
#include "Support/DrivingTest.h"
#include "Support/Near.h"

using namespace CompressionExtensions;

TEST(Compression, HalfFloatsTruncateAndBytesRoundToEven) {
    // 65535 is cut down to the largest finite half instead of rounding up to infinity, which
    // begins at 65536. 1.00097 lies just below the next half after 1 and so falls back to 1.
    const std::pair<float, uint16_t> halves[] = {
        {1, 0x3C00},     {65535, 0x7BFF}, {65536, 0x7C00},    {-0.0f, 0x8000},
        {1e-8f, 0x0000}, {6e-8f, 0x0001}, {1.00097f, 0x3C00}, {-2.5f, 0xC100}};
    for (const auto& [value, bits] : halves)
        EXPECT_EQ(ToHalf(value), bits) << value;
    // Covers the halves from zero up to infinity, 0x7C00. The patterns right above it are NaN,
    // which equals nothing.
    for (uint16_t bits = 0; bits <= 0x7C00; ++bits)
        ASSERT_EQ(ToHalf(FromHalf(bits)), bits);

    // 0.5 * 255 is 127.5, a tie that goes to the even 128. Values outside 0 to 1 are clamped, and
    // NaN becomes 0.
    const std::pair<float, int> bytes[] = {{0.5f, 128}, {0.002f, 1}, {2, 255}, {-1, 0}, {NAN, 0}};
    for (const auto& [value, byte] : bytes)
        EXPECT_EQ(ToByteFloatValue(value), byte) << value;
}

TEST(SyncItems, RefuseFourNumbersThatAreNoRotation) {
    QuaternionSyncItem item;
    for (const auto& [w, refused] : {std::pair{1.0f, false}, {0.0f, true}, {1e6f, true}}) {
        ByteWriter writer;
        for (const float number : {0.0f, 0.0f, 0.0f, w})
            writer.Float(number);
        ByteReader reader(writer.bytes);
        Quat read;
        item.SetReceived = [&](Quat rotation) { read = rotation; };
        item.Read(reader);
        EXPECT_EQ(reader.SawImplausibleNumber(), refused) << w;
        // A refused rotation, too, must leave a finite one of length 1 behind.
        EXPECT_TRUE(IsFinite(read) && std::abs(glm::length(read) - 1) < 1e-6f) << w;
    }
}

namespace {

class CarMessage : public DrivingTest {
protected:
    static CarNetworkSync& AddSync(VehicleController& car) {
        car.GetObject().Add<NetView>();
        return car.GetObject().Add<CarNetworkSync>(car);
    }

    // Each tick gets a fresh writer, so empty bytes mean that this tick had nothing to send.
    Bytes Tick() {
        ByteWriter writer;
        sender.Send(writer);
        return writer.bytes;
    }

    static Bytes PositionState(Vec3 position) {
        ByteWriter writer;
        writer.UInt16(1 << 7);
        for (const float axis : {position.x, position.y, position.z})
            writer.Float(axis);
        return writer.bytes;
    }

    VehicleController& car = AddCar();
    VehicleController& copy = AddCar();
    CarNetworkSync& sender = AddSync(car);
    CarNetworkSync& receiver = AddSync(copy);
};

} // namespace

// The room keeps the last state of each car for whoever comes in later: the one before a car falls
// quiet says all of where it stands.
TEST_F(CarMessage, CarriesWhatChangedEverythingAsItFallsQuietAndEverySeventiethTick) {
    const auto isEverything = [](const Bytes& state) {
        return state.size() == 39 && ByteReader(state).UInt16() == 0x07FF;
    };
    Tick();
    car.lowBeamsOn = true;
    EXPECT_EQ(Tick(), (Bytes{0x40, 0, 0b011}));
    car.inputs.steer = 1;
    EXPECT_EQ(Tick(), (Bytes{0x04, 0, 255}));
    // Four centimetres are too little to be sent as a change, so this fourth tick counts as quiet.
    // The full state it brings carries the small move all the same.
    car.GetObject().SetPosition({0.04f, 0, 0});
    const Bytes quiet = Tick();
    EXPECT_TRUE(isEverything(quiet));
    receiver.Receive(ByteReader(quiet));
    EXPECT_TRUE(Near(receiver.TakeHeardPose().value().position, {0.04f, 0, 0}));
    // Taking the pose empties it, so a second call finds nothing.
    EXPECT_FALSE(receiver.TakeHeardPose());
    // Counting goes on from the first Tick above: 5 to 69 are silent, 70 repeats everything and 71
    // is silent again.
    for (int tick = 5; tick < 70; ++tick)
        ASSERT_TRUE(Tick().empty()) << tick;
    EXPECT_TRUE(isEverything(Tick()));
    EXPECT_TRUE(Tick().empty());
}

TEST_F(CarMessage, MakesACopyJumpOnlyWhenItIsFarOffForItsSpeed) {
    struct Case {
        float speed, metres, degrees;
        bool jumps, turns;
    };
    // The allowed error grows with speed. At rest 7.9 m is tolerated and 9 m is not; at speed 10
    // the limit lies between 14 and 16 m. The angle has a limit of its own, between 79 and 90
    // degrees.
    for (const Case c : {Case{0, 7.9f, 79, false, false}, Case{0, 9, 90, true, true},
                         Case{10, 14, 0, false, false}, Case{10, 16, 0, true, false}}) {
        // Puts the copy back at the origin, because a case that made it jump left it elsewhere.
        copy.Body().Teleport({});
        car.Body().Teleport({{0, 0, c.metres}, AngleAxis(c.degrees, Axis::UP)});
        car.Body().SetVelocity({c.speed, 0, 0});
        receiver.Receive(ByteReader(Tick()));
        EXPECT_TRUE(Near(copy.Body().Position(), {0, 0, c.jumps ? c.metres : 0})) << c.metres;
        EXPECT_NEAR(ToEuler(copy.Body().Rotation()).y, c.turns ? c.degrees : 0, 0.3f) << c.metres;
    }
}

TEST_F(CarMessage, ThatIsBrokenMovesNothing) {
    // Fifty metres would make a resting copy jump, so a state that was wrongly acted upon would
    // show.
    Bytes infiniteVelocity = PositionState({50, 0, 0});
    infiniteVelocity[1] = 0x02;
    // Three halves for the velocity follow, the first being infinity, 0x7C00 with its low byte
    // first. Cutting five bytes off leaves the position whole and one byte of velocity.
    infiniteVelocity.insert(infiniteVelocity.end(), {0, 0x7C, 0, 0, 0, 0});
    const Bytes cutShort(infiniteVelocity.begin(), infiniteVelocity.end() - 5);
    for (const Bytes& state : {PositionState({NAN, 50, 0}), PositionState({1e30f, 0, 0}),
                               infiniteVelocity, Bytes{}, cutShort}) {
        receiver.Receive(ByteReader(state));
        EXPECT_TRUE(Near(copy.Body().Position(), {}));
        EXPECT_TRUE(Near(copy.Body().Velocity(), {}));
    }
    // What came before the cut has counted, and the next whole state acts on it.
    receiver.Receive(ByteReader(Bytes{0x01, 0, 0}));
    EXPECT_TRUE(Near(copy.Body().Position(), {50, 0, 0}));
}

// The same for the other way of carrying a car: its owner, back in the room, learns where it stood.
TEST_F(DrivingTest, AFerrowCarsStateTellsWhereTheCarStood) {
    const Pose stood{{3, 0.5f, 40}, AngleAxis(90, Axis::UP)};
    VehicleController& car = AddCar(stood);
    VehicleController& copy = AddCar();
    for (VehicleController* each : {&car, &copy}) {
        each->GetObject().Add<NetView>();
        each->GetObject().Add<Ferrow::FerrowCar>();
    }
    RunFrames();
    NetStream sent;
    car.GetObject().Require<Ferrow::FerrowCar>().OnSerializeView(sent);
    auto& heard = copy.GetObject().Require<Ferrow::FerrowCar>();
    // A stream built from values is read by the same call that filled the empty one.
    NetStream received(sent.Values());
    heard.OnSerializeView(received);
    const std::optional<Pose> pose = heard.TakeHeardPose();
    ASSERT_TRUE(pose);
    EXPECT_TRUE(Near(pose->position, car.Body().Position(), 0.01f));
    EXPECT_NEAR(AngleBetween(pose->rotation, car.Body().Rotation()), 0, 0.5f);
    // The pose is only reported: the copy itself has not been moved there.
    EXPECT_GT(glm::distance(pose->position, copy.Body().Position()), 30);
}
