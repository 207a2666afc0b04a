// Pictures of sim runs: the frame at the asked time, drawn offscreen at
// 1280x720 and written as a PNG, named in the report.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/render/png.hpp"
#include "sim_options.hpp"
#include "sim_session.hpp"
#include "sim_usage_error.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {
using Json = nlohmann::ordered_json;

// Run writes the picture to `file` and Picture reads it back, so Run comes first. Without a GL
// context Run returns a null report, so a test looks at `skipped` before it uses the report or the
// picture.
class ScreenshotSim : public ::testing::Test {
protected:
    // Runs MainGame for `seconds`, pictured at `after`; skips where no GL context can be made.
    Json Run(const std::string& seconds, const std::string& after) {
        SimSession session(ParseSimOptions(
            {"--scene", "MainGame", "--seconds", seconds, "--screenshot", file.string(), "--screenshot-after", after}));
        try {
            return session.Run();
        } catch (const std::runtime_error& e) {
            // Only the failure to make a GL context turns into a skip; any other error goes on and
            // fails the test. GTEST_SKIP leaves just the function it stands in, so the reason is
            // kept for the test body to skip with.
            if (std::string(e.what()).find("offscreen GL context") == std::string::npos) throw;
            skipped = e.what();
            return Json();
        }
    }
    Bitmap Picture() const {
        std::ifstream in(file, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return Png::Decode(bytes, 3);
    }

    TempDataDir folder;
    // Built from `folder`, so it must stay declared after it.
    std::filesystem::path file = folder.Path() / "run.png";
    std::string skipped;
};

TEST_F(ScreenshotSim, TheFrameAtTheAskedTimeShowsTheRun) {
    const Json report = Run("3", "2");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    const Json& shot = report["screenshot"];
    EXPECT_EQ(shot["file"], file.string());
    // The tolerance is one frame at 60 per second: 2.016 passes, 2.03 does not.
    EXPECT_NEAR(shot["gameTime"].get<double>(), 2, 1.0 / 60 + 1e-6) << "the first frame at or after 2 s";
    EXPECT_EQ(shot["width"], 1280);
    EXPECT_EQ(shot["height"], 720);
    EXPECT_GT(shot["drawCalls"].get<int>(), 3) << "sky, meshes and the UI";
    EXPECT_FALSE(shot["renderer"].get<std::string>().empty());

    const Bitmap picture = Picture();
    ASSERT_EQ(picture.width, 1280);
    ASSERT_EQ(picture.height, 720);
    // Blue sky above the horizon; below, in front of the camera, the lit road.
    const uint8_t* sky = picture.Pixel(480, 8);
    EXPECT_GT(sky[2], sky[0] + 25);
    const uint8_t* road = picture.Pixel(640, 650);
    // The channel differences are summed, as ints, so a darker road does not wrap around.
    EXPECT_GT(std::abs(road[0] - sky[0]) + std::abs(road[1] - sky[1]) + std::abs(road[2] - sky[2]), 60);
    // An average above 40 per channel: a black road would differ from the sky, yet fail here.
    EXPECT_GT(road[0] + road[1] + road[2], 120);
}

TEST_F(ScreenshotSim, AShorterRunIsPicturedAtItsLastFrame) {
    const Json report = Run("1", "5");
    if (!skipped.empty()) GTEST_SKIP() << skipped;
    EXPECT_NEAR(report["screenshot"]["gameTime"].get<double>(), 1, 1.0 / 60 + 1e-6);
    EXPECT_EQ(Picture().width, 1280);
}

TEST_F(ScreenshotSim, AFolderThatIsNotThereIsABadCall) {
    // Nothing creates "missing". Where no GL context can be made, this passes only if the path is
    // refused before the context is tried.
    file = folder.Path() / "missing" / "run.png";
    EXPECT_THROW(Run("1", "0"), SimUsageError);
    EXPECT_FALSE(ParseSimOptions({}).screenshot);
    EXPECT_THROW(ParseSimOptions({"--screenshot-after", "2"}), SimUsageError);
    EXPECT_THROW(ParseSimOptions({"--screenshot", ""}), SimUsageError);
    EXPECT_THROW(ParseSimOptions({"--screenshot", "a.png", "--screenshot-after", "-1"}), SimUsageError);
}

}  // namespace
}  // namespace prism
