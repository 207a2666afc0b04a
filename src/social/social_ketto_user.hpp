#pragma once
// The portal's player: the portal signs its players in itself, so the game
// sees one fixed, always signed-in player.
#include "social/i_local_player.hpp"

namespace prism {

class SocialKettoUser : public ILocalPlayer {
public:
    static constexpr const char* USER_NAME = "Ketto Player";
    static constexpr const char* USER_ID = "defaultKettouser";

    std::string userName() const override { return USER_NAME; }
    std::string id() const override { return USER_ID; }
    bool isFriend() const override { return false; }
    UserState state() const override { return UserState::Online; }
    std::string image() const override { return {}; }

    void Authenticate(AuthenticateCallback callback) override;
    void Authenticate(AuthenticateMessageCallback callback) override;
    void LoadFriends(std::function<void(bool success)> callback) override;
    std::vector<std::shared_ptr<IPlayerProfile>> friends() const override { return {}; }
    bool authenticated() const override { return true; }
    bool underage() const override { return false; }
};

}  // namespace prism
