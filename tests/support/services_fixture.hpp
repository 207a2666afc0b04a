#pragma once
// A running engine stepped in frames of 0.1 s, with a record of every SDK
// event of the test ad networks as "network kind placement event". The
// services' tests and the game's ad tests build on it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/services/test_ads.hpp"
#include "process_state.hpp"

namespace prism::test {

class ServicesTest : public ::testing::Test {
protected:
    static constexpr float FRAME_SECONDS = 0.1f;

    void SetUp() override {
        TestAds::onEvent().Add(this, [this](const TestAdEvent& e) {
            events.push_back(e.network + " " + e.kind + " " + e.placement + " " + e.event);
        });
    }
    // The engine's teardown may still raise events; they no longer reach this fixture.
    ~ServicesTest() override { TestAds::onEvent().Remove(this); }

    // The next case of a table starts as a test of its own would, in the same engine.
    void StartNextCase() {
        ResetProcessState();
        SetUp();
    }

    // Frames of 0.1 s until `seconds` have passed; a fake wall clock moves with them.
    void Run(double seconds) {
        const double end = engine.time.unscaledTime + seconds - 1e-9;
        while (engine.time.unscaledTime < end) {
            engine.Frame(FRAME_SECONDS);
            if (Clock::IsFake()) Clock::AdvanceFake(FRAME_SECONDS);
        }
    }

    // The events recorded since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    Engine engine;
    std::vector<std::string> events;
};

}  // namespace prism::test
