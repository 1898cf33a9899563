/*
 * Keeps the shared video budget in UserDefault: the window's start, the count in it and the stamp
 * of the last cool-down. Callers ask isReady before offering a video and pass their window to
 * record after one was watched.
 */
#include "Progression/RewardedVideoBudget.h"

#include <cerrno>
#include <cstdlib>
#include <string>

#include "BroloFramework/Utils/GameUtils.h"
#include "eng/UserDefault.h"

namespace {

constexpr const char* kWindowStartKey = "ONEDAY_CLICK_ADS_TIME_KEY";
constexpr const char* kCountKey = "CLICK_ADS_COUNT_KEY";
constexpr const char* kLastStampKey = "LAST_CLICK_ADS_TIME_KEY";

// Stamps are 64-bit seconds, so they do not wrap in 2038; a text that is no number reads as 0.
int64_t readSeconds(const char* key) {
    std::string text = eng::UserDefault::getInstance()->getStringForKey(key, "0");
    // strtoll sets errno only on failure, so an old ERANGE would otherwise spoil a good number.
    errno = 0;
    char* end = nullptr;
    long long value = std::strtoll(text.c_str(), &end, 10);
    if (end == text.c_str() || errno == ERANGE) return 0;
    return static_cast<int64_t>(value);
}

void writeSeconds(const char* key, int64_t seconds) {
    eng::UserDefault::getInstance()->setStringForKey(key, std::to_string(seconds));
}

// A start of 0 lies far more than 86400 s back and so counts as expired; a distance of exactly
// 86400 does not.
bool isExpired(int64_t start, int64_t now) {
    int64_t distance = now - start;
    return distance > RewardedVideoBudget::kWindowSeconds || distance < -RewardedVideoBudget::kWindowSeconds;
}

}  // namespace

int64_t RewardedVideoBudget::lastStampSeconds() { return readSeconds(kLastStampKey); }

int64_t RewardedVideoBudget::nowSeconds() { return GameUtils::currentTimeMillis() / 1000; }

RewardedVideoBudget::Window RewardedVideoBudget::loadWindow(int64_t now) {
    auto* store = eng::UserDefault::getInstance();
    Window window{readSeconds(kWindowStartKey), store->getIntegerForKey(kCountKey, 0)};
    if (!isExpired(window.start, now)) return window;
    writeSeconds(kWindowStartKey, now);
    store->setIntegerForKey(kCountKey, 0);
    store->flush();
    return Window{};
}

bool RewardedVideoBudget::isReady(int64_t now, int64_t cooldownSeconds, const std::function<bool()>& atBoundary) {
    Window window = loadWindow(now);
    // A count of 20 still passes, which allows the 21st video; 21 refuses.
    if (window.count > kMostVideosBeforeRefusal) return false;
    if (window.start == 0) return true;
    // A stamp later than now gives a negative value and refuses like a running cool-down.
    int64_t elapsed = now - readSeconds(kLastStampKey);
    if (elapsed > cooldownSeconds) return true;
    if (elapsed == cooldownSeconds) return atBoundary && atBoundary();
    return false;
}

void RewardedVideoBudget::record(Window& window, int64_t now) {
    auto* store = eng::UserDefault::getInstance();
    // The window is updated in place, so the caller's copy matches the store afterwards.
    if (isExpired(window.start, now)) {
        window.start = now;
        window.count = 1;
        writeSeconds(kWindowStartKey, now);
    } else {
        ++window.count;
    }
    store->setIntegerForKey(kCountKey, window.count);
    // Counts 2, 4, 6 and so on start the cool-down; after an odd count the older stamp stays.
    if (window.count % 2 == 0) writeSeconds(kLastStampKey, now);
    store->flush();
}
