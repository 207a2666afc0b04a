#pragma once
// Textures uploaded to GL, one per texture id, uploaded again after Apply()
// and freed once the texture itself is gone.
#include <cstdint>
#include <memory>
#include <unordered_map>

#include "platform/render/gl/gl_api.hpp"
#include "platform/render/texture.hpp"

namespace prism {

// A new texture, bound, that filters linearly and clamps at its edges.
GLuint NewClampedTexture();

class GlTextureCache {
public:
    GlTextureCache() = default;
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    GLuint Get(const std::shared_ptr<const Texture>& texture);
    void ReleaseUnused();

private:
    struct Entry {
        std::weak_ptr<const Texture> texture;
        uint64_t version = 0;
        GLuint id = 0;
    };
    std::unordered_map<uint64_t, Entry> entries_;
};

}  // namespace prism
