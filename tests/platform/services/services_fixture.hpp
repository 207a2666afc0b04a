#pragma once
// A running engine with a 1280x720 screen, a memory store, fresh test ad
// networks and a record of every SDK event as "network kind placement event".
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/engine.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/services/android_bridge.hpp"
#include "platform/services/test_ads.hpp"
#include "platform/services/url_opener.hpp"
#include "platform/store/prefs.hpp"

namespace prism {

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Screen::SetSize(1280, 720);
        Log::Clear();
        Prefs::SetCurrent(nullptr);
        TestAds::Reset();
        UrlOpener::Reset();
        AndroidBridge::Reset();
        TestAds::onEvent().Add(this, [this](const TestAdEvent& e) {
            events.push_back(e.network + " " + e.kind + " " + e.placement + " " + e.event);
        });
    }
    void TearDown() override {
        TestAds::Reset();
        Screen::SetSize(Screen::DEFAULT_WIDTH, Screen::DEFAULT_HEIGHT);
    }

    // Frames of 0.1 s until `seconds` have passed.
    void Run(double seconds) { engine.RunSeconds(seconds, 0.1f); }

    // The events recorded since the last call.
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }

    Engine engine;
    std::vector<std::string> events;
};

}  // namespace prism
