/*
 * Turns a vertex and a fragment body into one linked program held in id_. Build compiles the
 * stages in order, stops at the first that fails, then links; id_ is 0 after any failure. Each
 * step needs a current GL context, as does destroying a built program.
 */
#include "backends/desktop/shader_program.h"

#include <vector>

#include "platform/log.h"

namespace engine::desktop {
namespace {

GLuint Compile(const char* name, GLenum stage, const char* body, bool gles) {
    // GLSL wants #version first, so bodies must not bring their own. ES fragment shaders have no
    // default float precision, hence the extra line.
    const std::string source =
        std::string(gles ? "#version 300 es\nprecision highp float;\n" : "#version 330 core\n") + body;
    const char* text = source.c_str();
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // At least one zeroed byte, so an absent log prints as an empty string.
        std::vector<char> log(static_cast<std::size_t>(length > 1 ? length : 1));
        glGetShaderInfoLog(shader, length, nullptr, log.data());
        Log::Error(std::string("Desktop backend: shader ") + name +
                   (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") + " failed: " + log.data());
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

bool ShaderProgram::Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles) {
    // Rebuilding drops the old program first, even if the new one then fails.
    Destroy();
    const GLuint vs = Compile(name, GL_VERTEX_SHADER, vertexBody, gles);
    const GLuint fs = vs ? Compile(name, GL_FRAGMENT_SHADER, fragmentBody, gles) : 0;
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        return false;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vs);
    glAttachShader(id_, fs);
    glLinkProgram(id_);
    // While attached, the shaders are only marked for deletion; they go with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(id_, sizeof log, nullptr, log);
        Log::Error(std::string("Desktop backend: shader ") + name + " failed to link: " + log);
        Destroy();
        return false;
    }
    return true;
}

void ShaderProgram::Destroy() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

}  // namespace engine::desktop
