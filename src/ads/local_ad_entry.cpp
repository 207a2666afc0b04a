/*
 * Looks a platform up in the ad's own list of supported ones.
 */
#include "ads/local_ad_entry.hpp"

#include "app/array_contains_extension.hpp"

namespace prism {

bool LocalAdEntry::IsSupportPlatform(Platform platform) const {
    return ArrayContainsExtension::Contains(supportedPlatforms, platform);
}

}  // namespace prism
