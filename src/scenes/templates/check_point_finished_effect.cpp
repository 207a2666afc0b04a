/*
 * Spaces gems evenly on two rings around one effect object, giving each gem its own spin and an
 * orbit about that object. The gems are its children and orbit it, so the level only has to move
 * the effect.
 */
#include "scenes/templates/check_point_finished_effect.hpp"

#include <cmath>
#include <memory>

#include "platform/render/material.hpp"
#include "platform/render/primitive_meshes.hpp"
#include "scenes/templates/mesh_part.hpp"
#include "world/revolution.hpp"
#include "world/rotator.hpp"

namespace prism {
namespace {

struct Ring {
    float radius;
    float height;
    // Degrees per frame about the player.
    float degrees;
    int gems;
};
// The negative degrees turn the second ring the other way. Both gem counts are multiples of three,
// so no two neighbours share a material, even where the ring closes.
constexpr Ring RINGS[] = {{1.6f, 0.7f, 4, 9}, {2.4f, 2.2f, -3, 12}};
constexpr Vec3 GEM_SIZE{0.35f, 0.5f, 0.35f};

}  // namespace

GameObject& BuildCheckPointFinishedEffect(const std::array<Color, 3>& laneColors) {
    GameObject& effect = GameObject::Create(CHECK_POINT_FINISHED_EFFECT_NAME);
    std::array<std::shared_ptr<Material>, 3> gems;
    for (std::size_t i = 0; i < gems.size(); ++i)
        gems[i] = std::make_shared<Material>("FinishedGem" + std::to_string(i), laneColors[i]);
    for (const Ring& ring : RINGS)
        for (int i = 0; i < ring.gems; ++i) {
            // With 9 gems the step is 40 degrees, and gem 0 lies on the x axis.
            const float angle = 2 * PI * float(i) / float(ring.gems);
            const Vec3 at{ring.radius * std::cos(angle), ring.height, ring.radius * std::sin(angle)};
            GameObject& gem =
                AddMeshPart(effect, "Gem", PrimitiveMeshes::Diamond(), at, GEM_SIZE, gems[std::size_t(i) % gems.size()]);
            gem.AddComponent<Rotator>().rotation = {0, 240, 0};
            auto& orbit = gem.AddComponent<Revolution>();
            orbit.center = &effect;
            orbit.axis = Vec3::up();
            orbit.autoRevolutionDegree = ring.degrees;
        }
    effect.SetActive(false);
    return effect;
}

}  // namespace prism
