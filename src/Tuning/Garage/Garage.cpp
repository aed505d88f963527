/*
 * Shows the browsed car on a stand and handles choosing and buying it. Browsing only moves
 * _tempCarIndex; OnFrame sees that it differs from _loadedCarIndex and starts a routine that
 * builds the car. _selectedCarIndex is the chosen car, which changes in Take alone once the garage
 * is created. Ownership lives in the preferences, under a key made from the car's name.
 */
#include "Tuning/Garage/Garage.h"

#include "App/Account/Authentication.h"
#include "App/Currency.h"
#include "App/ProjectKeys.h"
#include "App/Vehicles.h"
#include "Engine/Assets/Assets.h"
#include "Platform/Prefs.h"
#include "Race/Car/LoadModel.h"
#include "Tuning/Tuners/VariantTuners.h"
#include "Vehicle/Cameras/ShowroomCamera.h"
#include "Vehicle/VehicleController.h"
#include "Vehicle/VehicleHooks.h"

namespace {

constexpr float FIRST_CAR_DELAY = 0.2f;
constexpr float CAMERA_MARGIN = 3;

std::string OwnershipKey(int index) {
    return "Have" + Vehicles::Instance().vehiclesNames.at(size_t(index));
}

} // namespace

bool Garage::HaveCar(int index) {
    return Prefs::GetInt(OwnershipKey(index)) > 0;
}

VehicleController* Garage::ShownCar() const {
    // While the two indices differ, the car on the stand is still the one browsed before.
    return _loadedCarIndex == _tempCarIndex ? _carInstance.Get() : nullptr;
}

void Garage::OnCreate() {
    _selectedCarIndex = _tempCarIndex = Vehicles::Instance().ChosenIndex();
}

void Garage::OnFirstFrame() {
    // The first car of the catalogue is given for nothing, so a new player always has one.
    if (!HaveCar(0)) {
        Prefs::SetInt(OwnershipKey(0), 1);
        Authentication::SaveProgress();
        Prefs::Flush();
    }
    _loading = Start(Spawn(FIRST_CAR_DELAY));
}

void Garage::OnEnabled() {
    // Null when the garage is first enabled, as no car has been built yet.
    if (_carInstance) {
        _carInstance->GetObject().SetActive(true);
        FitCamera();
    }
}

void Garage::OnDisabled() {
    if (_carInstance)
        _carInstance->GetObject().SetActive(false);
}

void Garage::OnFrame() {
    // One routine at a time: a running one reads the index when its wait is over, and a later
    // change is picked up here once it has ended.
    if (_loadedCarIndex != _tempCarIndex && !IsRunning(_loading))
        _loading = Start(Spawn(0));
    UpdateButton();
}

// Whichever car is being browsed by then: those passed on the way are never built.
Routine Garage::Spawn(float delay) {
    co_await Wait::Seconds(delay);
    // Going from car 2 to 3 and back to 2 during the wait leaves the car that is already there.
    if (_loadedCarIndex != _tempCarIndex)
        PutOnStand(_tempCarIndex);
}

void Garage::PutOnStand(int index) {
    if (_carInstance) {
        _carInstance->GetObject().SetActive(false);
        _carInstance->GetObject().Destroy();
    }
    // Set before the car is made, so that one which cannot be made is not tried again every frame.
    _loadedCarIndex = index;
    Object* car = Assets::Instantiate(Vehicles::Instance().vehicles.at(size_t(index)),
                                      _setup.carPoint->WorldPose());
    if (!car)
        return;
    // It is in view at once: a body or a part that came a frame later would be seen to be missing.
    if (auto* model = car->Get<LoadModel>())
        model->LoadNow();
    for (PartTuner* part : car->GetAllInChildren<PartTuner>()) {
        part->async = false;
        // Puts on the variant that the tuner already holds, now that `async` is off.
        part->Apply(part->holder.i, false);
    }
    _carInstance = car->Require<VehicleController>();
    InitializeVehicle(*_carInstance);
    Rigidbody& body = _carInstance->Body();
    // Added to the constraints it has. Height stays free, so the body can still move on its
    // suspension.
    body.SetConstraints(body.Constraints() | Freeze::PositionX | Freeze::PositionZ);
    _carInstance->canControl = false;
    _carInstance->drivetrain.engineRunning = false;
    FitCamera();
    if (_setup.uiController)
        _setup.uiController->SetTuningController(*car);
}

void Garage::FitCamera() {
    // A car of length 4.5 is seen from 7.5 away. _carInstance must be set by now.
    if (_setup.showroomCamera)
        _setup.showroomCamera->distance = _carInstance->GetHandling().length + CAMERA_MARGIN;
}

void Garage::Browse(int index) {
    const int count = int(Vehicles::Instance().vehicles.size());
    // Wraps at both ends: with 5 cars, -1 becomes 4 and 5 becomes 0. The catalogue must not be
    // empty.
    _tempCarIndex = (index + count) % count;
    UpdateButton();
}

void Garage::UpdateButton() {
    const Vehicles& vehicles = Vehicles::Instance();
    if (_setup.buyButton) {
        const bool owned = HaveSelectedCar();
        const int price = vehicles.GetVehiclePrice(_tempCarIndex);
        // An owned car leaves the button enabled whatever the balance, since taking it costs
        // nothing.
        _setup.buyButton->SetInteractable(owned || Currency::CanAfford(price));
        _setup.buyText->SetText(owned ? _setup.takeString : _setup.buyString);
        _setup.price->SetActive(!owned);
        _setup.priceText->SetText(std::to_string(price));
    }
    if (_setup.nameText)
        _setup.nameText->SetText(vehicles.vehiclesVisibleNames[size_t(_tempCarIndex)]);
}

void Garage::Take() {
    // An owned car has price 0, so choosing it again passes the check below and takes no money.
    const int price = HaveSelectedCar() ? 0 : Vehicles::Instance().GetVehiclePrice(_tempCarIndex);
    if (price > 0 && !Currency::CanAfford(price))
        return;
    // The goods first: paying writes both to storage at once, and asks for a cloud save.
    _selectedCarIndex = _tempCarIndex;
    Prefs::SetInt(ProjectKeys::CHOOSED_CAR_PREF, _selectedCarIndex);
    Prefs::SetInt(OwnershipKey(_selectedCarIndex), 1);
    Currency::RemoveMoney(price);
    UpdateButton();
}

void BuyWindow::Take() {
    // A car that is not owned is not bought here: the listeners are asked to open the question,
    // and OnSelected stays silent.
    if (!_garage->HaveSelectedCar()) {
        OnAskWindow.Raise();
        return;
    }
    _garage->Take();
    OnSelected.Raise();
}
