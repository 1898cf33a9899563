#pragma once
// Per-node shader programs and their uniforms, through the engine's program cache and program states.
#include <string>

#include "eng/GLProgram.h"
#include "eng/Node.h"

class GLProgramUtility {
public:
    // The name followed by the owner's address, so every owner gets its own program.
    static std::string generatedUniqueGLProgramKey(const std::string& name, const void* owner);
    // Cached under the key (replacing an earlier one); null when the program does not build.
    static eng::GLProgram* loadGLProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                         const std::string& key);
    // Null when the node has no program.
    static eng::GLProgramState* getGLProgramState(eng::Node* node);
    static void bindUniformInt(eng::Node* node, const std::string& name, int value);
    static void bindUniformFloat(eng::Node* node, const std::string& name, float value);
    static void bindUniformVec2(eng::Node* node, const std::string& name, const eng::Vec2& value);
    static void bindUniformVec4(eng::Node* node, const std::string& name, const eng::Color4F& value);
    static void bindUniformTexture(eng::Node* node, const std::string& name, eng::Texture2D* texture);
};
