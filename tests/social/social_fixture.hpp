#pragma once
// A running engine for the social layer: a fake wall clock that moves with
// the frames, a scripted network that records every URL, and a way to make
// the web platform service with its boards. The store, the social service
// and the test game service start fresh, as for every test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/clock.hpp"
#include "platform/core/engine.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/log.hpp"
#include "platform/core/screen.hpp"
#include "platform/net/net.hpp"
#include "platform/net/scripted_net_client.hpp"
#include "platform/services/play_games_platform.hpp"
#include "platform/store/prefs.hpp"
#include "app/player_setting.hpp"
#include "social/active_social_service.hpp"
#include "social/dreamlo_board_client.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "social/social_platform_center.hpp"

namespace prism::test {

// 2024-01-01 00:00 UTC.
inline constexpr int64_t NEW_YEAR_2024 = 638396640000000000;
inline constexpr float DT = 0.02f;
inline constexpr const char* BASE_URL = "http://127.0.0.1:9/lb/";

struct BoardCodes {
    std::string publicCode;
    std::string privateCode;
    std::string title;
};
inline const BoardCodes ENDLESS{"5f0c1a2b3c4d5e6f7a8b9c0d", "endless-private-code-0123456789abcdef0123456", "Endless"};
inline const BoardCodes RICH{"0a1b2c3d4e5f60718293a4b5", "rich-private-code-0123456789abcdef0123456789", "Rich"};

class SocialTest : public ::testing::Test {
protected:
    SocialTest() : net(std::make_shared<ScriptedNetClient>()) {
        Net::SetCurrent(net);
        Clock::SetFake(NEW_YEAR_2024);
    }

    void Frame(float dt = DT) {
        Clock::AdvanceFake(dt);
        engine.Frame(dt);
    }
    void Frames(int count, float dt = DT) {
        for (int i = 0; i < count; ++i) Frame(dt);
    }

    static DreamloBoardClient& AddBoard(GameObject& object, const BoardCodes& codes) {
        auto& client = object.AddComponent<DreamloBoardClient>();
        client.serviceBaseUrl = BASE_URL;
        client.publicCode = codes.publicCode;
        client.privateCode = codes.privateCode;
        client.leaderboardName = codes.title;
        return client;
    }

    // The web platform service with the boards, after its first frame.
    DreamloSocialPlatform& MakePlatform(const std::vector<BoardCodes>& boards = {ENDLESS, RICH}) {
        GameObject& object = GameObject::Create("DreamloSocialPlatform");
        for (const auto& codes : boards) AddBoard(object, codes);
        auto& platform = object.AddComponent<DreamloSocialPlatform>();
        Frame();
        return platform;
    }

    static std::string ListUrl(const BoardCodes& codes) { return std::string(BASE_URL) + codes.publicCode + "/pipe"; }
    void AnswerList(const BoardCodes& codes, const std::string& body) {
        net->SetResponse(ListUrl(codes), {true, 200, body, ""});
    }
    std::size_t RequestCount() const { return net->RequestedUrls().size(); }
    const std::string& LastUrl() const { return net->RequestedUrls().back(); }

    Engine engine;
    std::shared_ptr<ScriptedNetClient> net;
};

}  // namespace prism::test
