/*
 * Checks that purchases stop at the balance, that changes are still there when the preferences are
 * reopened, and that the sum is capped.
 */
#include "App/Currency.h"

#include "Support/EngineTest.h"

namespace {

using Money = EngineTest;

TEST_F(Money, BuysNoMoreThanTheBalanceAndEveryChangeSurvivesARestart) {
    EXPECT_FALSE(Currency::Buy(4001));
    EXPECT_TRUE(Currency::Buy(4000));
    Currency::AddMoney(25);
    Prefs::Open(dataFolder / "preferences.json");
    EXPECT_EQ(Currency::Money(), 25);

    // 25 more than INT32_MAX does not fit, so the balance must stop there instead of wrapping.
    Currency::AddMoney(INT32_MAX);
    EXPECT_EQ(Currency::Money(), INT32_MAX);
}

} // namespace
