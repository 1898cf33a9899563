/*
 * Builds a card from two faces and fills in its record. The back is cut from a sheet by style, the
 * front is put together from a picture and a number, and both are named before the card takes them
 * as children. A picture that fails to load leaves a plainer face rather than no card. Row and
 * column stay 0 here, to be set by whoever places the card.
 */
#include "Scene/miniGame/MemoryCard/CardFactory.h"

#include "Scene/miniGame/MemoryCard/Card.h"
#include "eng/Log.h"
#include "eng/Sprite.h"
#include "eng/ui/TextAtlas.h"

namespace {

constexpr const char* kBackSheet = "ui_minigame/game_fanpai/card_back.png";  // four backs, two rows of two
constexpr const char* kFrontImage = "ui_minigame/game_fanpai/card_front.png";
constexpr const char* kLowDigits = "ui_minigame/game_fanpai/card_number1.png";   // values 0 to 9
constexpr const char* kHighDigits = "ui_minigame/game_fanpai/card_number2.png";  // values 10 to 19
constexpr int kDigitSide = 140;
constexpr int kHighValues = 10;

// A card-sized empty face.
eng::Node* makeFace() {
    const float side = CardFactory::kCardSide;
    eng::Node* face = eng::Node::create();
    face->setContentSize(eng::Size(side, side));
    face->setAnchorPoint(eng::Vec2(0.5f, 0.5f));
    return face;
}

eng::Node* makeBack(int style) {
    const float side = CardFactory::kCardSide;
    // The style counts along the rows of the sheet: style 2 starts at (0, 256) and style 3 at
    // (256, 256).
    const eng::Rect region((style % 2) * side, (style / 2) * side, side, side);
    if (eng::Sprite* back = eng::Sprite::create(kBackSheet, region)) return back;
    // Without its picture the card still needs a back to turn from.
    eng::log("CardFactory: %s is missing; the card back is blank", kBackSheet);
    return makeFace();
}

eng::Node* makeFront(int value) {
    const float side = CardFactory::kCardSide;
    eng::Node* front = makeFace();
    const eng::Vec2 middle(side / 2, side / 2);
    if (eng::Sprite* face = eng::Sprite::create(kFrontImage)) {
        face->setPosition(middle);
        front->addChild(face);
    }
    const bool high = value >= kHighValues;
    // Each strip holds ten pictures, addressed by one digit: 7 is "7" on the low strip, while 13
    // becomes "3" on the high one.
    const std::string shown = std::to_string(high ? value - kHighValues : value);
    if (auto* digits = eng::ui::TextAtlas::create(shown, high ? kHighDigits : kLowDigits, kDigitSide, kDigitSide, "0")) {
        digits->setName(CardFactory::kNumberName);
        digits->setPosition(middle);
        front->addChild(digits);
    }
    return front;
}

}  // namespace

ICard* CardFactory::createCard(int style, int value) {
    // Checked before makeBack(), where another number would cut a region outside the four backs.
    if (style < 0 || style >= kStyleCount) style = 0;
    Card* card = Card::create();
    if (!card) return nullptr;
    eng::Node* back = makeBack(style);
    back->setName(kBackName);
    eng::Node* front = makeFront(value);
    front->setName(kFrontName);
    card->setBackImage(back);
    card->setFrontImage(front);
    card->setCardData(CardData{0, value, 0, 0});
    return card;
}
