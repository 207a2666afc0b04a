/*
 * Takes one finished run from the Over event to the next scene load. OnGameStateChanged collects
 * the player's tallies and passes them to ShowGameOver, which fills the texts, settles the score
 * and starts a timer for CountPickups. From then on `phase_` tells what is still owed:
 * CountPickups, SettleBeforeLeaving and OnDestroy convert the coins only while it is Waiting, so
 * the conversion happens once, whichever comes first. It is written before the countdown starts.
 * Ranking answers arrive separately, through callbacks, and end in SetRankingChange.
 */
#include "ui/game_over_hud_controller.hpp"

#include <algorithm>
#include <exception>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ads/ad_manager.hpp"
#include "ads/ad_manager_extension_ad_mob.hpp"
#include "ads/ad_manager_extension_local_ad.hpp"
#include "ads/ad_manager_extension_normal_insert_ads.hpp"
#include "ads/local_ad.hpp"
#include "app/analytics_helper.hpp"
#include "app/game_app_config.hpp"
#include "app/game_edition.hpp"
#include "assets/diamonds_hud.hpp"
#include "assets/player_assets_center.hpp"
#include "audio/audio_manager.hpp"
#include "platform/anim/animator.hpp"
#include "platform/anim/tweens.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/scene.hpp"
#include "platform/core/scene_manager.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "platform/services/share_sheet.hpp"
#include "platform/store/prefs.hpp"
#include "platform/store/store_transaction.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "player/game_controller_extension.hpp"
#include "player/player_controller.hpp"
#include "player/run_recorder.hpp"
#include "app/replay_store.hpp"
#include "player/player_pickup.hpp"
#include "social/active_social_service.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "social/social_platform_center.hpp"
#include "ui/game_over_rules.hpp"
#include "ui/pickup_text.hpp"
#include "ui/ranking_change.hpp"
#include "ui_helpers/localization_text_extension.hpp"
#include "ui_helpers/text_helper.hpp"

namespace prism {
namespace {

using GameState = GameController::GameState;

constexpr const char* NO_COMBO_TERM = "NoCombo";
// The rank text while the score waits in the web board's outbox.
constexpr const char* SCORE_WAITS_TERM = "WillBeSentWhenOnline";
constexpr const char* X_COMBO_TERM = "XCombo";
constexpr const char* COMBO_PARAMETER = "NUM";
constexpr const char* SCORE_FORMAT_TERM = "ScoreFormat";
constexpr const char* NEW_RECORD_TERM = "NewRecord";
constexpr const char* BEST_FORMAT_TERM = "BestFormat";
constexpr const char* SCORE_PARAMETER = "SCORE";
constexpr const char* COUNT_PICKUPS = "CountPickups";
constexpr const char* REPLAY_EVENT = "Replay";
constexpr const char* SHARE_EVENT = "ClickShare";
constexpr const char* OPEN_LEADERBOARD_EVENT = "OpenLeaderboard";

constexpr std::array<const char*, 5> PANEL_BUTTONS = {
    GameOverHUDController::HOME_BUTTON, GameOverHUDController::REPLAY_BUTTON, GameOverHUDController::RANK_BUTTON,
    GameOverHUDController::SHARE_BUTTON, GameOverHUDController::MORE_GAME_BUTTON};

// Throws instead of trimming, because later steps need exactly three colours: SetPickups copies
// into a fixed array. On the state-event path the exception ends as a log line in
// OnGameStateChanged.
void CheckColorCount(std::span<const int> values, const char* what) {
    if (values.size() != GameOverHUDController::COLOR_COUNT)
        throw std::invalid_argument(std::string("GameOverHUDController: ") + what + " has " +
                                    std::to_string(values.size()) + " colours, not 3");
}

}  // namespace

void GameOverHUDController::ShowGameOver(std::span<const int> pickups, float distance, std::span<const int> combos) {
    if (phase_ != Phase::Hidden) {
        // A second conversion would count the run's coins twice.
        Log::Error(Describe() + ": already shows a run; a scene's screen shows one");
        return;
    }
    // Checked before anything changes, so a list of the wrong size leaves the screen hidden and
    // the phase at Hidden.
    CheckColorCount(pickups, "pickups");
    gameObject().SetActive(true);
    anim = gameObject().GetComponent<Animator>();
    // Waiting means the coins are still to be converted. From here, leaving or destroying the
    // screen converts whatever SetPickups has put in `runPickups`.
    phase_ = Phase::Waiting;
    SetPickups(pickups);
    const int comboPoints = SetCombo(combos);
    if (DiamondsHUD* hud = diamondHud.Get()) {
        // Diamonds picked up during the run were stored at once, so they are in already.
        hud->diamonds = PlayerAssetsCenter::GetPlayerDiamonds();
        hud->UpdateDiamondsTexts();
    }
    // A watched run's coins were converted when it was played.
    if (Watching())
        phase_ = Phase::Done;
    else
        Invoke(COUNT_PICKUPS, COUNT_PICKUPS_DELAY, [this] { CountPickups(); });
    if (Animator* a = anim.Get())
        a->SetTrigger(GAME_OVER_TRIGGER);
    else
        Log::Warning(Describe() + ": no Animator on its object; the screen opens without its animation");
    // With the default 10 points per action, a distance of 123.7 and 4 combo actions give 123 + 40
    // = 163. It comes after SetCombo because it needs the points.
    SetScore(RunScore(distance, comboPoints));
    if (!Watching()) AdManagerExtensionAdMob::ShowAdmobBanner(AdManager::Instance(), AdPosition::Bottom);
}

void GameOverHUDController::SetPickups(std::span<const int> pickups) {
    CheckColorCount(pickups, "pickups");
    std::copy(pickups.begin(), pickups.end(), runPickups.begin());
    if (PickupText* text = pickupsText.Get()) text->SetPickupsAndUpdate(runPickups);
}

int GameOverHUDController::SetCombo(std::span<const int> combos) {
    const int actions = ComboActions(combos);
    if (actions <= 0)
        SetTerm(comboText, NO_COMBO_TERM);
    else
        SetTerm(comboText, X_COMBO_TERM, COMBO_PARAMETER, actions);
    return ComboPoints(actions, comboToScore);
}

void GameOverHUDController::SetScore(int score) {
    if (RunRecorder* recorder = RunRecorder::Instance()) recorder->Keep(score);
    const Scene* scene = gameObject().scene();
    const std::string sceneName = scene ? scene->name() : std::string();
    // SetBestScore returns the best after this run. With 150 stored, a score of 163 gives 163 and
    // reads as a record, while 120 gives 150 and shows the old best. A watched run just reads the
    // value, so replaying the record run shows the record text again.
    const int best =
        Watching() ? PlayerAssetsCenter::GetBestScore(sceneName) : PlayerAssetsCenter::SetBestScore(sceneName, score);
    score_ = score;
    bestScore_ = best;
    SetTerm(distanceText, SCORE_FORMAT_TERM, SCORE_PARAMETER, score);
    // A tie with the stored best counts as a record too.
    const bool newRecord = best == score;
    if (newRecord)
        SetTerm(bestDistanceText, NEW_RECORD_TERM);
    else
        SetTerm(bestDistanceText, BEST_FORMAT_TERM, SCORE_PARAMETER, best);
    if (!Watching()) LoadRankingChange(score, best, newRecord);
}

void GameOverHUDController::CountPickups() {
    if (phase_ != Phase::Waiting) {
        Log::Warning(Describe() + ": the coins of this run were converted already");
        return;
    }
    // The method is public and may run before its timer; without this the pending call would come
    // later and log the warning above.
    CancelInvoke(COUNT_PICKUPS);
    // `rest` is where each counter stops. It comes from the conversion already written, so the
    // animation can be cut short at any time.
    const std::array<int, COLOR_COUNT> rest = StoreConversion();
    phase_ = Phase::Counting;
    PickupText* text = pickupsText.Get();
    // Without a counter there is nothing to wait for, so the finish step runs at once and the ad
    // break still follows.
    if (!text) {
        OnCountingFinished();
        return;
    }
    text->onCounting.Add(this, &GameOverHUDController::OnCounting);
    SetHomeAndReplayInteractable(false);
    // Added before StartCountTo: if a count finished at once with nobody listening, home and
    // replay would stay locked.
    text->onCountingFinished.Add(this, &GameOverHUDController::OnCountingFinished);
    text->StartCountTo(rest);
}

std::array<int, GameOverHUDController::COLOR_COUNT> GameOverHUDController::StoreConversion() {
    if (colorMaterialPerDiamonds <= 0)
        Log::Error(Describe() + ": colorMaterialPerDiamonds is " + std::to_string(colorMaterialPerDiamonds) +
                   "; no diamonds are made and every coin stays a material");
    // A colour with 17 coins from the run and 6 stored materials counts 23: at 10 per diamond that
    // makes 2 diamonds and leaves 3 materials. `diamonds` holds new totals, which is why the
    // stored ones go in.
    const CoinConversion conversion =
        ConvertCoins(runPickups, PlayerAssetsCenter::GetColorMaterials(), PlayerAssetsCenter::GetPlayerDiamonds(),
                     colorMaterialPerDiamonds);
    StoreCounts(conversion);
    if (PickupText* text = pickupsText.Get()) text->SetPickupsAndUpdate(conversion.counted);
    return conversion.materials;
}

void GameOverHUDController::StoreCounts(const CoinConversion& conversion) {
    // One commit: a game killed at any moment keeps either the materials it
    // had or the whole conversion, never materials zeroed without diamonds.
    StoreTransaction transaction(Prefs::Current());
    for (int c = 0; c < COLOR_COUNT; ++c) {
        const std::size_t i = std::size_t(c);
        // Diamonds that cannot be stored (their key holds something else) are
        // not made: the colour's coins all stay materials instead.
        const bool made = PlayerAssetsCenter::SetPlayerItem(PlayerAssetsCenter::DiamondKeys()[i], conversion.diamonds[i]);
        // In the example above, 3 materials are stored when the diamonds were taken, and all 23
        // when they were refused; each colour is decided by itself.
        PlayerAssetsCenter::SetColorMaterials(c, made ? conversion.materials[i] : conversion.counted[i]);
    }
    if (!transaction.Commit())
        Log::Error(Describe() +
                   ": the conversion could not be stored; the stored diamonds and materials stay as they were");
}

void GameOverHUDController::StartDiamondAnim(int i) {
    DiamondsHUD* hud = diamondHud.Get();
    PickupText* text = pickupsText.Get();
    if (!hud || !text) return;
    GameObject& flying = hud->CreateAnimDiamond(i, text->transform().position());
    // The flight lasts a second and the scene may be replaced meanwhile, so the callback holds
    // Refs and checks both the HUD and the diamond on landing. The HUD's number goes up at
    // landing, not at take-off.
    TweenPosition(flying.transform(), hud->DefaultPosition(i), DIAMOND_FLIGHT_SECONDS)
        .OnComplete([hudRef = Ref<DiamondsHUD>(hud), flyingRef = Ref<GameObject>(&flying), i] {
            if (DiamondsHUD* landed = hudRef.Get()) {
                landed->AddDiamonds(i, 1);
                AudioManager::PlayEffect(landed->gameObject().GetComponent<AudioSource>());
            }
            if (GameObject* diamond = flyingRef.Get()) Destroy(*diamond);
        });
}

void GameOverHUDController::TryShowInsertAd() {
    AdManager* manager = AdManager::Instance();
    // The pace comes from the number of earlier attempts. A local ad that plays counts as one
    // attempt and replaces the normal ad; if there is none or it refuses, the normal ad below gets
    // its turn.
    if (DecideAdBreak(AdManagerExtensionNormalInsertAds::GetTryShowInsertAdTimes(manager)).crossPromotionFirst) {
        LocalAd* localAd = AdManagerExtensionLocalAd::GetLocalAd(manager);
        if (localAd && localAd->PlayAd(true)) {
            AdManagerExtensionNormalInsertAds::IncTryShowInsertAdTimes(manager);
            AdManagerExtensionAdMob::CloseAdmobBanner(manager);
            return;
        }
    }
    // Read again: the pace follows the counter as it stands after the cross-promotion attempt.
    const AdBreak pace = DecideAdBreak(AdManagerExtensionNormalInsertAds::GetTryShowInsertAdTimes(manager));
    AdManagerExtensionNormalInsertAds::ShowNormalInsertAd(manager, pace.videoIndex, pace.interstitialIndex);
}

// Both boards receive the best score, so a weaker run sends the old best again. The run's own
// score and the record flag are not used here. The web board's answer is ignored, and the rank
// shown comes from the active service.
void GameOverHUDController::LoadRankingChange(int64_t, int64_t best, bool) {
    if (DreamloSocialPlatform* web = DreamloSocialPlatform::Instance())
        web->ReportScore(best, dreamloLeaderboardId, [](bool) {});
    else
        Log::Warning(Describe() + ": there is no DreamloSocialPlatform; the best score is not sent to the web board");
    ISocialService* service = ActiveSocialService::Get();
    if (!service) {
        LoadScore(SocialPlatformCenter::GetPlayerCachedRanking(leaderboardId));
        return;
    }
    // The answer may come after the scene was replaced, so it holds a Ref and does nothing if the
    // screen is gone. The rank is loaded even after a failed report. In the portal edition it
    // comes through HandleReportScoreCallback instead, so no load is started here.
    service->ReportScore(best, leaderboardId, [self = Ref<GameOverHUDController>(this)](bool) {
        if (GameOverHUDController* screen = self.Get(); screen && !screen->rankFromPortal)
            screen->LoadScore(SocialPlatformCenter::GetPlayerCachedRanking(screen->leaderboardId));
    });
}

void GameOverHUDController::LoadScore(int oldRanking) {
    ISocialService* service = ActiveSocialService::Get();
    if (!service) {
        SetRankingChange(oldRanking, oldRanking);
        return;
    }
    std::shared_ptr<IRankBoard> board = service->CreateLeaderboard();
    board->SetId(leaderboardId);
    board->SetUserFilter({service->localUser().id()});
    board->SetTimeScope(IRankBoard::TimeScope::AllTime);
    // The callback holds `board` by shared pointer, which keeps it alive until the scores have
    // been loaded into it.
    service->LoadScores(*board, [self = Ref<GameOverHUDController>(this), board, oldRanking](bool success) {
        GameOverHUDController* screen = self.Get();
        if (!screen) return;
        // Starting from the old rank makes a failed load, or a player without a score, show as no
        // change.
        int newRanking = oldRanking;
        if (std::shared_ptr<IRankScore> own = success ? board->localUserScore() : nullptr) {
            newRanking = own->rank();
            // A higher score kept by the service raises the local best.
            const Scene* scene = screen->gameObject().scene();
            PlayerAssetsCenter::SetBestScore(scene ? scene->name() : std::string(),
                                             static_cast<int>(static_cast<int32_t>(own->value())));
        }
        screen->SetRankingChange(oldRanking, newRanking);
    });
}

void GameOverHUDController::SetRankingChange(int oldRanking, int newRanking) {
    const RankingChange change = DecideRankingChange(oldRanking, newRanking);
    // The comparison above has already used the old rank; the new one is cached to be the old rank
    // of the next run.
    if (change.cacheNewRanking) SocialPlatformCenter::CachePlayerRanking(leaderboardId, newRanking);
    std::string shown = change.text;
    const DreamloSocialPlatform* web = DreamloSocialPlatform::Instance();
    // A score still in the outbox has not reached the web board, so a note is added after the rank
    // text. Two spaces part them when there is a rank text to part from.
    if (const DreamloBoardClient* board = web ? web->FindBoard(dreamloLeaderboardId) : nullptr;
        board && board->HasUnsentScore()) {
        std::string waits;
        if (LocalizationManager::TryGetTranslation(SCORE_WAITS_TERM, waits))
            shown += (shown.empty() ? "" : "  ") + waits;
        else
            Log::Warning(Describe() + ": no term \"" + SCORE_WAITS_TERM + "\"; the waiting score is not shown");
    }
    if (Text* text = rankText.Get()) {
        text->richText = true;
        text->SetText(shown);
    }
}

void GameOverHUDController::OnClickReplay() {
    // Converts waiting coins and sets the phase to Done, so OnDestroy, which follows the scene
    // change, does not convert them again.
    SettleBeforeLeaving();
    AdManagerExtensionAdMob::CloseAdmobBanner(AdManager::Instance());
    const Scene* scene = gameObject().scene();
    SceneManager::LoadScene(scene ? scene->name() : std::string());
    AnalyticsHelper::LogEvent(REPLAY_EVENT);
}

void GameOverHUDController::OnClickHome() {
    SettleBeforeLeaving();
    SceneManager::LoadScene(HOME_SCENE);
}

void GameOverHUDController::OnClickShare() {
    // The screen stays open, so nothing is settled here and the countdown goes on.
    const std::string text = GameAppConfig::shareText();
    TextHelper::CopyToPasteboard(text);
    ShareSheet::ShareScreenshot(text);
    AnalyticsHelper::LogEvent(SHARE_EVENT);
}

void GameOverHUDController::OnClickRank() {
    // The portal's ranking is its own panel.
    if (ISocialService* service = ActiveSocialService::Get(); rankFromPortal && service)
        service->ShowLeaderboardUI();
    else if (DreamloSocialPlatform* web = DreamloSocialPlatform::Instance())
        web->ShowLeaderboardUI(dreamloLeaderboardId);
    else
        Log::Error(Describe() + ": there is no DreamloSocialPlatform; the leaderboard does not open");
    AnalyticsHelper::LogEvent(OPEN_LEADERBOARD_EVENT);
}

void GameOverHUDController::OnClickMoreGame() {}

bool GameOverHUDController::Watching() const {
    const RunRecorder* recorder = RunRecorder::Instance();
    return recorder && recorder->IsPlaying();
}

void GameOverHUDController::OnClickWatch() {
    const Scene* scene = gameObject().scene();
    const std::string sceneName = scene ? scene->name() : std::string();
    std::optional<Replay> run;
    if (const RunRecorder* recorder = RunRecorder::Instance(); recorder && recorder->IsPlaying())
        run = recorder->replay();
    else
        run = ReplayStore::Last(sceneName);
    // Without a run the click changes nothing: coins, banner and scene stay as they are.
    if (!run) {
        Log::Warning(Describe() + ": no run of \"" + sceneName + "\" is kept to watch");
        return;
    }
    SettleBeforeLeaving();
    AdManagerExtensionAdMob::CloseAdmobBanner(AdManager::Instance());
    // Handed over before the load, so the recorder has the run when the scene starts again. `run`
    // is moved out here, so it must not be read afterwards.
    RunRecorder::PlayNext(std::move(*run));
    SceneManager::LoadScene(sceneName);
}

void GameOverHUDController::GameStart() { gameObject().SetActive(false); }

void GameOverHUDController::Start() {
    if (Text* text = rankText.Get()) text->SetText("");
    if (GameController* gc = GameController::Instance()) {
        // The listener has to be called while the screen is hidden: GameStart below switches the
        // object off, and the Over event is what switches it on again.
        gc->onGameStateChanged.Add(this, &GameOverHUDController::OnGameStateChanged);
        gameController = gc;
    } else {
        Log::Error(Describe() + ": there is no GameController; the screen is never shown");
    }
    if (GameObject* more = PanelChild(MORE_GAME_BUTTON)) more->SetActive(false);
    if (GameEdition::InBrowser()) InitWebGLGame();
    if (GameEdition::Current() == GameEdition::Edition::Portal) InitKettoGame();
    ReportMissingParts();
    GameStart();
}

void GameOverHUDController::InitWebGLGame() {
    GameObject* replay = PanelChild(REPLAY_BUTTON);
    GameObject* share = PanelChild(SHARE_BUTTON);
    RectTransform* replayRect = replay ? replay->GetComponent<RectTransform>() : nullptr;
    RectTransform* shareRect = share ? share->GetComponent<RectTransform>() : nullptr;
    // Replay takes over the share button's anchors and position before share is hidden. Both
    // rectangles are needed; if either is missing, replay stays where it is.
    if (replayRect && shareRect) {
        replayRect->SetAnchors(shareRect->anchorMin(), shareRect->anchorMax());
        replayRect->SetAnchoredPosition(shareRect->anchoredPosition());
    }
    for (const char* name : {RANK_BUTTON, SHARE_BUTTON, MORE_GAME_BUTTON})
        if (GameObject* button = PanelChild(name)) button->SetActive(false);
}

// The callback is static and outlives the screen, so InitKettoGame and ReleaseKettoGame form a
// pair. `rankFromPortal` also stops LoadRankingChange from loading the rank itself and sends the
// rank button to the portal's panel.
void GameOverHUDController::InitKettoGame() {
    rankFromPortal = true;
    GameKettoBridge::reportScoreCallback.Add(this, &GameOverHUDController::HandleReportScoreCallback);
}

void GameOverHUDController::ReleaseKettoGame() {
    GameKettoBridge::reportScoreCallback.Remove(this, &GameOverHUDController::HandleReportScoreCallback);
}

void GameOverHUDController::HandleReportScoreCallback(bool suc,
                                                      const std::optional<GameKettoBridge::ReportScoreResult>& result) {
    if (!suc || !result) return;
    // InitWebGLGame may have hidden this button; a rank that has arrived brings it back.
    if (GameObject* rank = PanelChild(RANK_BUTTON)) rank->SetActive(true);
    SetRankingChange(SocialPlatformCenter::GetPlayerCachedRanking(leaderboardId), result->data.rank);
}

void GameOverHUDController::OnDestroy() {
    // Called in every edition, also where InitKettoGame did not run; removing a listener that was
    // not added must have no effect.
    ReleaseKettoGame();
    if (GameController* gc = gameController.Get())
        gc->onGameStateChanged.Remove(this, &GameOverHUDController::OnGameStateChanged);
    if (PickupText* text = pickupsText.Get()) {
        text->onCounting.Remove(this, &GameOverHUDController::OnCounting);
        text->onCountingFinished.Remove(this, &GameOverHUDController::OnCountingFinished);
    }
    // However the screen goes (its scene replaced, the program ending), a
    // run's coins not converted yet are kept.
    if (phase_ == Phase::Waiting) StoreConversion();
}

void GameOverHUDController::OnGameStateChanged(GameController& sender, GameState, GameState newState) {
    // The state event comes again for a repeated Over; the screen shows its run once.
    if (newState != GameState::Over || phase_ != Phase::Hidden) return;
    // The run ends inside the contact that killed the player: a fault here
    // must not reach the other listeners of Over.
    try {
        // These defaults stand for whatever cannot be found: without a player the run opens with
        // zero everything, without a PlayerPickup with zero coins but its real distance and
        // combos.
        std::array<int, COLOR_COUNT> pickups{};
        float distance = 0;
        std::vector<int> combos;
        if (PlayerController* player = GameControllerExtension::GetPlayerController(&sender)) {
            distance = player->distance();
            combos = player->AirCombos();
            if (const PlayerPickup* pickup = player->gameObject().GetComponent<PlayerPickup>())
                pickups = pickup->pickups;
            else
                Log::Error(Describe() + ": the player has no PlayerPickup; the run shows no coins");
        } else {
            Log::Error(Describe() + ": the game controller has no player; the run shows as empty");
        }
        ShowGameOver(pickups, distance, combos);
    } catch (const std::exception& e) {
        Log::Exception(Describe() + ": could not open the game-over screen: " + e.what());
    }
}

void GameOverHUDController::OnCounting(int index, int value, int) {
    // At 10 coins per diamond the values 20 and 10 start a flight and 17 does not. The test for
    // zero or less comes first, because a remainder by zero is undefined.
    if (colorMaterialPerDiamonds <= 0 || value % colorMaterialPerDiamonds != 0) return;
    // A flight that cannot start must not stop the count, which gives the buttons back.
    try {
        StartDiamondAnim(index);
    } catch (const std::exception& e) {
        Log::Exception(Describe() + ": no diamond flight of colour " + std::to_string(index) + ": " + e.what());
    }
}

void GameOverHUDController::OnCountingFinished() {
    // The buttons come back and the phase is Done before the ad break, so a failing ad does not
    // leave the player stuck.
    SetHomeAndReplayInteractable(true);
    phase_ = Phase::Done;
    TryShowInsertAd();
}

void GameOverHUDController::SettleBeforeLeaving() {
    if (Watching()) return;
    // Leaving early skips the count and with it the ad break, which starts from
    // OnCountingFinished.
    if (phase_ == Phase::Waiting) {
        CancelInvoke(COUNT_PICKUPS);
        StoreConversion();
        phase_ = Phase::Done;
        ReloadDiamondHud();
    } else if (phase_ == Phase::Counting) {
        // Home and replay are locked in this phase, so of the three callers it is the watch button
        // that gets here. The coins were converted when the count began, so dropping it costs just
        // the animation; the HUD jumps to the stored totals when StopCounting returns true.
        PickupText* text = pickupsText.Get();
        if (text && text->StopCounting()) ReloadDiamondHud();
        phase_ = Phase::Done;
    }
}

void GameOverHUDController::ReloadDiamondHud() {
    if (DiamondsHUD* hud = diamondHud.Get()) {
        hud->diamonds = PlayerAssetsCenter::GetPlayerDiamonds();
        hud->UpdateDiamondsTexts();
    }
}

void GameOverHUDController::SetHomeAndReplayInteractable(bool interactable) {
    for (const char* name : {HOME_BUTTON, REPLAY_BUTTON}) {
        GameObject* child = PanelChild(name);
        if (Button* button = child ? child->GetComponent<Button>() : nullptr) button->interactable = interactable;
    }
}

// An empty reference is passed over quietly, because ReportMissingParts has already logged it; the
// error here is for a text that cannot be localised.
void GameOverHUDController::SetTerm(const Ref<Text>& text, const char* term) {
    Text* t = text.Get();
    if (t && !LocalizationTextExtension::SetLocalizedTerm(*t, term))
        Log::Error(Describe() + ": " + t->gameObject().Path() + " has no Localize; \"" + term + "\" is not shown");
}

void GameOverHUDController::SetTerm(const Ref<Text>& text, const char* term, const char* parameter, int value) {
    Text* t = text.Get();
    if (t && !LocalizationTextExtension::SetLocalizedTerm(*t, term, parameter, value))
        Log::Error(Describe() + ": " + t->gameObject().Path() + " has no Localize with parameters; \"" + term +
                   "\" is not shown");
}

// Searches inside the Panel child and returns null when either the panel or the named child is
// missing, so callers must check.
GameObject* GameOverHUDController::PanelChild(const char* name) {
    GameObject* panel = gameObject().Find(PANEL_CHILD);
    return panel ? panel->Find(name) : nullptr;
}

// None of these gaps stops the screen: the methods above check each part before using it and leave
// out what it would show.
void GameOverHUDController::ReportMissingParts() {
    if (!distanceText) Log::Error(Describe() + ": no distanceText; the score is not shown");
    if (!bestDistanceText) Log::Error(Describe() + ": no bestDistanceText; the best score is not shown");
    if (!comboText) Log::Error(Describe() + ": no comboText; the combo summary is not shown");
    if (!rankText) Log::Error(Describe() + ": no rankText; the ranking is not shown");
    if (!pickupsText) Log::Error(Describe() + ": no pickupsText; the coins are converted without counting");
    if (!diamondHud) Log::Error(Describe() + ": no diamondHud; the diamonds are not shown");
    for (const char* name : PANEL_BUTTONS) {
        GameObject* child = PanelChild(name);
        if (!child || !child->GetComponent<Button>())
            Log::Error(Describe() + ": no button " + PANEL_CHILD + "/" + name);
    }
}

}  // namespace prism
