// Bone armatures read and played.
#include "FuzzSupport.h"
#include "eng/Ref.h"
#include "eng/armature/Armature.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    auto* files = eng::FileUtils::getInstance();
    // The overlay gives the input a file name, so it passes through the same loading call as a
    // real file.
    files->addOverlayFile("fuzz.ExportJson", fuzzsupport::bytes(data, size));
    auto* manager = eng::ArmatureDataManager::getInstance();
    if (manager->addArmatureFileInfo("fuzz.ExportJson")) {
        std::string error;
        // Parsed a second time to get at the armature names, which create() needs.
        for (const auto& armatureData : eng::ArmatureDataManager::parse(fuzzsupport::bytes(data, size), "fuzz", error)) {
            eng::RefPtr<eng::Armature> armature(eng::Armature::create(armatureData->name));
            if (!armature) continue;
            for (const auto& name : armature->getAnimation()->getMovementNames()) {
                armature->getAnimation()->play(name);
                armature->update(1.0f / 60);
                // A step of a million seconds, straight after a normal frame.
                armature->update(1e6f);
            }
        }
    }
    // Emptied after each input, so that no armature or file from this one answers to a name in the
    // next.
    eng::ArmatureDataManager::destroyInstance();
    files->clearOverlay();
    eng::drainPool();
    fuzzsupport::afterInput();
    return 0;
}
