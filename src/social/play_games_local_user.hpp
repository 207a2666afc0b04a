#pragma once
// The player signed in to the game-services client, as the game reads the
// local player of any service: named and identified only while signed in.
#include "social/i_local_player.hpp"

namespace prism {

class PlayGamesLocalUser : public ILocalPlayer {
public:
    std::string userName() const override;
    std::string id() const override;
    bool isFriend() const override { return false; }
    UserState state() const override { return UserState::Online; }
    std::string image() const override { return {}; }

    void Authenticate(AuthenticateCallback callback) override;
    void Authenticate(AuthenticateMessageCallback callback) override;
    // The test player has no friends; the load succeeds while signed in.
    void LoadFriends(std::function<void(bool success)> callback) override;
    std::vector<std::shared_ptr<IPlayerProfile>> friends() const override { return {}; }
    bool authenticated() const override;
    bool underage() const override { return false; }
};

}  // namespace prism
