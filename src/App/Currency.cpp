/*
 * Reads and writes the balance straight in the preferences; additions, removals and purchases all
 * end in SetMoney, which flushes before it asks for the save.
 */
#include "App/Currency.h"

#include "App/Account/Authentication.h"
#include "App/ProjectKeys.h"
#include "Platform/Prefs.h"

#include <climits>

namespace Currency {
namespace {

void Change(int64_t amount) {
    // Summed in 64 bits, then clamped: 2147483600 plus 100 stops at 2147483647.
    SetMoney(int(std::clamp<int64_t>(Money() + amount, INT_MIN, INT_MAX)));
}

} // namespace

int Money() {
    return Prefs::GetInt(ProjectKeys::MONEY_KEY, ProjectKeys::INITIAL_MONEY_AMOUNT);
}

void SetMoney(int amount) {
    Prefs::SetInt(ProjectKeys::MONEY_KEY, amount);
    Prefs::Flush();
    Authentication::SaveProgress();
}

bool CanAfford(int price) {
    return Money() >= price;
}

bool Buy(int price) {
    if (!CanAfford(price))
        return false;
    RemoveMoney(price);
    return true;
}

void AddMoney(int amount) {
    Change(amount);
}
void RemoveMoney(int amount) {
    // Widened before the minus, since INT_MIN has no positive counterpart in int.
    Change(-int64_t(amount));
}

} // namespace Currency
