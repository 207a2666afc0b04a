#pragma once
// The message bridge of the web-portal edition. The game calls the portal
// page's functions: a greeting on the bridge's first frame, "reportScore"
// (the best score as a 32-bit integer), "getRank", "moreGame" and
// "console.log" for the bridge's own errors. The page answers through the
// bridge object's methods, which the engine hands over between frames:
//   FromH5ReportScoreCallback(JSON of a ReportScoreResult)
//   FromH5GetRankCallback(JSON of a GetRankResult)
//   FromH5Message(any text), logged as "From H5:" and the text.
// A result counts as successful when its code is 10000; an empty answer is
// a failure without a result, and an answer that is not such a record goes
// to the page's console without raising the event.
//
// Outside the portal edition the bridge removes its object when created.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/core/event.hpp"

namespace prism {

class GameKettoBridge : public Component {
public:
    // The object the page addresses, and what it is greeted with.
    static constexpr const char* OBJECT_NAME = "GameKettoBridge";
    static constexpr const char* GREETING_FUNCTION = "prismRunHello";
    static constexpr const char* GREETING_TEXT = "Hello from Prism Run";
    static constexpr int32_t SUCCESS_CODE = 10000;

    struct GameKettoJsonParam {
        int32_t code = 0;
        std::string message;
        template <class V>
        void Members(V& v) {
            v("code", code);
            v("message", message);
        }
    };
    struct RankInfo {
        int32_t rank = 0;
        int64_t score = 0;
        template <class V>
        void Members(V& v) {
            v("rank", rank);
            v("score", score);
        }
    };
    struct ReportScoreResult {
        int32_t code = 0;
        std::string message;
        RankInfo data;
        template <class V>
        void Members(V& v) {
            v("code", code);
            v("message", message);
            v("data", data);
        }
    };
    struct GetRankResult {
        int32_t code = 0;
        std::string message;
        std::vector<RankInfo> data;
        template <class V>
        void Members(V& v) {
            v("code", code);
            v("message", message);
            v("data", data);
        }
    };

    using ReportScoreCallback = Event<bool, const std::optional<ReportScoreResult>&>;
    using GetRankingCallback = Event<bool, const std::optional<GetRankResult>&>;
    static inline ReportScoreCallback reportScoreCallback;
    static inline GetRankingCallback getRankingCallback;

    // `newRecord` is not sent; `best` goes as its low 32 bits.
    static void ReportKettoScore(bool newRecord, int64_t best);
    static void GetRank();
    static void MoreGame();

    // The page's answers (normally through the bridge object's receivers).
    static void FromH5ReportScoreCallback(const std::string& json);
    static void FromH5GetRankCallback(const std::string& json);
    static void FromH5Message(const std::string& text);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<int> receivers;
};

}  // namespace prism
