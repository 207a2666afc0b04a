#pragma once
// What the page asks of the game through Module.arguments.
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace prism {

enum class WebEdition {
    Web,     // the plain browser edition: our web leaderboard is the active service
    Portal,  // inside a portal page that takes the scores and rankings
};

struct WebOptions {
    WebEdition edition = WebEdition::Web;
    // The hosting page's ad-free date for the portal edition; none: the content's.
    std::optional<std::string> noAdsUntil;
};

class WebUsageError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// "--edition=web", "--edition=portal", "--no-ads-until=DATE". Throws
// WebUsageError for anything else.
WebOptions ParseWebOptions(const std::vector<std::string>& args);

}  // namespace prism
