#pragma once
// The process's active leaderboard service: empty until a service is
// activated, and emptied when that service goes away, so a caller never
// reaches a service that no longer exists.
#include "social/i_social_service.hpp"

namespace prism {

class ActiveSocialService {
public:
    // Null when no service is active.
    static ISocialService* Get();
    static void Set(ISocialService* service);
    // Empties the slot when it holds `service`.
    static void Clear(const ISocialService* service);
};

}  // namespace prism
