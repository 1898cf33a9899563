#pragma once
// Builds the memory cards: one of four card backs and a front showing the pair's number.
class ICard;

class CardFactory {
public:
    static constexpr int kStyleCount = 4;
    static constexpr float kCardSide = 256;
    // The faces and the number, as a card's children are named ("card_0_1/number").
    static constexpr const char* kBackName = "back";
    static constexpr const char* kFrontName = "front";
    static constexpr const char* kNumberName = "number";

    virtual ~CardFactory() = default;
    // A style outside 0..3 is style 0. The card is autoreleased; it is also an engine node.
    virtual ICard* createCard(int style, int value);
};
