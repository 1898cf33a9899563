#pragma once
// One board of the memory-card game: the cards dealt at random places, the preview, turning two at
// a time, clearing matched pairs, and telling the game about every pair and the cleared board.
#include <functional>
#include <vector>

#include "Scene/miniGame/MemoryCard/LevelData.h"
#include "eng/Layer.h"

class Card;
struct CardData;
namespace eng {
class EventListenerTouchOneByOne;
}

class MemoryCardLevel : public eng::Layer {
public:
    using PairCallback = std::function<void(CardData*, CardData*)>;
    using ClearedCallback = std::function<void()>;

    static constexpr float kCardGap = 20;
    static constexpr float kLeftMargin = 80;
    static constexpr float kPreviewDelay = 0.7f;
    static constexpr float kTapLockSeconds = 0.2f;
    static constexpr float kClearedDelay = 0.75f;
    // Rows and columns a board may have: the largest shipped board is 4 x 5, and a table from outside must
    // not build a board that overflows or takes minutes to deal.
    static constexpr int kMaxSide = 8;

    // Null for an odd number of cards or a side beyond kMaxSide.
    static MemoryCardLevel* create(LevelData level);
    virtual bool initWithLevelData(LevelData level);
    ~MemoryCardLevel() override;

    // Either may be empty; each replaces the one before.
    void registerCallFunc(const PairCallback& onPair, const ClearedCallback& onCleared);
    // A board whose game is over takes no more taps.
    void stopTouches();

    const LevelData& getLevelData() const { return level_; }
    // The card in that cell, null once its pair is cleared (or outside the board).
    Card* getCard(int row, int col) const;
    Card* getFirstPick() const { return firstPick_; }
    int getCardsLeft() const { return cardsLeft_; }

private:
    void initCardLayout();
    void initTouchEvent();
    Card* cardAt(const eng::Vec2& point) const;
    void onCardTapped(Card* card);
    void clearPair(Card* first, Card* second);

    PairCallback onPair_;
    ClearedCallback onCleared_;
    LevelData level_;
    std::vector<std::vector<Card*>> grid_;  // the cards are the board's children
    Card* firstPick_ = nullptr;
    Card* secondPick_ = nullptr;
    int cardsLeft_ = 0;
    eng::EventListenerTouchOneByOne* touch_ = nullptr;
};
