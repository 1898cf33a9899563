#pragma once
// One entry of the collection book: a cat look, a diary page, a clothes item or a piece of furniture.
#include <string>

#include "eng/Types.h"

enum CollectionType {
    kCollectionCat = 1,
    kCollectionDiary = 2,
    kCollectionClothes = 3,
    kCollectionFurniture = 4,
};

class CollectionInfo final {
public:
    long getID() const { return id_; }
    void setID(long id) { id_ = id; }
    const std::string& getName() const { return name_; }
    void setName(const std::string& name) { name_ = name; }
    const std::string& getIconPath() const { return iconPath_; }
    void setIconPath(const std::string& path) { iconPath_ = path; }
    // The owned count of the whole kind (cats and clothes only).
    int getCollectedNumber() const { return collectedNumber_; }
    void setCollectedNumber(int number) { collectedNumber_ = number; }
    bool getIsOwend() const { return owned_; }
    void setIsOwend(bool owned) { owned_ = owned; }
    CollectionType getType() const { return type_; }
    void setType(CollectionType type) { type_ = type; }
    const eng::Color3B& getColor() const { return color_; }
    void setColor(const eng::Color3B& color) { color_ = color; }

private:
    long id_ = 0;
    std::string name_;
    std::string iconPath_;
    int collectedNumber_ = 0;
    bool owned_ = false;
    CollectionType type_ = kCollectionCat;
    eng::Color3B color_ = eng::Color3B::WHITE;
};
