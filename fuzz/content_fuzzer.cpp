// The content files' readers: the first byte picks the reader, the rest is
// the file. A reader either takes the text or refuses it with an error that
// names what is wrong (std::runtime_error and its kind); any other way out —
// a crash, a hang, a leak, undefined behaviour — is a fault.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/anim/animation_clip.hpp"
#include "platform/audio/audio_clip_library.hpp"
#include "platform/core/log.hpp"
#include "platform/json/json_record.hpp"
#include "platform/l10n/localization_manager.hpp"
#include "scenes/world_templates.hpp"

namespace prism {
namespace {

void Read(std::uint8_t reader, std::string_view text) {
    switch (reader % 5) {
        case 0: {
            WorldTemplateSettings settings;
            std::string error;
            if (!JsonRecord::Read(text, settings, &error) && error.empty()) std::abort();
            break;
        }
        case 1: AnimationClip::ListFromJson(text); break;
        case 2: AnimationClip::FromJson(text); break;
        case 3: AudioClipLibrary::Parse(text, "audio/clips.json"); break;
        default: LocalizationManager::LoadSource(text); break;
    }
}

}  // namespace
}  // namespace prism

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace prism;
    if (size == 0) return 0;
    try {
        Read(data[0], std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));
    } catch (const std::runtime_error& e) {
        if (*e.what() == 0) std::abort();
    } catch (const std::invalid_argument& e) {
        if (*e.what() == 0) std::abort();
    }
    Log::Clear();
    return 0;
}
