/*
 * Builds shader programs, stores them in the engine's cache under a caller's key, and sets
 * uniforms on the program state of the node that draws with them. The bind functions share one
 * path: stateFor finds the state or logs the uniform's name, and the value is passed on only when
 * there is a state. A program must therefore be set on the node before its uniforms are bound; a
 * value bound earlier is dropped.
 */
#include "Component/smearnode/support/GLProgramUtility.h"

#include <cstdio>

#include "eng/Log.h"

using namespace eng;

namespace {
// A node without a program is a caller's mistake; it is logged and the value dropped.
GLProgramState* stateFor(Node* node, const std::string& uniform) {
    GLProgramState* state = GLProgramUtility::getGLProgramState(node);
    if (!state) log("bindUniform %s: the node has no program", uniform.c_str());
    return state;
}
}  // namespace

std::string GLProgramUtility::generatedUniqueGLProgramKey(const std::string& name, const void* owner) {
    // A 64-bit address prints as about 18 characters, so 32 leaves room; snprintf would cut a
    // longer text rather than overrun.
    char address[32];
    std::snprintf(address, sizeof(address), "%p", owner);
    return name + address;
}

GLProgram* GLProgramUtility::loadGLProgram(const std::string& vertexSource, const std::string& fragmentSource,
                                           const std::string& key) {
    GLProgram* program = GLProgram::createWithByteArrays(vertexSource, fragmentSource);
    // Reading the GL error also clears it, so a later check does not report it again. An error is
    // only logged: a program that was built is still cached and returned.
    const int error = glGetError();
    if (error != 0) log("OpenGL error 0x%04X in %s %s %d\n", error, __FILE__, __func__, __LINE__);
    if (program) GLProgramCache::getInstance()->addGLProgram(program, key);
    return program;
}

GLProgramState* GLProgramUtility::getGLProgramState(Node* node) {
    if (!node || !node->getGLProgram()) return nullptr;
    return node->getGLProgramState();
}

void GLProgramUtility::bindUniformInt(Node* node, const std::string& name, int value) {
    if (GLProgramState* state = stateFor(node, name)) state->setUniformInt(name, value);
}

void GLProgramUtility::bindUniformFloat(Node* node, const std::string& name, float value) {
    if (GLProgramState* state = stateFor(node, name)) state->setUniformFloat(name, value);
}

void GLProgramUtility::bindUniformVec2(Node* node, const std::string& name, const Vec2& value) {
    if (GLProgramState* state = stateFor(node, name)) state->setUniformVec2(name, value);
}

void GLProgramUtility::bindUniformVec4(Node* node, const std::string& name, const Color4F& value) {
    if (GLProgramState* state = stateFor(node, name)) state->setUniformVec4(name, value);
}

void GLProgramUtility::bindUniformTexture(Node* node, const std::string& name, Texture2D* texture) {
    if (GLProgramState* state = stateFor(node, name)) state->setUniformTexture(name, texture);
}
