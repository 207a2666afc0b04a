/*
 * Chooses where each run of a suite keeps its board: Backends() supplies the parameter, SetUp
 * turns it into the value of db, and BackendName makes it the test's suffix.
 */
#include "backend_param.hpp"

#include "support/postgres_cluster.hpp"

namespace prism::leaderboard::test {

void BackendTest::SetUp() {
    if (GetParam() == "sqlite") {
        db = (folder.path / "leaderboard.sqlite").string();
        return;
    }
    PostgresCluster* cluster = PostgresCluster::Shared();
    if (!cluster) GTEST_SKIP() << "PostgreSQL not tested: " << PostgresCluster::Unavailable();
    db = cluster->NewDatabase();
    ASSERT_FALSE(db.empty()) << "cannot create a database on the test cluster";
}

::testing::internal::ParamGenerator<std::string> Backends() {
    return ::testing::Values(std::string("sqlite"), std::string("postgresql"));
}

// GoogleTest takes only letters, digits and underscores in a suffix, so a new backend value must
// keep to them.
std::string BackendName(const ::testing::TestParamInfo<std::string>& info) { return info.param; }

}  // namespace prism::leaderboard::test
