#pragma once
// Surface appearance: a main colour ("_Color") and named float and colour
// properties that shaders and game code read ("_Rotation" of the sky).
// Materials are shared by handle; a renderer makes its own copy when asked
// for its material instance (see MeshRenderer).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/object_slab.hpp"

namespace prism {

class Material {
public:
    static constexpr std::string_view COLOR = "_Color";

    Material() = default;
    explicit Material(std::string_view materialName, Color mainColor = Color::white())
        : name(materialName), color_(mainColor) {}

    // In the object slab: renderers make their instances during play.
    SlabString name = "Material";

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }

    // Reading a property the material does not have gives 0 (floats) or
    // transparent black (colours), as game code checking HasProperty expects.
    void SetFloat(std::string_view property, float value);
    float GetFloat(std::string_view property) const;
    void SetColor(std::string_view property, Color value);
    Color GetColor(std::string_view property) const;
    bool HasProperty(std::string_view property) const;

private:
    Color color_ = Color::white();
    std::vector<std::pair<std::string, float>> floats_;
    std::vector<std::pair<std::string, Color>> colors_;
};

}  // namespace prism
