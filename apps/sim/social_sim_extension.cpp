/*
 * Drives the game's social layer during a sim run and reports what it did. Start replaces the
 * process-wide network client with a SimNetClient and settles which service to keep. After each
 * frame that service is activated again if another has taken its place, and with a leaderboard
 * server the sim waits for its answers. Typing and backspace actions go through the UI event
 * system to the focused input field. Report reads the game's live objects, so it must come before
 * End, which puts the global network, service and platform state back.
 */
#include "social_sim_extension.hpp"

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/net/net.hpp"
#include "platform/net/net_settings.hpp"
#include "platform/services/device_info.hpp"
#include "platform/services/play_games_platform.hpp"
#include "platform/store/prefs.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_field.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_event_system.hpp"
#include "sim_net_client.hpp"
#include "sim_session.hpp"
#include "scenes/entry_scene.hpp"
#include "scenes/home_scene.hpp"
#include "social/active_social_service.hpp"
#include "social/custom_leaderboard_panel.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "social/edit_player_name_panel.hpp"
#include "social/play_games_social_service.hpp"
#include "social/player_rank_item.hpp"
#include "social/social_platform_center.hpp"
#include "social/social_platform_dreamlo_extension.hpp"
#include "social/social_platform_game_play_extension.hpp"
#include "app/game_edition.hpp"
#include "ui/game_over_hud_controller.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;
using Kind = SimInputAction::Kind;

// 32 hexadecimal digits made from the seed: the temporary device's identifier.
std::string SeededDeviceIdentifier(uint64_t seed) {
    // Each round gives 16 zero-padded digits, so the length is 32 whatever the seed. state carries
    // over from the first round, so the two halves come from different values, and the same seed
    // gives the same text again.
    std::string id;
    uint64_t state = seed;
    for (int half = 0; half < 2; ++half) {
        // splitmix64
        uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        z ^= z >> 31;
        char digits[17];
        std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(z));
        id += digits;
    }
    return id;
}

const char* ServiceName(const ISocialService* service) {
    if (!service) return "none";
    // service is not null here, so a missing web platform, whose Instance is null, cannot match
    // it.
    if (service == DreamloSocialPlatform::Instance()) return "web";
    if (service == &PlayGamesSocialService::Instance()) return "game-service";
    return "other";
}

// The URL with every board's private code shortened.
std::string Shortened(std::string url) {
    const DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    if (!platform) return url;
    std::vector<DreamloBoardClient*> clients;
    platform->gameObject().GetComponents(clients);
    for (const DreamloBoardClient* client : clients) {
        // An empty code would be found at position 0 of any URL, and the loop below would never
        // end.
        if (client->privateCode.empty()) continue;
        for (std::size_t at; (at = url.find(client->privateCode)) != std::string::npos;)
            url.replace(at, client->privateCode.size(), DreamloBoardClient::ShortenedCode(client->privateCode));
    }
    return url;
}

Json TextOrNull(const Text* text) { return text ? Json(text->text()) : Json(nullptr); }

// rank and info are the texts of the row's widgets, while name, id and score come from the entry
// behind the row; an entry without a player or a score gives null for them.
Json Row(const PlayerRankItem& item) {
    const auto& entry = item.rankEntry;
    return {{"rank", TextOrNull(item.rankText.Get())},
            {"name", entry.player ? Json(entry.player->userName()) : Json(nullptr)},
            {"playerId", entry.player ? Json(entry.player->id()) : Json(nullptr)},
            {"score", entry.playerScore ? Json(entry.playerScore->value()) : Json(nullptr)},
            {"self", entry.isSelfRecord},
            {"picture", item.platformImage ? Json(item.platformImage->sprite) : Json(nullptr)},
            {"info", TextOrNull(item.playerInfoText.Get())}};
}

Json Leaderboard() {
    const CustomLeaderboardPanel* panel = FindObjectOfType<CustomLeaderboardPanel>();
    if (!panel) return nullptr;
    std::vector<PlayerRankItem*> items;
    panel->gameObject().GetComponentsInChildren(items);
    Json rows = Json::array();
    // Items marked for destruction can still be among the children; they are left out so that the
    // report holds only rows that stay.
    for (const PlayerRankItem* item : items)
        if (!item->IsDestroying()) rows.push_back(Row(*item));
    // A hidden tips line counts as none, so text left in it is not reported.
    const Text* tips = panel->tipsText.Get();
    const EditPlayerNamePanel* editor = panel->editPlayerNamePanel.Get();
    const InputField* input = editor ? editor->inputField.Get() : nullptr;
    return {{"title", panel->leaderboard ? Json(panel->leaderboard->title()) : Json(nullptr)},
            {"tips", tips && tips->gameObject().activeInHierarchy() ? Json(tips->text()) : Json(nullptr)},
            {"rows", std::move(rows)},
            {"editingName", editor && editor->gameObject().activeInHierarchy()},
            {"nameInput", input ? Json(input->text()) : Json(nullptr)}};
}

class SocialSimExtension : public SimExtension {
public:
    void CheckOptions(const SimOptions& options) override {
        // Without --leaderboard no live network is made, and AfterFrame has nothing to wait for.
        if (options.leaderboard) live = MakeSimLiveNetwork();
    }

    void Start(SimSession& session) override {
        const SimOptions& options = session.Options();
        // The store is already open and no scene is loaded yet, so the identifier is in place
        // before the game can ask for it. In a data folder named by the caller, whatever is stored
        // stays as it is.
        if (!options.dataDir)
            Prefs::SetString(DeviceInfo::UNIQUE_IDENTIFIER_KEY, SeededDeviceIdentifier(options.seed));
        if (options.leaderboard) DreamloBoardClient::SetSharedServiceBaseUrl(*options.leaderboard);
        network = std::make_shared<SimNetClient>(options.leaderboard.value_or(""), live.client);
        Net::SetCurrent(network);
        // A run from the entry or home scene launches the game, whose launch
        // activates the edition's service; a run that starts further in
        // gets it from the sim, as it gets the shared objects.
        const bool launches = options.scene == ENTRY_SCENE_NAME || options.scene == HOME_SCENE_NAME;
        const char* editions = options.edition == GameEdition::Edition::Phone ? "game-service" : "web";
        // An explicit --social wins. Without it, a run from the home scene gets an empty choice,
        // which leaves the matter to the launch, while a run that starts further in gets
        // "game-service" for the phone edition and "web" otherwise.
        choice = options.social.value_or(launches ? "" : editions);
    }

    void AfterFrame(SimSession&) override {
        KeepChosenServiceActive();
        // Network time is the sim's time: answers come before the next frame.
        if (live.waitUntilIdle && !live.waitUntilIdle(NetSettings().timeoutSeconds))
            Log::Warning("sim: the leaderboard did not answer within the transport timeout");
    }

    void Report(Json& report) override {
        // Inactive objects count, so the rank text is reported even while the screen is hidden.
        const GameOverHUDController* screen = FindObjectOfType<GameOverHUDController>(/*includeInactive=*/true);
        Json requests = Json::array();
        for (const auto& request : network->Requests())
            requests.push_back({{"url", Shortened(request.url)},
                                {"done", request.done},
                                {"ok", request.ok},
                                {"status", request.status}});
        report["social"] = {
            {"service", ServiceName(ActiveSocialService::Get())},
            {"signedIn", SocialPlatformCenter::IsAuthenticated()},
            {"playerId", DreamloSocialPlatform::playerId()},
            {"playerName", DreamloSocialPlatform::playerName()},
            {"rankText", screen ? TextOrNull(screen->rankText.Get()) : Json(nullptr)},
            {"cachedRank", screen ? Json(SocialPlatformCenter::GetPlayerCachedRanking(screen->leaderboardId))
                                  : Json(nullptr)},
            {"leaderboard", Leaderboard()},
            {"requests", std::move(requests)}};
    }

    void End() override {
        // network is null when Start never ran or End has already run; either way there is nothing
        // to put back.
        if (!network) return;
        // These settings are global and outlive this object; a later session in the same process
        // would otherwise inherit them.
        Net::SetCurrent(nullptr);
        network.reset();
        DreamloBoardClient::SetSharedServiceBaseUrl(DreamloBoardClient::DEFAULT_SERVICE_BASE_URL);
        ActiveSocialService::Set(nullptr);
        SocialPlatformCenter::Reset();
        PlayGamesPlatform::Reset();
    }

    bool CarriesOut(Kind kind) const override { return kind == Kind::Type || kind == Kind::Backspace; }

    void CarryOut(const SimInputAction& action, SimSession&) override {
        UIEventSystem& ui = UIEventSystem::Current();
        // With no field focused, the first active one found gets the focus; a field that already
        // has it keeps it. With no field at all the action is dropped with a warning and the run
        // goes on.
        if (!ui.focusedInputField()) {
            if (InputField* field = FindObjectOfType<InputField>())
                field->ActivateInputField();
            else {
                Log::Warning("sim input line " + std::to_string(action.line) + ": " + action.text +
                             " refused: no input field is shown");
                return;
            }
        }
        if (action.kind == Kind::Type)
            ui.TypeText(action.argument);
        else
            for (int i = 0; i < action.count; ++i) ui.Backspace();
    }

private:
    // The chosen service is made active (and the player signed in) once the
    // shared objects exist, and again should a launch activate another one;
    // none chosen: the launch's own choice stands.
    void KeepChosenServiceActive() {
        DreamloSocialPlatform* web = DreamloSocialPlatform::Instance();
        // No web platform means that the shared objects are not there yet; the next frame tries
        // again.
        if (!web || choice.empty()) return;
        // A choice that is neither "web" nor "game-service" maps to null: the active service is
        // then cleared and nobody is signed in.
        ISocialService* wanted = choice == "web"            ? static_cast<ISocialService*>(web)
                                 : choice == "game-service" ? &PlayGamesSocialService::Instance()
                                                            : nullptr;
        // Sign-in below happens only when another service was active, so a steady one is not
        // signed in again on each frame.
        if (ActiveSocialService::Get() == wanted) return;
        SocialPlatformCenter* center = SocialPlatformCenter::Instance();
        if (choice == "web")
            SocialPlatformDreamloExtension::ActivateDreamlo(center);
        else if (choice == "game-service")
            SocialPlatformGamePlayExtension::ActivateGoogleGamePlay(center);
        else
            ActiveSocialService::Set(nullptr);
        if (wanted) SocialPlatformCenter::SignIn();
    }

    SimLiveNetwork live;
    std::shared_ptr<SimNetClient> network;
    std::string choice;
};

}  // namespace

std::unique_ptr<SimExtension> MakeSocialSimExtension() { return std::make_unique<SocialSimExtension>(); }

}  // namespace prism
