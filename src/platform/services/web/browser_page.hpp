#pragma once
// The page the browser edition runs in, as the JavaScript bridge's page: a
// call looks the function up by its dotted name on the window ("reportScore",
// "console.log") and calls it with the arguments as numbers and strings.
#include "platform/services/java_script_bridge.hpp"

namespace prism {

class BrowserPage final : public JavaScriptBridge::Page {
public:
    bool Call(const JavaScriptBridge::Call& call) override;
};

}  // namespace prism
