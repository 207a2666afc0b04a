/*
 * Sends scores to a dreamlo-style web leaderboard and reads its list back. A score goes into
 * ScoreOutbox first, Submit sends it, and a final answer takes it off the waiting list;
 * SendPending tries a waiting score again at Start and after a successful response. RequestScores
 * fills responseText, which ResponseLines and ResponseRecords split up on demand. SubmitScore,
 * SendPending and RequestScores share one throttle, and submissionsUnderWay keeps a waiting score
 * from being sent again while a submission is still unanswered.
 */
#include "social/dreamlo_board_client.hpp"

#include <utility>

#include "platform/core/clock.hpp"
#include "platform/core/log.hpp"
#include "app/replay_codec.hpp"
#include "app/replay_store.hpp"
#include "platform/net/net.hpp"
#include "social/score_outbox.hpp"

namespace prism {
namespace {

constexpr std::size_t SHORTENED_CODE_LENGTH = 4;

std::string& SharedUrl() {
    // A static inside the function is initialised on first use, so other static objects may ask
    // for the URL during start-up.
    static std::string url = DreamloBoardClient::DEFAULT_SERVICE_BASE_URL;
    return url;
}

// Letters, digits and these four marks are the characters a URL may carry unescaped. The ranges
// are written out so that the locale has no influence.
bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
           c == '_' || c == '~';
}

}  // namespace

const std::string& DreamloBoardClient::SharedServiceBaseUrl() { return SharedUrl(); }

void DreamloBoardClient::SetSharedServiceBaseUrl(std::string url) { SharedUrl() = std::move(url); }

bool DreamloBoardClient::IsServiceBaseUrl(std::string_view url) {
    std::string_view rest;
    if (url.starts_with("http://")) rest = url.substr(7);
    else if (url.starts_with("https://")) rest = url.substr(8);
    else return false;
    // After the scheme, "host/lb/" passes, while "/lb/" fails because its host is empty. The
    // closing slash is required since the codes are appended directly to this URL.
    const std::size_t path = rest.find('/');
    return path != 0 && path != std::string_view::npos && rest.ends_with("/lb/") &&
           rest.find_first_of(" ?#") == std::string_view::npos;
}

// Time counts from construction, so a request made right afterwards already counts as a rapid one.
DreamloBoardClient::DreamloBoardClient() : lastRequestTime(Clock::LocalNowTicks()) {}

void DreamloBoardClient::Start() {
    responseText.clear();
    // A score of an earlier launch that never got its answer.
    SendPending();
}

void DreamloBoardClient::SubmitScore(const std::string& playerName, int32_t score, int32_t seconds,
                                     const std::string& shortText) {
    const PendingScore submission{playerName, score, seconds, shortText};
    // Kept first: a throttled or unanswered submission, or a kill, loses nothing.
    ScoreOutbox::Keep(publicCode, submission);
    // The score stays in the outbox, where SendPending can pick it up later.
    if (IsThrottled()) return;
    Submit(submission, true);
}

bool DreamloBoardClient::HasUnsentScore() const {
    // While a submission is unanswered this is false, even though the outbox may still hold the
    // score.
    return submissionsUnderWay == 0 && ScoreOutbox::Pending(publicCode).has_value();
}

void DreamloBoardClient::SendPending() {
    // The outbox keeps a score until its answer, so without this check one already on its way
    // would be sent twice.
    if (submissionsUnderWay > 0) return;
    const std::optional<PendingScore> pending = ScoreOutbox::Pending(publicCode);
    // IsThrottled counts every call as a request, so it is asked only when there is something to
    // send.
    if (!pending || IsThrottled()) return;
    // The answer to a resend is not read as the board, so the lines already loaded stay as they
    // are.
    Submit(*pending, false);
}

void DreamloBoardClient::Submit(const PendingScore& submission, bool readsBoard) {
    ++submissionsUnderWay;
    // The submission is captured by value because the answer arrives after the caller's copy may
    // be gone. The count drops on failure too, while a status that is not final leaves the score
    // in the outbox.
    auto answered = [submission](DreamloBoardClient& client, const HttpResponse& response) {
        --client.submissionsUnderWay;
        if (ScoreOutbox::IsFinalAnswer(response.status)) ScoreOutbox::Answered(client.publicCode, submission);
    };
    // With a replay the score is posted together with it, and the answer is not read as the board,
    // whatever `readsBoard` says.
    const std::string replay = sendsReplay ? ReplayOf(submission.score) : std::string();
    if (!replay.empty())
        Send(SubmitReplayUrl(submission.name, submission.score, submission.seconds, submission.text), replay,
             "score submission", answered, false);
    else
        Send(SubmitUrl(submission.name, submission.score, submission.seconds, submission.text), {},
             "score submission", answered, readsBoard);
}

std::string DreamloBoardClient::ReplayOf(int32_t score) const {
    // The first scene whose best run has exactly this score wins. A waiting score that matches no
    // best run is sent without a replay.
    for (const std::string& scene : replayScenes)
        if (const auto best = ReplayStore::Best(scene); best && best->score == score) return ReplayCodec::Encode(*best);
    return {};
}

void DreamloBoardClient::RequestScores() {
    // Checked before the clearing below, so a refused request leaves the earlier lines readable.
    if (IsThrottled()) return;
    // Until the answer arrives there are no lines, so waiters know to wait.
    responseText.clear();
    Send(ListUrl(), "list request");
}

void DreamloBoardClient::Send(const std::string& url, const char* what) { Send(url, std::string(), what); }

void DreamloBoardClient::Send(const std::string& url, const std::string& body, const char* what,
                              std::function<void(DreamloBoardClient&, const HttpResponse&)> answered,
                              bool readsBoard) {
    // If the client is gone when the answer comes, nothing is marked as answered and a submitted
    // score stays in the outbox. `what` is kept as a bare pointer until then, so it should be a
    // string literal.
    auto done = [self = Ref<DreamloBoardClient>(this), what, answered = std::move(answered),
                 readsBoard](const HttpResponse& response) {
        DreamloBoardClient* client = self.Get();
        if (!client) return;
        // A failed request has no body: the board reads as empty until the next answer.
        if (!response.ok)
            Log::Warning("DreamloBoardClient \"" + client->leaderboardName + "\": " + what +
                         " failed: " + response.error);
        if (readsBoard) client->responseText = response.body;
        // Runs before SendPending, so the count of open submissions has already dropped when the
        // next one is considered.
        if (answered) answered(*client, response);
        // The board answers again: a score still waiting may go now.
        if (response.ok) client->SendPending();
    };
    // An empty body selects GET, so a POST without content cannot be made through here.
    if (body.empty())
        Net::Get(url, std::move(done));
    else
        Net::Post(url, body, std::move(done));
}

bool DreamloBoardClient::IsThrottled() {
    const int64_t now = Clock::LocalNowTicks();
    const double gap = Clock::TicksToSeconds(now - lastRequestTime);
    // Updated for refused calls too, so calling on at the same pace stays refused until one longer
    // pause resets the count. A clock set back gives a negative gap, which counts as rapid.
    lastRequestTime = now;
    if (gap <= RAPID_REQUEST_SECONDS) {
        ++rapidRequestCount;
        // With a limit of 3, the fourth rapid call in a row would be the first refused.
        if (rapidRequestCount > MAX_RAPID_REQUESTS) {
            Log::Error(TOO_MANY_REQUESTS);
            return true;
        }
        return false;
    }
    rapidRequestCount = 0;
    return false;
}

std::optional<std::vector<std::string>> DreamloBoardClient::ResponseLines() const {
    // No text means no answer yet or a failed one, which differs from a text of bare line breaks:
    // that gives an empty list.
    if (responseText.empty()) return std::nullopt;
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Empty lines are dropped, so "a\n\nb\n" gives "a" and "b". After the last piece `start`
    // passes the size, which ends the loop.
    while (start <= responseText.size()) {
        std::size_t end = responseText.find('\n', start);
        if (end == std::string::npos) end = responseText.size();
        if (end > start) lines.emplace_back(responseText, start, end - start);
        start = end + 1;
    }
    return lines;
}

std::optional<std::vector<DreamloBoardRecord>> DreamloBoardClient::ResponseRecords() const {
    const auto lines = ResponseLines();
    // Here no answer and an answer without lines both become nullopt, so a returned list has at
    // least one record.
    if (!lines || lines->empty()) return std::nullopt;
    std::vector<DreamloBoardRecord> records;
    records.reserve(lines->size());
    for (const std::string& line : *lines) records.push_back(DreamloBoardRecord::FromPipeLine(line));
    return records;
}

// A "/" would start a new part of the URL's path and a "|" a new field in the board's lines, so
// "A/B|C" becomes "ABC". It has to run before EscapeURL, which would turn the marks into codes
// instead.
std::string DreamloBoardClient::CleanField(std::string_view text) {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text)
        if (c != '/' && c != '|') clean += c;
    return clean;
}

std::string DreamloBoardClient::EscapeURL(std::string_view text) {
    static constexpr char HEX[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        // Where char is signed, a byte above 127 would be negative and the shift below would index
        // outside HEX. Byte 0xC3 becomes "%C3", and a space "%20".
        const auto c = static_cast<unsigned char>(ch);
        if (IsUnreserved(c)) {
            out += ch;
        } else {
            out += '%';
            out += HEX[c >> 4];
            out += HEX[c & 15];
        }
    }
    return out;
}

std::string DreamloBoardClient::ShortenedCode(std::string_view code) {
    // A code this short would otherwise appear whole: "abc" becomes "***", while "abcdef" becomes
    // "abcd...".
    if (code.size() <= SHORTENED_CODE_LENGTH) return std::string(code.size(), '*');
    return std::string(code.substr(0, SHORTENED_CODE_LENGTH)) + "...";
}

std::string DreamloBoardClient::SubmitUrl(const std::string& playerName, int32_t score, int32_t seconds,
                                          const std::string& shortText) const {
    // The text is escaped as well: a display name may hold spaces, "?" or
    // "%", which would otherwise end or garble the URL's path.
    return serviceBaseUrl + privateCode + "/add-pipe/" + EscapeURL(CleanField(playerName)) + "/" +
           std::to_string(score) + "/" + std::to_string(seconds) + "/" + EscapeURL(CleanField(shortText));
}

std::string DreamloBoardClient::SubmitReplayUrl(const std::string& playerName, int32_t score, int32_t seconds,
                                                const std::string& shortText) const {
    return serviceBaseUrl + privateCode + "/add-replay/" + EscapeURL(CleanField(playerName)) + "/" +
           std::to_string(score) + "/" + std::to_string(seconds) + "/" + EscapeURL(CleanField(shortText));
}

// Reading the list takes the public code; the submission URLs carry the private one.
std::string DreamloBoardClient::ListUrl() const { return serviceBaseUrl + publicCode + "/pipe"; }

}  // namespace prism
