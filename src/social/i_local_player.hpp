/*
 * Adds sign-in, friends and account state to the profile interface, with the outcome of each
 * request delivered through a callback.
 */
#pragma once
// The player on this device, as a leaderboard service signs them in.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "social/i_player_profile.hpp"

namespace prism {

class ILocalPlayer : public IPlayerProfile {
public:
    using AuthenticateCallback = std::function<void(bool success)>;
    using AuthenticateMessageCallback = std::function<void(bool success, const std::string& message)>;

    // The two overloads differ just in callback type, so a bare nullptr is ambiguous; pass a typed
    // empty callback such as AuthenticateCallback{}.
    virtual void Authenticate(AuthenticateCallback callback) = 0;
    virtual void Authenticate(AuthenticateMessageCallback callback) = 0;
    virtual void LoadFriends(std::function<void(bool success)> callback) = 0;
    virtual std::vector<std::shared_ptr<IPlayerProfile>> friends() const = 0;
    virtual bool authenticated() const = 0;
    virtual bool underage() const = 0;
};

}  // namespace prism
