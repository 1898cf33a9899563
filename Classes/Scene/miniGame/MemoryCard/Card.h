#pragma once
// One memory card: a back and a front image, turned by squeezing one face horizontally and opening
// the other in 0.25 s.
#include "Scene/miniGame/MemoryCard/ICard.h"
#include "eng/Node.h"

class Card : public ICard, public eng::Node {
public:
    static constexpr float kFlipSeconds = 0.25f;

    static Card* create();
    bool init() override;
    ~Card() override;

    void flipToBack(const std::function<void()>& done) override;
    void flipToFront(const std::function<void()>& done) override;
    int getCardState() const override { return state_; }
    void setCardData(CardData data) override { data_ = data; }
    CardData* getCardData() override { return &data_; }

    eng::Node* getBackImage() const { return back_; }
    // The back also gives the card its size. A null image changes nothing.
    void setBackImage(eng::Node* image);
    eng::Node* getFrontImage() const { return front_; }
    // The front starts hidden.
    void setFrontImage(eng::Node* image);

private:
    void flipFromTo(eng::Node* from, eng::Node* to, const std::function<void()>& done);
    void replaceImage(eng::Node*& slot, eng::Node* image);
    // The faces sit at the middle of the card, which the anchor puts on the card's position.
    void centreFaces();

    int state_ = kBackShown;
    eng::Node* back_ = nullptr;   // a child
    eng::Node* front_ = nullptr;  // a child
    CardData data_;
};
