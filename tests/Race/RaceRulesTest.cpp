/*
 * Checks the rules around a race by calling them directly with small made-up inputs: course size,
 * list order, pay, ranking, time format and compass bearing. Only the driving time test needs an
 * engine object, because its counter is a component; the total it adds to is static and is reset
 * before each measurement.
 */
#include "Race/Course/GenerationManager.h"
#include "Race/Finish/MoneyCounter.h"
#include "Race/Finish/Rewards.h"
#include "Race/Hud/CompasArrow.h"
#include "Race/Places/RacePlaceManager.h"
#include "Race/Places/RacePlayersList.h"
#include "Race/Places/RaceTimer.h"
#include "Support/EngineTest.h"
#include "Vehicle/PlayerControls.h"

namespace {

TEST(CourseRecipe, ComesFromTheLevelOrFromARoomThatCannotBeTrusted) {
    EXPECT_EQ(CourseRecipe::OfLevel(1), (CourseRecipe{531'753'129, 5}));
    // The count grows from 5 pieces at level 1 to a ceiling of 42. The highest possible level
    // shows that the sum does not overflow on the way there.
    EXPECT_EQ(CourseRecipe::OfLevel(38).pieces, 42);
    EXPECT_EQ(CourseRecipe::OfLevel(INT32_MAX).pieces, 42);
    EXPECT_EQ(CourseRecipe::OfRoom({{"GenSeed", 7}, {"prpCnt", 1'000'000}}), (CourseRecipe{7, 42}));
    // A seed of the wrong type and a negative count leave the default recipe, whereas the huge
    // count above is cut to 42 and keeps its seed.
    EXPECT_EQ(CourseRecipe::OfRoom({{"GenSeed", "seven"}, {"prpCnt", -3}}), CourseRecipe{});
}

TEST(RacePlayersList, ListsThePlayersByPlaceAndThoseWithoutOneLast) {
    const auto withPlace = [](const char* name, std::optional<int32_t> place) {
        Net::Player player{.nickname = name};
        if (place)
            player.properties.Set("PP", *place);
        return player;
    };
    const Net::Player players[] = {withPlace("new", std::nullopt), withPlace("second", 2),
                                   withPlace("first", 1), withPlace("bad", -4),
                                   withPlace("third", 3)};
    std::vector<const Net::Player*> table;
    for (const Net::Player& player : players)
        table.push_back(&player);
    RacePlace::SortByPlace(table);
    std::vector<std::string> names;
    for (const Net::Player* player : table)
        names.push_back(player->nickname);
    // A negative place counts as none, so "new" and "bad" tie and keep the order in which they
    // came.
    EXPECT_EQ(names, (std::vector<std::string>{"first", "second", "third", "new", "bad"}));
}

TEST(Rewards, PayForPiecesOrTimeAndForCompany) {
    // Twenty pieces at 25 pay 500, and each further player adds 100. The last case would overflow
    // and stays at the largest int instead.
    EXPECT_EQ(Rewards::ForCourse(20, 25, 1), 500);
    EXPECT_EQ(Rewards::ForCourse(20, 25, 3), 700);
    EXPECT_EQ(Rewards::ForCourse(42, INT32_MAX, 12), INT32_MAX);

    Rewards::MoneyCurve money{{{0, 0}, {30, 3000}}};
    // Fifteen minutes is halfway along a curve that ends at 30, so it pays half of the 15,000 due
    // at the end, plus 100 for the second player. Times beyond the end pay no more than the end
    // does.
    EXPECT_EQ(Rewards::ForCustomMap(money, 15 * 60, 2), 7600);
    EXPECT_EQ(Rewards::ForCustomMap(money, 1e9f, 1), 15'000);
    money.maxValue = 0;
    EXPECT_EQ(Rewards::ForCustomMap(money, 60, 1), 0);
}

TEST(RacePlaces, FinishersKeepTheirOrderAheadOfThoseStillRacing) {
    std::vector<RacePlace::PlayerStruct> players{
        {.player = 1, .checkpoint = 3, .distance = 1600},
        {.player = 2, .checkpoint = 5, .place = 2},
        {.player = 3, .checkpoint = 3, .distance = 100},
        {.player = 4, .checkpoint = 4, .distance = 9000},
        {.player = 5, .checkpoint = 5, .place = 1},
        {.player = 6, .checkpoint = 3, .distance = 100},
    };
    RacePlace::Rank(players);
    std::string order;
    for (const auto& standing : players)
        order += std::to_string(standing.player);
    // Places come first (5, 2), then the higher checkpoint (4, however large its distance), then
    // the smaller distance. Players 3 and 6 tie and keep their order.
    EXPECT_EQ(order, "524361");
}

TEST(RaceTime, RoundsToMillisecondsAndCountsMinutesPastTheHour) {
    EXPECT_EQ(RaceTimer::FormatRaceTime(0.0004f), "00:00.000");
    EXPECT_EQ(RaceTimer::FormatRaceTime(75.4996f), "01:15.500");
    // Rounding has to come before the split into minutes and seconds, or this would read
    // 59:60.000.
    EXPECT_EQ(RaceTimer::FormatRaceTime(3599.9996f), "60:00.000");
}

TEST(Compass, TurnsCounterClockwiseForACheckpointToTheLeft) {
    // The height of 40 is ignored. A view straight up has no heading to measure from and gives 0.
    EXPECT_FLOAT_EQ(Checkpoints::CompasArrow::Bearing(Axis::FORWARD, {-5, 40, 0}), 90);
    EXPECT_EQ(Checkpoints::CompasArrow::Bearing(Axis::UP, Axis::RIGHT), 0);
}

using DrivingTime = EngineTest;

TEST_F(DrivingTime, CountsOnlyWhileThePlayerIsReallyAtTheWheel) {
    auto& counter = Object::Create("Counter").Add<MoneyCounter>();
    const auto counted = [&counter](float seconds, float speed, bool steering) {
        MoneyCounter::ResetTimer();
        for (int step = 0; step < int(seconds * 50); ++step)
            counter.Count({.throttle = 1, .steer = steering ? float(step / 25 % 2) : 0},
                          {0, 0, speed}, 0.02f);
        return MoneyCounter::TimeSpent();
    };
    EXPECT_EQ(counted(5, 0, true), 0);
    EXPECT_NEAR(counted(20, 30, true), 20, 0.1f);
    EXPECT_NEAR(counted(20, 30, false), 10, 0.1f);
    // A second of real driving comes first, since a stop is counted for 3 s after movement.
    // ResetTimer clears the total but not the counter's memory of that movement.
    counted(1, 30, true);
    EXPECT_NEAR(counted(20, 0, true), 3, 0.1f);
}

} // namespace
