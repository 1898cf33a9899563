// The scene's counters on screen: the moves left, the score with its bar and stars, and the candies
// that fly from the board to their mission icons and count the missions down when they land. The
// board and the scene call these; nothing here calls back into either.
#include <cmath>

#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "eng/AudioEngine.h"
#include "eng/Easing.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Sprite.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"

namespace {

constexpr const char* kTrailParticles = "tail.plist";
constexpr const char* kCollectParticles = "collect.plist";
constexpr const char* kCollectSound = "collect_candy.mp3";

constexpr int kFlightZ = 120;

// Shares of the three-star score. With a three-star score of 10000, the first star needs more than
// 1200 and the second more than 4400, while the third is lit at exactly 10000.
constexpr float kFirstStarAbove = 0.12f;
constexpr float kSecondStarAbove = 0.44f;

// One flight is a lift of 0.3 seconds, a wait of 0 to 0.5, and a curve of 0.6 during which the
// candy shrinks for the first 0.5. It lands 0.9 to 1.4 seconds after the candy was removed.
constexpr float kFlightLift = 1.2f;
constexpr float kFlightLiftTime = 0.3f;
constexpr float kFlightStagger = 0.1f;
constexpr float kFlightShrink = 0.9f;
constexpr float kFlightShrinkTime = 0.5f;
constexpr float kFlightTime = 0.6f;
constexpr float kFlightHeight = 20;
constexpr float kFlightAngle = 60;
constexpr int kStaggerSteps = 6;
constexpr float kIconPopTime = 0.1f;

}  // namespace

// Builds a curve with two control points, at a quarter and at three quarters of the climb, both
// pushed sideways by the angle and the height. From y 200 to y 600 they lie at y 300 and y 500.
// All points are absolute positions in the parent of the node that flies.
eng::BezierTo* BezierParabolaTo::create(float duration, const eng::Vec2& start, const eng::Vec2& end, float height,
                                        float angle) {
    const float a = angle * 3.1415926f / 180;
    const float y1 = start.y + (end.y - start.y) / 4;
    const float x1 = start.x - std::cos(a) * y1 - height;
    const float y2 = start.y + (end.y - start.y) * 0.75f;
    // The second control point starts from start.y: the flights' curve depends on it.
    const float x2 = start.y - std::cos(a) * y2 - height;
    return eng::BezierTo::create(duration, eng::BezierConfig{eng::Vec2(x1, y1), eng::Vec2(x2, y2), end});
}

void CandyGameScene::setMovesLeft(int moves) {
    movesLeft_ = moves;
    candy::showText(movesLabel_, candy::decimal(movesLeft_));
}

// Refreshes all counters together, but does nothing at all without a score label.
void CandyGameScene::updateScoreDisplay() {
    if (!scoreLabel_) return;
    setMovesLeft(movesLeft_);
    scoreLabel_->setString(candy::decimal(score_));
    const int threeStars = levelRecord_ ? levelRecord_->getThreeStarsScore() : 0;
    // Stops here so that the ratio below never divides by zero; the bar is emptied and the stars
    // keep their state.
    if (threeStars <= 0) {
        eng::log("CandyGameScene: level %d has a three-star score of %d; no stars",
                 MissionCfgManager::getInstance()->getMissionLevel(), threeStars);
        if (progressBar_) progressBar_->setPercent(0);
        return;
    }
    const float ratio = static_cast<float>(score_) / static_cast<float>(threeStars);
    if (progressBar_) progressBar_->setPercent(ratio * 100);
    const bool lit[3] = {ratio > kFirstStarAbove, ratio > kSecondStarAbove, ratio >= 1};
    for (size_t i = 0; i < stars_.size() && i < 3; ++i)
        if (lit[i]) stars_[i]->setSelected(true);
}

// Sends a copy of the candy to the first icon that wants its kind; a candy no mission asks for
// does nothing. The copy is needed because the candy itself is shrinking and leaves the board
// before the flight ends.
void CandyGameScene::flyToMission(CandySprite* candy) {
    eng::Sprite* icon = nullptr;
    for (size_t i = 0; i < missionIcons_.size(); ++i) {
        // The icon's user data is the kind plus one, so kind 0 matches an icon holding 1. If two
        // icons ask for the same kind, only the first is served.
        if (missionIcons_[i]->getUserData() != candy->getImgIndex() + 1) continue;
        icon = missionIcons_[i];
        // Carries the mission's number, counted from 1, to arriveAtMission, which receives nothing
        // but the icon.
        icon->setTag(iconMissions_[i]);
        break;
    }
    if (!icon) return;
    ++flightsPending_;

    eng::Sprite* flying = eng::Sprite::createWithSpriteFrame(candy->getSpriteFrame());
    if (!flying) {
        --flightsPending_;
        return;
    }
    flying->setPosition(candy->getPosition());
    addChild(flying, kFlightZ);
    const eng::Size& iconSize = icon->getContentSize();
    // The icon has a parent of its own, so its centre is converted to world coordinates, which the
    // flight then uses as its target in the scene.
    const eng::Vec2 target = icon->convertToWorldSpace(eng::Vec2(iconSize.width / 2, iconSize.height / 2));
    const float stagger = staggerIndex_ * kFlightStagger;

    // The delay runs on the scene, not on the flying sprite, so the reference keeps the sprite
    // alive until the trail is attached.
    eng::RefPtr<eng::Sprite> trailHolder(flying);
    runAction(eng::Sequence::create(eng::DelayTime::create(stagger + kFlightLiftTime), eng::CallFunc::create([this, trailHolder]() {
        if (eng::ParticleSystem* trail = makeParticles(kTrailParticles)) {
            const eng::Size& size = trailHolder->getContentSize();
            trail->setPosition(size.width / 2, size.height / 2);
            trail->setAutoRemoveOnFinish(true);
            // As a child of the sprite the trail travels with it and goes when the sprite is
            // removed.
            trailHolder->addChild(trail);
        }
        // The flight stops being counted when its trail starts, not when it lands, and also when
        // no trail could be made.
        --flightsPending_;
    })));

    eng::RefPtr<eng::Sprite> iconHolder(icon);
    flying->runAction(eng::Sequence::create(
        eng::ScaleTo::create(kFlightLiftTime, kFlightLift), eng::DelayTime::create(stagger),
        eng::Spawn::create(eng::ScaleTo::create(kFlightShrinkTime, kFlightShrink),
                           eng::EaseInOut::create(BezierParabolaTo::create(kFlightTime, candy->getPosition(), target,
                                                                           kFlightHeight, kFlightAngle),
                                                  1)),
        eng::CallFunc::create([this, iconHolder]() { arriveAtMission(iconHolder.get()); }), eng::RemoveSelf::create()));

    // The delays run 0, 0.1 up to 0.5 seconds and then start over, so the seventh candy in a row
    // leaves without a wait.
    staggerIndex_ = (staggerIndex_ + 1) % kStaggerSteps;
}

// Reads each particle file once and keeps it as a set of settings; each call then returns a new
// system with those values copied. A file that fails to load is kept as null, so it is not tried
// again. A property that is not in the copy list keeps its initial value, so a particle file that
// relies on another one needs a line here.
eng::ParticleSystem* CandyGameScene::makeParticles(const std::string& file) {
    auto it = particleSettings_.find(file);
    if (it == particleSettings_.end()) {
        it = particleSettings_.emplace(file, eng::RefPtr<eng::ParticleSystem>(eng::ParticleSystem::create(file))).first;
    }
    const eng::ParticleSystem* settings = it->second.get();
    if (!settings) return nullptr;
    eng::ParticleSystem* copy = eng::createWith<eng::ParticleSystem>([](eng::ParticleSystem& p) { return p.init(); });
    if (!copy) return nullptr;
    copy->setDuration(settings->getDuration());
    copy->setLife(settings->getLife());
    copy->setLifeVar(settings->getLifeVar());
    copy->setSpeed(settings->getSpeed());
    copy->setSpeedVar(settings->getSpeedVar());
    copy->setAngle(settings->getAngle());
    copy->setAngleVar(settings->getAngleVar());
    copy->setStartColor(settings->getStartColor());
    copy->setStartColorVar(settings->getStartColorVar());
    copy->setEndColor(settings->getEndColor());
    copy->setEndColorVar(settings->getEndColorVar());
    copy->setTotalParticles(settings->getTotalParticles());
    copy->setBlendAdditive(settings->isBlendAdditive());
    copy->setTexture(settings->getTexture());
    return copy;
}

void CandyGameScene::arriveAtMission(eng::Node* icon) {
    if (eng::ParticleSystem* burst = makeParticles(kCollectParticles)) {
        const eng::Size& size = icon->getContentSize();
        burst->setPosition(size.width / 2, size.height / 2);
        burst->setAutoRemoveOnFinish(true);
        icon->addChild(burst);
    }
    // Candies can land in quick succession. Stopping the running pop first keeps two from mixing,
    // and the fixed end scale of 0.7 leaves the icon the same size however often it was
    // interrupted.
    icon->stopAllActions();
    icon->runAction(eng::Sequence::create(eng::ScaleTo::create(kIconPopTime, 1.4f), eng::ScaleTo::create(kIconPopTime, 0.7f)));
    eng::SimpleAudioEngine::getInstance()->playEffect(kCollectSound, false, 1, 0, 1);
    const int mission = icon->getTag();
    // The tag is checked before it becomes an index. Further candies may take a finished mission's
    // count below zero, which showMissionCounts treats like zero.
    if (mission >= 1 && mission <= MissionCfg::kMissionCount) --missionCounts_[mission - 1];
    showMissionCounts();
}

void CandyGameScene::showMissionCounts() {
    for (size_t i = 0; i < missionIcons_.size(); ++i) {
        eng::Sprite* icon = missionIcons_[i];
        // iconMissions_ runs parallel to missionIcons_ and holds mission numbers from 1, hence the
        // minus one.
        const int count = missionCounts_[iconMissions_[i] - 1];
        if (count < 1) {
            if (eng::Node* done = icon->getChildByName("btn_done")) done->setVisible(true);
            if (eng::Node* quantity = icon->getChildByName("quantity")) quantity->setVisible(false);
        }
        candy::showText(icon, "quantity", candy::decimal(count));
    }
}
