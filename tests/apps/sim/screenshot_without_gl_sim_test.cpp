// A sim built without the GL backend: it runs, but a run asked for a
// picture fails before it starts, saying why.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "sim_options.hpp"
#include "sim_session.hpp"
#include "temp_data_dir.hpp"

namespace prism {
namespace {

TEST(ScreenshotWithoutGl, ARunWithoutAPictureStillRuns) {
    SimSession session(ParseSimOptions({"--scene", "MainGame", "--seconds", "1"}));
    const auto report = session.Run();
    EXPECT_EQ(report["gameState"], "Gaming");
    EXPECT_FALSE(report.contains("screenshot"));
}

TEST(ScreenshotWithoutGl, ARunAskedForAPictureFailsSayingWhy) {
    TempDataDir folder;
    const std::string file = (folder.Path() / "run.png").string();
    try {
        SimSession session(ParseSimOptions({"--scene", "MainGame", "--seconds", "1", "--screenshot", file}));
        FAIL() << "a build without GL made a session that would picture the run";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("--screenshot needs OpenGL"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace prism
