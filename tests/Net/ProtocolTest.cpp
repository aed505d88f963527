#include "Net/Protocol.h"

#include "Net/Limits.h"
#include "Net/Packing.h"
#include "Net/StatePacket.h"

#include <gtest/gtest.h>

#include <random>

using namespace Net;

TEST(Values, KeepTheirTypesOnTheWire) {
    const Array values{Value(),
                       true,
                       -70000,
                       2.0f,
                       3.0,
                       "текст",
                       Bytes{0, 255},
                       Vec3(1, 2, 3),
                       Quat(4, 1, 2, 3),
                       Array{1, Array{}}};
    Bytes bytes;
    for (const Value& value : values)
        Pack(value, bytes);
    EXPECT_TRUE(Unpack(bytes) == values);
}

TEST(Values, OfTheWrongTypeReadAsMissing) {
    enum class Mode { A, B };
    Properties properties{{"mode", Mode::B}, {"seed", "12"}, {"gone", 1}};
    properties.Apply({{"gone", Value()}});
    EXPECT_EQ(properties.Get("mode", Mode::A), Mode::B);
    EXPECT_EQ(properties.Get("seed", 7), 7);
    EXPECT_FALSE(properties.Get<float>("mode"));
    EXPECT_FALSE(properties.Has("gone"));
    EXPECT_TRUE(properties["seed"][0].IsNull());
}

TEST(Values, ThatAreMalformedOrBeyondTheLimitsDoNotUnpack) {
    Bytes deep(100, 0x91);
    deep.push_back(1);
    const std::map<std::string, Bytes> cases{
        {"an array that announces four billion elements", {0xDD, 255, 255, 255, 255, 1}},
        {"bytes that are cut short", {0xC6, 255, 255, 255, 255, 1}},
        {"a map", {0x81, 1, 1}},
        {"an integer beyond 32 bits", {0xCE, 255, 255, 255, 255}},
        {"a vector of the wrong size", {0xD6, 1, 0, 0, 0, 0}},
        {"an unused marker", {0xC1}},
        {"too deep", deep},
        {"too many", Bytes(5000, 1)},
    };
    for (const auto& [name, bytes] : cases)
        EXPECT_FALSE(Unpack(bytes)) << name;
}

TEST(Protocol, SurvivesDamagedMessages) {
    const Bytes good = EncodeRequest(
        Ask::CreateRoom{"room", {.properties = {{"at", Vec3(1)}}, .listedKeys = {"at"}}});
    EXPECT_TRUE(std::get<Ask::CreateRoom>(DecodeRequest(good).value()).options.properties["at"] ==
                Vec3(1));
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(DecodeRequest(ByteSpan(good).first(size))) << size;

    std::mt19937 random(1);
    for (int round = 0; round < 20000; ++round) {
        Bytes damaged = good;
        damaged[random() % good.size()] = uint8_t(random());
        if (const auto request = DecodeRequest(damaged)) {
            ASSERT_TRUE(DecodeRequest(EncodeRequest(*request)));
        }
    }
}

TEST(StatePacket, FramesAStateInThreeBytesAndStopsAtItsLimit) {
    const Bytes payload(41, 9);
    Bytes packet;
    size_t count = 0;
    while (AppendState(packet, {12001, payload}))
        ++count;
    EXPECT_EQ(packet.size(), 1 + count * 44);
    EXPECT_LE(packet.size(), Limits::STATE_PACKET_BYTES);

    const auto states = ReadStates(packet).value();
    ASSERT_EQ(states.size(), count);
    EXPECT_EQ(states.back().viewId, 12001);
    EXPECT_TRUE(std::ranges::equal(states.back().payload, payload));
    packet.pop_back();
    EXPECT_FALSE(ReadStates(packet));
}
