#pragma once
// The sizes the home scene's screens share, in canvas units of the 1920x1080
// reference layout; their colours are the UI style's (UiStyle).
#include "platform/core/math.hpp"

namespace prism::home_style {

inline constexpr int TITLE_FONT = 110;
inline constexpr int HEADING_FONT = 80;
inline constexpr int BUTTON_FONT = 60;
inline constexpr int DETAIL_FONT = 44;
inline constexpr Vec2 WIDE_BUTTON{640, 130};
inline constexpr Vec2 ROW_BUTTON{360, 130};
// Free room at the top and bottom edges for the banner.
inline constexpr float BANNER_ROOM = 150;

}  // namespace prism::home_style
