#pragma once
// A road piece: a slab along z (100 units long on the endless road) whose
// origin is the centre of its top face, so that the road generator's
// height-following finds the piece under a z. Its top is "Ground". Its front
// face, from just below the top down to well below the slab, is a "Block":
// running into a step up ends the run as running into a wall does, instead of
// pinning the player against the step or letting it run on under the piece.
// A strip in each lane's colour ("LaneStrip", left to right) with a row of
// its lane's shape on it ("LaneShapes", shown while the colour-shapes setting
// is on), kerbs, pillars, scenery tiles far below and one kind of roadside
// props come with it, so they are pooled and recycled with the piece.
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/core/math.hpp"
#include "world/road_generator.hpp"

namespace prism {

struct RoadPieceSettings {
    std::string name;
    // "Lamps", "Crystals" or "Arches".
    std::string props = "Lamps";
    float width = 7;
    float thickness = 1;
    // The deadly front face ends this far below the top: a player running
    // level over the seam of two pieces does not touch it.
    float faceDrop = 0.15f;
    // ... and reaches this far below the top, beyond the slab, so that no
    // player runs on under a piece that stands higher than its own.
    float faceDepth = 6;
    // How far behind the player (along z) the piece's centre may fall before
    // the piece is recycled: half its length plus what the camera still sees.
    float recycleBehind = 70;
    Color surfaceColor{0.55f, 0.57f, 0.62f};
    // Neutral, so that only the lane strips carry the lane colours.
    Color kerbColor{0.82f, 0.83f, 0.86f};
    Color pillarColor{0.4f, 0.42f, 0.48f};
    Color tileColor{0.35f, 0.6f, 0.35f};
    Color propColor{0.9f, 0.9f, 0.8f};
    Color propAccentColor{1.0f, 0.85f, 0.4f};
    // The three bands of an arch, outer to inner.
    std::vector<Color> archColors{{0.9f, 0.22f, 0.2f}, {1.0f, 0.8f, 0.15f}, {0.2f, 0.45f, 0.95f}};

    template <class V>
    void Members(V& v) {
        v("name", name);
        v("props", props);
        v("width", width);
        v("thickness", thickness);
        v("faceDrop", faceDrop);
        v("faceDepth", faceDepth);
        v("recycleBehind", recycleBehind);
        v("surfaceColor", surfaceColor);
        v("kerbColor", kerbColor);
        v("pillarColor", pillarColor);
        v("tileColor", tileColor);
        v("propColor", propColor);
        v("propAccentColor", propAccentColor);
        v("archColors", archColors);
    }
};

// A piece `length` long (the endless road's are all 100: its generator lays
// them end to end). Throws std::invalid_argument for an unknown kind of
// props, other than three arch colours, or sizes that leave no piece
// (length, width or thickness not positive, faceDrop not inside the
// thickness, faceDepth not below faceDrop).
TemplateRef RoadPieceTemplate(const RoadPieceSettings& settings, float length = RoadGenerator::PIECE_LENGTH);

}  // namespace prism
