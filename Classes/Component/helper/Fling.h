#pragma once
// The glide a quick drag leaves when the finger lets go, for the screens whose world scrolls sideways
// (the house's camera, the decoration scene's room): the drag's last moves give its speed, which then
// falls as a quartic ease-out. The screens keep the moves and the glide; these steps work on them.
#include <cstddef>
#include <cstdint>
#include <deque>

#include "eng/Types.h"

namespace fling {

constexpr size_t kKeptMoves = 6;            // the speed comes from the drag's last moves
constexpr float kBelowSeconds = 0.5f;       // kept moves that took this long or longer give no glide
constexpr float kMaxSpeed = 500;            // per axis, in units a second
constexpr float kSpeedPerSecond = 700;      // a glide lasts its speed divided by this

// A touch begins: the last drag's moves are forgotten and its moves are timed from now.
void begin(std::deque<eng::Vec2>& moves, std::deque<float>& intervals, int64_t& lastMoveTime);

// Keeps a drag move and the seconds since the one before, dropping the oldest past kKeptMoves.
void record(std::deque<eng::Vec2>& moves, std::deque<float>& intervals, int64_t& lastMoveTime,
            const eng::Vec2& delta);

// The finger lets go: false, with nothing set, unless the kept moves took some time below kBelowSeconds.
// Only x moves the world; y only lengthens the glide.
bool start(const std::deque<eng::Vec2>& moves, const std::deque<float>& intervals, eng::Vec2& velocity,
           float& duration, float& elapsed);

// One frame of a glide: false once it has run its duration, else how far it carries the world along
// the finger in x this frame.
bool step(const eng::Vec2& velocity, float duration, float& elapsed, float dt, float& dx);

}  // namespace fling
