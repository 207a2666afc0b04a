#include "backend_param.hpp"

namespace prism::leaderboard::test {

void BackendTest::SetUp() { db = (folder.path / "leaderboard.sqlite").string(); }

::testing::internal::ParamGenerator<std::string> Backends() { return ::testing::Values(std::string("sqlite")); }

std::string BackendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace prism::leaderboard::test
