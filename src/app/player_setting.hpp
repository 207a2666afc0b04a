#pragma once
// The key scheme of player-scoped stored values ("<player id>:<name>") and the
// player's control type. The player id is process-wide and not stored; it is
// "Default" unless the process sets another one.
#include <string>
#include <string_view>

#include "platform/core/event.hpp"

namespace prism {

class PlayerSetting {
public:
    static constexpr const char* DEFAULT_UUID = "Default";
    static constexpr const char* CONTROLLER_TYPE_KEY = "ControllerType";
    static constexpr const char* COLOR_SHAPES_KEY = "ColorShapes";

    // The player id: the one set, or "Default" when none is.
    static const std::string& UUID();
    // "<UUID>:<key>", with no escaping.
    static std::string GetPlayerSettingKey(std::string_view key);
    // Throws std::invalid_argument("UUID Can Not Be Empty") for an empty id,
    // leaving the current one in place.
    static void SetPlayerUUID(std::string_view uuid);

    // One of the GameConstants control types; 0 (keyboard) when never stored.
    static int PlayerControllerType();
    static bool SetPlayerControllerType(int type);

    // Whether each lane colour also shows its shape (circle red, triangle
    // yellow, square blue), for players who cannot tell the colours apart;
    // on when never stored. Storing raises onColorShapesChanged with the
    // new value, so what shows the shapes follows at once.
    static bool ColorShapes();
    static bool SetColorShapes(bool on);
    static inline Event<bool> onColorShapesChanged;

private:
    static inline std::string _uuid = DEFAULT_UUID;
};

}  // namespace prism
