#pragma once
// A player of the web leaderboard: the local player (always signed in, as
// the web service has no accounts) or the player of a listed entry.
#include <string>

#include "social/i_local_player.hpp"

namespace prism {

class DreamloUser : public ILocalPlayer {
public:
    DreamloUser() = default;
    DreamloUser(std::string name, std::string id, std::string picture = {})
        : playerName(std::move(name)), playerId(std::move(id)), image_(std::move(picture)) {}

    // The display name.
    std::string playerName;
    std::string playerId;

    std::string userName() const override { return playerName; }
    std::string id() const override { return playerId; }
    bool isFriend() const override { return false; }
    UserState state() const override { return UserState::Online; }
    std::string image() const override { return image_; }
    void SetImage(std::string sprite) { image_ = std::move(sprite); }

    void Authenticate(AuthenticateCallback callback) override;
    void Authenticate(AuthenticateMessageCallback callback) override;
    void LoadFriends(std::function<void(bool success)> callback) override;
    std::vector<std::shared_ptr<IPlayerProfile>> friends() const override { return {}; }
    bool authenticated() const override { return true; }
    bool underage() const override { return false; }

private:
    std::string image_;
};

}  // namespace prism
