// Fill settings, load timing and the SDK-style dispatch shared by the test networks.
#include <string>
#include <vector>

#include "platform/core/log.hpp"
#include "platform/services/test_ad_network.hpp"
#include "services_fixture.hpp"

namespace prism {
namespace {

class TestAdNetworkTest : public test::ServicesTest {
protected:
    // Bound when the fixture is built, before SetUp calls TestAds::Reset, so Reset must keep the
    // same network object for this reference to stay valid.
    TestAdNetwork& network = TestAds::Network(TestAds::NetworkId::AdMob);

    // Starts `count` requests at once and returns, per request, whether it
    // has filled after `seconds` ("-" while it has not answered yet).
    std::string Requests(int count, double seconds) {
        std::string answers(std::size_t(count), '-');
        // Each callback takes its own copy of i, so an answer lands in the slot of its request
        // whatever order the answers come in.
        for (int i = 0; i < count; ++i)
            network.StartLoad(this, [&answers, i](bool filled) { answers[std::size_t(i)] = filled ? 'y' : 'n'; });
        Run(seconds);
        return answers;
    }
};

TEST_F(TestAdNetworkTest, FillSettingsDecideWhichRequestsFill) {
    struct Case {
        const char* name;
        TestAdSettings::Fill fill;
        int everyNth;
        const char* answers;
    };
    // EveryNth fills the last request of each group: with 3, requests 1 and 2 fail, 3 fills and 4
    // starts the next group, giving "nnyn". Always and Never ignore the count of 2 they are given.
    const Case cases[] = {
        {"always", TestAdSettings::Fill::Always, 2, "yyyy"},
        {"never", TestAdSettings::Fill::Never, 2, "nnnn"},
        {"every 2nd", TestAdSettings::Fill::EveryNth, 2, "nyny"},
        {"every 3rd", TestAdSettings::Fill::EveryNth, 3, "nnyn"},
    };
    for (const auto& c : cases) {
        StartNextCase();
        network.Initialise("app");
        network.settings.fill = c.fill;
        network.settings.fillEveryNth = c.everyNth;
        EXPECT_EQ(Requests(4, 1.0), c.answers) << c.name;
    }
}

TEST_F(TestAdNetworkTest, LoadsAnswerAfterTheLoadTimeFromTheFrameLoop) {
    network.Initialise("app");
    network.settings.loadSeconds = 1.0;
    bool answered = false;
    network.StartLoad(this, [&answered](bool) { answered = true; });
    EXPECT_FALSE(answered) << "never inside the call";
    // The two runs lie on either side of the one-second load time: 0.85 s is too short even when
    // rounded up to whole 0.1 s frames, and the 0.3 s after it passes the mark.
    Run(0.85);
    EXPECT_FALSE(answered);
    Run(0.3);
    EXPECT_TRUE(answered);
}

TEST_F(TestAdNetworkTest, AfterDelayFillsNothingBeforeTheDelaySinceInitialisation) {
    network.settings.fill = TestAdSettings::Fill::AfterDelay;
    network.settings.fillDelaySeconds = 3;
    network.settings.loadSeconds = 0.2;
    network.Initialise("app");
    bool early = false;
    network.StartLoad(this, [&early](bool filled) { early = filled; });
    // At 2.0 s the load time of 0.2 s is long over but the delay of 3 s is not. The next 1.2 s
    // bring the total to 3.2 s, and the same request fills without being started again.
    Run(2.0);
    EXPECT_FALSE(early);
    Run(1.2);
    EXPECT_TRUE(early) << "filled once the delay is over";
    bool late = false;
    network.StartLoad(this, [&late](bool filled) { late = filled; });
    Run(0.3);
    EXPECT_TRUE(late) << "a request after the delay takes the load time only";
}

TEST_F(TestAdNetworkTest, RequestsBeforeInitialisationFail) {
    // Both requests are answered with a failure instead of staying at "-", so a caller that loads
    // too early is not left waiting.
    EXPECT_EQ(Requests(2, 1.0), "nn");
    EXPECT_TRUE(Log::Contains(LogLevel::Warning, "before initialisation"));
}

TEST_F(TestAdNetworkTest, CancelledOwnersHearNothing) {
    network.Initialise("app");
    int other = 0;
    bool heard = false;
    network.StartLoad(this, [&heard](bool) { heard = true; });
    network.Post(this, [&heard] { heard = true; });
    // The address of other serves as a second owner. Cancel drops both the load and the posted
    // callback of this, and leaves those of other owners alone.
    network.Post(&other, [&other] { ++other; });
    network.Cancel(this);
    Run(1.0);
    EXPECT_FALSE(heard);
    EXPECT_EQ(other, 1);
}

TEST_F(TestAdNetworkTest, CallbacksPostedWhileDeliveringWaitForTheNextFrame) {
    network.Initialise("app");
    std::vector<int> order;
    // The outer callback posts 3 while 1 and 2 are being delivered. It has to wait a frame,
    // otherwise a callback that posts itself again could keep one frame from ending.
    network.Post(this, [&] {
        order.push_back(1);
        network.Post(this, [&order] { order.push_back(3); });
    });
    network.Post(this, [&order] { order.push_back(2); });
    engine.Frame(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    engine.Frame(0.1f);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TestAdNetworkTest, AFailingListenerIsLoggedAndStopsNothingElse) {
    network.Initialise("app");
    bool second = false;
    // The exception is caught around the single callback and logged, so it neither leaves the
    // frame loop nor stops the callback queued behind it.
    network.Post(this, [] { throw std::runtime_error("listener broke"); });
    network.Post(this, [&second] { second = true; });
    EXPECT_NO_THROW(Run(0.2));
    EXPECT_TRUE(second);
    EXPECT_TRUE(Log::Contains(LogLevel::Exception, "listener broke"));
}

}  // namespace
}  // namespace prism
