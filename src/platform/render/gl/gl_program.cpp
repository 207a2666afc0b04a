/*
 * Compiles a vertex and a fragment body, each behind a header chosen for the context, and links
 * them into one program that the object owns until destruction. Each failure path deletes the GL
 * objects made so far before it throws, since the destructor does not run after a failed
 * constructor.
 */
#include "platform/render/gl/gl_program.hpp"

#include <stdexcept>
#include <vector>

#include "platform/core/log.hpp"

namespace prism {
namespace {

std::string InfoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length includes the terminator and is 0 when there is no log; at least one zero
    // byte is kept so that the result is then an empty string.
    std::vector<char> text(std::size_t(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    else
        glGetShaderInfoLog(object, GLsizei(text.size()), nullptr, text.data());
    return text.data();
}

}  // namespace

GlProgram::GlProgram(std::string name, std::string_view vertexBody, std::string_view fragmentBody, bool es)
    : name_(std::move(name)) {
    GLuint vertex = Compile(GL_VERTEX_SHADER, vertexBody, es);
    GLuint fragment = 0;
    try {
        fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, es);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // Attached shaders are only marked for deletion here and go away with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        // The log is copied out first because deleting the program discards it.
        std::string log = InfoLog(program_, true);
        glDeleteProgram(program_);
        program_ = 0;
        Log::Error("shader program '" + name_ + "' failed to link: " + log);
        throw std::runtime_error("shader program '" + name_ + "' failed to link: " + log);
    }
}

GlProgram::~GlProgram() {
    if (program_) glDeleteProgram(program_);
}

// The version directive has to open the source, so a body must not carry its own. The precision
// line is there because ES fragment shaders have no default precision for float.
GLuint GlProgram::Compile(GLenum stage, std::string_view body, bool es) {
    const std::string source =
        std::string(es ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + std::string(body);
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::string log = InfoLog(shader, false);
        glDeleteShader(shader);
        const char* what = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
        Log::Error("shader '" + name_ + "' (" + what + ") failed to compile: " + log);
        throw std::runtime_error("shader '" + name_ + "' (" + what + ") failed to compile: " + log);
    }
    return shader;
}

// Asks GL on each call and caches nothing, so keep the location if it is needed often.
GLint GlProgram::Uniform(const char* uniformName) const { return glGetUniformLocation(program_, uniformName); }

}  // namespace prism
