/*
 * Runs one board from the deal to its last pair. Initialisation checks the size, deals the cards
 * into the grid and starts listening; a tap is then mapped to a card, and onCardTapped() keeps it
 * as the first pick or reports and judges the pair. The grid, the picks and the count change as
 * soon as a pair matches, ahead of the animations, so a vanishing card cannot be picked again. The
 * owner hears of pairs and of the cleared board through the callbacks it registers after creation.
 */
#include "Scene/miniGame/MemoryCard/MemoryCardLevel.h"

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "Component/helper/BRHelper.h"
#include "Scene/miniGame/MemoryCard/Card.h"
#include "Scene/miniGame/MemoryCard/CardFactory.h"
#include "eng/Actions.h"
#include "eng/AudioEngine.h"
#include "eng/EventDispatcher.h"
#include "eng/EventListenerTouch.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"

namespace {

constexpr const char* kTapSound = "sounds/ui/button2.mp3";
constexpr const char* kMatchSound = "ye.mp3";
constexpr float kVanishSeconds = 0.25f;
constexpr float kVanishScale = 0.25f;
// The board's height leaves out the bottom gap and a strip the layout covers.
constexpr float kHeightTrim = 70;
constexpr float kRightMargin = 160;

void lockRunningScene() { BRHelper::getInstance()->lockScreen(nullptr); }
void unlockRunningScene() { BRHelper::getInstance()->unlockScreen(nullptr); }

// The small burst a cleared card leaves behind.
void explodeAt(eng::Node* board, const eng::Vec2& where, const eng::Color4F& endColorVar) {
    eng::ParticleSystem* burst = eng::ParticleSystem::createExplosion();
    if (!burst) return;
    burst->setSpeed(1200);
    burst->setSpeedVar(600);
    burst->setStartColor(eng::Color4F(1, 1, 1, 0.25f));
    burst->setStartColorVar(eng::Color4F(0, 0, 0, 0.25f));
    burst->setEndColor(eng::Color4F(1, 1, 1, 0.5f));
    burst->setEndColorVar(endColorVar);
    burst->setPosition(where);
    // The burst is stored nowhere, so it has to remove itself; otherwise a cleared pair would
    // leave two dead nodes on the board.
    burst->setAutoRemoveOnFinish(true);
    board->addChild(burst);
}

}  // namespace

MemoryCardLevel* MemoryCardLevel::create(LevelData level) {
    return eng::createWith<MemoryCardLevel>([&](MemoryCardLevel& board) { return board.initWithLevelData(level); });
}

MemoryCardLevel::~MemoryCardLevel() { removeAllChildren(); }

bool MemoryCardLevel::initWithLevelData(LevelData level) {
    if (!eng::Layer::init()) return false;
    if (level.rows < 0 || level.cols < 0 || level.rows > kMaxSide || level.cols > kMaxSide) {
        eng::log("MemoryCardLevel: a %d x %d board is outside 0 .. %d x %d", level.rows, level.cols, kMaxSide, kMaxSide);
        return false;
    }
    // Values are dealt two by two, so an odd count would leave a card without a partner: 3 x 3 is
    // refused, 3 x 4 passes. A side of 0 passes too and gives an empty board.
    if ((level.rows * level.cols) % 2 != 0) {
        eng::log("MemoryCardLevel: a %d x %d board cannot be dealt in pairs", level.rows, level.cols);
        return false;
    }
    setCascadeOpacityEnabled(true);
    level_ = level;
    initCardLayout();
    initTouchEvent();
    // The cards' preview took the running scene's lock; the game keeps taps off with a lock of its own.
    unlockRunningScene();
    return true;
}

void MemoryCardLevel::registerCallFunc(const PairCallback& onPair, const ClearedCallback& onCleared) {
    onPair_ = onPair;
    onCleared_ = onCleared;
}

Card* MemoryCardLevel::getCard(int row, int col) const {
    // Negative indices are turned away before the casts to size_t, which would make them huge.
    if (row < 0 || col < 0 || row >= static_cast<int>(grid_.size())) return nullptr;
    const auto& cells = grid_[static_cast<size_t>(row)];
    return col < static_cast<int>(cells.size()) ? cells[static_cast<size_t>(col)] : nullptr;
}

void MemoryCardLevel::initCardLayout() {
    const int rows = level_.rows;
    const int cols = level_.cols;
    // One style is drawn for the whole board, so the backs give no hint of which cards belong
    // together.
    const int style = static_cast<int>(CardFactory::kStyleCount * plat::Rng::randomUniform());
    grid_.assign(static_cast<size_t>(rows), std::vector<Card*>(static_cast<size_t>(cols), nullptr));

    CardFactory factory;
    std::vector<Card*> pool;
    // j / 2 yields 0, 0, 1, 1 and so on; a 4 x 5 board gets the values 0 to 9, each twice.
    for (int j = 0; j < rows * cols; ++j)
        if (auto* card = dynamic_cast<Card*>(factory.createCard(style, j / 2))) pool.push_back(card);
    // Counts the cards really built, not the cells, because the board is cleared when this reaches
    // 0.
    cardsLeft_ = static_cast<int>(pool.size());

    float w = CardFactory::kCardSide;
    float h = CardFactory::kCardSide;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < cols && !pool.empty(); ++col) {
            // The drawn card leaves the pool by taking the last one's place, so the deal stays linear.
            const auto index = static_cast<size_t>(GameUtils::randomI(0, static_cast<int>(pool.size()) - 1));
            eng::RefPtr<Card> card(pool[index]);
            pool[index] = pool.back();
            pool.pop_back();
            w = card->getContentSize().width;
            h = card->getContentSize().height;
            // The position is the card's centre: for a card 256 wide, column 1 lies at 276 + 128 +
            // 80 = 484.
            card->setPosition((w + kCardGap) * col + w / 2 + kLeftMargin, (h + kCardGap) * row + h / 2);
            grid_[static_cast<size_t>(row)][static_cast<size_t>(col)] = card.get();
            card->setName("card_" + std::to_string(row) + "_" + std::to_string(col));
            card->getCardData()->row = row;
            card->getCardData()->col = col;
            // With a preview of 3 the card turns up at 0.7 s and starts back at 3.7 s. That turn
            // ends at about 3.95 s, just inside the 4 s for which MemoryCardScene keeps its own
            // lock, so a longer kPreviewDelay needs a longer slack there.
            if (level_.preview != 0) {
                lockRunningScene();
                // Held by the action: a card cleared during the preview must not be turned after it is gone.
                runAction(eng::Sequence::create(
                    eng::DelayTime::create(kPreviewDelay), eng::CallFunc::create([card] { card->flipToFront(nullptr); }),
                    eng::DelayTime::create(static_cast<float>(level_.preview)), eng::CallFunc::create([card] {
                        card->flipToBack(nullptr);
                        unlockRunningScene();
                    })));
            }
            addChild(card.get());
        }
    }
    // The last card of a row or column has no gap after it. A 4 x 5 board of 256-point cards is 4
    // * 276 + 256 + 160 = 1520 wide and 3 * 276 + 256 - 70 = 1014 high. The scene scales the board
    // by this width.
    if (rows > 0 && cols > 0)
        setContentSize(eng::Size((w + kCardGap) * (cols - 1) + w + kRightMargin, (h + kCardGap) * (rows - 1) + h - kHeightTrim));
}

void MemoryCardLevel::initTouchEvent() {
    auto* listener = eng::EventListenerTouchOneByOne::create();
    // A swallowed tap would not reach the scene's own listener, which starts the energy drain on a
    // touch.
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [this](eng::Touch* touch, eng::Event*) {
        ZBAudioUtil::getInstance()->playEffect(kTapSound);
        const eng::Vec2 point = convertTouchToNodeSpace(touch);
        // Only a touch that begins on the board gets an end event. The card is chosen where the
        // finger lifts, not where it went down.
        return eng::Rect(0, 0, getContentSize().width, getContentSize().height).containsPoint(point);
    };
    listener->onTouchEnded = [this](eng::Touch* touch, eng::Event*) {
        Card* card = cardAt(convertTouchToNodeSpace(touch));
        // Without the second test a repeated tap on the waiting card would pair it with itself,
        // and equal values would clear it.
        if (!card || card == firstPick_) return;
        onCardTapped(card);
    };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touch_ = listener;
}

void MemoryCardLevel::stopTouches() {
    // touch_ also records whether the board is listening, so a second call does nothing.
    if (!touch_) return;
    getEventDispatcher()->removeEventListener(touch_);
    touch_ = nullptr;
}

Card* MemoryCardLevel::cardAt(const eng::Vec2& point) const {
    Card* hit = nullptr;
    for (const auto& cells : grid_) {
        for (Card* card : cells) {
            if (!card) continue;
            const eng::Size size = card->getContentSize();
            const eng::Vec2 centre = card->getPosition();
            // The rectangle is built from the unscaled size around the centre, so a card squeezed
            // in mid-turn keeps its full touch area.
            if (eng::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height)
                    .containsPoint(point)) {
                hit = card;
                break;
            }
        }
    }
    return hit;
}

void MemoryCardLevel::onCardTapped(Card* card) {
    lockRunningScene();
    runAction(eng::Sequence::create(eng::DelayTime::create(kTapLockSeconds),
                                    eng::CallFunc::create([] { unlockRunningScene(); })));
    if (!firstPick_) {
        firstPick_ = card;
        card->flipToFront(nullptr);
        return;
    }
    secondPick_ = card;
    // Every pair is reported, matching or not, before the values are compared.
    if (onPair_) onPair_(firstPick_->getCardData(), secondPick_->getCardData());
    // The picks are emptied or reassigned below while the animations still run, so the callbacks
    // carry counted references of their own.
    eng::RefPtr<Card> first(firstPick_);
    eng::RefPtr<Card> second(secondPick_);
    if (first->getCardData()->value == second->getCardData()->value) {
        eng::SimpleAudioEngine::getInstance()->playEffect(kMatchSound, false, 1, 0, 1);
        // The turn runs on a descendant of the board, so the board outlives it.
        const auto vanish = [this, first, second] { clearPair(first.get(), second.get()); };
        // A card turned up by the preview is already showing its front, and a turn would never end.
        if (second->getCardState() == ICard::kFrontShown) {
            vanish();
        } else {
            // The pair vanishes only after the turn, so the player gets to see the second front.
            second->flipToFront(vanish);
        }
        // The deal wrote row and col into the record, and they lead back to the cell here. From
        // now on getCard() returns null for both cells.
        grid_[static_cast<size_t>(first->getCardData()->row)][static_cast<size_t>(first->getCardData()->col)] = nullptr;
        grid_[static_cast<size_t>(second->getCardData()->row)][static_cast<size_t>(second->getCardData()->col)] = nullptr;
        firstPick_ = nullptr;
        secondPick_ = nullptr;
        cardsLeft_ -= 2;
        // The count starts even and falls by two, so it meets 0 exactly. The 0.75 s wait outlasts
        // the 0.25 s turn plus the 0.25 s vanishing, so the last pair is gone before the owner
        // hears of it.
        if (cardsLeft_ == 0 && onCleared_) {
            runAction(eng::Sequence::create(eng::DelayTime::create(kClearedDelay), eng::CallFunc::create([this] {
                                                // Tested again because registerCallFunc() may have
                                                // put an empty callback in place during the wait.
                                                if (onCleared_) onCleared_();
                                            })));
        }
        return;
    }
    // The first card goes back only once the second is fully open, so both can be seen together.
    // After a 3 and then a 5, the 3 turns back and the next tap is compared with the 5.
    second->flipToFront([first] { first->flipToBack(nullptr); });
    // The card just turned stays up and waits for a partner.
    firstPick_ = secondPick_;
    secondPick_ = nullptr;
}

void MemoryCardLevel::clearPair(Card* first, Card* second) {
    const eng::Color4F endColorVars[] = {eng::Color4F(0.1f, 0.1f, 0.1f, 0.25f), eng::Color4F(0, 0, 0, 0.25f)};
    Card* cards[] = {first, second};
    for (int i = 0; i < 2; ++i) {
        Card* card = cards[i];
        const eng::Color4F endColorVar = endColorVars[i];
        // Fading and shrinking share the same 0.25 s. The fade reaches the number on the front
        // through the cascading opacity set on the card and on its faces.
        card->runAction(eng::Sequence::create(
            eng::Spawn::create(eng::FadeOut::create(kVanishSeconds), eng::ScaleTo::create(kVanishSeconds, kVanishScale)),
            eng::CallFunc::create([this, card, endColorVar] {
                // This callback runs from an action of the card itself, and removing the card
                // drops the board's reference; the hold keeps it alive until the callback returns.
                eng::RefPtr<Card> hold(card);
                explodeAt(this, card->getPosition(), endColorVar);
                card->removeFromParent();
            })));
    }
}
