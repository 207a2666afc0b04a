/*
 * Defines the template of a single object that carries the Game, SingletonHub and
 * SocialPlatformCenter components, added in that order.
 */
#include "scenes/templates/singleton_hub_template.hpp"

#include "app/game.hpp"
#include "app/singleton_hub.hpp"
#include "social/social_platform_center.hpp"

namespace prism {

TemplateRef SingletonHubTemplate() {
    return MakeTemplate("SingletonHub", [](GameObject& o) {
        o.AddComponent<Game>();
        o.AddComponent<SingletonHub>();
        o.AddComponent<SocialPlatformCenter>();
    });
}

}  // namespace prism
