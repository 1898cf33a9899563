// Skeleton JSON over a fixed atlas, posed and animated.
#include "FuzzSupport.h"
#include "eng/spine/Atlas.h"
#include "eng/spine/Skeleton.h"
#include "support/SkeletonFixtures.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    // Built on the first input and kept for the whole process, so every input is read against the
    // same atlas.
    static eng::spine::Atlas* atlas = eng::spine::Atlas::createFromText(testsupport::kTwoRegionAtlas, "");
    eng::spine::SkeletonJson reader(atlas);
    if (eng::spine::SkeletonData* skeletonData = reader.readSkeletonData(fuzzsupport::bytes(data, size))) {
        {
            // The skeleton and the state are given pointers to the data, so this scope ends both
            // before the data is released.
            eng::spine::Skeleton skeleton(skeletonData);
            skeleton.setToSetupPose();
            skeleton.updateWorldTransform();
            eng::spine::AnimationState state;
            int track = 0;
            for (const auto& animation : skeletonData->animations) {
                // Tracks go 0, 1, 2, 0 and so on, so a fourth animation lands on a track already
                // in use. The loop stops after nine.
                state.setAnimation(track++ % 3, &animation, true);
                if (track > 8) break;
            }
            for (int i = 0; i < 4; ++i) {
                state.update(i == 3 ? 1e6f : 1.0f / 60);
                state.apply(skeleton);
                skeleton.updateWorldTransform();
            }
        }
        skeletonData->release();
    }
    fuzzsupport::afterInput();
    return 0;
}
