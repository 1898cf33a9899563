/*
 * Stores shader sources as text and treats linking as a check that both are present. The program
 * cache is built on the first getInstance() call and fills itself with the built-in programs;
 * lookups then hand out pointers the cache still owns. A program state holds a reference to its
 * program plus a name-ordered map of uniform values, which describeUniforms() turns into one line
 * of text.
 */
#include "eng/GLProgram.h"

#include <cstdio>

#include "eng/Log.h"
#include "eng/Texture2D.h"

namespace eng {
namespace {

// The built-in vertex shaders differ only in the matrix they transform by.
std::string vertexSource(const std::string& matrix) {
    // The matrix name is pasted in as text: "CC_PMatrix" gives "gl_Position = CC_PMatrix *
    // a_position;". The attribute names must stay equal to the ATTRIBUTE_NAME constants below.
    return "attribute vec4 a_position;\n"
           "attribute vec2 a_texCoord;\n"
           "attribute vec4 a_color;\n"
           "varying vec4 v_fragmentColor;\n"
           "varying vec2 v_texCoord;\n"
           "void main() {\n"
           "    gl_Position = " + matrix + " * a_position;\n"
           "    v_fragmentColor = a_color;\n"
           "    v_texCoord = a_texCoord;\n"
           "}\n";
}

const char* kPositionTextureColorFrag = R"(varying vec4 v_fragmentColor;
varying vec2 v_texCoord;
void main() {
    gl_FragColor = v_fragmentColor * texture2D(CC_Texture0, v_texCoord);
}
)";

// Returns the slot by reference, so getInstance() can fill it and destroyInstance() can null it.
GLProgramCache*& cacheInstance() {
    static GLProgramCache* cache = nullptr;
    return cache;
}

}  // namespace

const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP = "ShaderPositionTextureColor_noMVP";
const char* const GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR = "ShaderPositionTextureColor";
const char* const GLProgram::ATTRIBUTE_NAME_POSITION = "a_position";
const char* const GLProgram::ATTRIBUTE_NAME_COLOR = "a_color";
const char* const GLProgram::ATTRIBUTE_NAME_TEX_COORD = "a_texCoord";
const char* const GLProgram::UNIFORM_NAME_SAMPLER0 = "CC_Texture0";

GLProgram* GLProgram::createWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    auto* program = new GLProgram();
    if (!program->initWithByteArrays(vertexSource, fragmentSource)) {
        // Deleted directly because it has not been autoreleased yet; the pool must not hold a
        // pointer to it.
        delete program;
        return nullptr;
    }
    program->link();
    program->autorelease();
    return program;
}

// On failure the earlier sources stay in place. On success linked_ keeps its old value until
// link() runs again. When both sources are empty, the log names the vertex one.
bool GLProgram::initWithByteArrays(const std::string& vertexSource, const std::string& fragmentSource) {
    if (vertexSource.empty() || fragmentSource.empty()) {
        log("GLProgram: can not compile an empty %s shader", vertexSource.empty() ? "vertex" : "fragment");
        return false;
    }
    vertex_ = vertexSource;
    fragment_ = fragmentSource;
    return true;
}

bool GLProgram::link() {
    linked_ = !vertex_.empty() && !fragment_.empty();
    return linked_;
}

GLProgramCache* GLProgramCache::getInstance() {
    auto& cache = cacheInstance();
    if (!cache) cache = new GLProgramCache();
    return cache;
}

// The next getInstance() starts over with only the built-ins, so programs added under other keys
// are gone from the cache.
void GLProgramCache::destroyInstance() {
    auto& cache = cacheInstance();
    delete cache;
    cache = nullptr;
}

GLProgramCache::GLProgramCache() { reloadDefaultGLPrograms(); }

// Runs inside the constructor, before the instance slot is set, so it must not call getInstance():
// that would construct another cache without end. Later calls replace the built-ins only; a state
// created earlier keeps the old program.
void GLProgramCache::reloadDefaultGLPrograms() {
    struct Builtin { const char* key; const char* matrix; };
    const Builtin kBuiltins[] = {
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR, "CC_MVPMatrix"},
        {GLProgram::SHADER_NAME_POSITION_TEXTURE_COLOR_NO_MVP, "CC_PMatrix"},
    };
    for (const auto& b : kBuiltins) {
        auto* program = new GLProgram();
        program->initWithByteArrays(vertexSource(b.matrix), kPositionTextureColorFrag);
        program->link();
        addGLProgram(program, b.key);
        // Gives up the reference from new, after the map has taken its own; the other order would
        // destroy the program before it was cached.
        program->release();
    }
}

// A null program removes the key. A program added under two keys is found by both, but its key_
// names the last one.
void GLProgramCache::addGLProgram(GLProgram* program, const std::string& key) {
    if (!program) {
        programs_.erase(key);
        return;
    }
    program->key_ = key;
    programs_[key] = program;
}

GLProgram* GLProgramCache::getGLProgram(const std::string& key) const {
    auto it = programs_.find(key);
    return it == programs_.end() ? nullptr : it->second.get();
}

GLProgramState* GLProgramState::create(GLProgram* program) {
    if (!program) return nullptr;
    auto* state = new GLProgramState();
    state->program_ = program;
    state->autorelease();
    return state;
}

// The state keeps the texture alive. A null texture is stored too, so the uniform counts as set
// and is described as "null".
void GLProgramState::setUniformTexture(const std::string& name, Texture2D* texture) {
    uniforms_[name].value = RefPtr<Texture2D>(texture);
}

// Uses find() because operator[] would add an entry for a name that was merely asked about.
const UniformValue* GLProgramState::getUniform(const std::string& name) const {
    auto it = uniforms_.find(name);
    return it == uniforms_.end() ? nullptr : &it->second;
}

// With alpha = 0.5f and size = Vec2(2, 3) the result is "alpha=0.5 size=(2,3)"; with no uniforms
// it is empty.
std::string GLProgramState::describeUniforms() const {
    std::string out;
    // Holds one value, not the name. Four floats in %g form need at most 53 characters, but a
    // texture path is cut after 95.
    char buffer[96];
    for (const auto& [name, uniform] : uniforms_) {
        if (!out.empty()) out += ' ';
        const auto& v = uniform.value;
        if (auto* i = std::get_if<int>(&v)) std::snprintf(buffer, sizeof buffer, "%d", *i);
        else if (auto* f = std::get_if<float>(&v)) std::snprintf(buffer, sizeof buffer, "%g", *f);
        else if (auto* p = std::get_if<Vec2>(&v)) std::snprintf(buffer, sizeof buffer, "(%g,%g)", p->x, p->y);
        else if (auto* c = std::get_if<Color4F>(&v))
            std::snprintf(buffer, sizeof buffer, "(%g,%g,%g,%g)", c->r, c->g, c->b, c->a);
        else {
            const auto& t = std::get<RefPtr<Texture2D>>(v);
            std::snprintf(buffer, sizeof buffer, "%s", t ? t->getPath().c_str() : "null");
        }
        out += name + "=" + buffer;
    }
    return out;
}

int glGetError() { return 0; }

}  // namespace eng
