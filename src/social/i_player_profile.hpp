#pragma once
// A player as any leaderboard service knows one: the name shown, the id the
// service keys its entries by, and a picture.
#include <string>

namespace prism {

class IPlayerProfile {
public:
    enum class UserState { Online, OnlineAndAway, OnlineAndBusy, Offline, Playing };

    virtual ~IPlayerProfile() = default;
    virtual std::string userName() const = 0;
    virtual std::string id() const = 0;
    virtual bool isFriend() const = 0;
    virtual UserState state() const = 0;
    // The sprite name of the player's picture; empty when there is none.
    virtual std::string image() const = 0;
};

}  // namespace prism
