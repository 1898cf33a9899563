#pragma once
// The tutorial controller as far as the cat and the progression need it: whether a tutorial overlay
// runs and whether a tutorial table has been completed. The overlay itself comes with the tutorial.
#include <string>

class GuidanceController {
public:
    static GuidanceController* getInstance();

    bool isProgramGuiding() const { return guiding_; }
    // The done flag "key_init_guidance_" + table path, false when absent.
    bool isGuidanceEnd(const std::string& file) const;

    // Set by the overlay's start and end; tests use it to stand in for a running tutorial.
    void setProgramGuiding(bool guiding) { guiding_ = guiding; }

private:
    GuidanceController() = default;
    static GuidanceController* m_pInstance;
    bool guiding_ = false;
};
