#pragma once
// The boxes of one look, bucketed along z (the road runs along z), so that a
// model step tests only the few boxes near the player instead of every box in
// view. A bucket lists, in their original order, every box that comes within
// the index's reach of any point of the bucket, copied there with its index;
// so the boxes near a point are one bucket, read in place, and a step over
// them meets the boxes in the same order as a step over the whole list would.
// Several lists (kinds of box) share one set of buckets.
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/physics/bounds.hpp"

namespace prism {

class AutoplayBoxIndex {
public:
    static constexpr std::size_t KINDS = 4;
    // Bucket length along z.
    static constexpr float CELL = 1;

    AutoplayBoxIndex();

    // Indexes each list for queries that look `reach` either way along z.
    // Keeps its storage from the previous build.
    void Build(const std::array<std::span<const Bounds>, KINDS>& lists, float reach);

    // The bucket of `z`, or -1 where no box is within reach.
    int BucketOf(float z) const {
        const float at = (z - originZ_) * (1 / CELL);
        return at >= 0 && at < float(cellCount_) ? int(at) : -1;
    }
    // A bucket's boxes of one kind (none for bucket -1), and each one's index
    // in its list, ascending.
    std::span<const Bounds> Boxes(std::size_t kind, int bucket) const {
        return bucket < 0 ? std::span<const Bounds>() : Range(kinds_[kind].boxes, kind, bucket);
    }
    std::span<const uint16_t> Indices(std::size_t kind, int bucket) const {
        return bucket < 0 ? std::span<const uint16_t>() : Range(kinds_[kind].indices, kind, bucket);
    }

private:
    struct Kind {
        // Bucket k holds entries [cellStart[k], cellStart[k + 1]).
        std::vector<uint32_t> cellStart;
        std::vector<uint16_t> indices;
        std::vector<Bounds> boxes;
    };
    void Fill(Kind& kind, std::span<const Bounds> boxes, float reach);
    template <class T>
    std::span<const T> Range(const std::vector<T>& all, std::size_t kind, int bucket) const {
        const std::vector<uint32_t>& start = kinds_[kind].cellStart;
        return std::span<const T>(all).subspan(start[std::size_t(bucket)],
                                               start[std::size_t(bucket) + 1] - start[std::size_t(bucket)]);
    }

    float originZ_ = 0;
    int cellCount_ = 0;
    std::array<Kind, KINDS> kinds_;
};

}  // namespace prism
