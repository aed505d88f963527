/*
 * Stores a checkpoint's type, car and random car setting as JSON, and offers them as inspector
 * rows. Both loading and the rows' edits go through the same setters.
 */
#include "Map/Elements/CheckpointElement.h"

#include "App/Vehicles.h"
#include "Core/Json.h"
#include "Engine/Assets/Strings.h"

namespace MapConstructor::Elements {
namespace {

struct CheckpointData {
    int32_t checkpointType = 0;
    std::string carName;
    int32_t randomCar = 0;
};

// Gives nothing both for text that is not JSON and for a field of the wrong type, so a reading is
// never half filled.
std::optional<CheckpointData> Parse(std::string_view text) {
    const std::optional<Json> json = ParseJson(text);
    if (!json)
        return {};
    try {
        CheckpointData data;
        ReadField(*json, "checkpointType", data.checkpointType);
        ReadField(*json, "carName", data.carName);
        ReadField(*json, "randomCar", data.randomCar);
        return data;
    } catch (const JsonTypeError&) {
        return {};
    }
}

} // namespace

CheckpointType CheckpointElement::Type() const {
    // A stored number outside the known types is read as the nearest one. GetData writes the
    // unclamped number.
    return std::clamp(_type, CheckpointType::Simple, CheckpointType::Transformation);
}

void CheckpointElement::SetData(std::string_view jsonData) {
    // The fallback is built even when parsing succeeds, so the vehicle list must never be empty.
    const CheckpointData data = Parse(jsonData).value_or(
        CheckpointData{.carName = Vehicles::Instance().vehiclesNames.front()});
    SetType(CheckpointType(data.checkpointType));
    SetCarName(data.carName);
    SetRandomCar(data.randomCar);
}

std::string CheckpointElement::GetData() const {
    return WriteJson(
        {{"checkpointType", int32_t(_type)}, {"carName", _carName}, {"randomCar", _randomCar}});
}

std::vector<PropertieInfo> CheckpointElement::GetPropertiesInfo() {
    using Strings::Get;
    const Vehicles& cars = Vehicles::Instance();
    std::vector<PropertieInfo> rows = Element::GetPropertiesInfo();
    // The labels must stay in the order of the enum, since the chosen index is cast straight to
    // it.
    rows.push_back(DropdownRow(
        Get("element.type"),
        {Get("element.simple"), Get("element.teleport"), Get("element.transformation")},
        [this] { return int32_t(Type()); }, [this](int32_t i) { SetType(CheckpointType(i)); }));
    // The car is kept by name, and the index only links the two vehicle lists, which must run in
    // the same order.
    rows.push_back(DropdownRow(
        Get("element.car"), cars.vehiclesVisibleNames,
        [this, &cars] { return cars.GetIndexByName(_carName); },
        [this, &cars](int32_t i) { SetCarName(cars.vehiclesNames.at(size_t(i))); }));
    rows.push_back(DropdownRow(
        Get("element.randomCar"), {Get("element.no"), Get("element.yes")},
        [this] { return RandomCar(); }, [this](int32_t i) { SetRandomCar(i); }));
    return rows;
}

} // namespace MapConstructor::Elements
