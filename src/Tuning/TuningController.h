// Restores a car's tuning when the car is created, shows it to the room, and saves it.
#pragma once

#include "App/ProjectKeys.h"
#include "Core/Bytes.h"
#include "Tuning/Tuners/Tuner.h"
#include "Tuning/TuningHolder.h"

#include <map>

class NetView;

// Beside the car's NetView.
class TuningController final : public Component {
public:
    static constexpr const char* PREFS_KEY = ProjectKeys::TUNING_PREFIX;

    // Throws when two tuners have the same name.
    TuningController(const std::string& saveName, std::vector<Ref<ITuner>> tuners);

    const std::vector<Ref<ITuner>>& GetTuners() const { return _tuners; }
    int TunersCount() const { return int(_tuners.size()); }

    // Shows the stored record, or else `holder`. In a room it goes to everyone, late joiners
    // included, and shows here when it comes back.
    void LoadHolder(bool loadFromSaved);
    void LoadFromSaved() { LoadHolder(true); }
    void Load(TuningHolder record);

    // Stores what the tuners show now, without flushing. Save first and then pay: the payment's
    // flush writes the goods and the new balance together.
    void Save();

    void LoadTuners(Bytes holderJson);
    void LoadTunersStr(std::string_view holderJson);

    // The record last loaded, collected or received.
    TuningHolder holder;

private:
    void OnCreate() override;

    bool IsOwn() const;
    bool LoadSaved();
    void SaveTunersToHolder();
    void ApplyHolder();

    std::string _fullKey;
    std::vector<Ref<ITuner>> _tuners;
    std::map<std::string, Ref<ITuner>> _tunersDict;
    Ref<NetView> _view;
};
