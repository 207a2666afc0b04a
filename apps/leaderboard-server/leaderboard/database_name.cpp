/*
 * Tells PostgreSQL URLs from other database values by their prefix and masks the passwords in
 * them.
 */
#include "leaderboard/database_name.hpp"

namespace prism::leaderboard {

bool IsPostgresUrl(std::string_view db) { return db.starts_with("postgresql://") || db.starts_with("postgres://"); }

std::string ShownDatabase(std::string_view db) {
    std::string shown(db);
    if (!IsPostgresUrl(db)) return shown;
    std::size_t authority = shown.find("://") + 3;
    std::size_t at = shown.find('@', authority);
    std::size_t slash = shown.find('/', authority);
    if (at != std::string::npos && (slash == std::string::npos || at < slash)) {
        std::size_t colon = shown.find(':', authority);
        if (colon != std::string::npos && colon < at) shown.replace(colon + 1, at - colon - 1, "***");
    }
    for (std::size_t key = shown.find("password="); key != std::string::npos; key = shown.find("password=", key + 1)) {
        std::size_t value = key + 9;
        std::size_t end = shown.find('&', value);
        shown.replace(value, (end == std::string::npos ? shown.size() : end) - value, "***");
    }
    return shown;
}

}  // namespace prism::leaderboard
