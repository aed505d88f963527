// The catalogue of cars. A car's index here is its identity everywhere, so new cars go at the end.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every list has one entry for each car.
struct Vehicles {
    static constexpr const char* ASSET_KEY = "VehiclesData";

    // Throws when the catalogue cannot be loaded.
    static const Vehicles& Instance();

    // The player's car. A stored index that the catalogue lacks means the first.
    int ChosenIndex() const;

    // -1 when there is no such car.
    int GetIndexByName(std::string_view name) const;
    std::optional<std::string> GetByName(std::string_view name) const;
    std::optional<std::string> GetFakeByName(std::string_view name) const;
    int GetVehiclePrice(int index) const { return vehiclesPrices.at(size_t(index)); }

    // Asset keys: of the networked car, and of a model of it that only stands there.
    std::vector<std::string> vehicles;
    std::vector<std::string> fakeVehicles;
    // A car is owned when the preference "Have" + its name is 1.
    std::vector<std::string> vehiclesNames;
    std::vector<std::string> vehiclesVisibleNames;
    // Of the tuning records.
    std::vector<std::string> saveNames;
    std::vector<int> vehiclesPrices;
};
