#pragma once
// A linked shader program built from GLSL bodies written in the subset that
// both GLSL 3.30 core and GLSL ES 3.00 accept; the version line (and
// precision for ES) is chosen for the context at hand.
#include <string>
#include <string_view>

#include "platform/render/gl/gl_api.hpp"

namespace prism {

class GlProgram {
public:
    // Logs the compiler's or linker's messages and throws std::runtime_error when building fails.
    GlProgram(std::string name, std::string_view vertexBody, std::string_view fragmentBody, bool es);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    GLuint id() const { return program_; }
    // -1 when the program has no such active uniform (setting it then does nothing).
    GLint Uniform(const char* uniformName) const;

private:
    GLuint Compile(GLenum stage, std::string_view body, bool es);

    std::string name_;
    GLuint program_ = 0;
};

}  // namespace prism
