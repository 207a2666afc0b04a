/*
 * Stores material properties as two small name-value lists searched linearly, with the main colour
 * kept apart in its own field. Setters overwrite an existing entry or append a new one, so a name
 * occurs at most once per list.
 */
#include "platform/render/material.hpp"

#include <algorithm>

namespace prism {
namespace {

// Templated on the list type so that const getters receive const iterators and setters mutable
// ones.
template <class V>
auto FindProperty(V& list, std::string_view property) {
    return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == property; });
}

}  // namespace

void Material::SetFloat(std::string_view property, float value) {
    auto it = FindProperty(floats_, property);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace_back(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = FindProperty(floats_, property);
    return it != floats_.end() ? it->second : 0.0f;
}

void Material::SetColor(std::string_view property, Color value) {
    // The main colour name never enters colors_, so both SetColor overloads and color() work on
    // one value.
    if (property == COLOR) {
        color_ = value;
        return;
    }
    auto it = FindProperty(colors_, property);
    if (it != colors_.end())
        it->second = value;
    else
        colors_.emplace_back(std::string(property), value);
}

Color Material::GetColor(std::string_view property) const {
    if (property == COLOR) return color_;
    auto it = FindProperty(colors_, property);
    return it != colors_.end() ? it->second : Color::clear();
}

bool Material::HasProperty(std::string_view property) const {
    return property == COLOR || FindProperty(floats_, property) != floats_.end() ||
           FindProperty(colors_, property) != colors_.end();
}

}  // namespace prism
