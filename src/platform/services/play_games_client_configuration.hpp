#pragma once
// The game-services client's configuration, made by its builder; the game
// uses the defaults (no saved games, no extra scopes), so it has no options.
namespace prism {

struct PlayGamesClientConfiguration {
    class Builder {
    public:
        PlayGamesClientConfiguration Build() const { return {}; }
    };
};

}  // namespace prism
