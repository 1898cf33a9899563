/*
 * Gathers general helpers behind one object created on first use. Touch handlers are built in
 * setNodeEvent(), which the screen lock also uses to make its overlay swallow touches. Calendar
 * dates are computed with integer floor arithmetic, while isNewDay() takes the device's local
 * time. isNewDay() and isFirstTimeToDo() keep their marks in UserDefault, so asking changes what
 * the next call answers. The random helpers all draw from nextRandom().
 */
#include "Component/helper/BRHelper.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BroloFramework/Utils/StringHelper.h"
#include "eng/Actions.h"
#include "eng/Clock.h"
#include "eng/Director.h"
#include "eng/EventDispatcher.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Scene.h"
#include "eng/Sprite.h"
#include "eng/UserDefault.h"

using namespace eng;

BRHelper* BRHelper::_pHelper = nullptr;

namespace {
const char* const kYearKey = "Year";
const char* const kDayKey = "Day";
const char* const kMinAboveMax = "最小值大于最大值错误";

// Entry m - 1 holds the days that precede month m: 59 before March in a common year, 60 in a leap
// year.
const int kCommonMonthStart[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
const int kLeapMonthStart[12] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335};
const int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool isLeapYear(int64_t year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// C++ division truncates towards zero; this steps down by one when there is a remainder and the
// signs differ. floorDiv(-1, 1000) is -1, where -1 / 1000 is 0.
int64_t floorDiv(int64_t a, int64_t b) {
    int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// For a positive b the result lies in 0 to b - 1, also for a negative a: floorMod(-1, 86400) is
// 86399.
int64_t floorMod(int64_t a, int64_t b) { return a - floorDiv(a, b) * b; }

// Days from 1 January 1970 to 1 January of the year.
int64_t daysBeforeYear(int64_t year) {
    // Leap days are counted through the previous year, less those up to 1969. For 1973 that is 3 *
    // 365 + (493 - 492) = 1096, the extra day being 29 February 1972.
    const int64_t y = year - 1;
    return (year - 1970) * 365 + (floorDiv(y, 4) - 1969 / 4) - (floorDiv(y, 100) - 1969 / 100) +
           (floorDiv(y, 400) - 1969 / 400);
}
}  // namespace

BRHelper* BRHelper::getInstance() {
    if (!_pHelper) _pHelper = new BRHelper();
    return _pHelper;
}

// ---- Touch binding ----

EventListenerTouchOneByOne* BRHelper::setNodeEvent(Node* node, bool move, const NodeTouchCallback& callback,
                                                   bool swallow) {
    if (!node) {
        log("setNodeEvent: %s", "the node is null");
        return nullptr;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallow);
    // The listener goes away with its node, so the raw pointer is safe while a handler runs; a
    // reference is held through the callback, which may remove the node.
    listener->onTouchBegan = [this, node, callback](Touch* touch, Event* event) {
        // Returning false declines the touch, so the handlers below run only for touches that
        // began inside the visible node.
        if (!isAncestorsVisible(node)) return false;
        const Vec2 world = Node::getEventDispatcher()->touchLocationForNode(node, touch);
        // getBoundingBox() is expressed in the parent's coordinates, so the touch point has to be
        // converted to the same space before the test.
        const Vec2 local = node->getParent() ? node->getParent()->convertToNodeSpace(world) : world;
        if (!node->getBoundingBox().containsPoint(local)) return false;
        RefPtr<Node> keep(node);
        if (callback) callback({node, 0, touch, event});
        return true;
    };
    listener->onTouchMoved = [node, move, callback](Touch* touch, Event* event) {
        RefPtr<Node> keep(node);
        // Moved before the callback runs, so the callback already sees the new position.
        if (move) node->setPosition(node->getPosition() + touch->getDelta());
        if (callback) callback({node, 1, touch, event});
    };
    listener->onTouchEnded = [node, callback](Touch* touch, Event* event) {
        RefPtr<Node> keep(node);
        if (callback) callback({node, 2, touch, event});
    };
    listener->onTouchCancelled = [node, callback](Touch* touch, Event* event) {
        RefPtr<Node> keep(node);
        if (callback) callback({node, 3, touch, event});
    };
    Node::getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

EventListenerTouchOneByOne* BRHelper::addNodeEvent(Node* node, const NodeTouchCallback& callback, bool swallow) {
    return setNodeEvent(node, false, callback, swallow);
}

void BRHelper::addNodeMoveEvent(Node* node, const NodeTouchCallback& callback) {
    setNodeEvent(node, true, callback, true);
}

LayerColor* BRHelper::createLayerColor(const Rect& rect, const Color4B& color) {
    LayerColor* layer = LayerColor::create(color);
    if (!layer) return nullptr;
    layer->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // Layers ignore their anchor when positioned unless told otherwise, and the middle anchor
    // would then have no effect on the position.
    layer->setIgnoreAnchorPointForPosition(false);
    layer->setPosition(rect.origin);
    layer->setContentSize(rect.size);
    return layer;
}

bool BRHelper::isAncestorsVisible(const Node* node) const {
    // A hidden parent leaves its child's own flag set, so the whole chain is walked, starting with
    // the node itself.
    for (const Node* n = node; n; n = n->getParent())
        if (!n->isVisible()) return false;
    return true;
}

// ---- Screen lock ----

Node* BRHelper::lockTarget(Node* node) const {
    if (node) return node;
    return Director::getInstance()->getRunningScene();
}

void BRHelper::lockScreen(Node* node) {
    Node* target = lockTarget(node);
    // Locks do not nest: a second lock on the same target adds nothing, and one unlockScreen()
    // lifts them all.
    if (!target || target->getChildByTag(kLockTag)) return;
    // Reaches the far corner of the visible area, so a visible origin off (0, 0) leaves no strip open.
    const Size visible = Director::getInstance()->getVisibleSize();
    const Vec2 origin = Director::getInstance()->getVisibleOrigin();
    LayerColor* overlay = createLayerColor(
        Rect(0, 0, std::max(0.0f, origin.x) + visible.width, std::max(0.0f, origin.y) + visible.height),
        Color4B(255, 0, 0, 0));
    if (!overlay) return;
    // createLayerColor() centres the layer on its position; the corner anchor makes the overlay
    // start at the target's origin instead of covering it by a quarter.
    overlay->setAnchorPoint(Vec2::ZERO);
    target->addChild(overlay, kLockZOrder, kLockTag);
    // No callback is needed: the overlay has zero alpha but is still visible to
    // isAncestorsVisible(), so it accepts touches inside it and swallows them.
    addNodeEvent(overlay, nullptr, true);
}

void BRHelper::unlockScreen(Node* node) {
    Node* target = lockTarget(node);
    if (!target) return;
    if (Node* overlay = target->getChildByTag(kLockTag)) target->removeChild(overlay, true);
}

// ---- Guidance marker ----

void BRHelper::addGuidanceToNode(Node* node) {
    // One marker per node: a second would pulse on top of the first and outlive one removeGuidance.
    if (!node || node->getChildByTag(kGuidanceTag)) return;
    Sprite* marker = Sprite::create(kGuidanceImage);
    if (!marker) {
        log("addGuidanceToNode: cannot load %s", kGuidanceImage);
        return;
    }
    const Size box = node->getContentSize();
    const Size own = marker->getContentSize();
    // Half the marker's size is taken off so that its edges meet the node's corner: a 40 x 40
    // marker on a 200 x 100 node is centred at (180, 80).
    marker->setPosition(box.width - own.width / 2, box.height - own.height / 2);
    marker->setTag(kGuidanceTag);
    marker->runAction(RepeatForever::create(Sequence::create(ScaleTo::create(1, 1.2f), ScaleTo::create(1, 1.0f))));
    node->addChild(marker, 100);
}

void BRHelper::removeGuidance(Node* node) {
    if (!node) return;
    node->removeChildByTag(kGuidanceTag, true);
}

// ---- Clock and calendar ----

int64_t BRHelper::currentTimeMillis() const { return plat::Clock::nowMillis(); }

std::string BRHelper::currentTimeMillisString() const { return atos<long long>(currentTimeMillis()); }

// Splits the shifted time into a day number and a second of the day. Floor arithmetic keeps stamps
// before 1970 right: -1 ms at 0 hours gives day -1 and second 86399, which is 31 December 1969,
// 23:59:59.
BRHelper::kDate BRHelper::convertToDate(int64_t millis, int hours) const {
    // 64-bit seconds, so dates after January 2038 stay right.
    const int64_t s = floorDiv(millis, 1000) + static_cast<int64_t>(hours) * 3600;
    const int64_t days = floorDiv(s, 86400);
    const int64_t secondOfDay = floorMod(s, 86400);

    // A first guess that the two loops correct. Before 1970 it can be a year late: day -366 gives
    // 1969 and steps back to 1968. Later dates can come out early: day 730 gives 1971, where d is
    // 365, and steps on to 1972 with d = 0.
    int64_t year = floorDiv(days, 366) + 1970;
    int64_t d = days - daysBeforeYear(year);
    while (d < 0) {
        --year;
        d = days - daysBeforeYear(year);
    }
    while (d >= (isLeapYear(year) ? 366 : 365)) {
        ++year;
        d = days - daysBeforeYear(year);
    }
    // Days 0 to 58 fall on the same dates in both kinds of year. From day 59 a leap year needs its
    // own table: 59 is below 60, so the month is 2 and the day 59 - 31 + 1 = 29.
    const int* table = (isLeapYear(year) && d > 58) ? kLeapMonthStart : kCommonMonthStart;
    int month = 12;
    while (month > 1 && table[month - 1] > d) --month;

    kDate date{};
    date.year = static_cast<int32_t>(year);
    date.month = month;
    date.day = static_cast<int32_t>(d - table[month - 1] + 1);
    date.hour = static_cast<int32_t>(secondOfDay / 3600);
    date.minute = static_cast<int32_t>(secondOfDay / 60 % 60);
    date.second = static_cast<int32_t>(secondOfDay % 60);
    // Keeps the stamp as passed in, without the hour shift that the other fields include.
    date.millis = millis;
    return date;
}

BRHelper::kDate BRHelper::currentTimeDate() const { return convertToDate(currentTimeMillis(), 8); }

std::string BRHelper::convertToDateFormat(const kDate& date, const char* format) const {
    if (!format) return "";
    // Sized by a first pass, so a long format is never cut or overrun.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int length = std::snprintf(nullptr, 0, format, date.year, date.month, date.day, date.hour, date.minute,
                                     date.second);
    // A negative length reports a formatting error; it and an empty result both give an empty
    // string.
    if (length <= 0) return "";
    // One character more than the text, for the terminator that snprintf writes; the resize below
    // drops it again.
    std::string text(static_cast<size_t>(length) + 1, '\0');
    std::snprintf(&text[0], text.size(), format, date.year, date.month, date.day, date.hour, date.minute,
                  date.second);
#pragma GCC diagnostic pop
    text.resize(static_cast<size_t>(length));
    return text;
}

std::string BRHelper::getCurrentTimeFormat(const char* format) const {
    return convertToDateFormat(currentTimeDate(), format);
}

// 1 January of year 1 gives 0 and 1 January 1970 gives 719162. The time of day is ignored, so the
// difference between two results counts calendar days, not periods of 24 hours.
int BRHelper::absDay(const kDate& date) const {
    const int64_t y = static_cast<int64_t>(date.year) - 1;
    int64_t days = y * 365 + floorDiv(y, 4) - floorDiv(y, 100) + floorDiv(y, 400);
    const bool leap = isLeapYear(date.year);
    // The bound of 12 keeps the table index in range when the month is too large.
    for (int m = 1; m < date.month && m <= 12; ++m) days += (m == 2 && leap) ? 29 : kMonthLength[m - 1];
    days += date.day - 1;
    return static_cast<int>(days);
}

bool BRHelper::isNewDay() {
    const std::tm now = plat::Clock::localTime(plat::Clock::nowSeconds());
    const int year = now.tm_year + 1900;
    const int day = now.tm_yday;
    UserDefault* store = UserDefault::getInstance();
    // With nothing stored yet, today's own values are the defaults, so the very first call on a
    // device returns false.
    const int storedYear = store->getIntegerForKey(kYearKey, year);
    const int storedDay = store->getIntegerForKey(kDayKey, day);
    // Written on each call, before the comparison, so a second call on the same day returns false.
    store->setIntegerForKey(kYearKey, year);
    store->setIntegerForKey(kDayKey, day);
    store->flush();
    // tm_yday repeats every year, so an equal day counts as the same day only when the year
    // matches too.
    if (storedDay == day) {
        if (storedYear == year) {
            log("%s", "==== Same day, Same year ====");
            return false;
        }
        log("%s", "==== Same day, New Year, Also a New Day !!! ====");
        return true;
    }
    log("%s", "==== New Day !!! ====");
    return true;
}

bool BRHelper::isFirstTimeToDo(const std::string& key) {
    UserDefault* store = UserDefault::getInstance();
    // A key never stored reads as true, meaning not done yet; the false written below is what
    // later calls find.
    if (!store->getBoolForKey(key.c_str(), true)) return false;
    store->setBoolForKey(key.c_str(), false);
    store->flush();
    return true;
}

// ---- Random numbers ----

long BRHelper::nextRandom() { return plat::Rng::lrand48(); }

bool BRHelper::percentToDo(float probability) {
    // r runs from 1 to 100, so a probability of 0 never succeeds, 1 always does, and 0.25 succeeds
    // for 1 to 25.
    const long r = nextRandom() % 100 + 1;
    return static_cast<float>(r) <= probability * 100;
}

int BRHelper::randomI(int min, int max) {
    ENG_ASSERT(min <= max, kMinAboveMax);
    // An inverted range has no values; min is the one sane answer.
    if (min > max) return min;
    // Both ends are included: for 3 to 5 the range is 3, and remainders 0 to 2 give 3 to 5. It is
    // computed in 64 bits because max - min + 1 can overflow an int.
    const int64_t range = static_cast<int64_t>(max) - min + 1;
    return static_cast<int>(min + nextRandom() % range);
}

float BRHelper::randomF(float min, float max, float precision) {
    ENG_ASSERT(min <= max, kMinAboveMax);
    // Written as negated comparisons so that a NaN argument also returns here.
    if (!(min <= max) || !(precision >= 0)) return min;
    const float p = static_cast<float>(std::pow(10.0, static_cast<double>(precision)));
    const float span = max * p - min * p + p;
    // Keeps n at 1 or more, since a modulo by zero is undefined, and within what int64_t can hold,
    // since converting a larger float is undefined too.
    if (!(span >= 1) || span > 9.0e18f) return min;
    const int64_t n = static_cast<int64_t>(span);
    return (static_cast<float>(nextRandom() % n) + min * p) / p;
}

std::string BRHelper::randomUUID(bool lowerCase) {
    std::string id(36, '-');
    const char base = lowerCase ? 'a' : 'A';
    for (size_t i = 0; i < id.size(); ++i) {
        // The hyphens from the initial fill stay at these four places, leaving groups of 8, 4, 4,
        // 4 and 12 letters.
        if (i == 8 || i == 13 || i == 18 || i == 23) continue;
        id[i] = static_cast<char>(base + nextRandom() % 26);
    }
    return id;
}

// ---- Text ----

std::vector<std::string> BRHelper::split(std::string text, std::string separator) {
    std::vector<std::string> pieces;
    StringHelper::split(text, separator, pieces);
    return pieces;
}

std::string BRHelper::splitEdges(const std::string& text, const std::string& startChars,
                                 const std::string& endMarker) {
    // startChars is a set, and the last occurrence of one of its characters counts, while
    // endMarker is matched whole and only after it. "content/food/apple.png" with "/" and ".png"
    // finds 12 and 18 and returns the 5 characters "apple". An empty piece and a missing edge both
    // give an empty string.
    const size_t a = text.find_last_of(startChars);
    if (a == std::string::npos) return "";
    const size_t b = text.find(endMarker, a + 1);
    if (b == std::string::npos || b <= a) return "";
    return text.substr(a + 1, b - a - 1);
}
