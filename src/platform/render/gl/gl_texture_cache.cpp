/*
 * Keeps one GL texture per texture id and brings it up to date when it is asked for. Get creates
 * and uploads on demand by comparing versions; ReleaseUnused deletes entries whose texture has
 * expired. Entries hold weak pointers, so the cache does not keep textures alive.
 */
#include "platform/render/gl/gl_texture_cache.hpp"

namespace prism {

GLuint NewClampedTexture() {
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // The default minifying filter expects mipmaps, and a texture with only level 0 would be
    // incomplete under it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return id;
}

// The context that made the textures must be current here.
GlTextureCache::~GlTextureCache() {
    for (auto& [key, entry] : entries_) glDeleteTextures(1, &entry.id);
}

GLuint GlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    auto [it, added] = entries_.try_emplace(texture->id());
    Entry& entry = it->second;
    if (added) {
        entry.texture = texture;
        entry.id = NewClampedTexture();
    }
    // A new entry starts at version 0, so texture versions must start above that to get a first
    // upload.
    if (entry.version != texture->version()) {
        const Bitmap& image = texture->bitmap();
        GLenum format = image.channels == 1 ? GL_RED : image.channels == 3 ? GL_RGB : GL_RGBA;
        GLint internal = image.channels == 1 ? GL_R8 : image.channels == 3 ? GL_RGB8 : GL_RGBA8;
        glBindTexture(GL_TEXTURE_2D, entry.id);
        // Rows are tightly packed: five RGB pixels take 15 bytes, where GL's default alignment
        // would step 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Bitmap rows run from the top and uvs have their origin there, so the
        // rows go up as they are; GL's bottom-up convention cancels out.
        glTexImage2D(GL_TEXTURE_2D, 0, internal, image.width, image.height, 0, format, GL_UNSIGNED_BYTE,
                     image.pixels.data());
        entry.version = texture->version();
    }
    return entry.id;
}

void GlTextureCache::ReleaseUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (it->second.texture.expired()) {
            glDeleteTextures(1, &it->second.id);
            it = entries_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace prism
