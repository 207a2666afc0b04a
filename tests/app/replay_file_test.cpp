// Exported replay files: in the data folder's "replays", read back as the
// same replay, and never outside that folder whatever the scene is called.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "app/replay_codec.hpp"
#include "app/replay_file.hpp"
#include "app/replay_watch.hpp"
#include "platform/store/prefs.hpp"
#include "temp_dir.hpp"

namespace prism {
namespace {

// The exported file has to land directly in the replays folder under the temporary data folder and
// decode to an equal Replay.
TEST(ReplayFile, AnExportedRunReadsBackAndStaysInTheReplaysFolder) {
    test::TempDir dir;
    // Export is given no folder; it finds one through the current Prefs store, so the store has to
    // be opened here first.
    ASSERT_TRUE(Prefs::OpenDefault(dir.path));
    Replay run;
    run.randomState = {1, 2, 3, 4};
    run.score = 77;
    run.Append({1, 0});
    // The second name climbs two folders up and the third mixes both kinds of slash; a separator
    // surviving into the file name would change parent_path.
    for (const char* scene : {"MainGame", "../../outside", "a/b\\\\c"}) {
        run.scene = scene;
        const auto file = ReplayFile::Export(run);
        ASSERT_TRUE(file) << scene;
        EXPECT_EQ(file->parent_path(), dir.path / ReplayFile::FOLDER) << scene;
        EXPECT_EQ(file->extension(), ReplayFile::EXTENSION);
        std::ifstream in(*file, std::ios::binary);
        EXPECT_EQ(ReplayCodec::Decode(std::string(std::istreambuf_iterator<char>(in), {})), run) << scene;
    }
    Prefs::SetCurrent(nullptr);
    EXPECT_FALSE(ReplayFile::Export(run)) << "a store without a folder has nowhere to put it";
}

TEST(ReplayWatch, PlaysAtOneTwoOrFourTimesTheSpeed) {
    for (int speed : ReplayWatch::SPEEDS) {
        ReplayWatch::SetSpeed(speed);
        EXPECT_EQ(ReplayWatch::Speed(), speed);
    }
    EXPECT_THROW(ReplayWatch::SetSpeed(3), std::invalid_argument);
    EXPECT_THROW(ReplayWatch::SetSpeed(0), std::invalid_argument);
    // A refused speed leaves the previous one in force: the loop ended on 4, and neither 3 nor 0
    // replaced it.
    EXPECT_EQ(ReplayWatch::Speed(), 4);
}

}  // namespace
}  // namespace prism
