/*
 * Reports success to a given callback before the call returns, without contacting anything; an
 * empty callback is skipped.
 */
#include "social/social_ketto_user.hpp"

namespace prism {

void SocialKettoUser::Authenticate(AuthenticateCallback callback) {
    if (callback) callback(true);
}

void SocialKettoUser::Authenticate(AuthenticateMessageCallback callback) {
    if (callback) callback(true, "Hello");
}

void SocialKettoUser::LoadFriends(std::function<void(bool success)> callback) {
    if (callback) callback(true);
}

}  // namespace prism
