#pragma once
// The look the home scene's screens share, in canvas units of the 1920x1080
// reference layout.
#include "platform/core/math.hpp"

namespace prism::home_style {

inline constexpr Color BACKGROUND{0.09f, 0.10f, 0.17f};
inline constexpr Color PANEL{0.14f, 0.15f, 0.24f, 0.97f};
inline constexpr Color SHADE{0, 0, 0, 0.65f};
inline constexpr Color PLATE{1, 1, 1, 0.92f};
inline constexpr Color PLATE_LABEL{0.15f, 0.16f, 0.22f};
inline constexpr Color MAIN_PLATE{1.00f, 0.82f, 0.25f};
inline constexpr Color TITLE = Color::white();
inline constexpr Color DETAIL{0.82f, 0.85f, 0.95f};
inline constexpr int TITLE_FONT = 110;
inline constexpr int HEADING_FONT = 80;
inline constexpr int BUTTON_FONT = 60;
inline constexpr int DETAIL_FONT = 44;
inline constexpr Vec2 WIDE_BUTTON{640, 130};
inline constexpr Vec2 ROW_BUTTON{360, 130};
// Free room at the top and bottom edges for the banner.
inline constexpr float BANNER_ROOM = 150;

}  // namespace prism::home_style
