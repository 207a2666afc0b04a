/*
 * Answers sign-in and friends requests inside the call itself: sign-in succeeds with an empty
 * message, the friends request fails, and an empty callback is skipped.
 */
#include "social/dreamlo_user.hpp"

namespace prism {

void DreamloUser::Authenticate(AuthenticateCallback callback) {
    if (callback) callback(true);
}

void DreamloUser::Authenticate(AuthenticateMessageCallback callback) {
    if (callback) callback(true, std::string());
}

void DreamloUser::LoadFriends(std::function<void(bool)> callback) {
    if (callback) callback(false);
}

}  // namespace prism
