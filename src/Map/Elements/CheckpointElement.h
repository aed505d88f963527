// The settings of a checkpoint in a custom map. The race's Checkpoint, on the same object, acts on
// them.
#pragma once

#include "Core/Event.h"
#include "Map/Elements/CheckpointType.h"
#include "Map/Elements/Element.h"

namespace MapConstructor::Elements {

class CheckpointElement : public Element {
public:
    // Once for each value that changes.
    Event<> OnChanged;

    // A stored number that names no kind acts as the nearest one.
    CheckpointType Type() const;
    void SetType(CheckpointType type) { Change(_type, type); }
    const std::string& CarName() const { return _carName; }
    void SetCarName(std::string name) { Change(_carName, std::move(name)); }
    int32_t RandomCar() const { return std::clamp(_randomCar, 0, 1); }
    void SetRandomCar(int32_t flag) { Change(_randomCar, flag); }

    std::vector<PropertieInfo> GetPropertiesInfo() override;
    void SetData(std::string_view jsonData) override;
    std::string GetData() const override;

private:
    template <class T>
    void Change(T& field, T value) {
        if (std::exchange(field, value) != value)
            OnChanged.Raise();
    }

    CheckpointType _type = CheckpointType::Simple;
    std::string _carName;
    int32_t _randomCar = 0;
};

} // namespace MapConstructor::Elements
