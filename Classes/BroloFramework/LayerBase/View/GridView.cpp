/*
 * Lays item nodes out in a container layer and scrolls by moving that container along one axis.
 * Changes to items, margins or spacing only mark the layout dirty; the next update, visit,
 * accepted touch or getMaxOffset call recomputes it together with the bounds. A touch drags the
 * container, its end starts a decelerating glide, and a position past a bound becomes a timed
 * return that update carries out. Click and long press share the touch path and are called off
 * once the finger has travelled too far. Drawing is bracketed by two scissor commands.
 */
#include "BroloFramework/LayerBase/View/GridView.h"

#include <algorithm>
#include <cmath>

#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/Renderer.h"

using namespace eng;

namespace {
// The rects must overlap, or a size comes out negative. For (0, 0, 100, 100) and (50, 50, 100,
// 100) the result is (50, 50, 50, 50).
Rect intersection(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

std::string describe(const Rect& r) {
    char text[96];
    std::snprintf(text, sizeof(text), "%.1f %.1f %.1f %.1f", r.origin.x, r.origin.y, r.size.width, r.size.height);
    return text;
}

void noteScissor(Renderer* renderer, const GLView* view) {
    if (renderer) renderer->note(view->isScissorEnabled() ? "scissor " + describe(view->getScissorRect()) : "scissor off");
}
}  // namespace

// ---- Adapter ----

void Adapter::setDatas(const std::vector<Node*>& nodes) {
    // The old nodes leave the grid while datas_ still holds them.
    if (grid_)
        for (Node* node : datas_.snapshot()) grid_->removeItem(node);
    datas_.clear();
    for (Node* node : nodes) datas_.pushBack(node);
    int index = 1;
    for (Node* node : datas_.snapshot()) {
        itemView(node, index++);
        if (grid_) grid_->addGridChild(node);
    }
}

void Adapter::addDatas(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) addData(node);
}

void Adapter::addData(Node* node) {
    if (!node) return;
    datas_.pushBack(node);
    // The size after the push is the new node's position, counted from 1.
    itemView(node, static_cast<int>(datas_.size()));
    if (grid_) grid_->addGridChild(node);
}

void Adapter::refresh() {
    int index = 1;
    for (Node* node : datas_.snapshot()) itemRefresh(node, index++);
}

void Adapter::itemDown(Node* node) {
    if (node) node->setOpacity(150);
}

void Adapter::itemUp(Node* node) {
    if (node) node->setOpacity(255);
}

void Adapter::itemCancel(Node* node) {
    if (node) node->setOpacity(255);
}

// ---- Grid ----

GridView* GridView::create(const Size& viewSize) {
    return createWith<GridView>([&](GridView& grid) { return grid.initWithSize(viewSize); });
}

GridView::~GridView() {
    // The adapter may outlive the grid or already serve another one, so its back pointer is
    // cleared only while it still points here.
    if (adapter_ && adapter_->getGridView() == this) adapter_->setGridView(nullptr);
    // The listener's handlers capture this, so it is unregistered before the grid is gone.
    if (Director::peekInstance() && listener_) getEventDispatcher()->removeEventListener(listener_.get());
}

bool GridView::initWithSize(const Size& size) {
    if (!Layer::init()) return false;
    viewSize_ = size;
    setContentSize(size);
    setIgnoreAnchorPointForPosition(false);
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    container_ = Layer::create();
    container_->setContentSize(size);
    container_->setIgnoreAnchorPointForPosition(false);
    // Anchored at its top left corner, the container keeps its top edge in place when doLayout
    // gives it a larger size. A y equal to the view height is the scroll start.
    container_->setAnchorPoint(Vec2(0, 1));
    container_->setPosition(0, size.height);
    addChild(container_, 1);
    setTouchEnabled(true);
    scheduleUpdate();
    return true;
}

void GridView::setDirection(int direction, int count) {
    direction_ = direction == HORIZONTAL ? HORIZONTAL : VERTICAL;
    // count fixes the rows of a horizontal grid or the columns of a vertical one, and doLayout
    // derives the other. The minimum of 1 keeps its divisions valid.
    if (direction_ == HORIZONTAL)
        rows_ = std::max(1, count);
    else
        columns_ = std::max(1, count);
    layoutDirty_ = true;
}

void GridView::addGridChild(Node* node) {
    // A node already in the list is ignored, so a repeated add keeps the first position.
    if (!node || items_.contains(node)) return;
    items_.pushBack(node);
    container_->addChild(node);
    layoutDirty_ = true;
}

void GridView::addGridChildren(const std::vector<Node*>& nodes) {
    for (Node* node : nodes) addGridChild(node);
}

void GridView::removeItem(Node* node) {
    if (!node || !items_.contains(node)) return;
    // Holds the node across both removals, whichever of the parent and items_ gives up the last
    // reference.
    RefPtr<Node> keep(node);
    node->removeFromParent();
    items_.eraseObject(node);
    layoutDirty_ = true;
}

Node* GridView::getItemNode(int n) const {
    // n counts from 1. Anything outside the list gives null, which doLayout relies on for the
    // empty cells of the last line.
    if (n < 1 || n > getItemCount()) return nullptr;
    return items_.at(static_cast<size_t>(n - 1));
}

int GridView::indexOf(const Node* node) const { return static_cast<int>(items_.getIndex(node)) + 1; }

void GridView::refresh() {
    layoutDirty_ = true;
    if (adapter_) adapter_->refresh();
}

// Only the link changes here. Nodes the adapter already holds are not added to the grid, because
// setDatas and addData pass nodes on only while grid_ is set.
void GridView::setAdapter(Adapter* adapter) {
    if (adapter == adapter_.get()) return;
    RefPtr<Adapter> old = adapter_;
    // The new adapter is retained before the old one is let go.
    adapter_ = adapter;
    if (old && old->getGridView() == this) old->setGridView(nullptr);
    if (adapter_) adapter_->setGridView(this);
}

void GridView::setTouchEnabled(bool enabled) {
    // Dropping the old listener first means that enabling twice does not leave two registered.
    if (listener_) getEventDispatcher()->removeEventListener(listener_.get());
    listener_.reset();
    if (!enabled) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return touchBegin(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { touchMove(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { touchEnd(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { touchCancel(t, e); };
    getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void GridView::setMargins(float top, float left, float right, float bottom) {
    topMargin_ = top;
    leftMargin_ = left;
    rightMargin_ = right;
    bottomMargin_ = bottom;
    layoutDirty_ = true;
}

void GridView::setSpacing(float horizontal, float vertical) {
    horizontalSpacing_ = horizontal;
    verticalSpacing_ = vertical;
    layoutDirty_ = true;
}

// ---- Layout ----

void GridView::layoutIfNeeded() {
    if (!layoutDirty_) return;
    layoutDirty_ = false;
    doLayout();
}

void GridView::doLayout() {
    const int count = getItemCount();
    // Rounds up to whole lines: 7 items in 3 columns give (7 + 2) / 3 = 3 rows.
    if (direction_ == HORIZONTAL)
        columns_ = std::max(1, (count + rows_ - 1) / rows_);
    else
        rows_ = std::max(1, (count + columns_ - 1) / columns_);
    auto cell = [&](int row, int column) -> Node* {
        // Horizontal grids fill column by column, vertical ones row by row. With 2 rows, row 1 of
        // column 2 is index 2 * 2 + 1 = 5; with 3 columns, column 2 of row 1 is index 1 * 3 + 2 =
        // 5.
        const int index = direction_ == HORIZONTAL ? column * rows_ + row : row * columns_ + column;
        return getItemNode(index + 1);
    };
    // These maxima size the content and set the advance from line to line, while items within a
    // line advance by their own size.
    std::vector<float> widest(static_cast<size_t>(columns_), 0), tallest(static_cast<size_t>(rows_), 0);
    for (int r = 0; r < rows_; ++r)
        for (int c = 0; c < columns_; ++c)
            if (Node* item = cell(r, c)) {
                widest[c] = std::max(widest[c], item->getContentSize().width);
                tallest[r] = std::max(tallest[r], item->getContentSize().height);
            }
    float width = leftMargin_ + rightMargin_ + horizontalSpacing_ * static_cast<float>(columns_ - 1);
    for (float w : widest) width += w;
    float height = topMargin_ + bottomMargin_ + verticalSpacing_ * static_cast<float>(rows_ - 1);
    for (float h : tallest) height += h;
    // Never smaller than the view, so content that fits has equal bounds and a drag along the axis
    // springs back.
    const Size size(std::max(width, viewSize_.width), std::max(height, viewSize_.height));
    container_->setContentSize(size);
    if (direction_ == HORIZONTAL) {
        upperBound_ = 0;
        // With a view 300 wide and content 500 wide, x may run from 0 down to -200.
        lowerBound_ = viewSize_.width - size.width;
        float x = leftMargin_;
        for (int c = 0; c < columns_; ++c) {
            float y = size.height - topMargin_;
            for (int r = 0; r < rows_; ++r) {
                Node* item = cell(r, c);
                if (!item) continue;
                const Size s = item->getContentSize();
                item->setIgnoreAnchorPointForPosition(false);
                item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
                // Half the height is taken off before placing and half after, since the item is
                // anchored at its middle.
                y -= s.height / 2;
                item->setPosition(x + s.width / 2, y);
                log("x = %f,y = %f", x + s.width / 2, y);
                y -= s.height / 2 + verticalSpacing_;
            }
            x += horizontalSpacing_ + widest[c];
        }
    } else {
        // The container's y grows as later rows scroll into view: with a view 300 high and content
        // 500 high it runs from 300 to 500.
        upperBound_ = size.height;
        lowerBound_ = viewSize_.height;
        float y = size.height - topMargin_;
        for (int r = 0; r < rows_; ++r) {
            float x = leftMargin_ + 10;
            for (int c = 0; c < columns_; ++c) {
                Node* item = cell(r, c);
                if (!item) continue;
                const Size s = item->getContentSize();
                item->setIgnoreAnchorPointForPosition(false);
                item->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
                const float mid = x + s.width / 2;
                // Items hang from the top of their row, so shorter ones are not centred against
                // taller neighbours.
                item->setPosition(mid, y - s.height / 2);
                x = mid + s.width / 2 + horizontalSpacing_;
            }
            y -= verticalSpacing_ + tallest[r];
        }
    }
}

// ---- Offsets ----

float GridView::axisPosition() const {
    return direction_ == HORIZONTAL ? container_->getPositionX() : container_->getPositionY();
}

void GridView::moveContainer(float delta) {
    const Vec2 by = direction_ == HORIZONTAL ? Vec2(delta, 0) : Vec2(0, delta);
    container_->setPosition(container_->getPosition() + by);
}

float GridView::getContentOffset() const {
    // Offset 0 is the start in both directions. Scrolling on makes it negative for a horizontal
    // grid and positive for a vertical one.
    return direction_ == HORIZONTAL ? container_->getPositionX() : container_->getPositionY() - viewSize_.height;
}

// Places the container without clamping to the bounds, and puts the cross axis back to its resting
// position.
void GridView::setContentOffset(float offset) {
    if (direction_ == HORIZONTAL)
        container_->setPosition(offset, viewSize_.height);
    else
        container_->setPosition(0, viewSize_.height + offset);
}

float GridView::getMaxOffset() {
    // The bounds are only as fresh as the last layout, so pending changes are laid out first.
    layoutIfNeeded();
    return direction_ == HORIZONTAL ? lowerBound_ : upperBound_ - viewSize_.height;
}

bool GridView::isOutOfOffset() const {
    const float p = axisPosition();
    return p < lowerBound_ || p > upperBound_;
}

// Only records the request, replacing one that still waits; update hands it to scrollContentOffset
// later.
void GridView::scrollToLeftAndTop(float duration, bool fromOtherEnd) {
    pendingScroll_ = true;
    scrollDuration_ = duration;
    fromOtherEnd_ = fromOtherEnd;
    scrollTarget_ = 0;
}

void GridView::scrollToRightAndBottom(float duration, bool fromOtherEnd) {
    pendingScroll_ = true;
    scrollDuration_ = duration;
    fromOtherEnd_ = fromOtherEnd;
    scrollTarget_ = 1;
}

Node* GridView::getTouchNode(Touch* touch) const {
    if (!touch) return nullptr;
    // The first hit in list order wins where items overlap.
    for (Node* item : items_)
        if (Rect(item->convertToWorldSpace(Vec2::ZERO), item->getContentSize()).containsPoint(touch->getLocation()))
            return item;
    return nullptr;
}

Rect GridView::getViewRect() const {
    // Scales multiply along the parent chain. A mirrored axis gives a negative extent, which is
    // turned round below: origin 200 with width -100 becomes origin 100 with width 100.
    float sx = 1, sy = 1;
    for (const Node* n = this; n; n = n->getParent()) {
        sx *= n->getScaleX();
        sy *= n->getScaleY();
    }
    Rect rect(convertToWorldSpace(Vec2::ZERO), Size(viewSize_.width * sx, viewSize_.height * sy));
    if (rect.size.width < 0) {
        rect.origin.x += rect.size.width;
        rect.size.width = -rect.size.width;
    }
    if (rect.size.height < 0) {
        rect.origin.y += rect.size.height;
        rect.size.height = -rect.size.height;
    }
    return rect;
}

void GridView::report(ScrollState state) {
    if (scrollCallback_) scrollCallback_(state, getContentOffset());
}

// ---- Touches ----

bool GridView::touchBegin(Touch* touch, Event* event) {
    // A hidden ancestor or a point outside the view declines the touch before any state changes.
    for (const Node* n = this; n; n = n->getParent())
        if (!n->isVisible()) return false;
    if (!getViewRect().containsPoint(touch->getLocation())) return false;
    layoutIfNeeded();
    // The new touch takes over from a running timed scroll or glide.
    autoScrolling_ = false;
    unschedule(kDecelerateKey);
    touched_ = getTouchNode(touch);
    movedDistance_ = 0;
    velocity_ = Vec2::ZERO;
    beginPosition_ = container_->getPosition();
    longPressed_ = false;
    if (adapter_ && touched_) {
        adapter_->itemDown(touched_.get());
        // The position is captured now, so the start and end reports carry the same number even if
        // the list changes in between.
        const int index = indexOf(touched_.get());
        scheduleOnce(
            [this, index](float) {
                longPressed_ = true;
                longPressIndex_ = index;
                if (longPressCallback_) longPressCallback_(this, index, false);
            },
            kLongPressDelay, kLongPressKey);
    }
    return true;
}

void GridView::endLongPress() {
    longPressed_ = false;
    if (longPressCallback_) longPressCallback_(this, longPressIndex_, true);
}

void GridView::touchMove(Touch* touch, Event* event) {
    // Callbacks may release the grid, so it is retained until the handler is done.
    RefPtr<Node> keep(this);
    const Vec2 delta = touch->getDelta();
    velocity_ = direction_ == HORIZONTAL ? Vec2(delta.x, 0) : Vec2(0, delta.y);
    // Once the finger leaves the view the container stops following it and, if past a bound,
    // starts its way back.
    if (getViewRect().containsPoint(touch->getLocation()))
        handleMoveLogic(touch);
    else
        handleReleaseLogic(touch);
    // Travel adds up over the moves, so wandering back does not undo it: steps of 4, 5 and 3 make
    // 12 and exceed the limit of 10. The item is then let go, which rules out a click.
    if (movedDistance_ <= kClickTravel) {
        movedDistance_ += delta.length();
        if (movedDistance_ > kClickTravel) {
            if (adapter_ && touched_) adapter_->itemCancel(touched_.get());
            touched_.reset();
        }
    }
    if (movedDistance_ > kClickTravel) {
        // endLongPress clears the flag, so later moves do not report the end again.
        if (longPressed_)
            endLongPress();
        else
            unschedule(kLongPressKey);
    }
}

void GridView::touchEnd(Touch* touch, Event* event) {
    RefPtr<Node> keep(this);
    report(ScrollState::RELEASED);
    handleReleaseLogic(touch);
    movedDistance_ = 0;
    // The local reference keeps the item alive through the callbacks, and touched_ is cleared
    // first so that they see a grid with no pressed item.
    if (RefPtr<Node> item = touched_) {
        touched_.reset();
        if (adapter_) adapter_->itemUp(item.get());
        // A long press that has begun ends here in place of a click.
        if (longPressed_) {
            endLongPress();
        } else {
            unschedule(kLongPressKey);
            if (clickCallback_) clickCallback_(this, indexOf(item.get()));
        }
    }
    // The glide starts from the velocity of the last move. A touch without moves has zero velocity
    // and stops on the first step.
    schedule([this](float dt) { decelerateScrolling(dt); }, kDecelerateKey);
}

void GridView::touchCancel(Touch* touch, Event* event) {
    RefPtr<Node> keep(this);
    if (longPressed_)
        endLongPress();
    else
        unschedule(kLongPressKey);
    report(ScrollState::RELEASED);
    handleReleaseLogic(touch);
    if (adapter_ && touched_) adapter_->itemCancel(touched_.get());
    touched_.reset();
}

void GridView::handleMoveLogic(Touch* touch) {
    const Vec2 delta = touch->getDelta();
    // Not clamped, so the container can be dragged past either end until handleReleaseLogic brings
    // it back.
    moveContainer(direction_ == HORIZONTAL ? delta.x : delta.y);
    // handleReleaseLogic clears touchMoving_, so a finger that leaves the view and returns reports
    // TOUCH_BEGAN again.
    report(touchMoving_ ? ScrollState::TOUCH_STEP : ScrollState::TOUCH_BEGAN);
    touchMoving_ = true;
}

void GridView::handleReleaseLogic(Touch* touch) {
    touchMoving_ = false;
    countAdjustDistance();
}

// ---- Scrolling over time ----

void GridView::decelerateScrolling(float dt) {
    // Loses a tenth per call, whatever dt is: a velocity of 20 falls to 18, then 16.2, and drops
    // below 1 after 29 steps unless a bound is passed first.
    velocity_ = velocity_ * 0.9f;
    moveContainer(direction_ == HORIZONTAL ? velocity_.x : velocity_.y);
    if ((std::fabs(velocity_.x) <= 1 && std::fabs(velocity_.y) <= 1) || isOutOfOffset()) {
        unschedule(kDecelerateKey);
        countAdjustDistance();
    }
}

// Plans the way back at constant speed over kBounceSeconds: 30 points past a bound give 100 points
// per second, signed towards the inside. Within the bounds it returns without disturbing a running
// scroll.
void GridView::countAdjustDistance() {
    const float p = axisPosition();
    float distance = 0;
    if (p < lowerBound_)
        distance = lowerBound_ - p;
    else if (p > upperBound_)
        distance = upperBound_ - p;
    else
        return;
    autoScrolling_ = true;
    autoDistance_ = distance;
    autoSpeed_ = distance / kBounceSeconds;
}

void GridView::autoScroll(float dt) {
    if (autoStart_) {
        autoStart_ = false;
        report(ScrollState::AUTO_BEGAN);
    }
    float step = autoSpeed_ * dt;
    autoDistance_ -= step;
    bool ended = false;
    // Reaching or passing the target ends the run, and the step is cut to what was left. With 5 to
    // go and a step of 10, autoDistance_ becomes -5 and the final step is -5 + 10 = 5. A zero
    // distance ends on the first call.
    if ((step > 0 && autoDistance_ <= 0) || (step <= 0 && autoDistance_ >= 0)) {
        ended = true;
        autoScrolling_ = false;
        autoStart_ = true;
        step = autoDistance_ + step;
    }
    moveContainer(step);
    report(ended ? ScrollState::AUTO_ENDED : ScrollState::AUTO_STEP);
}

void GridView::scrollContentOffset() {
    layoutIfNeeded();
    const bool horizontal = direction_ == HORIZONTAL;
    float distance = 0;
    if (scrollTarget_ == 0) {
        // Jumping to the far end first makes the run cover the whole scroll range.
        if (fromOtherEnd_) setContentOffset(getMaxOffset());
        distance = horizontal ? -container_->getPositionX() : viewSize_.height - container_->getPositionY();
    } else {
        if (fromOtherEnd_) setContentOffset(0);
        distance = horizontal ? (viewSize_.width - container_->getContentSize().width) - container_->getPositionX()
                              : container_->getContentSize().height - container_->getPositionY();
    }
    if (scrollDuration_ <= 0) {
        // No time to take: the end at once.
        moveContainer(distance);
        report(ScrollState::AUTO_ENDED);
        return;
    }
    autoScrolling_ = true;
    autoDistance_ = distance;
    // A vertical grid at its start, with a view of 300 and content of 500, has 200 to go to the
    // bottom; over 0.5 seconds that is 400 points per second.
    autoSpeed_ = distance / scrollDuration_;
}

void GridView::update(float dt) {
    layoutIfNeeded();
    if (pendingScroll_) {
        // Waits two frames, so the items added with the request are laid out first.
        if (pendingFrames_ > 1) {
            pendingScroll_ = false;
            pendingFrames_ = 0;
            scrollContentOffset();
        }
        ++pendingFrames_;
    }
    if (autoScrolling_) autoScroll(dt);
}

// ---- Drawing ----

void GridView::visit(Renderer* renderer, const AffineTransform& parentTransform) {
    if (!isVisible()) return;
    // Items added since the last update are placed before they are drawn.
    layoutIfNeeded();
    GLView* view = Director::getInstance()->getOpenGLView();
    // Without a renderer or a GL view the clip is left out, but the children are still visited.
    if (!renderer || !view) {
        Layer::visit(renderer, parentTransform);
        return;
    }
    // Captured by the command before the children and put back by the one after them.
    bool wasEnabled = false;
    Rect previous;
    renderer->addCustomCommand(this, "GridView.beforeDraw", [&] {
        wasEnabled = view->isScissorEnabled();
        previous = view->getScissorRect();
        const Rect rect = getViewRect();
        if (!wasEnabled) {
            view->setScissorEnabled(true);
            view->setScissorInPoints(rect.origin.x, rect.origin.y, rect.size.width, rect.size.height);
        } else if (previous.intersectsRect(rect)) {
            // An enclosing clip stays in force; apart from it nothing is clipped further.
            const Rect both = intersection(previous, rect);
            view->setScissorInPoints(both.origin.x, both.origin.y, both.size.width, both.size.height);
        }
        noteScissor(renderer, view);
    });
    Layer::visit(renderer, parentTransform);
    renderer->addCustomCommand(this, "GridView.afterDraw", [&] {
        // An enclosing clip gets its own rect back; if there was none, clipping goes off again.
        if (wasEnabled)
            view->setScissorInPoints(previous.origin.x, previous.origin.y, previous.size.width, previous.size.height);
        else
            view->setScissorEnabled(false);
        noteScissor(renderer, view);
    });
}
