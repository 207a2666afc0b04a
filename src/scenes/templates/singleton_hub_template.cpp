#include "scenes/templates/singleton_hub_template.hpp"

#include "app/game.hpp"
#include "app/singleton_hub.hpp"

namespace prism {

TemplateRef SingletonHubTemplate() {
    return MakeTemplate("SingletonHub", [](GameObject& o) {
        o.AddComponent<Game>();
        o.AddComponent<SingletonHub>();
    });
}

}  // namespace prism
