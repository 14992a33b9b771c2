#pragma once

namespace engine {

// A linked GLSL ES program whose attributes sit at fixed locations, so every program reads
// the same quad vertex layout. Its name dies with the context that made it.
class ShaderProgram {
public:
    enum Attribute : unsigned { kPosition = 0, kTexCoord = 1, kColor = 2 };

    ShaderProgram() = default;
    ~ShaderProgram() { release(); }
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links; a failure logs one line with the compiler's message.
    bool build(const char* label, const char* vertexSource, const char* fragmentSource);
    void release();

    unsigned name() const;
    int projectionLocation() const { return projection_; }
    int textureLocation() const { return texture_; }

private:
    unsigned program_ = 0;
    unsigned generation_ = 0;
    int projection_ = -1, texture_ = -1;
};

}  // namespace engine
