#pragma once
// Skeleton fixtures shared by the engine and game tests.

namespace testsupport {

// A 128 x 64 page: "quad" fills (0, 0)-(32, 32), "strip" sits at (32, 16) and is 32 x 16.
inline constexpr const char* kTwoRegionAtlas = R"(
page.png
size: 128,64
format: RGBA8888
filter: Linear,Linear
repeat: none
quad
  rotate: false
  xy: 0, 0
  size: 32, 32
  orig: 32, 32
  offset: 0, 0
  index: -1
strip
  rotate: false
  xy: 32, 16
  size: 32, 16
  orig: 32, 16
  offset: 0, 0
  index: -1
)";

}  // namespace testsupport
