/*
 * Owns the running tutorial overlay and gates its start, pause, resume and end. The counted
 * reference in overlay_ and the flag guiding_ are set together when a start succeeds and cleared
 * together when the overlay reports its end. In between, the overlay may leave one scene and join
 * another, and the game's step reports pass through to it only while it has a parent. A table
 * whose done flag is set in the user defaults is not started again.
 */
#include "Journal/GuidanceController.h"

#include "Journal/GuidanceLayer.h"
#include "eng/Director.h"
#include "eng/Log.h"
#include "eng/Scene.h"
#include "eng/UserDefault.h"

GuidanceController* GuidanceController::m_pInstance = nullptr;

GuidanceController* GuidanceController::getInstance() {
    if (!m_pInstance) m_pInstance = new GuidanceController();
    return m_pInstance;
}

bool GuidanceController::isGuidanceEnd(const std::string& file) const {
    const std::string key = GuidanceLayer::kDoneKeyPrefix + file;
    return eng::UserDefault::getInstance()->getBoolForKey(key.c_str(), false);
}

bool GuidanceController::startGuidance(const std::string& file) {
    if (guiding_ || isGuidanceEnd(file)) return false;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("GuidanceController: no running scene for %s", file.c_str());
        return false;
    }
    GuidanceLayer* layer = GuidanceLayer::create(file);
    if (!layer) return false;
    scene->addChild(layer, kOverlayZOrder);
    // The layer's init only schedules its first step, so the handler is in place before a step can
    // finish.
    layer->setEndCallback([this] { gameGuidanceEnded(); });
    overlay_ = layer;
    guiding_ = true;
    return true;
}

void GuidanceController::prepareGuidance(const std::string& file) {
    if (!isGuidanceEnd(file)) GuidanceLayer::prepareSteps(file);
}

void GuidanceController::pauseGuidance() {
    // guiding_ can be true without an overlay through setProgramGuiding, so both are checked here
    // and in the two methods below. While detached, the overlay lives on the reference in
    // overlay_.
    if (!guiding_ || !overlay_ || !overlay_->getParent()) return;
    overlay_->removeFromParentAndCleanup(false);
}

void GuidanceController::resumeGuidance() {
    if (!guiding_ || !overlay_ || overlay_->getParent()) return;
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (!scene) {
        eng::log("GuidanceController: no running scene to resume %s on", overlay_->getConfigFile().c_str());
        return;
    }
    scene->addChild(overlay_.get(), kOverlayZOrder);
    overlay_->resumeGuidance();
}

void GuidanceController::setStepCompleted(int n) {
    if (!guiding_ || !overlay_ || !overlay_->getParent()) return;
    overlay_->stepComlete(n);
}

void GuidanceController::gameGuidanceEnded() {
    // Cleared first, so the end callback already counts as outside the tutorial (experience counts).
    guiding_ = false;
    // The overlay's own call is on the stack and holds it until it returns.
    eng::RefPtr<GuidanceLayer> layer = std::move(overlay_);
    if (layer) {
        layer->stopAllActions();
        layer->removeFromParent();
    }
    // The reference goes before the callback runs, which may start another table at once, as
    // guiding_ is already false.
    layer = nullptr;
    // A copy, so the callback may replace itself.
    const std::function<void()> callback = onEnded_;
    if (callback) callback();
}

void GuidanceController::resetForTests() {
    if (overlay_ && overlay_->getParent()) overlay_->removeFromParent();
    else if (overlay_) overlay_->cleanup();  // a paused overlay still has its touch listener
    overlay_ = nullptr;
    guiding_ = false;
    onEnded_ = nullptr;
    GuidanceLayer::forgetPreparedSteps();
}

void GuidanceController::reportState(StateSink& sink) const {
    const GuidanceLayer* guidance = overlay_.get();
    if (!guidance) return;
    sink.field("guidance", guidance->getConfigFile());
    // Counted from 1 like setStepCompleted: index 0 is reported as 1.
    sink.field("guidance_step", std::to_string(guidance->getCurrentIndex() + 1));
    sink.field("guidance_shown", state::flag(guidance->getParent() != nullptr));
    if (const eng::Node* pointed = guidance->getTargetNode())
        sink.field("guidance_target", pointed->getName().empty() ? state::className(pointed) : pointed->getName());
}
