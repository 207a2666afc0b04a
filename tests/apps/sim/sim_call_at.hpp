#pragma once
// A test's own sim extension: `call` runs once, after the first frame that
// ends at or after `seconds` of the sim's clock.
#include <functional>
#include <utility>

#include "platform/core/time.hpp"
#include "sim_extension.hpp"

namespace prism {

class SimCallAt final : public SimExtension {
public:
    SimCallAt(double seconds, std::function<void()> call) : seconds_(seconds), call_(std::move(call)) {}

    void AfterFrame(SimSession&) override {
        if (done_ || !call_ || Time::unscaledTime() < seconds_) return;
        done_ = true;
        call_();
    }

private:
    double seconds_;
    std::function<void()> call_;
    bool done_ = false;
};

}  // namespace prism
