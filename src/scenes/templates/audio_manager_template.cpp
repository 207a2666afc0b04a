/*
 * Builds the shared audio object: two AudioSource channels, the second one looping, added ahead of
 * the AudioManager that takes them.
 */
#include "scenes/templates/audio_manager_template.hpp"

#include "audio/audio_manager.hpp"
#include "platform/audio/audio_source.hpp"

namespace prism {

TemplateRef AudioManagerTemplate() {
    return MakeTemplate("AudioManager", [](GameObject& o) {
        o.AddComponent<AudioSource>();
        o.AddComponent<AudioSource>().loop = true;
        o.AddComponent<AudioManager>();
    });
}

}  // namespace prism
