/*
 * Holds one playback speed for the whole process, 1 at first. SetSpeed checks before it assigns,
 * so SetSpeed(3) throws and the old speed stays.
 */
#include "app/replay_watch.hpp"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace prism {
namespace {
int& Current() {
    static int speed = 1;
    return speed;
}
}  // namespace

int ReplayWatch::Speed() { return Current(); }

void ReplayWatch::SetSpeed(int speed) {
    if (std::find(SPEEDS.begin(), SPEEDS.end(), speed) == SPEEDS.end())
        throw std::invalid_argument("ReplayWatch: no speed " + std::to_string(speed) + "x (1, 2 or 4)");
    Current() = speed;
}

}  // namespace prism
