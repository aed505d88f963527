/*
 * Moves a car's tuning record between the preferences, the tuners and the room. The own car loads
 * its record on creation and either applies it directly or sends it through the NetView as zipped
 * JSON. The call that arrives ends in ApplyHolder as well, which hands each text to the tuner of
 * that name. `holder` carries the record between these steps.
 */
#include "Tuning/TuningController.h"

#include "Core/Zipper.h"
#include "Engine/Multiplayer/NetView.h"
#include "Engine/Scene/Object.h"
#include "Platform/Prefs.h"

#include <set>

namespace {

constexpr const char* LOAD_CALL = "LoadTuners";

} // namespace

TuningController::TuningController(const std::string& saveName, std::vector<Ref<ITuner>> tuners)
    : _fullKey(PREFS_KEY + saveName), _tuners(std::move(tuners)) {
    // Names are the keys of the record, so two tuners with the same one would claim the same
    // entry. emplace reports the second by returning false.
    for (const Ref<ITuner>& tuner : _tuners)
        if (!_tunersDict.emplace(tuner->Name(), tuner).second)
            throw std::runtime_error("Two tuners are named '" + tuner->Name() + "'");
}

void TuningController::OnCreate() {
    _view = GetObject().Require<NetView>();
    // Registered before the load below, which may send this very call, and for other players' cars
    // too, which get their look through it.
    _view->Register(LOAD_CALL, Senders::Controller, *this, &TuningController::LoadTuners);
    if (IsOwn())
        LoadFromSaved();
}

// The master drives a dropped player's car, but must not dress it in its own tuning.
bool TuningController::IsOwn() const {
    return !_view->Owner() || _view->IsOwner();
}

void TuningController::LoadHolder(bool loadFromSaved) {
    // Only a damaged record stops here. A missing one goes on with the look just collected from
    // the tuners.
    if (loadFromSaved && !LoadSaved())
        return;
    if (Network::IsConnected() && _view->Controller())
        _view->Call(LOAD_CALL, CallTarget::AllBufferedViaServer, Zipper::Zip(holder.ToJson()));
    else
        ApplyHolder();
}

void TuningController::Load(TuningHolder record) {
    holder = std::move(record);
    LoadHolder(false);
}

bool TuningController::LoadSaved() {
    // Also after a damaged record, so that the shop has the car's present look to go back to.
    SaveTunersToHolder();
    if (!Prefs::Has(_fullKey))
        return true;
    std::optional<TuningHolder> saved = TuningHolder::FromJson(Prefs::GetString(_fullKey));
    if (saved)
        holder = std::move(*saved);
    else
        Log::Error("The stored tuning record '{}' is damaged", _fullKey);
    return saved.has_value();
}

void TuningController::SaveTunersToHolder() {
    holder.tuners.clear();
    for (const Ref<ITuner>& tuner : _tuners)
        holder.tuners.push_back({tuner->Name(), tuner->ToJson()});
}

void TuningController::Save() {
    SaveTunersToHolder();
    Prefs::SetString(_fullKey, holder.ToJson());
}

void TuningController::LoadTuners(Bytes holderJson) {
    if (const auto text = Zipper::UnzipToString(holderJson, TuningHolder::MAX_SIZE))
        LoadTunersStr(*text);
    else
        Log::Error("A received tuning record cannot be unpacked");
}

void TuningController::LoadTunersStr(std::string_view holderJson) {
    // On the own car the text is not read: `holder` was filled before sending. If another record
    // has replaced it since, that newer one is applied.
    if (!IsOwn()) {
        std::optional<TuningHolder> received = TuningHolder::FromJson(holderJson);
        if (!received) {
            Log::Error("A received tuning record is damaged");
            return;
        }
        holder = std::move(*received);
    }
    ApplyHolder();
}

void TuningController::ApplyHolder() {
    // LoadJson throws on a text it cannot read. That leaves the lambda, so neither the entries
    // after it nor the resets are reached.
    Log::Guard("loading a tuning record", [this] {
        std::set<std::string> loaded;
        for (const auto& [key, value] : holder.tuners) {
            // Entries without a matching tuner are passed over, so a record may name tuners that
            // this car does not have.
            if (const auto tuner = _tunersDict.find(key); tuner != _tunersDict.end()) {
                loaded.insert(key);
                tuner->second->LoadJson(value);
            }
        }
        // Tuners that the record does not mention go back to their defaults; otherwise they would
        // keep the look of the record before.
        for (const Ref<ITuner>& tuner : _tuners)
            if (!loaded.contains(tuner->Name()))
                tuner->ResetAndApply();
    });
}
