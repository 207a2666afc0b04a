// The active social service and the social centre: no service, signed out.
#include "process_state.hpp"
#include "social/active_social_service.hpp"
#include "social/social_platform_center.hpp"

namespace prism::test {
namespace {
const bool registered = AddStateReset([] {
    ActiveSocialService::Set(nullptr);
    SocialPlatformCenter::Reset();
});
}  // namespace
}  // namespace prism::test
