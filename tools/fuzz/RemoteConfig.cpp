// The remote configuration, the whole input, as the server's operator writes it into config.json
// and the game fetches it from a server on loopback. Its entries go into ProjectKeys; then no
// colour that an admin is given shows more than the nickname, and each promo code pays at most
// once, and only its award.
#include "Game.h"
#include "LoopbackServer.h"

#include "App/Account/Authentication.h"
#include "App/Account/RemoteConfigLoader.h"
#include "App/Currency.h"
#include "App/Interface/Popup.h"
#include "App/NicknameMarkup.h"
#include "App/ProjectKeys.h"
#include "App/Rewards/PromoCode.h"
#include "Content/Screens/Theme.h"
#include "Core/Json.h"
#include "Core/MainThread.h"
#include "Engine/Scene/Object.h"
#include "Engine/Ui/Markup.h"
#include "Platform/Prefs.h"
#include "Platform/Services/RemoteConfig.h"
#include "Platform/Settings.h"

#include <cstdlib>
#include <unistd.h>

namespace {

constexpr size_t MOST_PROMOS_TRIED = 4;
constexpr const char* PLAYER_ID = "fuzz-player";
constexpr const char* NICKNAME = "Player <b>1</b>";

const Fuzz::LoopbackServer& TheServer() {
    static const Fuzz::LoopbackServer server;
    return server;
}

Json Fetch(Address server) {
    Settings::Current().server = std::move(server);
    std::optional<Json> fetched;
    RemoteConfig::Fetch(
        {"production", "1.0"},
        [&fetched](const Json& entries, RemoteConfig::Origin) { fetched = entries; });
    for (int i = 0; !fetched; ++i) {
        if (i == 5000)
            std::abort();
        Fuzz::Frames();
        usleep(1000);
    }
    return *fetched;
}

std::u32string Shown(std::string_view markup) {
    std::u32string codes;
    for (const Ui::Character& character : Ui::Markup::Parse(markup))
        codes += character.code;
    return codes;
}

// Through the account dialog's field, as the player types it, on a field of its own each time.
int64_t Redeem(const std::string& code) {
    Object& holder = Object::Create("Promo");
    auto field = Theme::AddField(holder);
    auto& promo = holder.Add<PromoCode>(*field);
    Fuzz::Frames();
    const int64_t before = Currency::Money();
    field->SetTextSilently(code);
    promo.OnEntered();
    Fuzz::Clear(holder);
    while (Popup::Instance && Popup::Instance->Current())
        Popup::Instance->Close();
    return Currency::Money() - before;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Fuzz::StartWithServices();
    const Fuzz::LoopbackServer& service = TheServer();
    if (auto e = Files::Write(service.folder / "config.json", {data, size}))
        fprintf(stderr, "%s %s\n", e.message().c_str(), service.folder.c_str()), std::abort();

    RemoteConfigLoader::ApplyRemoteConfig(Fetch({"127.0.0.1", service.server.Port()}));

    ProjectKeys::IsAllowedVersion();
    for (const SpecialUser& user : ProjectKeys::special.users)
        if (ProjectKeys::IsAdmin(user.id) &&
            Shown(AdminMarkup(NICKNAME, ProjectKeys::special.Find(user.id)->admCol)) !=
                Shown(Ui::Markup::Escape(NICKNAME)))
            std::abort();

    Authentication::SetPlayerId(PLAYER_ID);
    Prefs::Remove(ProjectKeys::PROMOS_JSON_KEY);
    Currency::SetMoney(ProjectKeys::INITIAL_MONEY_AMOUNT);
    const std::vector<Promo> promos = ProjectKeys::promosInfo.promos;
    for (size_t i = 0; i < std::min(promos.size(), MOST_PROMOS_TRIED); ++i) {
        const int64_t paid = Redeem(promos[i].code);
        if ((paid != 0 && paid != promos[i].award && Currency::Money() != INT_MAX) ||
            (paid != 0 && Redeem(promos[i].code) != 0))
            std::abort();
    }
    return 0;
}
