#pragma once
// The props a road piece carries beside and above it. They are children of
// the piece, so they travel, pool and recycle with it; none has a collider,
// so none is in the player's way.
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/game_object.hpp"
#include "platform/render/material.hpp"

namespace prism {

enum class RoadsideProps {
    // Lamp posts on both kerbs with spinning lanterns.
    Lamps,
    // Turning crystals beside the road, each circled by a small moon.
    Crystals,
    // A rainbow arch of three ring sectors over the road, in the lane colours.
    Arches,
};

// Throws std::invalid_argument naming the unknown kind.
RoadsideProps ParseRoadsideProps(const std::string& kind);

// Shared by every piece of one template, so that its props draw in one batch.
struct RoadsideLook {
    std::shared_ptr<Material> prop;
    std::shared_ptr<Material> accent;
    std::shared_ptr<Material> arch[3];
};

// Along a piece `length` long whose origin is the centre of its top face,
// where the rows of props (and of pillars) stand: every PROP_ROW_SPACING
// units, the first half a spacing from the start. Walked in a range-for;
// the rows are worked out as they are reached (pieces are built during play).
inline constexpr float PROP_ROW_SPACING = 50;
class PropRows {
public:
    explicit PropRows(float length) : length_(length) {}
    class Row {
    public:
        explicit Row(float length) : length_(length) {}
        float operator*() const { return z_ - length_ / 2; }
        Row& operator++() {
            z_ += PROP_ROW_SPACING;
            return *this;
        }
        bool operator!=(std::default_sentinel_t) const { return z_ < length_; }

    private:
        float length_;
        float z_ = PROP_ROW_SPACING / 2;
    };
    Row begin() const { return Row(length_); }
    std::default_sentinel_t end() const { return {}; }

private:
    float length_;
};

// Adds the props to a piece `width` wide and `length` long whose origin is
// the centre of its top face.
void AddRoadsideProps(GameObject& piece, RoadsideProps kind, float width, float length, const RoadsideLook& look);

}  // namespace prism
