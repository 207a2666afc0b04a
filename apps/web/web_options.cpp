#include "web_options.hpp"

namespace prism {

WebOptions ParseWebOptions(const std::vector<std::string>& args) {
    WebOptions options;
    for (const std::string& arg : args) {
        if (arg == "--edition=web") options.edition = WebEdition::Web;
        else if (arg == "--edition=portal") options.edition = WebEdition::Portal;
        else throw WebUsageError("unknown argument \"" + arg + "\" (expected --edition=web or --edition=portal)");
    }
    return options;
}

}  // namespace prism
