/*
 * Turns the last moves of a drag into a starting velocity and plays it out frame by frame. The
 * functions keep no state of their own: the caller passes the same two queues and numbers through
 * begin, record, start and step, and the queues stay equal in length.
 */
#include "Component/helper/Fling.h"

#include <algorithm>
#include <cmath>

#include "BroloFramework/Utils/GameUtils.h"

namespace fling {

void begin(std::deque<eng::Vec2>& moves, std::deque<float>& intervals, int64_t& lastMoveTime) {
    lastMoveTime = GameUtils::currentTimeMillis();
    moves.clear();
    intervals.clear();
}

void record(std::deque<eng::Vec2>& moves, std::deque<float>& intervals, int64_t& lastMoveTime,
            const eng::Vec2& delta) {
    while (moves.size() >= kKeptMoves) {
        moves.pop_front();
        intervals.pop_front();
    }
    const int64_t now = GameUtils::currentTimeMillis();
    moves.push_back(delta);
    intervals.push_back(static_cast<float>(now - lastMoveTime) / 1000);
    lastMoveTime = now;
}

bool start(const std::deque<eng::Vec2>& moves, const std::deque<float>& intervals, eng::Vec2& velocity,
           float& duration, float& elapsed) {
    float seconds = 0;
    for (float interval : intervals) seconds += interval;
    // Zero covers both an empty queue and moves within one millisecond, and guards the division
    // below.
    if (seconds == 0 || seconds >= kBelowSeconds) return false;
    eng::Vec2 sum;
    // Counting each move twice doubles the mean speed: 20 units in 0.1 s give 400 a second, and a
    // glide of 400 / 700, about 0.57 s.
    for (const eng::Vec2& delta : moves) sum += delta * 2;
    velocity = sum / seconds;
    velocity.x = std::clamp(velocity.x, -kMaxSpeed, kMaxSpeed);
    velocity.y = std::clamp(velocity.y, -kMaxSpeed, kMaxSpeed);
    duration = velocity.length() / kSpeedPerSecond;
    elapsed = 0;
    return true;
}

bool step(const eng::Vec2& velocity, float duration, float& elapsed, float dt, float& dx) {
    elapsed += dt;
    const float p = duration > 0 ? elapsed / duration : 1;
    if (p >= 1) return false;
    // The speed falls as (1 - p)^4: the slope of the quartic ease-out 1 - (p - 1)^4.
    dx = velocity.x * std::pow(p - 1, 4.0f) * dt;
    return true;
}

}  // namespace fling
