#pragma once
// What dressing needs of a cat skeleton: its named slots and showing an image in one of them.
#include <string>

class DressSkeleton {
public:
    virtual ~DressSkeleton() = default;

    virtual bool hasSlot(const std::string& slotName) = 0;
    virtual void setSlotAlpha(const std::string& slotName, float alpha) = 0;
    // Loads the image and shows it in the slot at full alpha; false, and no change, when it cannot load.
    virtual bool showImageInSlot(const std::string& slotName, const std::string& imagePath) = 0;
};
