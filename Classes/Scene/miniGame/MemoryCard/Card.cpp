/*
 * Shows one of two child nodes as the card's face and turns between them by scaling. The flip
 * methods switch the state and pass both faces to flipFromTo(), which closes the old face and,
 * from the callback at the end, opens the new one. The state changes when a turn starts, so a
 * caller that reads it in mid-turn sees the face being turned to.
 */
#include "Scene/miniGame/MemoryCard/Card.h"

#include "eng/Actions.h"

namespace {

// 0.125 s to close one face and the same to open the other.
constexpr float kHalfTurn = Card::kFlipSeconds / 2;

}  // namespace

Card* Card::create() { return eng::createWithInit<Card>(); }

bool Card::init() {
    if (!eng::Node::init()) return false;
    // Fading the card fades both faces; the card's position is its centre, as the board lays it out.
    setCascadeOpacityEnabled(true);
    setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return true;
}

Card::~Card() { removeAllChildren(); }

void Card::replaceImage(eng::Node*& slot, eng::Node* image) {
    if (slot) slot->removeFromParent();
    // slot refers to back_ or front_ itself, so the old face must be removed before this line
    // overwrites the only pointer to it.
    slot = image;
    image->setCascadeOpacityEnabled(true);
    addChild(image);
    centreFaces();
}

void Card::centreFaces() {
    const eng::Vec2 middle(getContentSize().width / 2, getContentSize().height / 2);
    for (eng::Node* face : {back_, front_})
        if (face) face->setPosition(middle);
}

void Card::setBackImage(eng::Node* image) {
    if (!image) return;
    // Set before replaceImage(), which centres both faces from it: a back 256 wide puts them at
    // 128.
    setContentSize(image->getContentSize());
    replaceImage(back_, image);
}

void Card::setFrontImage(eng::Node* image) {
    if (!image) return;
    replaceImage(front_, image);
    image->setVisible(false);
}

void Card::flipToFront(const std::function<void()>& done) {
    if (state_ == kFrontShown) return;
    state_ = kFrontShown;
    flipFromTo(back_, front_, done);
}

void Card::flipToBack(const std::function<void()>& done) {
    if (state_ == kBackShown) return;
    state_ = kBackShown;
    flipFromTo(front_, back_, done);
}

void Card::flipFromTo(eng::Node* from, eng::Node* to, const std::function<void()>& done) {
    if (!from || !to) return;
    // An earlier turn may still be running; stopping it and resetting both scales gives a known
    // start. A turn cut short here never calls its done.
    from->stopAllActions();
    to->stopAllActions();
    from->setVisible(true);
    from->setScaleX(1);
    to->setVisible(false);
    to->setScaleX(0);
    from->runAction(eng::Sequence::create(
        eng::ScaleTo::create(kHalfTurn, 0, 1), eng::CallFunc::create([from, to, done] {
            from->setVisible(false);
            to->setVisible(true);
            to->runAction(eng::Sequence::create(eng::ScaleTo::create(kHalfTurn, 1, 1),
                                                eng::CallFunc::create([done] {
                                                    if (done) done();
                                                })));
        })));
}
