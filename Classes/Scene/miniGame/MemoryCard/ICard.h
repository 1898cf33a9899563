#pragma once
// A card that turns between its back and its front.
#include <functional>

#include "Scene/miniGame/MemoryCard/CardData.h"

class ICard {
public:
    static constexpr int kFrontShown = 0;
    static constexpr int kBackShown = 1;

    // Nothing happens, and the callback is not called, when that face is already shown.
    virtual void flipToBack(const std::function<void()>& done) = 0;
    virtual void flipToFront(const std::function<void()>& done) = 0;
    virtual int getCardState() const = 0;
    virtual void setCardData(CardData data) = 0;
    // The card's own record: the board and the scoring write through it.
    virtual CardData* getCardData() = 0;

protected:
    // Cards are engine nodes, released by reference counting, never deleted through this interface.
    ~ICard() = default;
};
