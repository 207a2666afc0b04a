#pragma once
// The picture of a sim run (--screenshot FILE --screenshot-after S): the
// frame at S seconds of the sim's clock, drawn offscreen at the sim's screen
// size (--screen) by the same OpenGL renderer and UI drawing as the desktop
// edition (EGL on Mesa's surfaceless platform, no display needed), written
// as a PNG. A run that ends sooner is pictured at its last frame. Only that
// frame is drawn, so the rest of the run costs no rendering.
//
// The report's "screenshot": the file, the sim time of the frame, its size,
// the renderer and the frame's draw calls, all of them and the UI's (absent
// without --screenshot). A machine where no GL context can be made fails the run with the reason; so
// does every run with --screenshot of a build without the GL backend
// (screenshot_sim_extension_without_gl.cpp), which links no GL at all.
#include <memory>

#include "sim_extension.hpp"

namespace prism {

std::unique_ptr<SimExtension> MakeScreenshotSimExtension();

}  // namespace prism
