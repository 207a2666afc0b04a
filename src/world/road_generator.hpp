#pragma once
// Lays the road ahead of the player: a chain of 100-unit pieces along +z,
// kept at least 300 units ahead, one piece per frame at most. Each piece's
// template is drawn at random, and 39 pieces in 100 are displaced inside a
// configured box, which opens gaps, steps and overlaps. Pieces behind the
// player are switched off by their recyclers and reused.
//
// Its object must also carry a MovingWithPlayer.
#include <vector>

#include "platform/core/math.hpp"
#include "world/pooled_generator.hpp"

namespace prism {

class RoadGenerator : public PooledGenerator {
public:
    static constexpr float PIECE_LENGTH = 100;
    static constexpr float AHEAD_DISTANCE = 300;
    // The first pieces, of template 0 and never displaced.
    static constexpr int FIRST_PIECES = 3;
    // A draw from 0..99 above this displaces the piece (39 in 100).
    static constexpr int DISPLACE_ABOVE = 60;
    // GetRoadOffset matches pieces strictly closer than this along z.
    static constexpr float ROAD_OFFSET_REACH = 50;

    // The displacement box: entry 0 the lower, entry 1 the upper bounds per
    // axis. Only these two entries are read.
    std::vector<Vec3> itemSpawnOffset{Vec3::zero(), Vec3::zero()};

    // Places one piece of the template at `position` and makes its z the
    // chain's end.
    void GenerateItem(int templateIndex, Vec3 position);
    // The position of the first active piece, in pool order, whose z is
    // strictly within 50 of `positionZ`; (0, 0, 0) when none is.
    Vec3 GetRoadOffset(float positionZ) const;
    // z of the most recently placed piece.
    float GeneratedZ() const { return generatedZ; }

    void Start() override;
    void Update() override;

private:
    float generatedZ = 0;
};

}  // namespace prism
