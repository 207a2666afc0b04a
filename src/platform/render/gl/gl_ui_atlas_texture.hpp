#pragma once
// The GL texture of a UI atlas, the atlas's taker: made once, transparent
// black, then given each block of texels as the atlas copies it in, so a
// new picture costs its own texels rather than the whole atlas.
#include "platform/render/gl/gl_api.hpp"
#include "platform/render/ui_atlas.hpp"

namespace prism {

class GlUiAtlasTexture {
public:
    // Becomes `atlas`'s taker; `atlas` must outlive it.
    explicit GlUiAtlasTexture(UiAtlas& atlas);
    ~GlUiAtlasTexture();
    GlUiAtlasTexture(const GlUiAtlasTexture&) = delete;
    GlUiAtlasTexture& operator=(const GlUiAtlasTexture&) = delete;

    GLuint id() const { return id_; }

private:
    void Put(int x, int y, int width, int height, const uint8_t* texels);

    UiAtlas& atlas_;
    GLuint id_ = 0;
};

}  // namespace prism
