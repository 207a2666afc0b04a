#pragma once
// Runs a suite once per storage backend: the test's --db value is a fresh
// SQLite file, or a fresh database on the shared throwaway PostgreSQL
// cluster (skipped with a message where PostgreSQL is not installed).
#include <gtest/gtest.h>

#include <string>

#include "support/temp_folder.hpp"

namespace prism::leaderboard::test {

class BackendTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override;

    TempFolder folder;
    std::string db;
};

::testing::internal::ParamGenerator<std::string> Backends();
std::string BackendName(const ::testing::TestParamInfo<std::string>& info);

}  // namespace prism::leaderboard::test
