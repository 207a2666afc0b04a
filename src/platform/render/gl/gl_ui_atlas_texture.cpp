#include "platform/render/gl/gl_ui_atlas_texture.hpp"

#include <vector>

#include "platform/render/gl/gl_texture_cache.hpp"

namespace prism {

GlUiAtlasTexture::GlUiAtlasTexture(UiAtlas& atlas) : atlas_(atlas), id_(NewClampedTexture()) {
    constexpr int side = UiAtlas::SIDE;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, side, side, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // A texture made without texels is undefined until written: zeros go in
    // a band at a time, so the atlas never needs a whole copy in memory.
    constexpr int bandRows = 32;
    const std::vector<uint8_t> zeros(std::size_t(side) * bandRows * UiAtlas::CHANNELS, 0);
    for (int y = 0; y < side; y += bandRows) Put(0, y, side, bandRows, zeros.data());
    atlas_.SetTaker([this](int x, int y, int width, int height, const uint8_t* texels) {
        Put(x, y, width, height, texels);
    });
}

GlUiAtlasTexture::~GlUiAtlasTexture() {
    atlas_.SetTaker(nullptr);
    glDeleteTextures(1, &id_);
}

void GlUiAtlasTexture::Put(int x, int y, int width, int height, const uint8_t* texels) {
    glBindTexture(GL_TEXTURE_2D, id_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Atlas rows run from the top and uvs have their origin there, so the
    // rows go up as they are; GL's bottom-up convention cancels out.
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, texels);
}

}  // namespace prism
