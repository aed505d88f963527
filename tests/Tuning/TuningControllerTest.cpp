/*
 * Checks how a TuningController saves a car's tuners as one JSON record in the preferences, builds
 * the next car from it and shares the owner's tuning in a room. The record is read while a car
 * comes up, so tests write the preference first and then create the car. The last test runs two
 * players, the guest in a child process. They keep in step through a marker file and two room
 * properties, because neither can see the other's variables.
 */
#include "Core/Zipper.h"
#include "Support/LogCapture.h"
#include "Support/OnlineTest.h"
#include "Tuning/TunedCar.h"

using namespace TunedCar;

namespace {

// Builds the text through TuningHolder itself, so it has the same form as what the controller
// saves.
std::string Record(std::vector<TuningHolder::TunerInfo> tuners) {
    return TuningHolder{std::move(tuners)}.ToJson();
}

// Paint JSON counts channels from 0 to 255, so this is the colour BLUE.
const TuningHolder::TunerInfo BLUE_PAINT{"MainPaint", R"({"r":0,"g":0,"b":255})"};

class TuningControllerTest : public EngineTest {
protected:
    TuningControllerTest() { Register(); }

    // Unlike in the tuner tests, the car is not made by the fixture, because a test has to store
    // its record beforehand. The two frames let the tuners and their parts load.
    Object& NewCar() {
        Object& car = *Assets::Instantiate(KEY);
        RunFrames(2);
        return car;
    }
};

TEST_F(TuningControllerTest, TheStoredRecordKeepsItsKeysAndFieldOrder) {
    auto& tuning = NewCar().Require<TuningController>();
    // Creating a car must not write a record; only saving does.
    EXPECT_FALSE(Prefs::Has(PREFERENCE));
    tuning.Save();
    // Each tuner's value is JSON held as a string inside the outer JSON, hence the escaped quotes.
    EXPECT_TRUE(Prefs::GetString(PREFERENCE)
                    .starts_with(R"({"tuners":[{"key":"MainPaint","value":"{\"r\":255,)"));
    // The text is compared whole, so a renamed key or a moved field fails. The last value is taken
    // from the controller itself, so for that entry only the key and the place are checked.
    const TuningHolder expected{{
        {"MainPaint", R"({"r":255,"g":0,"b":0,"r2":255,"g2":0,"b2":0,"t":0})"},
        {"RimPaint", R"({"r":255,"g":255,"b":255,"s":0.9,"m":0.22,"d":0.5,"t":0})"},
        {"MSmk", R"({"r":255,"g":255,"b":255})"},
        {"MainGlass", R"({"v":0.0})"},
        {"WingPart", R"({"i":0})"},
        {"MainWheel", R"({"i":0})"},
        {"MStkr", R"({"v":[]})"},
        {"WBase", tuning.holder.tuners.back().value},
    }};
    EXPECT_EQ(Prefs::GetString(PREFERENCE), expected.ToJson());
}

TEST_F(TuningControllerTest, TheNextCarLooksAsTheLastWasSaved) {
    Object& first = NewCar();
    auto& tuning = first.Require<TuningController>();
    first.Require<PaintTuner>().Apply(BLUE, RED, CHAMELEON);
    first.Require<PartTuner>().Apply(1, false);
    first.Require<WheelsTuner>().Apply(1, false);
    first.Require<GlassTuner>().Apply(0.37f);
    tuning.Save();
    // A copy, so the paint applied below cannot change it.
    const TuningHolder saved = tuning.holder;

    // Changes that are not paid for are taken back.
    first.Require<PaintTuner>().Apply(RED, PLAIN);
    tuning.Load(saved);
    // The same checks cover both ways back: the first car was restored by Load, and the second is
    // built from the preference.
    for (const Object* car : {&first, &NewCar()}) {
        EXPECT_EQ(MaterialOf(*car, "Wing1").color, BLUE);
        EXPECT_EQ(MaterialOf(*car, "Body").color2, RED);
        EXPECT_EQ(MaterialOf(*car, "Outside").color.a, 0.37f);
        EXPECT_TRUE(car->FindChild("Wheel1"));
    }
}

TEST_F(TuningControllerTest, UnknownTunersAreSkippedAndMissingOnesReset) {
    Prefs::SetString(PREFERENCE, Record({{"Nitro", "?"}, {"MainGlass", R"({"v":1})"}}));
    const Object& car = NewCar();
    EXPECT_EQ(MaterialOf(car, "Outside").color.a, 1);
    // The record has no paint entry, so the paint is reset to white rather than left at the red
    // that Fill gave it.
    EXPECT_EQ(MaterialOf(car, "Body").color, Colors::WHITE);
}

TEST_F(TuningControllerTest, ABadRecordIsLoggedAndLeavesAWholeCar) {
    // One sticker here and MAX_STICKERS more from the loop make one too many.
    std::string manyStickers = R"({"v":[{})";
    for (size_t i = 0; i < StickersHolder::MAX_STICKERS; ++i)
        manyStickers += ",{}";
    // The first three are broken as records and the fourth exceeds MAX_SIZE. In the other four a
    // single tuner's value is bad, next to a valid blue paint.
    for (const std::string& record : {
             std::string("{\"tuners\":["),
             std::string("[1]"),
             std::string(R"({"tuners":[{"key":7}]})"),
             Record({BLUE_PAINT, {"Padding", std::string(TuningHolder::MAX_SIZE, ' ')}}),
             Record({{"MainGlass", "not JSON"}, BLUE_PAINT}),
             Record({{"WingPart", R"({"i":"one"})"}, BLUE_PAINT}),
             Record({{"WBase", R"({"fCamb":1e300})"}, BLUE_PAINT}),
             Record({{"MStkr", manyStickers + "]}"}, BLUE_PAINT}),
         }) {
        SCOPED_TRACE(record.substr(0, 80));
        const LogCapture log;
        Prefs::SetString(PREFERENCE, record);
        const Object& car = NewCar();
        EXPECT_EQ(log.Errors(), 1);
        // Red and not blue: one bad value rejects the whole record, including the entries that are
        // valid.
        EXPECT_EQ(MaterialOf(car, "Wing0").color, RED);
        EXPECT_TRUE(car.FindChild("Wheel0"));
        // The rejected record stays stored as it was and is not overwritten with defaults.
        EXPECT_EQ(Prefs::GetString(PREFERENCE), record);
    }
}

using TuningRoomTest = OnlineTest;

TEST_F(TuningRoomTest, ALateJoinerSeesTheOwnersTuningAndCannotChangeIt) {
    Register();
    // Makes a condition for PlayUntil that holds once the room property is set; until then it
    // reads as false.
    const auto hasProperty = [](const char* key) {
        return [key] { return Network::RoomProperties().Get(key, false); };
    };
    const Path tunedMark = dataFolder / "tuned";
    ChildProcess guest = OtherPlayer([&] {
        // Its own record of the same car must stay out of it.
        Prefs::SetString(PREFERENCE, Record({{"WingPart", R"({"i":0})"}}));
        // The marker appears only when the owner's wing has loaded, which makes this player a late
        // joiner.
        ASSERT_TRUE(PlayUntil([&] { return exists(tunedMark); }));
        ASSERT_TRUE(EnterRoom("guest"));
        ASSERT_TRUE(PlayUntil([] {
            const auto* tuning = Object::Find<TuningController>();
            return tuning && tuning->GetObject().FindChild("Wing1");
        }));
        Object& car = Object::Find<TuningController>()->GetObject();
        EXPECT_EQ(MaterialOf(car, "Wing1").color, BLUE);

        const LogCapture log;
        // These bytes are no valid archive, while the next call unpacks well but yields broken
        // JSON. Each must log one error.
        car.Require<TuningController>().LoadTuners({1, 2, 3});
        car.Require<TuningController>().LoadTuners(Zipper::Zip("{"));
        EXPECT_EQ(log.Errors(), 2);
        // An empty record and other suspension values are sent to everyone from a player who does
        // not own the car. Neither may have any effect.
        car.Require<NetView>().Call("LoadTuners", CallTarget::AllViaServer,
                                    Zipper::Zip(Record({})));
        car.Require<NetView>().Call("UpgradeRPC", CallTarget::AllViaServer, 0.f, 0.f, 0.1f, 0.1f,
                                    2e3f, 2e3f, 2e4f, 2e4f);
        Network::SetRoomProperties({{"done", true}});
        // Waiting for the owner's answer gives the two calls time to come back through the server
        // before the car is checked.
        ASSERT_TRUE(PlayUntil(hasProperty("over")));
        // 0.3 comes from the owner's loadout; the refused call carried 0.1.
        EXPECT_EQ(CustomizerValues::Of(car.Require<VehicleController>()).fDistance, 0.3f);
        EXPECT_EQ(MaterialOf(car, "Wing1").color, BLUE);
    });

    Prefs::SetString(PREFERENCE, Record({BLUE_PAINT, {"WingPart", R"({"i":1})"}}));
    Prefs::SetString("Loadout_Test", R"({"customizerValues":{"fDistance":0.3}})");
    ASSERT_TRUE(EnterRoom("owner"));
    const Object& car = *Network::Instantiate(KEY, {});
    ASSERT_TRUE(PlayUntil([&] { return car.FindChild("Wing1"); }));
    // The result is false on success, so this stops the test if the marker could not be written.
    ASSERT_FALSE(Files::Write(tunedMark, {}));
    ASSERT_TRUE(PlayUntil(hasProperty("done")));
    Network::SetRoomProperties({{"over", true}});
    EXPECT_TRUE(PlayUntil([] { return Network::Players().size() == 1; }));
    // The guest's own expectations run in its process, so its exit code is how they reach this
    // one.
    EXPECT_EQ(guest.Wait(), 0);
}

} // namespace
