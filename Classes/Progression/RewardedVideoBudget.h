#pragma once
// The day budget of rewarded videos that the free-reward store and the candy game's extra-moves offer
// share: a window of 86400 s restarted when its start lies further than that from now (either way), at
// most 21 videos in it, and a cool-down after every second one that each caller sets for itself.
#include <cstdint>
#include <functional>

class RewardedVideoBudget {
public:
    static constexpr int64_t kWindowSeconds = 86400;
    static constexpr int kMostVideosBeforeRefusal = 20;  // a count above this refuses until the window ends

    struct Window {
        int64_t start = 0;  // seconds since 1970; 0 is no window yet
        int count = 0;
    };

    // The stored window. An expired one is restarted in the store (start now, count 0) and read as
    // start 0, count 0.
    static Window loadWindow(int64_t nowSeconds);
    // Whether another video may be offered now. At exactly the cool-down it is what the boundary check
    // answers (the caller asks its video's availability); a fresh window skips the cool-down.
    static bool isReady(int64_t nowSeconds, int64_t cooldownSeconds, const std::function<bool()>& atBoundary);
    // Counts one watched video into the window (a new window at count 1 when it has expired), stamps the
    // cool-down on every even count, and flushes.
    static void record(Window& window, int64_t nowSeconds);

    // When the cool-down last started; 0 when never.
    static int64_t lastStampSeconds();

    static int64_t nowSeconds();
};
