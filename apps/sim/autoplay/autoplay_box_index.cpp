#include "autoplay/autoplay_box_index.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace prism {
namespace {
// Room for a look's buckets and entries, so that building never has to grow them.
constexpr std::size_t CELL_CAPACITY = 512;
constexpr std::size_t ENTRY_CAPACITY = 4096;
}  // namespace

AutoplayBoxIndex::AutoplayBoxIndex() {
    for (Kind& kind : kinds_) {
        kind.cellStart.reserve(CELL_CAPACITY + 1);
        kind.indices.reserve(ENTRY_CAPACITY);
        kind.boxes.reserve(ENTRY_CAPACITY);
    }
}

void AutoplayBoxIndex::Build(const std::array<std::span<const Bounds>, KINDS>& lists, float reach) {
    bool any = false;
    float lowest = 0, highest = 0;
    for (std::span<const Bounds> list : lists) {
        if (list.size() > std::numeric_limits<uint16_t>::max())
            throw std::length_error("too many boxes to index: " + std::to_string(list.size()));
        for (const Bounds& b : list) {
            lowest = any ? std::min(lowest, b.min.z) : b.min.z;
            highest = any ? std::max(highest, b.max.z) : b.max.z;
            any = true;
        }
    }
    originZ_ = lowest - reach;
    cellCount_ = any ? int(std::floor((highest + reach - originZ_) / CELL)) + 1 : 0;
    for (std::size_t k = 0; k < KINDS; ++k) Fill(kinds_[k], lists[k], reach);
}

void AutoplayBoxIndex::Fill(Kind& kind, std::span<const Bounds> boxes, float reach) {
    // A box is listed in every bucket that holds a point within `reach` of it.
    auto cellsOf = [&](const Bounds& b, int& first, int& last) {
        first = std::max(0, int(std::floor((b.min.z - reach - originZ_) / CELL)));
        last = std::min(cellCount_ - 1, int(std::floor((b.max.z + reach - originZ_) / CELL)));
    };
    std::vector<uint32_t>& start = kind.cellStart;
    start.assign(std::size_t(cellCount_) + 1, 0);
    for (const Bounds& b : boxes) {
        int first = 0, last = 0;
        cellsOf(b, first, last);
        for (int k = first; k <= last; ++k) ++start[std::size_t(k) + 1];
    }
    for (int k = 0; k < cellCount_; ++k) start[std::size_t(k) + 1] += start[std::size_t(k)];
    kind.indices.resize(start.back());
    kind.boxes.resize(start.back());
    // Filled in list order, so each bucket lists its boxes ascending; the
    // bucket starts advance as they fill and are moved back afterwards.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        int first = 0, last = 0;
        cellsOf(boxes[i], first, last);
        for (int k = first; k <= last; ++k) {
            const uint32_t at = start[std::size_t(k)]++;
            kind.indices[at] = uint16_t(i);
            kind.boxes[at] = boxes[i];
        }
    }
    for (int k = cellCount_; k > 0; --k) start[std::size_t(k)] = start[std::size_t(k) - 1];
    start[0] = 0;
}

}  // namespace prism
