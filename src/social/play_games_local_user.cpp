/*
 * Forwards the local player's name, id, sign-in state and sign-in request to the shared
 * PlayGamesPlatform instance, asking it on every call, so no copy is kept here.
 */
#include "social/play_games_local_user.hpp"

#include "platform/services/play_games_platform.hpp"

namespace prism {

std::string PlayGamesLocalUser::userName() const { return PlayGamesPlatform::Instance().GetUserDisplayName(); }

std::string PlayGamesLocalUser::id() const { return PlayGamesPlatform::Instance().GetUserId(); }

bool PlayGamesLocalUser::authenticated() const { return PlayGamesPlatform::Instance().IsAuthenticated(); }

void PlayGamesLocalUser::Authenticate(AuthenticateCallback callback) {
    // The client's message is dropped here; an empty callback still starts the sign-in.
    PlayGamesPlatform::Instance().Authenticate([callback = std::move(callback)](bool success, const std::string&) {
        if (callback) callback(success);
    });
}

void PlayGamesLocalUser::Authenticate(AuthenticateMessageCallback callback) {
    PlayGamesPlatform::Instance().Authenticate(std::move(callback));
}

void PlayGamesLocalUser::LoadFriends(std::function<void(bool)> callback) {
    // Answers before returning, from the current sign-in state, and requests no list.
    if (callback) callback(authenticated());
}

}  // namespace prism
