/*
 * Builds a page as a background sprite with a picture and, until it has been viewed, an erasable
 * cover on top. On an unlocked page, touches pass from the listener to the cover, which reports
 * the erased share back to onSmearNodeDrawing. Going past the threshold stores the viewed flag
 * through DiaryManager, runs the owner's callback and takes down both listener and cover. A locked
 * page gets the cover without a listener, so a finger leaves it intact.
 */
#include "Journal/DiaryItem.h"

#include <cstdio>
#include <string>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Component/smearnode/SmearNode.h"
#include "GameData/CatInfoManager.h"
#include "Journal/DiaryManager.h"
#include "eng/Actions.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"

namespace {

// The background depends on the page id alone, the picture on page id and cat id: page 3 with cat
// 7 loads content/dairy/3/7.png.
const char* const kBackgroundFormat = "content/dairy/%d/bg.png";
const char* const kPictureFormat = "content/dairy/%d/%d.png";
const char* const kCoverImage = "ui_public/diary/bg2.png";
const char* const kBrushImage = "content/public/solid_brush_96.png";
const char* const kNewMarkImage = "ui/public/new_icon.png";
const char* const kScratchSound = "sounds/ui/write.mp3";

const eng::Vec2 kPicturePosition(291, 488);  // in the background's own, unscaled points
constexpr float kCoverLingers = 0.5f;
constexpr float kSnapshotFades = 1.0f;

template <class... Args>
std::string format(const char* pattern, Args... args) {
    char path[128];
    std::snprintf(path, sizeof path, pattern, args...);
    return path;
}

int chosenCatId() {
    CatInfo* cat = CatInfoManager::getInstance()->getCurrentCatInfo();
    return cat ? cat->get_id() : CatInfoManager::kDefaultCatId;
}

eng::EventDispatcher* dispatcher() { return eng::Director::getInstance()->getEventDispatcher(); }

}  // namespace

DiaryItem* DiaryItem::create(DiaryInfo* info) { return eng::createWithInit<DiaryItem>(info); }

// The background is loaded first because the scale comes from its width: one 980 points wide gets
// 490 / 980 = 0.5. Children inherit that scale, so their positions are given in the background's
// own points. Only a null info or a missing background fails; a missing picture is logged and the
// page is still shown.
bool DiaryItem::init(DiaryInfo* info) {
    if (!info) return false;
    const std::string background = format(kBackgroundFormat, info->get_id());
    if (!initWithFile(background)) {
        eng::log("DiaryItem: page %d has no background %s", info->get_id(), background.c_str());
        return false;
    }
    diaryInfo_ = info;
    const float width = getContentSize().width;
    if (width > 0) setScale(kPageWidth / width);
    const std::string picturePath = format(kPictureFormat, info->get_id(), chosenCatId());
    if (eng::Sprite* picture = eng::Sprite::create(picturePath)) {
        picture->setPosition(kPicturePosition);
        addChild(picture);
    } else {
        eng::log("DiaryItem: page %d has no picture %s", info->get_id(), picturePath.c_str());
    }
    // A viewed page gets no cover and so no listener, which leaves touches on it to the nodes
    // beneath.
    if (!DiaryManager::getInstance()->isDiaryViewed(info->get_id())) createSmearNode();
    return true;
}

// Requires diaryInfo_ and the background's size, so init calls it last. The percent delegate
// captures this; the cover is a child of the page.
void DiaryItem::createSmearNode() {
    smearNode_ = SmearNode::create(kCoverImage, kBrushImage);
    if (!smearNode_) {
        eng::log("DiaryItem: page %d is shown without its cover", diaryInfo_->get_id());
        return;
    }
    const eng::Size size = getContentSize();
    smearNode_->setPosition(size.width / 2, size.height / 2);
    smearNode_->drawSelf();
    smearNode_->setInterpolateValue(kStampSpacing);
    smearNode_->setPaintType(SmearNode::ERASE);
    smearNode_->setPrecentEnable(true);
    smearNode_->setPercentDelegate([this](float fraction) { onSmearNodeDrawing(fraction); });
    addChild(smearNode_);
    // Asking the manager, not the record, matters here: the call unlocks a page that has come due
    // and tells the listeners. A page still locked keeps its cover but gets neither listener nor
    // "new" mark.
    if (!DiaryManager::getInstance()->isDiaryUnlocked(diaryInfo_->get_id())) return;
    initListener();
    newIcon_ = eng::Sprite::create(kNewMarkImage);
    if (newIcon_) {
        newIcon_->setPosition(size.width / 2, size.height / 2);
        addChild(newIcon_);
    }
}

// Earlier listeners of this node are dropped first, so a second call cannot make one touch scratch
// twice. A cancelled touch is handled like an ended one, or the scratch sound would go on.
void DiaryItem::initListener() {
    dispatcher()->removeEventListenersForTarget(this);
    touchListener_ = eng::EventListenerTouchOneByOne::create();
    touchListener_->onTouchBegan = [this](eng::Touch* t, eng::Event* e) { return touchBegan(t, e); };
    touchListener_->onTouchMoved = [this](eng::Touch* t, eng::Event* e) { touchMoved(t, e); };
    touchListener_->onTouchEnded = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    touchListener_->onTouchCancelled = [this](eng::Touch* t, eng::Event* e) { touchEnded(t, e); };
    touchListener_->setSwallowTouches(true);
    dispatcher()->addEventListenerWithSceneGraphPriority(touchListener_, this);
}

void DiaryItem::onEnter() { eng::Sprite::onEnter(); }

void DiaryItem::onExit() {
    // A page turned away or emptied mid-scratch never sees its touch end.
    if (scratching_) stopScratchSound();
    eng::Sprite::onExit();
}

// Returning false for a point outside the page leaves the touch unclaimed, so no move or end for
// it arrives here. The test is made in node space, where the unscaled content size applies.
bool DiaryItem::touchBegan(eng::Touch* touch, eng::Event*) {
    const eng::Vec2 local = convertTouchToNodeSpace(touch);
    const eng::Size size = getContentSize();
    if (!eng::Rect(0, 0, size.width, size.height).containsPoint(local)) return false;
    scratching_ = true;
    ZBAudioUtil::getInstance()->playEffect(kScratchSound, true);
    return true;
}

void DiaryItem::touchMoved(eng::Touch* touch, eng::Event*) {
    // Distance is measured from where the touch started, not from the last move: 4 points away
    // keeps the mark, 6 removes it. The cover is erased in either case.
    if (newIcon_ && touch->getLocation().distance(touch->getStartLocation()) > kMarkKeptWithin) {
        newIcon_->removeFromParent();
        newIcon_ = nullptr;
    }
    if (smearNode_) smearNode_->draw(touch->getPreviousLocation(), touch->getLocation());
}

void DiaryItem::touchEnded(eng::Touch*, eng::Event*) { stopScratchSound(); }

// This stops all effects, not just the scratch, which is why onExit calls it only while
// scratching_ is set.
void DiaryItem::stopScratchSound() {
    scratching_ = false;
    ZBAudioUtil::getInstance()->stopAllEffect();
}

// Reacts once: a fraction of 0.60 still returns, 0.61 reveals, and revealed_ turns away later
// reports from a cover that is still being removed.
void DiaryItem::onSmearNodeDrawing(float fraction) {
    if (revealed_ || fraction <= kRevealAbove) return;
    // The callback may take the page off the screen.
    eng::RefPtr<DiaryItem> hold(this);
    // The viewed flag is stored before the callback runs, because the diary book's callback reads
    // it to decide whether to show save and share.
    DiaryManager::getInstance()->viewDiary(diaryInfo_->get_id());
    revealed_ = true;
    if (diaryViewedCallback_) diaryViewedCallback_();
    if (touchListener_) touchListener_->setEnabled(false);
    dispatcher()->removeEventListenersForTarget(this);
    touchListener_ = nullptr;
    if (smearNode_) {
        smearNode_->setVisible(false);
        // The snapshot shares the cover's texture and fades over one second in place of the hidden
        // cover.
        if (eng::Sprite* snapshot = eng::Sprite::createWithTexture(smearNode_->getSprite()->getTexture())) {
            snapshot->setPosition(smearNode_->getPosition());
            snapshot->setFlippedY(true);
            addChild(snapshot);
            snapshot->runAction(eng::Sequence::create(eng::FadeOut::create(kSnapshotFades), eng::RemoveSelf::create()));
        }
        // Removal is delayed because the cover is still running the callback that led here;
        // removing it at once could destroy it in the middle of its own call.
        smearNode_->runAction(eng::Sequence::create(eng::DelayTime::create(kCoverLingers), eng::RemoveSelf::create()));
        smearNode_ = nullptr;
    }
    // The listener is already gone, so the touch in progress will not report its end and the sound
    // has to be stopped here.
    stopScratchSound();
}
