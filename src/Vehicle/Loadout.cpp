/*
 * Keeps a car's suspension values in the preferences and passes changes to its customizer. On
 * creation the applier takes the values from the car itself; when enabled it lays the stored ones
 * over them and then starts the customizer. The manager finds the active car's applier at each
 * call, so it holds no pointer to a car that may go.
 */
#include "Vehicle/Loadout.h"

#include "Core/Json.h"
#include "Core/Log.h"
#include "Engine/Multiplayer/NetView.h"
#include "Platform/Prefs.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleScene.h"

namespace {

constexpr const char* VALUES_KEY = "customizerValues";
// Load and Save both walk this table, so a field missing here would be neither stored nor
// restored.
constexpr std::pair<const char*, float CustomizerValues::*> FIELDS[] = {
    {"fCamber", &CustomizerValues::fCamber},     {"rCamber", &CustomizerValues::rCamber},
    {"fDistance", &CustomizerValues::fDistance}, {"rDistance", &CustomizerValues::rDistance},
    {"fDamp", &CustomizerValues::fDamp},         {"rDamp", &CustomizerValues::rDamp},
    {"fForce", &CustomizerValues::fForce},       {"rForce", &CustomizerValues::rForce}};

} // namespace

CustomizerValues CustomizerValues::Of(const VehicleController& car) {
    // The left wheel speaks for its axle. The values returned must keep the order in which the
    // struct declares its fields.
    const Wheel& front = *car.Wheels()[VehicleController::FRONT_LEFT];
    const Wheel& rear = *car.Wheels()[VehicleController::REAR_LEFT];
    return {front.camber,
            rear.camber,
            front.suspension.distance,
            rear.suspension.distance,
            front.suspension.damper,
            rear.suspension.damper,
            front.suspension.spring,
            rear.suspension.spring};
}

bool LoadoutApplier::IsOwn() const {
    const auto* view = GetObject().Get<NetView>();
    // A car without a NetView is not shared, so it counts as the player's own.
    return !view || view->IsOwner();
}

void LoadoutApplier::OnCreate() {
    loadout.customizerValues = CustomizerValues::Of(_car);
}

void LoadoutApplier::OnEnabled() {
    if (!IsOwn())
        return;
    if (Prefs::Has(_preference))
        Log::Guard("loading a car's loadout", [this] { Load(); });
    // This comes after Load, because Initialize may rely on the loadout being ready.
    if (auto* customizer = GetObject().GetInChildren<LoadoutCustomizer>())
        customizer->Initialize();
}

void LoadoutApplier::Load() {
    const Json stored = ParseJson(Prefs::GetString(_preference)).value_or(Json());
    // Reading goes into a copy that starts from the present values. If a field throws, the loadout
    // is left whole and not half replaced.
    CustomizerValues values = loadout.customizerValues;
    for (const auto& [key, field] : FIELDS)
        ReadField(ObjectField(stored, VALUES_KEY), key, values.*field);
    loadout.customizerValues = values;
}

void LoadoutApplier::Save() const {
    Json stored;
    for (const auto& [key, field] : FIELDS)
        stored[VALUES_KEY][key] = JsonFloat(loadout.customizerValues.*field);
    Prefs::SetString(_preference, WriteJson(stored));
}

LoadoutApplier* CustomizationManager::CurrentVehicle() const {
    const VehicleController* car = VehicleScene::ActiveVehicle();
    return car ? car->GetObject().Get<LoadoutApplier>() : nullptr;
}

void CustomizationManager::Customizer(const CustomizerValues& values) const {
    if (const LoadoutApplier* applier = CurrentVehicle())
        if (auto* customizer = applier->GetObject().GetInChildren<LoadoutCustomizer>())
            customizer->Upgrade(values);
}
