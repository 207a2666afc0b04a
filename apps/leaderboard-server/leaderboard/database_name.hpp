#pragma once
// The --db value: a postgresql:// (or postgres://) URL names a PostgreSQL
// database, anything else an SQLite file.
#include <string>
#include <string_view>

namespace prism::leaderboard {

bool IsPostgresUrl(std::string_view db);
// The value as logs may show it: a URL's password (in its user part or as a
// password= parameter) replaced by "***".
std::string ShownDatabase(std::string_view db);

}  // namespace prism::leaderboard
