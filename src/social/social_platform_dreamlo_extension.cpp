/*
 * Activates the web service in two steps: it registers ShowLeaderBoard with the centre, then lets
 * the platform activate itself. Both functions look the platform up anew on each call, so no
 * pointer to it is kept between them.
 */
#include "social/social_platform_dreamlo_extension.hpp"

#include "platform/core/log.hpp"
#include "social/dreamlo_social_platform.hpp"
#include "social/social_platform_center.hpp"

namespace prism {

void SocialPlatformDreamloExtension::ActivateDreamlo(SocialPlatformCenter*) {
    static const SocialPlatformCenter::ShowLeaderboardWithIdAction show = &ShowLeaderBoard;
    DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance();
    // Tested before anything is registered, so a failed activation leaves the previous show action
    // in place.
    if (!platform) {
        Log::Error("SocialPlatformDreamloExtension: there is no DreamloSocialPlatform; the web service is not activated");
        return;
    }
    SocialPlatformCenter::SetShowLeaderboardWithIdAction(show);
    platform->Activate();
}

void SocialPlatformDreamloExtension::ShowLeaderBoard(const std::string& leaderboardID) {
    // The platform may have gone since activation, as the registered action outlives this lookup.
    if (DreamloSocialPlatform* platform = DreamloSocialPlatform::Instance())
        platform->ShowLeaderboardUI(leaderboardID);
    else
        Log::Error("SocialPlatformDreamloExtension: there is no DreamloSocialPlatform to show \"" + leaderboardID + "\"");
}

}  // namespace prism
