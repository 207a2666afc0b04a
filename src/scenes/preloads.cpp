#include "scenes/preloads.hpp"

#include "scenes/templates/ad_manager_template.hpp"
#include "scenes/templates/audio_manager_template.hpp"
#include "scenes/templates/singleton_hub_template.hpp"

namespace prism {

std::vector<TemplateRef> Preloads() {
    return {
        SingletonHubTemplate(),
        AudioManagerTemplate(),
        AdManagerTemplate(),
    };
}

void CreatePreloads() {
    for (const auto& preload : Preloads()) Instantiate(*preload);
}

}  // namespace prism
