#pragma once
// The player's lasting assets, kept in the persistent store under
// player-scoped keys and read from it every time (nothing is cached). The
// operations are class-level; the component is the process's one shared
// instance, kept across scene loads.
#include <string>

#include "platform/core/component.hpp"
#include "platform/core/object.hpp"

namespace prism {

class PlayerAssetsCenter : public Component {
public:
    static constexpr int COLOR_COUNT = 3;
    static constexpr const char* DIAMOND_KEY_PREFIX = "diamond_";

    static PlayerAssetsCenter* Instance() { return instance.Get(); }

    // Adds `addition` (may be negative) to the diamonds of colour
    // `diamondIndex` (0 red, 1 yellow, 2 blue), never going below 0, and
    // returns the count now held. Another index is std::out_of_range.
    static int AddDiamonds(int diamondIndex, int addition);

    void Awake() override;
    void OnDestroy() override;

private:
    // The stored count of `key` plus `addition`, raised to 0; returns what
    // the store holds afterwards (the old count when it refused the write).
    static int AddPlayerItem(const std::string& key, int addition);

    static inline Ref<PlayerAssetsCenter> instance;
};

}  // namespace prism
