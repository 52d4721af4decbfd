#pragma once
// Compiling and linking GLSL programs. Sources are written once in the GLES 3.0 subset; the
// version line is chosen for the context (330 core or 300 es).
#include <epoxy/gl.h>

#include <string>

namespace engine::desktop {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram() { Destroy(); }

    /// False (and the compiler's log written) when a stage fails.
    bool Build(const char* name, const char* vertexBody, const char* fragmentBody, bool gles);
    void Destroy();
    void Use() const { glUseProgram(id_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace engine::desktop
