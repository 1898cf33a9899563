// The board on screen: the scene runs the rules of CandyBoard and shows what each step returns, with
// its candies, lightning, sounds and scores, in the order the rules ran. The scene part (the level,
// its popups) is in CandyGameScene.cpp, the counters and the mission flights in
// CandyGameSceneMissions.cpp.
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

// The cell backgrounds and the candies are children of spriteBatch_, while the circles, stars,
// lightning, plus and shuffling nodes are children of the scene. Z values therefore compare only
// within one of the two groups: the circle's 10 against the candies' 20 says nothing about which
// is drawn on top.
constexpr int kCellBackgroundZ = 1;
constexpr int kCandyZ = 20;
constexpr int kCircleZ = 10;
constexpr int kStarsZ = 20;
constexpr int kShufflingZ = 100;
constexpr int kPlusZ = 200;
constexpr int kLightningZ = 210;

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

// Gives the centre of a cell, with row 0 at the bottom. Cells are one unit wider than a candy:
// with a candy width of 40, column 2 is centred at boardLeft_ + 41 * 2 + 20, that is 102 to the
// right of the edge.
eng::Vec2 CandyGameScene::positionOfItem(int row, int column) const {
    const float w = CandySprite::getContentWidth();
    return {boardLeft_ + (w + 1) * column + w / 2, boardBottom_ + (w + 1) * row + w / 2};
}

CandySprite* CandyGameScene::candyAt(int row, int column) const {
    return onBoard(row, column) ? cell(indexOf(row, column)) : nullptr;
}

// Trusts the candy's own row and column only if that cell really holds this candy. A null candy,
// one outside the board, or one whose cell now holds another candy gives -1, so callers never act
// on a neighbour by mistake.
int CandyGameScene::indexOfCandy(const CandySprite* candy) const {
    if (!candy || !onBoard(candy->getRow(), candy->getCol())) return -1;
    const int index = indexOf(candy->getRow(), candy->getCol());
    return cell(index) == candy ? index : -1;
}

// Puts a given candy straight into a cell, without a fall. The new sprite is created before the
// old one is removed, so a kind outside 0 to 5 returns null and leaves the cell as it was. A
// colour bomb is therefore asked for with an ordinary kind and DISPLAY_MODE_FIVE, which changes
// the sprite's kind itself.
CandySprite* CandyGameScene::placeCandy(int row, int column, int kind, DisplayMode mode) {
    if (!onBoard(row, column) || !spriteBatch_) return nullptr;
    CandySprite* candy = CandySprite::createOfKind(row, column, kind);
    if (!candy) return nullptr;
    const int index = indexOf(row, column);
    if (cell(index)) cell(index)->removeFromParent();
    candy->setPosition(positionOfItem(row, column));
    if (mode != DISPLAY_MODE_NORMAL) candy->setDisplayMode(mode);
    spriteBatch_->addChild(candy, kCandyZ);
    candies_[static_cast<size_t>(index)] = candy;
    board_.place(row, column, kind, mode);
    return candy;
}

// A candy that is null or not on the board is passed on as -1, which getSourceCandy and
// getTargetCandy read as no candy.
void CandyGameScene::setSwapCandies(CandySprite* source, CandySprite* target, bool verticalSwap) {
    board_.setSwap(indexOfCandy(source), indexOfCandy(target));
    board_.setVerticalSwap(verticalSwap);
}

CandySprite* CandyGameScene::getSourceCandy() const {
    const int index = board_.source();
    return index >= 0 ? cell(index) : nullptr;
}

CandySprite* CandyGameScene::getTargetCandy() const {
    const int index = board_.target();
    return index >= 0 ? cell(index) : nullptr;
}

// Copies the sprites' remove marks into the board, the opposite direction to showCells. It has to
// run before a rule step, because board_ works from its own cells and would miss a mark set on a
// sprite alone. Empty cells are skipped.
void CandyGameScene::takeCandyMarks() {
    for (int index = 0; index < board_.cellCount(); ++index) {
        const CandySprite* candy = cell(index);
        if (candy && candy->getIsNeedRemove() != board_.cell(index).needRemove)
            board_.setNeedRemove(index, candy->getIsNeedRemove());
    }
}

// Writes the board's cells back to the sprites, including the row and column that indexOfCandy
// depends on, so it must follow each change of candies_ order. The display mode itself is not
// copied: setDisplayMode adds a glow child on each call for a special candy, so that is left to
// the places where a special is made.
void CandyGameScene::showCells() {
    for (int index = 0; index < board_.cellCount(); ++index) {
        CandySprite* candy = cell(index);
        if (!candy) continue;
        const CandyCell& c = board_.cell(index);
        candy->setRow(board_.rowOf(index));
        candy->setCol(board_.columnOf(index));
        candy->setImgIndex(c.kind);
        candy->setIsNeedRemove(c.needRemove);
        candy->setIgnoreCheck(c.ignoreCheck);
        candy->setDisplayModeDoubleCheck(c.doubleCheckMode);
    }
}

void CandyGameScene::initMatrix() {
    for (int row = 0; row < board_.height(); ++row) {
        for (int column = 0; column < board_.width(); ++column) {
            if (eng::Sprite* background = eng::Sprite::createWithSpriteFrameName(kCellBackground)) {
                background->setPosition(positionOfItem(row, column));
                spriteBatch_->addChild(background, kCellBackgroundZ);
            }
            createAndDropCandy(row, column);
        }
    }
}

// The fall speeds up towards the target, then the candy hops 10 up and 10 down, so it ends exactly
// on the target. The two hops must cancel out, or the candy would rest off its cell. The sound
// comes after the hop, once for each candy.
void CandyGameScene::dropTo(CandySprite* candy, const eng::Vec2& target, float duration) {
    candy->runAction(eng::Sequence::create(eng::EaseIn::create(eng::MoveTo::create(duration, target), kFallEaseRate),
                                           eng::MoveBy::create(kBounceUpTime, eng::Vec2(0, kBounceHeight)),
                                           eng::MoveBy::create(kBounceDownTime, eng::Vec2(0, -kBounceHeight)),
                                           eng::CallFunc::create(playFallSound)));
}

void CandyGameScene::createAndDropCandy(int row, int column) { showDrop(row, column, board_.spawn(row, column)); }

// Creates the sprite for a kind the board has already chosen and lets it fall into its cell. The
// board and candies_ must agree about the cell on both paths out of here.
void CandyGameScene::showDrop(int row, int column, int kind) {
    const int index = indexOf(row, column);
    CandySprite* candy = CandySprite::createOfKind(row, column, kind);
    if (!candy) {
        eng::log("CandyGameScene: no candy for cell (%d, %d); the candy sheet lacks its frame", row, column);
        // Without a sprite the cell is made a hole, so the rules do not count a candy that nobody
        // can see.
        board_.makeHole(index);
        return;
    }
    const eng::Vec2 target = positionOfItem(row, column);
    const double windowHeight = windowSize().height;
    const eng::Vec2 start = target + eng::Vec2(0, static_cast<float>(windowHeight / 2));
    candy->setPosition(start);
    // The time grows with the starting height. In a window 960 high, a target at y 240 starts at
    // 720 and takes 720 / 1440 = 0.5 seconds; a target at 480 starts at 960 and takes about 0.67,
    // so the lower rows land first.
    dropTo(candy, target, static_cast<float>(start.y / (windowHeight * 1.5)));
    spriteBatch_->addChild(candy, kCandyZ);
    candies_[static_cast<size_t>(index)] = candy;
}

// Appends to the chain without clearing it. A candy that is not on the board forms a chain of its
// own, so the chain always gains at least the candy passed in on that path. The flag true asks the
// board for the column, false in getRowChain for the row.
void CandyGameScene::getColChain(CandySprite* candy, CandyList& chain) const {
    const int index = indexOfCandy(candy);
    if (index < 0) {
        chain.push_back(candy);
        return;
    }
    for (int i : board_.line(index, true)) chain.push_back(cell(i));
}

void CandyGameScene::getRowChain(CandySprite* candy, CandyList& chain) const {
    const int index = indexOfCandy(candy);
    if (index < 0) {
        chain.push_back(candy);
        return;
    }
    for (int i : board_.line(index, false)) chain.push_back(cell(i));
}

// Lets the board judge the swap, then shows the verdict: an accepted swap moves both candies once
// and costs a move, a refused one sends them there and back and costs nothing.
void CandyGameScene::swapCandy() {
    animating_ = true;
    touchEnabled_ = false;
    takeCandyMarks();
    // Read before swap() runs, so the sprites to move are found by the pair as it was chosen,
    // whatever the call does to it.
    const int sourceIndex = board_.source(), targetIndex = board_.target();
    const CandyBoard::SwapResult result = board_.swap();
    if (result == CandyBoard::SwapResult::Missing) return;
    CandySprite* source = cell(sourceIndex);
    CandySprite* target = cell(targetIndex);
    const eng::Vec2 ps = source->getPosition();
    const eng::Vec2 pt = target->getPosition();
    if (result == CandyBoard::SwapResult::Accepted) {
        // The sprites change places in candies_ before showCells, which hands out row, column and
        // kind by index. In the other order each sprite would be given the other's kind while
        // keeping its own picture.
        std::swap(candies_[static_cast<size_t>(sourceIndex)], candies_[static_cast<size_t>(targetIndex)]);
        showCells();
        // The mission flights of this move start their delays from zero again.
        staggerIndex_ = 0;
        source->runAction(eng::MoveTo::create(kSwapTime, pt));
        target->runAction(eng::MoveTo::create(kSwapTime, ps));
        setMovesLeft(movesLeft_ - 1);
        return;
    }
    // Both legs take 0.2 seconds, so a refused pair is back in place after 0.4. candies_ is left
    // alone here, because the sprites end in the cells they came from.
    source->runAction(eng::Sequence::create(eng::MoveTo::create(kSwapTime, pt), eng::MoveTo::create(kSwapTime, ps)));
    target->runAction(eng::Sequence::create(eng::MoveTo::create(kSwapTime, ps), eng::MoveTo::create(kSwapTime, pt)));
}

void CandyGameScene::checkAndRemoveChain() {
    takeCandyMarks();
    showPass(board_.removalPass());
}

// Shows one removal pass: first the specials it made, then the candies it took away.
void CandyGameScene::showPass(const CandyBoard::Pass& pass) {
    if (!pass.changed) return;  // every resting frame runs a pass
    showCells();
    for (const CandyBoard::Made& made : pass.made) {
        // The picture and glow of a new special are set here, once, since showCells does not touch
        // them. A colour bomb gets the three-star sound, a stripe the two-star sound.
        cell(made.index)->setDisplayMode(made.mode);
        candy::playSound(made.mode == DISPLAY_MODE_FIVE ? kThreeStarSound : kTwoStarSound);
    }
    // The specials made above are already shown at this point; only the removal is left out.
    if (pass.end == CandyBoard::PassEnd::SpecialWaits) return;
    if (pass.end == CandyBoard::PassEnd::Removed) candy::playSound(kOneStarSound);
    showRemoval(pass.removal);
}

void CandyGameScene::markRemove(CandySprite* candy) {
    const int index = indexOfCandy(candy);
    if (index < 0) return;
    // Marks set on sprites are taken over first, because showCells below overwrites them with the
    // board's marks and would otherwise erase them.
    takeCandyMarks();
    board_.markRemove(index);
    showCells();
}

void CandyGameScene::removeCandy() {
    takeCandyMarks();
    showRemoval(board_.removeMarked());
}

// Plays the effects of a removal the board has already worked out. A blast can carry two effects
// for one candy: that of the special it was before, and that of its present mode. Only an exploded
// candy also shrinks and scores.
void CandyGameScene::showRemoval(const CandyBoard::Removal& removal) {
    showCells();
    // Each candy's effects in cell order: a stripe's lightning shows the score gained before it.
    for (const CandyBoard::Blast& blast : removal.blasts) {
        CandySprite* candy = cell(blast.index);
        switch (blast.oldSpecialFired) {
            case DISPLAY_MODE_VERTICAL: explodeSpecialV(candy->getPosition()); break;
            case DISPLAY_MODE_HORIZONTAL: explodeSpecialH(candy->getPosition()); break;
            case DISPLAY_MODE_FIVE: candy::playSound(kExplodeSound); break;
            default: break;
        }
        // A candy can fire its old special without going away itself; it then keeps its sprite and
        // adds no points.
        if (!blast.exploded) continue;
        animating_ = true;
        switch (blast.mode) {
            case DISPLAY_MODE_HORIZONTAL: explodeSpecialH(candy->getPosition()); break;
            case DISPLAY_MODE_VERTICAL: explodeSpecialV(candy->getPosition()); break;
            case DISPLAY_MODE_FIVE: candy::playSound(kExplodeSound); break;
            default: break;
        }
        showExplosion(candy, blast.points);
    }
    // Here the refill is asked for at once, and the points of the pass are shown where the last
    // candy went. Stripe lightning makes its own request when its animation ends.
    if (removal.plain) {
        fillNeeded_ = true;
        runScoreAnimation(lastRemovedPosition_, passScore_);
    }
}

void CandyGameScene::explodeCandy(CandySprite* candy) { showExplosion(candy, board_.scoreExplosion()); }

// Starts the candy's disappearance but does not empty its cell: the sprite stays in candies_ and
// on the board until the shrink ends and actionEndCallback runs. The points count at once, in
// score_ for the game and in passScore_ for the next plus label, while the score label follows
// only at the end of the shrink.
void CandyGameScene::showExplosion(CandySprite* candy, int points) {
    candy->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, 0),
                                           eng::CallFuncN::create([this](eng::Node* node) { actionEndCallback(node); })));
    lastRemovedPosition_ = candy->getPosition();
    passScore_ += points;
    score_ += points;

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
        // Nothing else keeps track of the stars, so they remove themselves when their emission is
        // over.
        stars->setAutoRemoveOnFinish(true);
        addChild(stars, kStarsZ);
    }
    // Must be called while the candy still exists, since the flight copies its picture, kind and
    // position.
    flyToMission(candy);
}

// Ends a candy's shrink. The cell is looked up and emptied before the node leaves its parent,
// because the lookup reads the candy and the removal may release it. If the cell already holds
// another candy, the index is -1 and only this node goes.
void CandyGameScene::actionEndCallback(eng::Node* node) {
    const int index = indexOfCandy(static_cast<CandySprite*>(node));
    if (index >= 0) {
        candies_[static_cast<size_t>(index)] = nullptr;
        board_.makeHole(index);
    }
    node->removeFromParent();
    // The chosen pair is forgotten once a candy is gone, so source and target cannot point at a
    // cell that has become a hole.
    board_.clearSwap();
    updateScoreDisplay();
}

// One layout serves both directions, turned by 90 degrees for a row. The gained score appears at
// the stripe's own height near the middle of a row, or in the stripe's column four candy widths
// above the bottom edge. Each path through here must set fillNeeded_, now or at the end of the
// animation.
void CandyGameScene::showStripeLightning(const eng::Vec2& point, bool horizontal) {
    const float w = CandySprite::getContentWidth();
    const eng::Vec2 scoreAt = horizontal ? eng::Vec2(boardLeft_ + 3.5f * w, point.y)
                                         : eng::Vec2(point.x, boardBottom_ + 4 * w);
    eng::Node* lightning = candy::loadSized(kLightningLayout, windowSize());
    eng::ui::Timeline* timeline = lightning ? eng::ui::loadTimeline(kLightningLayout) : nullptr;
    // True for a missing layout as well as for a layout without a timeline, since the timeline is
    // only loaded after the layout.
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
    // The refill is requested at the last frame, so this stripe does not ask for new candies while
    // its lightning is still running.
    const bool playing = candy::playOnce(timeline, "IN", [this, lightning]() {
        fillNeeded_ = true;
        lightning->removeFromParent();
    });
    // playOnce never calls the callback when it returns false, so its two steps are done here
    // instead.
    if (!playing) {
        fillNeeded_ = true;
        lightning->removeFromParent();
    }
    runScoreAnimation(scoreAt, passScore_);
    if (!horizontal) candy::playSound(kExplodeSound);
}

void CandyGameScene::explodeSpecialH(const eng::Vec2& point) { showStripeLightning(point, true); }

void CandyGameScene::explodeSpecialV(const eng::Vec2& point) { showStripeLightning(point, false); }

// Shows a total only from 100 up. A smaller one returns early and stays in passScore_, so it joins
// the next: 60 points show nothing, and 50 more make 110, which is shown and then cleared by this
// method.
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

// Applies the board's refill to the sprites: existing candies drop first, then new ones enter from
// above. The rules have already moved the cells by the time the sprites start.
void CandyGameScene::fillVacancies() {
    animating_ = true;
    takeCandyMarks();
    const CandyBoard::Fill fill = board_.fill();
    const float windowHeight = windowSize().height;
    // The falls must be applied in the order given, as one candy's old cell can be the next one's
    // target. With a hole in row 0, the candy of row 1 goes to 0 and then that of row 2 to 1;
    // reversed, the second would overwrite the first.
    for (const CandyBoard::Fall& fall : fill.falls) {
        const size_t from = static_cast<size_t>(indexOf(fall.fromRow, fall.column));
        const size_t to = static_cast<size_t>(indexOf(fall.toRow, fall.column));
        CandySprite* candy = candies_[from];
        candies_[to] = candy;
        candies_[from] = nullptr;
        const eng::Vec2 target = positionOfItem(fall.toRow, fall.column);
        // An unfinished fall is stopped, or two moves would pull at the same candy. The new one
        // starts from wherever the candy is now.
        candy->stopAllActions();
        // The time follows the distance left: 240 in a window 960 high takes 0.25 seconds.
        dropTo(candy, target, (candy->getPositionY() - target.y) / windowHeight);
    }
    // Gives the fallen sprites their new row and column. The cells still waiting for a new candy
    // are empty in candies_ and skipped; showDrop sets those sprites up itself.
    showCells();
    for (const CandyBoard::NewCandy& drop : fill.drops) showDrop(drop.row, drop.column, drop.kind);
}

bool CandyGameScene::checkDeadGame() {
    takeCandyMarks();
    return board_.isDead();
}

void CandyGameScene::showShufflingAnimation() {
    eng::Node* shuffling = candy::loadSized(kShufflingLayout, broloFramework::SCREEN_SIZE);
    eng::ui::Timeline* timeline = shuffling ? candy::attachTimeline(shuffling, kShufflingLayout) : nullptr;
    // The animation is checked before the node is added, so the fallback leaves no shuffling
    // picture on the screen.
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

// Empties the sprites and the board together. The cell backgrounds are not in candies_ and stay,
// which is why resetGame creates candies only, unlike initMatrix.
void CandyGameScene::clearBoard() {
    for (int index = 0; index < board_.cellCount(); ++index) {
        if (CandySprite* candy = cell(index)) candy->removeFromParent();
        candies_[static_cast<size_t>(index)] = nullptr;
        board_.makeHole(index);
    }
}

void CandyGameScene::resetGame() {
    clearBoard();
    for (int row = 0; row < board_.height(); ++row)
        for (int column = 0; column < board_.width(); ++column) createAndDropCandy(row, column);
    // The new candies are falling: the frame that found the dead board must not take them as at rest.
    animating_ = true;
    scheduleUpdate();
}

// Fires at most one special in a call. specialsDone_ ends up true only when a call finds none, so
// the caller has to keep calling, with the board refilled in between as needed, until the flag
// stays set.
void CandyGameScene::checkSpecialCandyAndExplode() {
    specialsDone_ = true;
    takeCandyMarks();
    const int index = board_.firstSpecial();
    if (index < 0) return;
    specialsDone_ = false;
    board_.markRemove(index);
    showRemoval(board_.removeMarked());
}
