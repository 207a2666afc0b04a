/*
 * Turns the page's arguments into options, starting from the defaults; a repeated argument
 * replaces the earlier value.
 */
#include "web_options.hpp"

namespace prism {

WebOptions ParseWebOptions(const std::vector<std::string>& args) {
    WebOptions options;
    for (const std::string& arg : args) {
        if (arg == "--edition=web") options.edition = WebEdition::Web;
        else if (arg == "--edition=portal") options.edition = WebEdition::Portal;
        else if (arg.rfind("--no-ads-until=", 0) == 0) options.noAdsUntil = arg.substr(15);
        else
            throw WebUsageError("unknown argument \"" + arg +
                                "\" (expected --edition=web, --edition=portal or --no-ads-until=DATE)");
    }
    return options;
}

}  // namespace prism
