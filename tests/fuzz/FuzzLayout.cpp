// Layout documents built into nodes, with their timelines played for a few frames.
#include "FuzzSupport.h"
#include "eng/Director.h"
#include "eng/Ref.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/Timeline.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    auto* files = eng::FileUtils::getInstance();
    files->addOverlayFile("fuzz.csb", fuzzsupport::bytes(data, size));
    {
        // The inner scope drops root and timeline before the overlay and the pool are cleared.
        eng::RefPtr<eng::Node> root(eng::ui::loadLayout("fuzz.csb"));
        eng::RefPtr<eng::ui::Timeline> timeline(eng::ui::loadTimeline("fuzz.csb"));
        if (root && timeline) {
            root->runAction(timeline.get());
            timeline->gotoFrameAndPlay(0, timeline->getDuration(), true);
            // Three frames of 1/60 second, then one of a million seconds, on a timeline set to
            // loop.
            for (int i = 0; i < 4; ++i) timeline->step(i == 3 ? 1e6f : 1.0f / 60);
            // Ends the running timeline while both references are still held.
            root->stopAllActions();
        }
    }
    files->clearOverlay();
    eng::drainPool();
    fuzzsupport::afterInput();
    return 0;
}
