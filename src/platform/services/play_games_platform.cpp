/*
 * Plays the game service with one process-wide State and the key-value store. Authenticate,
 * ReportScore and LoadScores just queue a closure with PostAfter; Tick later moves the due ones
 * out and calls them, so sign-in state and boards are read at delivery and not at the request.
 * Boards are JSON records changed through Upsert; ranks are not stored, so Rank works them out
 * after a read. The leaderboard screen and the test helpers skip the queue and act at once.
 */
#include "platform/services/play_games_platform.hpp"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/time.hpp"
#include "platform/services/play_games_leaderboard_overlay.hpp"
#include "platform/store/prefs.hpp"

namespace prism {
namespace {

constexpr const char* LOG_PREFIX = "PlayGames: ";
constexpr int64_t DAY_TICKS = 24LL * 3600 * Clock::TICKS_PER_SECOND;

struct PendingCall {
    // State::generation at the time of posting; Tick drops the call when the two differ.
    uint64_t generation;
    double dueAt;
    std::function<void()> call;
};

struct State {
    bool initialized = false;
    bool debugLog = false;
    bool authenticated = false;
    TestGameServiceSettings settings;
    std::vector<PendingCall> pending;
    std::vector<PendingCall> due;  // reused by Tick
    // A Ref and not a pointer, since the close button destroys the overlay without telling this
    // state.
    Ref<PlayGamesLeaderboardOverlay> overlay;
    uint64_t generation = 0;
};

State& S() {
    static State state;
    return state;
}

class PlayGamesSystem : public EngineSystem {
public:
    void AfterUpdate() override { PlayGamesPlatform::Tick(); }
};

double Now() { return Engine::HasCurrent() ? Time::unscaledTime() : 0; }

// Runs `call` from the frame loop once `seconds` of unscaled time have passed.
void PostAfter(double seconds, std::function<void()> call) {
    // The first request adds the system that drives Tick. With no engine, Tick has to be called by
    // hand and Now stays at 0, so a call with a delay of 0.5 stays pending.
    if (Engine::HasCurrent()) Engine::Current().GetOrAddSystem<PlayGamesSystem>();
    S().pending.push_back({S().generation, Now() + seconds, std::move(call)});
}

void DebugLog(const std::string& message) {
    if (S().debugLog) Log::Info(LOG_PREFIX + message);
}

std::string StoreKey(const std::string& board) { return PlayGamesPlatform::STORE_KEY_PREFIX + board; }

// The board's entries as stored, in no order; a damaged record reads as an empty board.
std::vector<PlayGamesScore> ReadBoard(const std::string& board) {
    std::vector<PlayGamesScore> scores;
    const std::string text = Prefs::GetString(StoreKey(board));
    if (text.empty()) return scores;
    try {
        const nlohmann::json record = nlohmann::json::parse(text);
        // A missing field or one of the wrong type throws here, as broken text does in parse, and
        // both end in the handler below.
        for (const auto& entry : record.at("entries"))
            scores.push_back({board, entry.at("id").get<std::string>(), entry.at("name").get<std::string>(),
                              entry.at("value").get<int64_t>(), 0, entry.at("date").get<int64_t>()});
    } catch (const std::exception& e) {
        Log::Error(std::string(LOG_PREFIX) + "the stored board \"" + board + "\" is damaged (" + e.what() +
                   "); it reads as empty");
        // Entries read before the bad one go too, so a record counts whole or not at all.
        scores.clear();
    }
    return scores;
}

void WriteBoard(const std::string& board, const std::vector<PlayGamesScore>& scores) {
    nlohmann::json entries = nlohmann::json::array();
    for (const auto& s : scores)
        entries.push_back({{"id", s.userId}, {"name", s.userName}, {"value", s.value}, {"date", s.date}});
    if (!Prefs::SetString(StoreKey(board), nlohmann::json{{"entries", entries}}.dump()))
        Log::Error(std::string(LOG_PREFIX) + "the board \"" + board + "\" could not be stored");
}

// Best first; of equal scores the earlier one.
void Rank(std::vector<PlayGamesScore>& scores) {
    std::stable_sort(scores.begin(), scores.end(), [](const PlayGamesScore& a, const PlayGamesScore& b) {
        return a.value != b.value ? a.value > b.value : a.date < b.date;
    });
    // Equal values still get different ranks: 900, 700, 700 become 1, 2, 3.
    for (std::size_t i = 0; i < scores.size(); ++i) scores[i].rank = i + 1;
}

// Keeps one entry per user id. With 500 stored, a report of 500 or less writes nothing, so the old
// date and its place in a tie remain; 600 replaces value, name and date together.
void Upsert(const std::string& board, const std::string& userId, const std::string& userName, int64_t value) {
    std::vector<PlayGamesScore> scores = ReadBoard(board);
    auto it = std::find_if(scores.begin(), scores.end(), [&](const PlayGamesScore& s) { return s.userId == userId; });
    if (it == scores.end())
        scores.push_back({board, userId, userName, value, 0, Clock::UtcNowTicks()});
    else if (value > it->value)
        *it = {board, userId, userName, value, 0, Clock::UtcNowTicks()};
    else
        return;
    WriteBoard(board, scores);
}

LeaderboardScoreData Load(const std::string& board, LeaderboardStart start, int rowCount,
                          LeaderboardCollection collection, LeaderboardTimeSpan timeSpan) {
    LeaderboardScoreData data;
    data.id = board;
    if (!S().authenticated) {
        data.status = ResponseStatus::NotAuthorized;
        return data;
    }
    const std::string self = S().settings.playerId;
    std::vector<PlayGamesScore> scores = ReadBoard(board);
    const int64_t now = Clock::UtcNowTicks();
    // The spans are rolling, not calendar ones: Daily reaches back 24 hours from now, and an entry
    // exactly that old still counts.
    const int64_t oldest = timeSpan == LeaderboardTimeSpan::Daily    ? now - DAY_TICKS
                           : timeSpan == LeaderboardTimeSpan::Weekly ? now - 7 * DAY_TICKS
                                                                     : INT64_MIN;
    // The test player has no friends: the social collection is the player alone.
    std::erase_if(scores, [&](const PlayGamesScore& s) {
        return s.date < oldest || (collection == LeaderboardCollection::Social && s.userId != self);
    });
    // Comes after the filter, so ranks and approximateCount cover the kept entries alone, and
    // before the search for own, whose iterator needs the final order.
    Rank(scores);
    data.status = ResponseStatus::Success;
    data.approximateCount = scores.size();
    auto own = std::find_if(scores.begin(), scores.end(), [&](const PlayGamesScore& s) { return s.userId == self; });
    if (own != scores.end()) data.playerScore = *own;
    // Clamped before the cast, which would turn -1 into a huge count; a negative rowCount gives no
    // rows.
    const std::size_t rows = std::size_t(std::max(0, rowCount));
    std::size_t first = 0;
    if (start == LeaderboardStart::PlayerCentered && own != scores.end()) {
        const std::size_t at = std::size_t(own - scores.begin());
        // Puts half the rows above the player: with 5 rows and the player at index 7, first is 7 -
        // 2 = 5 and indexes 5 to 9 are returned. At index 1 the unsigned subtraction would wrap,
        // so the window starts at 0.
        first = at > rows / 2 ? at - rows / 2 : 0;
    }
    for (std::size_t i = first; i < scores.size() && i < first + rows; ++i) data.scores.push_back(scores[i]);
    return data;
}

}  // namespace

void PlayGamesPlatform::InitializeInstance(PlayGamesClientConfiguration) {
    S().initialized = true;
    DebugLog("initialised with the default configuration");
}

PlayGamesPlatform& PlayGamesPlatform::Instance() {
    static PlayGamesPlatform platform;
    if (!S().initialized) InitializeInstance(PlayGamesClientConfiguration::Builder().Build());
    return platform;
}

bool PlayGamesPlatform::IsInitialized() { return S().initialized; }
bool PlayGamesPlatform::DebugLogEnabled() { return S().debugLog; }
void PlayGamesPlatform::SetDebugLogEnabled(bool enabled) { S().debugLog = enabled; }
TestGameServiceSettings& PlayGamesPlatform::Settings() { return S().settings; }

void PlayGamesPlatform::Reset() {
    // Must come before the state is replaced, as the Ref to the overlay goes with it.
    if (PlayGamesLeaderboardOverlay* overlay = S().overlay.Get()) Destroy(overlay->gameObject());
    // The count carries on across the reset, so a call from before it can't match. The stored
    // boards are left alone.
    const uint64_t generation = S().generation + 1;
    S() = State();
    S().generation = generation;
}

void PlayGamesPlatform::Authenticate(std::function<void(bool, const std::string&)> callback) {
    DebugLog("sign-in started");
    // The delay is read now, signInSucceeds at delivery; a player already signed in by then
    // succeeds whatever the setting says.
    PostAfter(S().settings.signInSeconds, [callback = std::move(callback)] {
        const bool success = S().authenticated || S().settings.signInSucceeds;
        S().authenticated = success;
        DebugLog(success ? "signed in as " + S().settings.playerName : "sign-in failed");
        if (callback) callback(success, success ? std::string() : "sign-in failed (test game service setting)");
    });
}

bool PlayGamesPlatform::IsAuthenticated() const { return S().authenticated; }

void PlayGamesPlatform::SignOut() { S().authenticated = false; }

std::string PlayGamesPlatform::GetUserId() const { return S().authenticated ? S().settings.playerId : std::string(); }

std::string PlayGamesPlatform::GetUserDisplayName() const {
    return S().authenticated ? S().settings.playerName : std::string();
}

void PlayGamesPlatform::ReportScore(int64_t score, const std::string& board, std::function<void(bool)> callback) {
    // Sign-in is checked at delivery, so signing out during the delay loses the score and answers
    // false.
    PostAfter(S().settings.requestSeconds, [score, board, callback = std::move(callback)] {
        const bool signedIn = S().authenticated;
        if (signedIn) Upsert(board, S().settings.playerId, S().settings.playerName, score);
        DebugLog("score " + std::to_string(score) + " for \"" + board + "\": " + (signedIn ? "stored" : "not signed in"));
        // True means signed in; it is also the answer when a lower score left the stored one in
        // place.
        if (callback) callback(signedIn);
    });
}

void PlayGamesPlatform::LoadScores(const std::string& board, LeaderboardStart start, int rowCount,
                                   LeaderboardCollection collection, LeaderboardTimeSpan timeSpan,
                                   std::function<void(const LeaderboardScoreData&)> callback) {
    PostAfter(S().settings.requestSeconds, [=, callback = std::move(callback)] {
        const LeaderboardScoreData data = Load(board, start, rowCount, collection, timeSpan);
        if (callback) callback(data);
    });
}

void PlayGamesPlatform::ShowLeaderboardUI(const std::string& board) {
    if (!S().authenticated) {
        Log::Error(std::string(LOG_PREFIX) + "ShowLeaderboardUI can only be called after authentication");
        return;
    }
    if (PlayGamesLeaderboardOverlay* open = S().overlay.Get()) Destroy(open->gameObject());
    std::vector<PlayGamesScore> scores = ReadBoard(board);
    // Ranked before the cut, so the best entries are the ones kept; dates and players are not
    // filtered here.
    Rank(scores);
    if (scores.size() > std::size_t(OVERLAY_ROWS)) scores.resize(OVERLAY_ROWS);
    S().overlay = &PlayGamesLeaderboardOverlay::Create(board, scores, S().settings.playerId);
}

bool PlayGamesPlatform::IsShowingLeaderboardUI() const {
    const PlayGamesLeaderboardOverlay* overlay = S().overlay.Get();
    // An overlay already marked for destruction counts as closed.
    return overlay && !overlay->IsDestroying();
}

void PlayGamesPlatform::AddTestScore(const std::string& board, const std::string& userId, const std::string& userName,
                                     int64_t value) {
    Upsert(board, userId, userName, value);
}

std::vector<PlayGamesScore> PlayGamesPlatform::StoredScores(const std::string& board) {
    std::vector<PlayGamesScore> scores = ReadBoard(board);
    Rank(scores);
    return scores;
}

void PlayGamesPlatform::Tick() {
    State& s = S();
    const double now = Now();
    s.due.clear();
    // Due calls are moved out before any of them runs, so a callback may post another request
    // without changing the vector being walked; that request waits for a later Tick even with no
    // delay. Calls run in the order they were posted, not by dueAt.
    std::erase_if(s.pending, [&](PendingCall& c) {
        if (c.generation != s.generation) return true;
        if (c.dueAt > now) return false;
        s.due.push_back(std::move(c));
        return true;
    });
    for (auto& c : s.due) {
        // An exception from one callback is logged and the remaining ones still run.
        try {
            c.call();
        } catch (const std::exception& e) {
            Log::Exception(std::string(LOG_PREFIX) + "exception in a callback: " + e.what());
        }
    }
    s.due.clear();
}

}  // namespace prism
