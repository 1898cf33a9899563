// The board of the candy game: filling, lines, swaps, removal passes, specials, falling and the dead
// board. The scene part (missions, moves, popups) is in CandyGameScene.cpp.
#include <cstdio>

#include "Scene/miniGame/Candy/CandyGameScene.h"
#include "Scene/miniGame/Candy/CandyLayout.h"
#include "BroloFramework/ScreenGlobals.h"
#include "eng/Director.h"
#include "eng/Easing.h"
#include "eng/Log.h"
#include "eng/ParticleSystem.h"
#include "eng/Rng.h"
#include "eng/Sprite.h"
#include "eng/ui/LayoutLoader.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/Timeline.h"

namespace {

constexpr const char* kCellBackground = "bg_icon.png";
constexpr const char* kFallSoundFormat = "audio/candy_fall_%d.mp3";
constexpr int kFallSounds = 4;
constexpr const char* kOneStarSound = "audio/1_star.mp3";
constexpr const char* kTwoStarSound = "audio/2_star.mp3";
constexpr const char* kThreeStarSound = "audio/3_star.mp3";
constexpr const char* kExplodeSound = "audio/explode.mp3";
constexpr const char* kLightningLayout = "lighting.csb";
constexpr const char* kPlusLayout = "plus.csb";
constexpr const char* kShufflingLayout = "shuffling.csb";
constexpr const char* kCircleImage = "circle.png";
constexpr const char* kStarsParticles = "stars.plist";

constexpr int kCellBackgroundZ = 1;
constexpr int kCandyZ = 20;
constexpr int kCircleZ = 10;
constexpr int kStarsZ = 20;
constexpr int kShufflingZ = 100;
constexpr int kPlusZ = 200;
constexpr int kLightningZ = 210;

constexpr int kMinLine = 3;
constexpr int kPointsPerCombo = 50;   // the n-th candy since the swap is worth 50 n
constexpr int kShowScoreAbove = 99;
constexpr float kSwapTime = 0.2f;
constexpr float kShrinkTime = 0.3f;
constexpr float kFallEaseRate = 2;
constexpr float kBounceHeight = 10;
constexpr float kBounceUpTime = 0.02f;
constexpr float kBounceDownTime = 0.05f;
constexpr float kStarsScale = 0.3f;

eng::Size windowSize() { return eng::Director::getInstance()->getWinSize(); }

void playFallSound() {
    char path[40];
    std::snprintf(path, sizeof path, kFallSoundFormat, plat::Rng::randomInt(1, kFallSounds));
    candy::playSound(path);
}

}  // namespace

eng::Vec2 CandyGameScene::positionOfItem(int row, int column) const {
    const float w = CandySprite::getContentWidth();
    return {boardLeft_ + (w + 1) * column + w / 2, boardBottom_ + (w + 1) * row + w / 2};
}

CandySprite* CandyGameScene::candyAt(int row, int column) const {
    return onBoard(row, column) ? cell(indexOf(row, column)) : nullptr;
}

CandySprite* CandyGameScene::placeCandy(int row, int column, int kind, DisplayMode mode) {
    if (!onBoard(row, column) || !spriteBatch_) return nullptr;
    CandySprite* candy = CandySprite::createOfKind(row, column, kind);
    if (!candy) return nullptr;
    const size_t index = static_cast<size_t>(indexOf(row, column));
    if (board_[index]) board_[index]->removeFromParent();
    candy->setPosition(positionOfItem(row, column));
    if (mode != DISPLAY_MODE_NORMAL) candy->setDisplayMode(mode);
    spriteBatch_->addChild(candy, kCandyZ);
    board_[index] = candy;
    return candy;
}

void CandyGameScene::setSwapCandies(CandySprite* source, CandySprite* target, bool verticalSwap) {
    sourceCandy_ = source;
    targetCandy_ = target;
    verticalSwap_ = verticalSwap;
}

void CandyGameScene::initMatrix() {
    for (int row = 0; row < height_; ++row) {
        for (int column = 0; column < width_; ++column) {
            if (eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(kCellBackground)) {
                background->setPosition(positionOfItem(row, column));
                spriteBatch_->addChild(background, kCellBackgroundZ);
            }
            createAndDropCandy(row, column);
        }
    }
}

void CandyGameScene::dropTo(CandySprite* candy, const eng::Vec2& target, float duration) {
    candy->runAction(eng::Sequence::create(eng::EaseIn::create(eng::MoveTo::create(duration, target), kFallEaseRate),
                                           eng::MoveBy::create(kBounceUpTime, eng::Vec2(0, kBounceHeight)),
                                           eng::MoveBy::create(kBounceDownTime, eng::Vec2(0, -kBounceHeight)),
                                           eng::CallFunc::create(playFallSound)));
}

void CandyGameScene::createAndDropCandy(int row, int column) {
    CandySprite* candy = CandySprite::create(row, column);
    if (!candy) {
        eng::log("CandyGameScene: no candy for cell (%d, %d); the candy sheet lacks its frame", row, column);
        return;
    }
    const eng::Vec2 target = positionOfItem(row, column);
    const double windowHeight = windowSize().height;
    const eng::Vec2 start = target + eng::Vec2(0, static_cast<float>(windowHeight / 2));
    candy->setPosition(start);
    dropTo(candy, target, static_cast<float>(start.y / (windowHeight * 1.5)));
    spriteBatch_->addChild(candy, kCandyZ);
    board_[static_cast<size_t>(indexOf(row, column))] = candy;
}

bool CandyGameScene::canJoinLine(const CandySprite* candy, const CandySprite* other) const {
    return other && other->getImgIndex() == candy->getImgIndex() && !other->getIsNeedRemove() &&
           !other->getIgnoreCheck();
}

int CandyGameScene::lineLength(const CandySprite* candy, bool horizontal) const {
    const int row = candy->getRow(), column = candy->getCol();
    const int dr = horizontal ? 0 : 1, dc = horizontal ? 1 : 0;
    int length = 1;
    for (int r = row - dr, c = column - dc; onBoard(r, c) && canJoinLine(candy, cell(indexOf(r, c))); r -= dr, c -= dc)
        ++length;
    for (int r = row + dr, c = column + dc; onBoard(r, c) && canJoinLine(candy, cell(indexOf(r, c))); r += dr, c += dc)
        ++length;
    return length;
}

void CandyGameScene::getColChain(CandySprite* candy, CandyList& chain) const {
    chain.push_back(candy);
    const int row = candy->getRow();
    for (int c = candy->getCol() - 1; c >= 0 && canJoinLine(candy, cell(indexOf(row, c))); --c)
        chain.push_back(cell(indexOf(row, c)));
    for (int c = candy->getCol() + 1; c < width_ && canJoinLine(candy, cell(indexOf(row, c))); ++c)
        chain.push_back(cell(indexOf(row, c)));
}

void CandyGameScene::getRowChain(CandySprite* candy, CandyList& chain) const {
    chain.push_back(candy);
    const int column = candy->getCol();
    for (int r = candy->getRow() - 1; r >= 0 && canJoinLine(candy, cell(indexOf(r, column))); --r)
        chain.push_back(cell(indexOf(r, column)));
    for (int r = candy->getRow() + 1; r < height_ && canJoinLine(candy, cell(indexOf(r, column))); ++r)
        chain.push_back(cell(indexOf(r, column)));
}

void CandyGameScene::exchange(CandySprite* a, CandySprite* b) {
    const int rowA = a->getRow(), colA = a->getCol();
    const int rowB = b->getRow(), colB = b->getCol();
    board_[static_cast<size_t>(indexOf(rowA, colA))] = b;
    board_[static_cast<size_t>(indexOf(rowB, colB))] = a;
    a->setRow(rowB);
    a->setCol(colB);
    b->setRow(rowA);
    b->setCol(colA);
}

void CandyGameScene::swapCandy() {
    animating_ = true;
    touchEnabled_ = false;
    if (!sourceCandy_ || !targetCandy_) {
        verticalSwap_ = true;
        return;
    }
    CandySprite* source = sourceCandy_;
    CandySprite* target = targetCandy_;
    const eng::Vec2 ps = source->getPosition();
    const eng::Vec2 pt = target->getPosition();
    exchange(source, target);
    const bool accepted = source->isColourBomb() || target->isColourBomb() || lineLength(source, true) >= kMinLine ||
                          lineLength(source, false) >= kMinLine || lineLength(target, true) >= kMinLine ||
                          lineLength(target, false) >= kMinLine;
    if (accepted) {
        comboCounter_ = 0;
        staggerIndex_ = 0;
        source->runAction(eng::MoveTo::create(kSwapTime, pt));
        target->runAction(eng::MoveTo::create(kSwapTime, ps));
        setMovesLeft(movesLeft_ - 1);
        return;
    }
    exchange(source, target);
    source->runAction(eng::Sequence::create(eng::MoveTo::create(kSwapTime, pt), eng::MoveTo::create(kSwapTime, ps)));
    target->runAction(eng::Sequence::create(eng::MoveTo::create(kSwapTime, ps), eng::MoveTo::create(kSwapTime, pt)));
}

void CandyGameScene::turnIntoSpecial(CandySprite* candy, DisplayMode mode) {
    candy->setIgnoreCheck(true);
    candy->setIsNeedRemove(false);
    candy->setDisplayMode(mode);
}

void CandyGameScene::checkAndRemoveChain() {
    for (CandySprite* candy : board_)
        if (candy) candy->setIgnoreCheck(false);

    int best = 2;
    CandyList bestHorizontal, bestVertical;
    for (int index = 0; index < width_ * height_; ++index) {
        CandySprite* candy = cell(index);
        if (!candy || candy->getIsNeedRemove() || candy->getIgnoreCheck()) continue;
        if (sourceCandy_ && targetCandy_ && !sourceCandy_->getIgnoreCheck() && !targetCandy_->getIgnoreCheck()) {
            if (targetCandy_->isColourBomb() && candy->getImgIndex() == sourceCandy_->getImgIndex()) {
                markRemove(candy);
                targetCandy_->setIsNeedRemove(true);
                continue;
            }
            if (sourceCandy_->isColourBomb() && candy->getImgIndex() == targetCandy_->getImgIndex()) {
                markRemove(candy);
                sourceCandy_->setIsNeedRemove(true);
                continue;
            }
        }
        // Lengths first: most cells make no line, and resting frames run this scan.
        const int h = lineLength(candy, true), v = lineLength(candy, false);
        const int sum = (h >= kMinLine || v >= kMinLine) ? h + v : 0;
        if (sum > best) {
            best = sum;
            bestHorizontal.clear();
            bestVertical.clear();
            getColChain(candy, bestHorizontal);
            getRowChain(candy, bestVertical);
        }
    }

    if (bestHorizontal.size() < kMinLine && bestVertical.size() < kMinLine) {
        removeCandy();
        return;
    }

    const bool verticalLonger = bestVertical.size() >= bestHorizontal.size();
    CandyList line = verticalLonger ? bestVertical : bestHorizontal;
    const CandyList& other = verticalLonger ? bestHorizontal : bestVertical;
    if (bestHorizontal.size() >= kMinLine && bestVertical.size() >= kMinLine) {
        // Before each entry, the other line's pending entries that sort before it; the crossing candy
        // is thus in the merged line twice.
        CandyList merged;
        auto pending = other.begin();
        for (CandySprite* entry : line) {
            while (pending != other.end() && (*pending)->getSerial() < entry->getSerial()) merged.push_back(*pending++);
            merged.push_back(entry);
        }
        merged.insert(merged.end(), pending, other.end());
        line.swap(merged);
    }

    const DisplayMode stripe = verticalSwap_ ? DISPLAY_MODE_VERTICAL : DISPLAY_MODE_HORIZONTAL;
    bool made = false;
    for (CandySprite* candy : line) {
        const bool swapped = candy == sourceCandy_ || candy == targetCandy_;
        if (swapped && line.size() >= 4) {
            if (candy->isSpecial()) {
                // The old special fires now; the candy itself stays to become the new one.
                candy->setDisplayModeDoubleCheck(candy->getDisplayMode());
                markRemove(candy);
            }
            made = true;
            if (line.size() == 4) {
                turnIntoSpecial(candy, stripe);
                candy::playSound(kTwoStarSound);
            } else {
                turnIntoSpecial(candy, DISPLAY_MODE_FIVE);
                sourceCandy_ = targetCandy_ = nullptr;
                candy::playSound(kThreeStarSound);
            }
        } else {
            markRemove(candy);
        }
    }

    CandySprite* last = line.back();
    if (!made && line.size() == 4) {
        turnIntoSpecial(last, stripe);
        candy::playSound(kTwoStarSound);
        return;
    }
    if (!made && line.size() >= 5) {
        turnIntoSpecial(last, DISPLAY_MODE_FIVE);
        candy::playSound(kThreeStarSound);
        return;
    }
    candy::playSound(kOneStarSound);
    removeCandy();
}

void CandyGameScene::sweepLine(CandySprite* candy, bool column) {
    const int count = column ? height_ : width_;
    for (int i = 0; i < count; ++i) {
        CandySprite* other = column ? cell(indexOf(i, candy->getCol())) : cell(indexOf(candy->getRow(), i));
        if (!other || other == candy) continue;
        if (other->isSpecial()) markRemove(other);
        else other->setIsNeedRemove(true);
    }
}

void CandyGameScene::fireColourBomb(CandySprite* bomb) {
    const int kind = plat::Rng::randomInt(0, CandySprite::kKindCount - 1);
    for (int index = 0; index < width_ * height_; ++index) {
        CandySprite* candy = cell(index);
        if (!candy || candy == bomb || candy->getImgIndex() != kind) continue;
        if (candy->isSpecial()) {
            markRemove(candy);
        } else {
            candy->setIsNeedRemove(true);
            eng::log("----------------> i  %d", index);
        }
    }
}

void CandyGameScene::markRemove(CandySprite* candy) {
    switch (candy->getDisplayModeDoubleCheck()) {
        case DISPLAY_MODE_VERTICAL: sweepLine(candy, true); return;
        case DISPLAY_MODE_HORIZONTAL: sweepLine(candy, false); return;
        default: break;
    }
    if (candy->getIsNeedRemove() || candy->getIgnoreCheck()) return;
    // Marked before it sweeps, so chains of specials end.
    candy->setIsNeedRemove(true);
    switch (candy->getDisplayMode()) {
        case DISPLAY_MODE_VERTICAL: sweepLine(candy, true); break;
        case DISPLAY_MODE_HORIZONTAL: sweepLine(candy, false); break;
        case DISPLAY_MODE_FIVE: fireColourBomb(candy); break;
        default: break;
    }
}

void CandyGameScene::removeCandy() {
    PassKind pass = PassKind::None;
    for (int index = 0; index < width_ * height_; ++index) {
        CandySprite* candy = cell(index);
        if (!candy) continue;
        if (candy->isSpecial() && candy->getDisplayModeDoubleCheck() != DISPLAY_MODE_NORMAL) {
            switch (candy->getDisplayModeDoubleCheck()) {
                case DISPLAY_MODE_VERTICAL: explodeSpecialV(candy->getPosition()); break;
                case DISPLAY_MODE_HORIZONTAL: explodeSpecialH(candy->getPosition()); break;
                case DISPLAY_MODE_FIVE: candy::playSound(kExplodeSound); break;
                default: break;
            }
            candy->setDisplayModeDoubleCheck(DISPLAY_MODE_NORMAL);
        }
        if (!candy->getIsNeedRemove()) continue;
        animating_ = true;
        switch (candy->getDisplayMode()) {
            case DISPLAY_MODE_HORIZONTAL:
                pass = PassKind::Stripe;
                explodeSpecialH(candy->getPosition());
                break;
            case DISPLAY_MODE_VERTICAL:
                pass = PassKind::Stripe;
                explodeSpecialV(candy->getPosition());
                break;
            case DISPLAY_MODE_FIVE: candy::playSound(kExplodeSound); break;
            default: break;
        }
        explodeCandy(candy);
        if (pass == PassKind::None) pass = PassKind::Plain;
    }
    if (pass == PassKind::Plain) {
        fillNeeded_ = true;
        runScoreAnimation(lastRemovedPosition_, passScore_);
    }
}

void CandyGameScene::explodeCandy(CandySprite* candy) {
    candy->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, 0),
                                           eng::CallFuncN::create([this](eng::Node* node) { actionEndCallback(node); })));
    lastRemovedPosition_ = candy->getPosition();
    ++comboCounter_;
    const int gain = kPointsPerCombo * comboCounter_;
    passScore_ += gain;
    score_ += gain;

    if (eng::Sprite* circle = eng::Sprite::create(kCircleImage)) {
        circle->setPosition(candy->getPosition());
        circle->setScale(0);
        circle->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, 1), eng::RemoveSelf::create()));
        addChild(circle, kCircleZ);
    }
    if (eng::ParticleSystem* stars = makeParticles(kStarsParticles)) {
        stars->setPosition(candy->getPosition());
        stars->setScale(kStarsScale);
        stars->setBlendAdditive(false);
        stars->setAutoRemoveOnFinish(true);
        addChild(stars, kStarsZ);
    }
    flyToMission(candy);
}

void CandyGameScene::actionEndCallback(eng::Node* node) {
    auto* candy = static_cast<CandySprite*>(node);
    if (onBoard(candy->getRow(), candy->getCol())) {
        const size_t index = static_cast<size_t>(indexOf(candy->getRow(), candy->getCol()));
        if (board_[index] == candy) board_[index] = nullptr;
    }
    node->removeFromParent();
    sourceCandy_ = targetCandy_ = nullptr;
    updateScoreDisplay();
}

void CandyGameScene::showStripeLightning(const eng::Vec2& point, bool horizontal) {
    const float w = CandySprite::getContentWidth();
    const eng::Vec2 scoreAt = horizontal ? eng::Vec2(boardLeft_ + 3.5f * w, point.y)
                                         : eng::Vec2(point.x, boardBottom_ + 4 * w);
    eng::Node* lightning = candy::loadSized(kLightningLayout, windowSize());
    eng::ui::Timeline* timeline = lightning ? eng::ui::loadTimeline(kLightningLayout) : nullptr;
    if (!timeline) {
        // Without the lightning nothing would ever ask for the fill, and the holes would stay.
        eng::log("CandyGameScene: %s cannot play; filling at once", kLightningLayout);
        fillNeeded_ = true;
        runScoreAnimation(scoreAt, passScore_);
        return;
    }
    if (horizontal) {
        candy::playSound(kExplodeSound);
        lightning->setRotation(90);
    }
    lightning->setPosition(point);
    addChild(lightning, kLightningZ);
    lightning->runAction(timeline);
    const bool playing = candy::playOnce(timeline, "IN", [this, lightning]() {
        fillNeeded_ = true;
        lightning->removeFromParent();
    });
    if (!playing) {
        fillNeeded_ = true;
        lightning->removeFromParent();
    }
    runScoreAnimation(scoreAt, passScore_);
    if (!horizontal) candy::playSound(kExplodeSound);
}

void CandyGameScene::explodeSpecialH(const eng::Vec2& point) { showStripeLightning(point, true); }

void CandyGameScene::explodeSpecialV(const eng::Vec2& point) { showStripeLightning(point, false); }

void CandyGameScene::runScoreAnimation(const eng::Vec2& point, int value) {
    if (value <= kShowScoreAbove) return;
    eng::Node* plus = candy::loadSized(kPlusLayout, broloFramework::SCREEN_SIZE);
    if (!plus) return;
    plus->setPosition(point);
    addChild(plus, kPlusZ);
    eng::ui::Timeline* timeline = candy::attachTimeline(plus, kPlusLayout);
    eng::Node* plusNode = plus;
    if (!candy::playOnce(timeline, "in", [plusNode]() { plusNode->removeFromParent(); })) plus->removeFromParent();
    if (auto* label = plus->findByName<eng::ui::TextAtlas*>("score")) label->setString(candy::decimal(value));
    passScore_ = 0;
}

void CandyGameScene::fillVacancies() {
    verticalSwap_ = true;
    animating_ = true;
    const float windowHeight = windowSize().height;
    std::vector<int> holesInColumn(static_cast<size_t>(width_), 0);
    for (int column = 0; column < width_; ++column) {
        int holes = 0;
        for (int row = 0; row < height_; ++row) {
            CandySprite* candy = cell(indexOf(row, column));
            if (!candy) {
                ++holes;
                continue;
            }
            if (holes == 0) continue;
            const int newRow = row - holes;
            board_[static_cast<size_t>(indexOf(newRow, column))] = candy;
            board_[static_cast<size_t>(indexOf(row, column))] = nullptr;
            const eng::Vec2 target = positionOfItem(newRow, column);
            candy->stopAllActions();
            dropTo(candy, target, (candy->getPositionY() - target.y) / windowHeight);
            candy->setRow(newRow);
        }
        holesInColumn[static_cast<size_t>(column)] = holes;
    }
    for (int column = 0; column < width_; ++column)
        for (int row = height_ - holesInColumn[static_cast<size_t>(column)]; row < height_; ++row)
            createAndDropCandy(row, column);
}

bool CandyGameScene::checkDeadGame() {
    // Runs on every resting frame, so it works on a copy of the kinds: what each candy would line up
    // with (none for a hole or a candy that a line skips), and its own kind for the candy that moves.
    constexpr int kCells = kColumns * kRows;
    constexpr int8_t kNone = -1;
    if (width_ * height_ != kCells) return false;
    int8_t joins[kCells];
    int8_t kinds[kCells];
    for (int index = 0; index < kCells; ++index) {
        const CandySprite* candy = cell(index);
        kinds[index] = candy ? static_cast<int8_t>(candy->getImgIndex()) : kNone;
        joins[index] = candy && !candy->getIsNeedRemove() && !candy->getIgnoreCheck() ? kinds[index] : kNone;
        if (candy && candy->isColourBomb()) return false;  // a bomb can always be swapped
    }
    static constexpr int kSteps[4][2] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};  // left, right, down, up
    for (int index = 0; index < kCells; ++index) {
        const int kind = kinds[index];
        if (kind == kNone) continue;
        const int row = index / kColumns, column = index % kColumns;
        for (const auto& step : kSteps) {
            const int toRow = row + step[0], toColumn = column + step[1];
            if (!onBoard(toRow, toColumn)) continue;
            const int to = indexOf(toRow, toColumn);
            if (kinds[to] == kNone) return false;
            // The candy at `to`, its partner back at `index`: count the lines through `to`.
            auto joinsAt = [&](int r, int c) {
                const int at = indexOf(r, c);
                return (at == index ? joins[to] : joins[at]) == kind;
            };
            int horizontal = 1, vertical = 1;
            for (int c = toColumn - 1; c >= 0 && joinsAt(toRow, c); --c) ++horizontal;
            for (int c = toColumn + 1; c < kColumns && joinsAt(toRow, c); ++c) ++horizontal;
            for (int r = toRow - 1; r >= 0 && joinsAt(r, toColumn); --r) ++vertical;
            for (int r = toRow + 1; r < kRows && joinsAt(r, toColumn); ++r) ++vertical;
            if (horizontal >= kMinLine || vertical >= kMinLine) return false;
        }
    }
    eng::log("------------------- dead game -------------------");
    return true;
}

void CandyGameScene::showShufflingAnimation() {
    eng::Node* shuffling = candy::loadSized(kShufflingLayout, broloFramework::SCREEN_SIZE);
    eng::ui::Timeline* timeline = shuffling ? candy::attachTimeline(shuffling, kShufflingLayout) : nullptr;
    if (!timeline || !timeline->isAnimationInfoExists("in")) {
        // Nothing else would restart the update: a fresh board at once.
        eng::log("CandyGameScene: %s cannot play; new board at once", kShufflingLayout);
        resetGame();
        return;
    }
    addChild(shuffling, kShufflingZ);
    candy::playOnce(timeline, "in", [this, shuffling]() {
        shuffling->removeFromParent();
        resetGame();
    });
}

void CandyGameScene::clearBoard() {
    for (CandySprite*& candy : board_) {
        if (candy) candy->removeFromParent();
        candy = nullptr;
    }
}

void CandyGameScene::resetGame() {
    clearBoard();
    for (int row = 0; row < height_; ++row)
        for (int column = 0; column < width_; ++column) createAndDropCandy(row, column);
    // The new candies are falling: the frame that found the dead board must not take them as at rest.
    animating_ = true;
    scheduleUpdate();
}

void CandyGameScene::checkSpecialCandyAndExplode() {
    specialsDone_ = true;
    for (int index = 0; index < width_ * height_; ++index) {
        CandySprite* candy = cell(index);
        if (!candy || !candy->isSpecial()) continue;
        specialsDone_ = false;
        markRemove(candy);
        removeCandy();
        return;
    }
}
