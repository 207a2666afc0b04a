#pragma once
// The client of one board on the web leaderboard service. A board has two
// codes: the private one writes (score submissions), the public one reads
// (the list) and is the board's id everywhere in the game. Requests are
// plain GETs, everything in the path:
//   submit: serviceBaseUrl + privateCode + "/add-pipe/" + name + "/" + score + "/" + seconds + "/" + text
//   list:   serviceBaseUrl + publicCode + "/pipe"
// A board that checks scores by their replays (`sendsReplay`) gets the
// run's replay with the score when the device keeps it: the best run of one
// of the board's scenes with exactly that score, POSTed as the body of
//   serviceBaseUrl + privateCode + "/add-replay/" + name + "/" + score + "/" + seconds + "/" + text
// Either answer is the board in pipe form (DreamloBoardRecord, one a line);
// the client keeps the last one in `responseText`, in the service's order.
//
// A score goes to the board's outbox (ScoreOutbox) before it is sent, and
// leaves it when the board has answered it. One that got no answer (offline,
// the server down, throttled here or there) is sent again when the client
// starts (the next launch) and after the board next answers a request, one
// submission at a time.
//
// The client throttles itself: of attempts that each follow the one before
// within 2 seconds, the first three go out and every later one is dropped
// (with an error logged) until a pause of more than 2 seconds. Submissions
// and lists of one board share the count.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/net/net_client.hpp"
#include "social/dreamlo_board_record.hpp"
#include "social/score_outbox.hpp"

namespace prism {

class DreamloBoardClient : public Component {
public:
    // The address `prismrun-leaderboard` listens on by default.
    static constexpr const char* DEFAULT_SERVICE_BASE_URL = "http://127.0.0.1:8420/lb/";
    static constexpr double RAPID_REQUEST_SECONDS = 2.0;
    static constexpr int MAX_RAPID_REQUESTS = 3;
    static constexpr const char* TOO_MANY_REQUESTS = "DREAMLO Too Many Requests. Am I inside an update loop?";

    // The one base URL of the service, shared by every client made after it
    // is set: programs point it at another server.
    static const std::string& SharedServiceBaseUrl();
    static void SetSharedServiceBaseUrl(std::string url);
    // "http://" or "https://", a host, and a path ending in "/lb/".
    static bool IsServiceBaseUrl(std::string_view url);

    std::string serviceBaseUrl = SharedServiceBaseUrl();
    std::string privateCode;
    std::string publicCode;
    std::string leaderboardName;
    // Whether the board checks scores by their replays, and the scenes whose runs count for it.
    bool sendsReplay = false;
    std::vector<std::string> replayScenes;
    std::string responseText;
    // Local ticks of the last attempt, rejected ones included.
    int64_t lastRequestTime;
    int32_t rapidRequestCount = 0;

    DreamloBoardClient();

    void SubmitScore(const std::string& playerName, int32_t score, int32_t seconds, const std::string& shortText);
    // Whether a score waits in the outbox with no submission of it under way:
    // it will be sent when the board can be reached.
    bool HasUnsentScore() const;
    void RequestScores();
    // None when `responseText` is empty; otherwise its lines without the empty ones.
    std::optional<std::vector<std::string>> ResponseLines() const;
    // None when there are no lines; otherwise one record a line, in order.
    std::optional<std::vector<DreamloBoardRecord>> ResponseRecords() const;
    bool IsThrottled();

    static std::string CleanField(std::string_view text);
    // The UTF-8 bytes with everything but letters, digits and "-._~" percent-encoded.
    static std::string EscapeURL(std::string_view text);
    // The first characters of a code and "...": enough to tell boards
    // apart in logs and reports without giving the code away.
    static std::string ShortenedCode(std::string_view code);

    std::string SubmitUrl(const std::string& playerName, int32_t score, int32_t seconds,
                          const std::string& shortText) const;
    std::string SubmitReplayUrl(const std::string& playerName, int32_t score, int32_t seconds,
                                const std::string& shortText) const;
    // The replay file of the kept run that made `score` on this board; empty when none is kept.
    std::string ReplayOf(int32_t score) const;
    std::string ListUrl() const;

    void Start() override;

private:
    // Sends the request and stores the answer's body when it arrives.
    void Send(const std::string& url, const char* what);
    // The same, a POST of `body`; `answered` runs first with the answer, and
    // `readsBoard` says whether the answer is the board (add-replay answers
    // "OK"; a score sent again must not disturb a board read under way).
    void Send(const std::string& url, const std::string& body, const char* what,
              std::function<void(DreamloBoardClient&, const HttpResponse&)> answered = {}, bool readsBoard = true);
    // Sends the outbox's score, unless a submission is under way or the throttle holds it.
    void SendPending();
    void Submit(const PendingScore& submission, bool readsBoard);

    int submissionsUnderWay = 0;
};

}  // namespace prism
