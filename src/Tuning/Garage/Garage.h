// The showroom: one car of the catalogue at a time on a stand, to browse, buy and choose. It is a
// real car that cannot move, and the one that the shop tunes.
#pragma once

#include "Tuning/Shop/UIController.h"

class ShowroomCamera;
class VehicleController;

class Garage final : public Component {
public:
    // All but the stand may be left out.
    struct Setup {
        Ref<ShowroomCamera> showroomCamera;
        Ref<Object> carPoint;
        Ref<TuningShop::UIController> uiController;
        Ref<Ui::Button> buyButton;
        Ref<Ui::Label> buyText;
        std::string buyString, takeString;
        Ref<Object> price; // shown for a car that is not owned
        Ref<Ui::Label> priceText;
        Ref<Ui::Label> nameText;
    };

    explicit Garage(Setup setup) : _setup(std::move(setup)) {}

    static bool HaveCar(int index);

    // The car being looked at, which need not be the chosen one.
    int BrowsedIndex() const { return _tempCarIndex; }
    bool HaveSelectedCar() const { return HaveCar(_tempCarIndex); }
    // Null while the browsed car is on its way to the stand.
    VehicleController* ShownCar() const;

    void Next() { Browse(_tempCarIndex + 1); }
    void Prev() { Browse(_tempCarIndex - 1); }
    // Chooses the browsed car, buying it if need be. With too little money, nothing happens.
    void Take();
    // Back to the chosen car.
    void Cancel() { Browse(_selectedCarIndex); }

private:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDisabled() override;

    void Browse(int index);
    void UpdateButton();
    Routine Spawn(float delay);
    void PutOnStand(int index);
    void FitCamera();

    Setup _setup;
    int _selectedCarIndex = 0;
    int _tempCarIndex = 0;
    int _loadedCarIndex = -1;
    Ref<VehicleController> _carInstance;
    RoutineId _loading{};
};

// Leads the garage's one button to choosing a car that is owned, or to asking about buying it.
class BuyWindow final : public Component {
public:
    explicit BuyWindow(Garage& garage) : _garage(garage) {}

    void Take();

    Event<> OnSelected;
    Event<> OnAskWindow;

private:
    Ref<Garage> _garage;
};
