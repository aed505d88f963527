/*
 * Finds cars in the shared catalogue by name or by the stored choice; the name lookups go through
 * GetIndexByName, whose index then serves for the parallel lists.
 */
#include "App/Vehicles.h"

#include "App/ProjectKeys.h"
#include "Engine/Assets/Assets.h"
#include "Platform/Prefs.h"

const Vehicles& Vehicles::Instance() {
    return Assets::Require<Vehicles>(ASSET_KEY);
}

int Vehicles::GetIndexByName(std::string_view name) const {
    // The match is exact, including case, and the first of two equal names wins.
    const auto found = std::ranges::find(vehiclesNames, name);
    return found == vehiclesNames.end() ? -1 : int(found - vehiclesNames.begin());
}

std::optional<std::string> Vehicles::GetByName(std::string_view name) const {
    const int index = GetIndexByName(name);
    return index < 0 ? std::nullopt : std::optional(vehicles[size_t(index)]);
}

std::optional<std::string> Vehicles::GetFakeByName(std::string_view name) const {
    const int index = GetIndexByName(name);
    return index < 0 ? std::nullopt : std::optional(fakeVehicles[size_t(index)]);
}

int Vehicles::ChosenIndex() const {
    // With 5 cars, stored values 0 to 4 are kept, while -1 or 5 gives 0.
    const int index = Prefs::GetInt(ProjectKeys::CHOOSED_CAR_PREF);
    return index >= 0 && index < std::ssize(vehicles) ? index : 0;
}
