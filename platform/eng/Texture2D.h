#pragma once
// A texture stands for an image file: its resolved path and its pixel size. No pixels are kept.
#include <string>

#include "eng/Ref.h"
#include "eng/Types.h"

namespace eng {

class Texture2D : public Ref {
public:
    // Reads the size from the PNG header; null when the file cannot be found.
    static Texture2D* createWithFile(const std::string& path);
    static Texture2D* createWithSize(const std::string& name, int pixelsWide, int pixelsHigh);
    bool initWithFile(const std::string& path);
    bool initWithSize(const std::string& name, int pixelsWide, int pixelsHigh);

    // The name it was asked for, and the path it resolved to.
    const std::string& getPath() const { return path_; }
    const std::string& getFullPath() const { return fullPath_; }
    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size(static_cast<float>(width_), static_cast<float>(height_)); }

private:
    std::string path_;
    std::string fullPath_;
    int width_ = 0;
    int height_ = 0;
};

// The PNG size from encoded bytes; false when they are no PNG.
bool readPngSize(const std::string& bytes, int& width, int& height);

}  // namespace eng
