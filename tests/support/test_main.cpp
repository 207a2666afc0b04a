// The main of every test binary: GoogleTest, with the process-wide state put
// back before each test starts and after it ends (process_state.hpp).
#include <gtest/gtest.h>

#include "process_state.hpp"

namespace {

class ProcessStateReset : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override { prism::test::ResetProcessState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { prism::test::ResetProcessState(); }
};

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new ProcessStateReset);
    return RUN_ALL_TESTS();
}
