#include "scenes/preloads.hpp"

#include "scenes/templates/singleton_hub_template.hpp"

namespace prism {

std::vector<TemplateRef> Preloads() {
    return {
        SingletonHubTemplate(),
    };
}

void CreatePreloads() {
    for (const auto& preload : Preloads()) Instantiate(*preload);
}

}  // namespace prism
