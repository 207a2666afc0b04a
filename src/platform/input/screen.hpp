#pragma once
// The screen size belongs to the engine core; input backends report it there
// and touch-reading code finds it beside the rest of input.
#include "platform/core/screen.hpp"
