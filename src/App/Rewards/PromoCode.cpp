/*
 * Turns a typed code into money. OnEntered looks the code up among those the player has used, then
 * among the project's promos, and a match is recorded before it is paid. OnFrame and OnEntered
 * share one time stamp, _lastTimeTried, from which IsLocked derives the lock. The used codes live
 * in a preference as JSON and are read again for each attempt that gets that far.
 */
#include "App/Rewards/PromoCode.h"

#include "App/Account/Authentication.h"
#include "App/Currency.h"
#include "App/Interface/Popup.h"
#include "App/ProjectKeys.h"
#include "Core/Json.h"
#include "Engine/Assets/Strings.h"
#include "Engine/Scene/Time.h"
#include "Platform/Prefs.h"

namespace {

// Opens a promo to every player, but only as the sole entry of its user list.
constexpr const char* EVERYONE = "AllUsersPromo";

// The codes that this player has redeemed, oldest first.
struct UsedPromos {
    static UsedPromos Load() try {
        const std::string stored = Prefs::GetString(ProjectKeys::PROMOS_JSON_KEY);
        if (stored.empty())
            return {};
        // An entry that is not a string makes get throw, and the handler below then returns an
        // empty list.
        return {ArrayField(ParseJson(stored).value_or(Json()), "promos")
                    .get<std::vector<std::string>>()};
    } catch (const std::exception& error) {
        Log::Warning("The list of used promo codes cannot be read: {}", error.what());
        return {};
    }

    void Store() const {
        Prefs::SetString(ProjectKeys::PROMOS_JSON_KEY, WriteJson({{"promos", promos}}));
    }

    std::vector<std::string> promos;
};

bool Contains(const std::vector<std::string>& list, const std::string& text) {
    return std::find(list.begin(), list.end(), text) != list.end();
}

// The first promo with this code, if this player may have it.
const Promo* FindEligible(const std::string& code) {
    for (const Promo& promo : ProjectKeys::promosInfo.promos) {
        // The first promo with the code decides: a later one with the same code is not looked at,
        // even if this one refuses the player.
        if (promo.code != code)
            continue;
        if (promo.users.empty())
            Log::Warning("Seems like this promo is no longer active.");
        const bool forEveryone = promo.users.size() == 1 && promo.users.front() == EVERYONE;
        return forEveryone || Contains(promo.users, Authentication::PlayerId()) ? &promo : nullptr;
    }
    return nullptr;
}

void Tell(std::string text, PopupType type) {
    Popup::AddPop({Strings::Get("promo.title"), std::move(text), {{"OK"}}, type});
}

} // namespace

bool PromoCode::IsLocked() const {
    return Time::Now() - _lastTimeTried <= LOCK_SECONDS;
}

void PromoCode::OnFrame() {
    const bool locked = IsLocked();
    _inputField->SetInteractable(!locked);
    // Locked at 100 and now at 112.4, the field shows 100 + 30 - 112.4 = 17.6, rounded to 18.
    const double remaining = _lastTimeTried + LOCK_SECONDS - Time::Now();
    if (locked)
        _inputField->SetTextSilently(
            Strings::Format("promo.wait", {{"time", std::to_string(std::lround(remaining))}}));
    else if (!_wasInteractable)
        _inputField->SetTextSilently("");
    // Lets the next frame see that the lock has just ended, so the countdown is erased once and
    // later typing is left alone.
    _wasInteractable = !locked;
}

void PromoCode::OnEntered() {
    const std::string code = _inputField->GetText();
    _inputField->SetTextSilently("");
    if (IsLocked())
        return;
    if (ProjectKeys::promosInfo.IsEmpty())
        return Log::Warning("PromosInfo is empty");
    UsedPromos used = UsedPromos::Load();
    // Returns before the time stamp is set, so entering a used code does not lock the field.
    if (Contains(used.promos, code)) {
        Log::Warning("User already used this promo.");
        return Tell(Strings::Get("promo.alreadyUsed"), PopupType::Alert);
    }

    // Set before the lookup, so a hit locks the field just as a miss does.
    _lastTimeTried = Time::Now();
    const Promo* promo = FindEligible(code);
    if (!promo)
        return Tell(Strings::Get("promo.cantFind"), PopupType::Warning);
    // Before the payment, which writes both to disk and asks for a cloud save.
    used.promos.push_back(code);
    used.Store();
    Currency::AddMoney(promo->award);
    const std::string applied = fmt::format("{} \"{}\"", Strings::Get("promo.applied"), code);
    Log::Info("{}", applied);
    Tell(fmt::format("{}\n+{}", applied, promo->award), PopupType::Message);
}
