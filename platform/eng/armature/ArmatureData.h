#pragma once
// Bone-armature data read from ".ExportJson" files, the project's own JSON form:
//
// {
//   "frameRate": 24,                                   optional, frames per second of every movement (24)
//   "armatures": [{
//     "name": "house", "width": 640, "height": 960,  content size of the armature node
//     "bones": [{                                       parents before children; draw order by "z", then order
//       "name": "door", "parent": "",                  "" or absent for a bone of the armature itself
//       "x": 120, "y": 300, "scaleX": 1, "scaleY": 1, "rotation": 0, "z": 0,   design data, parent space
//       "opacity": 255, "displayIndex": 0,             -1 shows nothing
//       "displays": [{"type": "skin", "image": "images/door_open.png"},
//                    {"type": "sprite", "image": "images/door_shut.png"}]
//     }],
//     "movements": [{"name": "play", "frames": 48, "loop": true, "transition": 0}]   data order is kept
//   }]
// }
//
// Image paths go through the texture cache; a missing image gives a display without a picture.
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace eng::armature {

struct DisplayData {
    enum class Type { Skin, Sprite };
    Type type = Type::Skin;
    std::string image;
};

struct BoneData {
    std::string name;
    std::string parent;
    float x = 0, y = 0, scaleX = 1, scaleY = 1, rotation = 0;
    int z = 0;
    int opacity = 255;
    int displayIndex = 0;
    std::vector<DisplayData> displays;
};

struct MovementData {
    std::string name;
    int frames = 0;
    bool loop = false;
    float transition = 0;
    // Seconds of one cycle at the file's frame rate.
    float duration = 0;
};

struct ArmatureData {
    std::string name;
    std::string file;
    float width = 0, height = 0;
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;
    const BoneData* findBone(const std::string& name) const;
    const MovementData* findMovement(const std::string& name) const;
};

// The armature data of every added file, by armature name.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // Reads the file once; adding it again while added is a no-op. False (and a log line) when unreadable.
    bool addArmatureFileInfo(const std::string& path);
    // Forgets the file's armatures, so the next add reads the file again.
    void removeArmatureFileInfo(const std::string& path);
    // Null when no added file holds the name.
    const ArmatureData* getArmatureData(const std::string& name) const;
    // The same, shared: armatures keep their data when the file is removed.
    std::shared_ptr<const ArmatureData> shareArmatureData(const std::string& name) const;
    bool isFileAdded(const std::string& path) const;
    // Reads of files so far (tests see re-reads).
    int fileReads() const { return reads_; }

    // Parses a document; empty (and an error text) when malformed.
    static std::vector<std::shared_ptr<ArmatureData>> parse(const std::string& json, const std::string& file,
                                                            std::string& error);

private:
    std::map<std::string, std::vector<std::string>> files_;  // path -> armature names
    std::map<std::string, std::shared_ptr<ArmatureData>> armatures_;
    std::map<std::string, std::string> texts_;  // path -> the text its armatures were parsed from
    // A removed file's text and parse, reused when the file is added again with the same text.
    struct Removed {
        std::string text;
        std::vector<std::shared_ptr<ArmatureData>> armatures;
    };
    std::map<std::string, Removed> removed_;
    int reads_ = 0;
};

}  // namespace eng::armature
