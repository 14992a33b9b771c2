/*
 * Turns a pair of GLSL sources into a linked GL program and ties its name to the context that made
 * it. build() drops the old program, compiles both stages, links them, and only then stores the
 * name together with the current generation and the uniform locations. name() and release()
 * compare that generation, so a name from an earlier context is neither handed out nor deleted.
 */
#include "engine/render/ShaderProgram.h"

#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/GLGeneration.h"

namespace engine {

namespace {

GLuint compile(const char* label, GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        warn("shader '%s': %s shader does not compile: %s", label,
             type == GL_VERTEX_SHADER ? "vertex" : "fragment", text);
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

unsigned ShaderProgram::name() const {
    return generation_ == GLGeneration::current() ? program_ : 0;
}

bool ShaderProgram::build(const char* label, const char* vertexSource, const char* fragmentSource) {
    release();
    GLuint vertex = compile(label, GL_VERTEX_SHADER, vertexSource);
    GLuint fragment = vertex ? compile(label, GL_FRAGMENT_SHADER, fragmentSource) : 0;
    if (!fragment) {
        // Only the vertex shader can be left over; compile() has already deleted one that failed.
        if (vertex) glDeleteShader(vertex);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    // Bound locations take effect at the next link, so these calls must come before glLinkProgram.
    glBindAttribLocation(program, kPosition, "a_position");
    glBindAttribLocation(program, kTexCoord, "a_texCoord");
    glBindAttribLocation(program, kColor, "a_color");
    glLinkProgram(program);
    // GL only marks attached shaders for deletion and frees them along with the program.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[512] = {};
        glGetProgramInfoLog(program, sizeof text, nullptr, text);
        warn("shader '%s': does not link: %s", label, text);
        glDeleteProgram(program);
        return false;
    }
    program_ = program;
    generation_ = GLGeneration::current();
    projection_ = glGetUniformLocation(program, "u_projection");
    texture_ = glGetUniformLocation(program, "u_texture");
    return true;
}

void ShaderProgram::release() {
    if (program_ != 0 && generation_ == GLGeneration::current()) glDeleteProgram(program_);
    program_ = 0;
}

}  // namespace engine
