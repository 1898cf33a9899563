#pragma once
// A picture of the screen: the running scene composited at the frame size through a render texture, each
// node seen through the camera that draws it. Pictures by name (image views, buttons) show as their
// stand-in colour, outlined; what the compositor only records (labels, particles and the like) shows as an
// outlined box of its size.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace host {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // rows top first, opaque
};

// False when no scene runs or there is no view.
bool composeScreen(Picture& picture);
// Writes the screen as a PNG file; false with the reason in error.
bool writeShot(const std::string& file, std::string& error);
// After a failed script line: folder/line-N.png, reported on out.
void writeFailureShot(const std::string& folder, int lineNumber, std::ostream& out);

}  // namespace host
