// The player's money. The preference is its only copy, so a restored cloud save cannot be
// overwritten by a balance that was read before it arrived.
#pragma once

namespace Currency {

int Money();
// Every change is on disk, with any other pending preference, before the call returns, and
// asks for a cloud save.
void SetMoney(int amount);

bool CanAfford(int price);
// False, and nothing changes, when the balance is short.
bool Buy(int price);

// Both stop at the ends of the integer range.
void AddMoney(int amount);
void RemoveMoney(int amount);

} // namespace Currency
