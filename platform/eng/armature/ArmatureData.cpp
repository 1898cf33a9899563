/*
 * Turns armature JSON into shared data records and keeps them in one registry, looked up by
 * armature name. Adding a file reads its text, takes back the parse kept from an earlier removal
 * if the text is the same, and otherwise runs the static parser; the results are then filed under
 * their names. Removing a file moves its text and armatures into the kept set. Four maps keyed by
 * path or name carry this state, and an add or remove has to leave them in step.
 */
#include "eng/armature/ArmatureData.h"

#include <nlohmann/json.hpp>

#include "eng/FileUtils.h"
#include "eng/JsonLimits.h"
#include "eng/Log.h"

namespace eng::armature {
namespace {

using nlohmann::json;

constexpr float kDefaultFrameRate = 24;
// A frame rate beyond this is a damaged file: it would turn each update into millions of frames.
constexpr float kMaxFrameRate = 1000;
// Draw orders and frame counts far beyond any real armature; clamping keeps the casts defined.
constexpr int kMaxZ = 1 << 20;
constexpr int kMaxFrames = 1 << 24;

// These three readers treat a key of the wrong type like a missing one, so "width": "640" gives
// the fallback and not an exception. On a value that is no object, find returns end(), so stray
// array elements read as empty too.
float num(const json& j, const char* key, float fallback) {
    auto it = j.find(key);
    return (it != j.end() && it->is_number()) ? it->get<float>() : fallback;
}

std::string str(const json& j, const char* key) {
    auto it = j.find(key);
    return (it != j.end() && it->is_string()) ? it->get<std::string>() : std::string();
}

bool flag(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && ((it->is_boolean() && it->get<bool>()) || (it->is_number() && it->get<double>() != 0));
}

// Returns a reference to the pointer, so getInstance can fill it and destroyInstance can reset it;
// the next getInstance then builds an empty manager.
ArmatureDataManager*& instance() {
    static ArmatureDataManager* manager = nullptr;
    return manager;
}

}  // namespace

// The first bone of that name wins. The pointer leads into the bones vector, so adding a bone may
// invalidate it.
const BoneData* ArmatureData::findBone(const std::string& name) const {
    for (const auto& b : bones)
        if (b.name == name) return &b;
    return nullptr;
}

const MovementData* ArmatureData::findMovement(const std::string& name) const {
    for (const auto& m : movements)
        if (m.name == name) return &m;
    return nullptr;
}

ArmatureDataManager* ArmatureDataManager::getInstance() {
    auto& m = instance();
    if (!m) m = new ArmatureDataManager();
    return m;
}

void ArmatureDataManager::destroyInstance() {
    delete instance();
    instance() = nullptr;
}

// An empty result is the sign of failure; error is written just in that case and left alone on
// success.
std::vector<std::shared_ptr<ArmatureData>> ArmatureDataManager::parse(const std::string& text, const std::string& file,
                                                                      std::string& error) {
    std::vector<std::shared_ptr<ArmatureData>> out;
    if (!jsonlimits::nestingWithin(text)) {
        error = "nesting too deep";
        return out;
    }
    // The false turns exceptions off: malformed text comes back as a discarded value, which the
    // next check catches.
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = "invalid JSON";
        return out;
    }
    auto list = root.find("armatures");
    if (list == root.end() || !list->is_array()) {
        error = "no armatures";
        return out;
    }
    float frameRate = num(root, "frameRate", kDefaultFrameRate);
    // Written as a negated range so that a NaN would fail it too; the division for the duration
    // below relies on a positive rate.
    if (!(frameRate > 0 && frameRate <= kMaxFrameRate)) {
        if (frameRate != kDefaultFrameRate)
            log("Armature %s: frame rate %g out of range, %g used", file.c_str(), static_cast<double>(frameRate),
                static_cast<double>(kDefaultFrameRate));
        frameRate = kDefaultFrameRate;
    }
    for (const auto& a : *list) {
        // An armature without a name could not be looked up, so it is skipped and the others in
        // the file still load.
        if (!a.is_object() || str(a, "name").empty()) continue;
        auto data = std::make_shared<ArmatureData>();
        data->name = str(a, "name");
        data->file = file;
        data->width = num(a, "width", 0);
        data->height = num(a, "height", 0);
        auto bones = a.find("bones");
        if (bones != a.end() && bones->is_array()) {
            for (const auto& b : *bones) {
                BoneData bone;
                bone.name = str(b, "name");
                if (bone.name.empty()) continue;
                bone.parent = str(b, "parent");
                // Looks only among the bones already stored, which enforces parents before
                // children and also refuses a bone that names itself. One bad parent rejects the
                // whole file, including armatures parsed before it.
                if (!bone.parent.empty() && !data->findBone(bone.parent)) {
                    error = "bone " + bone.name + " names unknown parent " + bone.parent;
                    return {};
                }
                bone.x = num(b, "x", 0);
                bone.y = num(b, "y", 0);
                bone.scaleX = num(b, "scaleX", 1);
                bone.scaleY = num(b, "scaleY", 1);
                bone.rotation = num(b, "rotation", 0);
                bone.z = jsonlimits::clampedInt(b, "z", 0, -kMaxZ, kMaxZ);
                bone.opacity = jsonlimits::clampedInt(b, "opacity", 255, 0, 255);
                bone.displayIndex = jsonlimits::clampedInt(b, "displayIndex", 0, -1, kMaxFrames);
                auto displays = b.find("displays");
                if (displays != b.end() && displays->is_array()) {
                    for (const auto& d : *displays) {
                        DisplayData display;
                        display.type = str(d, "type") == "sprite" ? DisplayData::Type::Sprite : DisplayData::Type::Skin;
                        display.image = str(d, "image");
                        bone.displays.push_back(display);
                    }
                }
                // Must follow the reading of the displays. With two displays the valid indices are
                // 0 and 1, so 2 becomes -1; a bone without displays turns its default 0 into -1 as
                // well.
                if (bone.displayIndex >= static_cast<int>(bone.displays.size())) bone.displayIndex = -1;
                data->bones.push_back(std::move(bone));
            }
        }
        auto movements = a.find("movements");
        if (movements != a.end() && movements->is_array()) {
            for (const auto& m : *movements) {
                MovementData movement;
                movement.name = str(m, "name");
                if (movement.name.empty()) continue;
                movement.frames = jsonlimits::clampedInt(m, "frames", 0, 0, kMaxFrames);
                movement.loop = flag(m, "loop");
                movement.transition = num(m, "transition", 0);
                // 48 frames at 24 frames per second give 2 seconds. The float rate keeps this from
                // being an integer division.
                movement.duration = movement.frames / frameRate;
                data->movements.push_back(std::move(movement));
            }
        }
        out.push_back(std::move(data));
    }
    if (out.empty()) error = "no named armature";
    return out;
}

// Nothing is registered until the armatures are at hand, so a file that failed stays not added and
// a later call tries it again.
bool ArmatureDataManager::addArmatureFileInfo(const std::string& path) {
    if (files_.count(path)) return true;
    std::string text = FileUtils::getInstance()->getStringFromFile(path);
    // Counts the attempt before the result is checked, so a failed read is included.
    ++reads_;
    if (text.empty()) {
        log("Armature: can not read %s", path.c_str());
        return false;
    }
    std::vector<std::shared_ptr<ArmatureData>> armatures;
    // A file read anew on every visit mostly comes back unchanged: its parse is kept from the last removal.
    if (auto kept = removed_.find(path); kept != removed_.end()) {
        if (kept->second.text == text) armatures = std::move(kept->second.armatures);
        removed_.erase(kept);
    }
    // Empty here means that no parse was kept or that the text has changed since the removal.
    if (armatures.empty()) {
        std::string error;
        armatures = parse(text, path, error);
        if (armatures.empty()) {
            log("Armature: bad armature file %s: %s", path.c_str(), error.c_str());
            return false;
        }
    }
    texts_[path] = std::move(text);
    auto& names = files_[path];
    // The name is noted before the move empties the pointer. A name already registered, by this
    // file or another, is taken over by the newer armature, while the older file still lists it.
    for (auto& a : armatures) {
        names.push_back(a->name);
        armatures_[a->name] = std::move(a);
    }
    return true;
}

// Takes back just the armatures this file still owns. If a later file took over one of three
// names, two are collected, the counts differ and the kept entry is dropped, because reusing it
// would lose an armature.
void ArmatureDataManager::removeArmatureFileInfo(const std::string& path) {
    auto it = files_.find(path);
    if (it == files_.end()) return;
    Removed& kept = removed_[path];
    kept.armatures.clear();
    for (const auto& name : it->second) {
        auto a = armatures_.find(name);
        // The name alone is not enough: the stored armature may come from another file that must
        // keep it.
        if (a == armatures_.end() || a->second->file != path) continue;
        kept.armatures.push_back(std::move(a->second));
        armatures_.erase(a);
    }
    // The text travels with the armatures, since the next add compares against it to decide
    // whether they can be reused.
    kept.text = std::move(texts_[path]);
    texts_.erase(path);
    // A file that another file's names all covered has nothing to keep: the next add parses it.
    if (kept.armatures.size() != it->second.size()) removed_.erase(path);
    files_.erase(it);
}

// The pointer is borrowed from the registry. A caller that holds on to the data across adds and
// removals needs shareArmatureData.
const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.get();
}

std::shared_ptr<const ArmatureData> ArmatureDataManager::shareArmatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second;
}

bool ArmatureDataManager::isFileAdded(const std::string& path) const { return files_.count(path) != 0; }

}  // namespace eng::armature
