// Tuners that choose one of a numbered list of models: a body part, or the wheels. Until a record
// says otherwise they show the template's choice, so a car is never without them.
#pragma once

#include "Engine/Scene/Object.h"
#include "Tuning/Tuners/Tuner.h"

class VehicleController;

class VariantTuner : public Tuner<VariantHolder> {
public:
    void ResetAndApply() final;
    // An index outside the list is logged and becomes 0.
    void Apply() final { Apply(holder.i, true); }
    // Without `isAsync` the model is there when this returns.
    void Apply(int index, bool isAsync);
    int Count() const { return int(Variants().size()); }

protected:
    // `noun` names a variant in the log.
    VariantTuner(std::string visualName, std::string partName, const char* noun);

    // Asset keys.
    virtual const std::vector<std::string>& Variants() const = 0;
    virtual void Fit(const std::string& key, bool isAsync) = 0;
    // Or on its way.
    virtual bool IsFitted() const = 0;

    std::string _partName;

private:
    void OnEnabled() override;
    bool Shows(const VariantHolder& other) const final { return other == holder && IsFitted(); }

    const char* _noun;
};

class PartTuner final : public VariantTuner {
public:
    PartTuner(std::string visualName, std::string partName, Object& partsRoot,
              std::vector<std::string> parts);

    static constexpr const char* TYPE = "PartTuner";
    std::string Type() const override { return TYPE; }
    std::string Name() const override { return _partName + "Part"; }
    int PartsCount() const { return Count(); }

    // Takes the part off, or gives up loading it.
    void Release();

    // Off, every part is there at once.
    bool async = true;
    std::vector<std::string> parts;

private:
    void OnDestroy() override { Release(); }
    const std::vector<std::string>& Variants() const override { return parts; }
    void Fit(const std::string& key, bool isAsync) override;
    bool IsFitted() const override { return _currentInstance || IsRunning(_operation); }
    Routine FitLater(std::string key);

    Ref<Object> _partsRoot;
    Ref<Object> _currentInstance;
    RoutineId _operation{};
};

// The wheels that every car can have.
struct WheelsContainer {
    static constexpr const char* ASSET_KEY = "WheelsContainer";

    static const WheelsContainer& Instance();

    // Asset keys: of templates, and of their pictures as a Texture. A picture is photographed when
    // it is first loaded, which cannot be while a template or a scene is being filled.
    std::vector<std::string> wheels;
    std::vector<std::string> wheelSprites;
};

// Wheels always change at once.
class WheelsTuner final : public VariantTuner {
public:
    WheelsTuner(std::string visualName, std::string partName, VehicleController& carController);

    static constexpr const char* TYPE = "WheelsTuner";
    std::string Type() const override { return TYPE; }
    std::string Name() const override { return _partName + "Wheel"; }
    int WheelsCount() const { return Count(); }

private:
    const std::vector<std::string>& Variants() const override;
    void Fit(const std::string& key, bool isAsync) override;
    bool IsFitted() const override { return _fitted; }

    Ref<VehicleController> _carController;
    bool _fitted = false;
};
