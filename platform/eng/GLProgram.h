#pragma once
// Shader programs without a GPU: sources and uniforms are kept so tests can read them; a program "compiles"
// when both sources are non-empty. Programs are cached by key; per-node states hold uniform values.
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "eng/Ref.h"
#include "eng/Texture2D.h"
#include "eng/Types.h"

namespace eng {

class GLProgram : public Ref {
public:
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP;
    static const char* const SHADER_NAME_POSITION_TEXTURE_COLOR;
    // Vertex attribute and uniform names the engine binds itself.
    static const char* const ATTRIBUTE_NAME_POSITION;
    static const char* const ATTRIBUTE_NAME_COLOR;
    static const char* const ATTRIBUTE_NAME_TEX_COORD;
    static const char* const UNIFORM_NAME_SAMPLER0;

    // Null (and a log line) when a source is empty.
    static GLProgram* createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    bool initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource);
    bool link();
    void use() {}
    void updateUniforms() {}

    const std::string& getVertexSource() const { return vertex_; }
    const std::string& getFragmentSource() const { return fragment_; }
    bool isLinked() const { return linked_; }
    // The key it was cached under, "" when none; the renderer log names programs by it.
    const std::string& getKey() const { return key_; }

private:
    friend class GLProgramCache;
    std::string vertex_;
    std::string fragment_;
    std::string key_;
    bool linked_ = false;
};

class GLProgramCache {
public:
    static GLProgramCache* getInstance();
    static void destroyInstance();
    // Replaces a program already cached under the key.
    void addGLProgram(GLProgram* program, const std::string& key);
    GLProgram* getGLProgram(const std::string& key) const;
    void reloadDefaultGLPrograms();

private:
    GLProgramCache();
    std::map<std::string, RefPtr<GLProgram>> programs_;
};

struct UniformValue {
    std::variant<int, float, Vec2, Color4F, RefPtr<Texture2D>> value;
};

// The uniforms one node draws its program with.
class GLProgramState : public Ref {
public:
    static GLProgramState* create(GLProgram* program);
    static GLProgramState* getOrCreateWithGLProgram(GLProgram* program) { return create(program); }
    GLProgram* getGLProgram() const { return program_.get(); }
    void setGLProgram(GLProgram* program) { program_ = program; }

    void setUniformInt(const std::string& name, int value) { uniforms_[name].value = value; }
    void setUniformFloat(const std::string& name, float value) { uniforms_[name].value = value; }
    void setUniformVec2(const std::string& name, const Vec2& value) { uniforms_[name].value = value; }
    void setUniformVec4(const std::string& name, const Color4F& value) { uniforms_[name].value = value; }
    void setUniformTexture(const std::string& name, Texture2D* texture);
    // Null when the uniform was never set.
    const UniformValue* getUniform(const std::string& name) const;
    const std::map<std::string, UniformValue>& getUniforms() const { return uniforms_; }
    // "name=value" pairs in name order, for the renderer log.
    std::string describeUniforms() const;

private:
    RefPtr<GLProgram> program_;
    std::map<std::string, UniformValue> uniforms_;
};

// The GL error flag: there is no GL, so it never reports one.
int glGetError();

}  // namespace eng
