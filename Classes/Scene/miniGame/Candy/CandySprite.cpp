/*
 * Turns a kind and a display mode into a candy's picture. A candy starts as one of six plain
 * kinds, and setDisplayMode later swaps its frame and adds a pulsing glow when it becomes a stripe
 * or a colour bomb. It holds no rules and does not report to the board, so the scene has to keep
 * both in step.
 */
#include "Scene/miniGame/Candy/CandySprite.h"

#include "eng/Actions.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/SpriteFrame.h"

const char* const bgLightColor = "bg_icon_s.png";

namespace {

// The six plain frames, the six vertical stripes, the six horizontal stripes, by kind.
constexpr const char* kFrames[18] = {
    "candy_1n.png", "candy_2n.png", "candy_3n.png", "candy_4n.png", "candy_5n.png", "candy_6n.png",
    "candy_1v.png", "candy_2v.png", "candy_3v.png", "candy_4v.png", "candy_5v.png", "candy_6v.png",
    "candy_1h.png", "candy_2h.png", "candy_3h.png", "candy_4h.png", "candy_5h.png", "candy_6h.png",
};
// Offsets into kFrames. For kind 2 the vertical stripe is entry 6 + 2 = 8, candy_3v.png, and the
// horizontal one 12 + 2 = 14, candy_3h.png.
constexpr int kVerticalFrames = 6;
constexpr int kHorizontalFrames = 12;
constexpr const char* kBombFrame = "candy_five.png";

const eng::Color3B kGlowColours[CandySprite::kKindCount] = {
    {255, 216, 58}, {78, 255, 30}, {255, 61, 187}, {53, 200, 255}, {255, 104, 21}, {255, 54, 84},
};

constexpr uint8_t kGlowDim = 60;
constexpr float kGlowHalfCycle = 0.5f;

bool isOrdinaryKind(int kind) { return CandyBoard::isOrdinaryKind(kind); }

}  // namespace

float CandySprite::contentWidth_ = 0;

CandySprite* CandySprite::create(int row, int column) {
    return createOfKind(row, column, static_cast<int>(plat::Rng::arc4random() % kKindCount));
}

CandySprite* CandySprite::createOfKind(int row, int column, int kind) {
    return eng::createWith<CandySprite>([&](CandySprite& c) { return c.initOfKind(row, column, kind); });
}

bool CandySprite::initOfKind(int row, int column, int kind) {
    // The kind is used as an index into kFrames below, so anything else is refused and
    // createOfKind yields no candy.
    if (!isOrdinaryKind(kind)) {
        eng::log("CandySprite: kind %d is not 0 to 5", kind);
        return false;
    }
    row_ = row;
    col_ = column;
    kind_ = kind;
    return initWithSpriteFrameName(kFrames[kind]);
}

bool CandySprite::initWithSpriteFrameName(const std::string& name) { return eng::Sprite::initWithSpriteFrameName(name); }

// Measures the first plain frame once and shares the width among all candies, whose spacing on the
// board follows from it. Zero means not yet measured, so a failed attempt is repeated at the next
// call.
float CandySprite::getContentWidth() {
    if (contentWidth_ == 0) {
        eng::RefPtr<eng::Sprite> probe(eng::Sprite::createWithSpriteFrameName(kFrames[0]));
        if (probe) contentWidth_ = probe->getContentSize().width;
    }
    return contentWidth_;
}

void CandySprite::setDisplayMode(DisplayMode mode) {
    const char* frame = nullptr;
    switch (mode) {
        case DISPLAY_MODE_HORIZONTAL:
        case DISPLAY_MODE_VERTICAL:
            if (!isOrdinaryKind(kind_)) {
                // Bombs match one another, so a line of them can ask for a stripe of kind 10.
                eng::log("CandySprite (%d, %d): kind %d has no stripe; it stays a colour bomb", row_, col_, kind_);
                return;
            }
            frame = kFrames[(mode == DISPLAY_MODE_HORIZONTAL ? kHorizontalFrames : kVerticalFrames) + kind_];
            break;
        case DISPLAY_MODE_FIVE:
            frame = kBombFrame;
            // Becoming a bomb overwrites the kind for good; the former colour cannot be recovered
            // from the sprite.
            kind_ = kBombKind;
            break;
        default:
            // Other modes change only the stored mode: the frame and any glow stay as they are.
            mode_ = mode;
            return;
    }
    mode_ = mode;
    // Must follow the change of kind, since the glow takes its colour from it: white for a bomb.
    // Each call adds one more glow.
    runLightsAnimation();
    if (eng::SpriteFrame* sf = eng::SpriteFrameCache::getInstance()->getSpriteFrameByName(frame)) setSpriteFrame(sf);
}

void CandySprite::runLightsAnimation() {
    eng::Sprite* glow = eng::Sprite::createWithSpriteFrameName(bgLightColor);
    if (!glow) return;
    const eng::Size& size = getContentSize();
    glow->setPosition(size.width / 2, size.height / 2);
    glow->setColor(isOrdinaryKind(kind_) ? kGlowColours[kind_] : eng::Color3B(255, 255, 255));
    glow->runAction(eng::RepeatForever::create(eng::Sequence::create(eng::FadeTo::create(kGlowHalfCycle, kGlowDim),
                                                                     eng::FadeTo::create(kGlowHalfCycle, 255))));
    // The negative order draws the glow behind the candy.
    addChild(glow, -1);
}
