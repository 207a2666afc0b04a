#pragma once
// The stored progress of one checkpoint level: its best score, its best
// progress (1 once finished, otherwise the best fraction of the level run, at
// most 0.99) and its best star count. Each level's record is a JSON object
// {"score": …, "finished": …, "finishedStar": …} under the player-scoped key
// "CheckPointStatus_" + the level's name. Every call reads or writes the
// store; nothing is cached. The writer keeps each value from shrinking.
#include <string>
#include <string_view>

namespace prism {

class CheckPointStatus {
public:
    static constexpr int FINISHED_RATE_S = 1;
    static constexpr int FINISHED_RATE_SS = 2;
    static constexpr int FINISHED_RATE_SSS = 3;
    static constexpr const char* KEY_PREFIX = "CheckPointStatus_";

    explicit CheckPointStatus(std::string checkPointName) : checkPointName(std::move(checkPointName)) {}

    int score = 0;
    float finished = 0;
    int finishedStar = 0;

    // The level's record; a level never played reads as zeros and reading
    // writes nothing. A stored text that is not such a record is logged and
    // read as zeros, so a damaged record never stops the screen.
    static CheckPointStatus GetCheckPointStatus(std::string_view checkPointName);
    // Writes `status` under the key of `checkPointName`, replacing any earlier
    // record; false (logged by the store) when the store refused it.
    static bool StoreCheckPointStatus(std::string_view checkPointName, const CheckPointStatus& status);
    bool Store() const { return StoreCheckPointStatus(checkPointName, *this); }

    const std::string& CheckPointName() const { return checkPointName; }
    // The key after the player id.
    static std::string StatusKey(std::string_view checkPointName);

    // The stored members, in their stored order.
    template <class V>
    void Members(V& v) {
        v("score", score);
        v("finished", finished);
        v("finishedStar", finishedStar);
    }

private:
    std::string checkPointName;
};

}  // namespace prism
