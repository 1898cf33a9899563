/*
 * Draws the running scene into an off-screen canvas and saves it as a PNG. composeScreen sets up
 * the canvas and the mapping from screen points to pixels, then a Shooter walks the node tree and
 * draws each visible node through its camera. Widgets the compositor cannot fully draw get a
 * filled or outlined box on top. writeShot encodes and writes the result, and writeFailureShot
 * adds the folder, the file name and a line of report.
 */
#include "Shot.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "eng/Camera.h"
#include "eng/Director.h"
#include "eng/GLView.h"
#include "eng/Image.h"
#include "eng/Layer.h"
#include "eng/ParticleSystem.h"
#include "eng/RenderTexture.h"
#include "eng/Scene.h"
#include "eng/ui/Button.h"
#include "eng/ui/CheckBox.h"
#include "eng/ui/EditBox.h"
#include "eng/ui/ImageView.h"
#include "eng/ui/LoadingBar.h"
#include "eng/ui/Slider.h"
#include "eng/ui/Text.h"
#include "eng/ui/TextAtlas.h"
#include "eng/ui/TextField.h"

namespace host {
namespace {

constexpr float kOutlinePixels = 2;
// Light on the dark backdrop, so a label's box shows where nothing is drawn under it.
const eng::Color4B kBoxColour(255, 255, 255, 255);
// clear takes channels from 0 to 1, hence the division; the same value in all three makes a dark
// grey.
constexpr float kBackdrop = 40 / 255.0f;

// The picture a widget shows by name; the compositor draws widgets by no texture.
bool pictureOf(eng::Node* node, std::string& name) {
    // The name is meaningful only when this returns true; a widget with an empty file name is
    // treated as having no picture.
    if (auto* image = dynamic_cast<eng::ui::ImageView*>(node)) {
        name = image->getTextureFile();
    } else if (auto* button = dynamic_cast<eng::ui::Button*>(node)) {
        name = button->getDisplayedFile();
    } else {
        return false;
    }
    return !name.empty();
}

// Content the compositor only records: a box of its size stands for it.
bool isRecordedOnly(eng::Node* node, const eng::Renderer::Command& command) {
    // Any other result means the compositor put something on the canvas, so no box is needed.
    if (command.result != "recorded") return false;
    // A sprite, slice, timer, skeleton or program that had nothing to composite.
    if (command.kind != "node") return true;
    // A plain node that is none of these types, such as a bare container, draws nothing by design
    // and gets no box.
    return dynamic_cast<eng::ui::Text*>(node) || dynamic_cast<eng::ui::TextAtlas*>(node) ||
           dynamic_cast<eng::ui::TextField*>(node) || dynamic_cast<eng::ui::EditBox*>(node) ||
           dynamic_cast<eng::ui::CheckBox*>(node) || dynamic_cast<eng::ui::Slider*>(node) ||
           dynamic_cast<eng::ui::LoadingBar*>(node) || dynamic_cast<eng::ParticleSystem*>(node) ||
           dynamic_cast<eng::MotionStreak*>(node);
}

// Carries the canvas and the screen-to-pixel mapping through the walk. It keeps a plain pointer,
// so the target must outlive it, and drawing must happen between the target's begin and end.
class Shooter {
public:
    Shooter(eng::RenderTexture* target, const eng::AffineTransform& screenToFrame)
        : target_(target), screenToFrame_(screenToFrame) {}

    // In the order a visit draws: children below zero, the node, the rest.
    void walk(eng::Node* node, const eng::AffineTransform& parentWorld) {
        // Returning here drops the whole subtree, so children of a hidden node are not drawn even
        // if they are visible themselves.
        if (!node->isVisible()) return;
        const eng::AffineTransform world = parentWorld.concat(node->getNodeToParentTransform());
        // The loop below stops at the first child whose order is not negative, which splits the
        // children correctly only when they are sorted.
        node->sortAllChildren();
        eng::RefVector<eng::Node> children = node->getChildren().snapshot();
        size_t i = 0;
        for (; i < children.size() && children.at(i)->getLocalZOrder() < 0; ++i) walk(children.at(i), world);
        draw(node, world);
        for (; i < children.size(); ++i) walk(children.at(i), world);
    }

private:
    void draw(eng::Node* node, const eng::AffineTransform& world) {
        // The camera node itself draws nothing, but walk still visits its children.
        if (dynamic_cast<eng::Camera*>(node)) return;
        const eng::Camera* camera = eng::findCameraForNode(node);
        if (!camera) return;  // no camera shows it
        // Applied from right to left: the node's points go to the world, then are shifted so the
        // camera's lower left corner is the origin, then are scaled to pixels. A camera scrolled
        // to (100, 0) thus shows world x 150 at screen x 50.
        const eng::Vec2 corner = camera->getWorldLowerLeft();
        const eng::AffineTransform placed =
            screenToFrame_.concat(eng::AffineTransform::translation(-corner.x, -corner.y)).concat(world);
        // This must stay the last drawing before isRecordedOnly is asked, since that looks at the
        // newest command and takes it to be this node's.
        target_->drawNode(node, placed);
        const eng::Size& size = node->getContentSize();
        if (size.width <= 0 || size.height <= 0) return;
        std::string picture;
        if (pictureOf(node, picture)) {
            fill(placed, eng::Rect(0, 0, size.width, size.height), eng::Image::standInColour(picture));
            outline(placed, size, eng::Image::standInOutlineColour(picture));
        } else if (isRecordedOnly(node, target_->getCommands().back())) {
            outline(placed, size, kBoxColour);
        }
    }

    // Through a colour layer of the engine's own, drawn into the picture only.
    void fill(const eng::AffineTransform& placed, const eng::Rect& area, const eng::Color4B& colour) {
        if (area.size.width <= 0 || area.size.height <= 0) return;
        eng::RefPtr<eng::LayerColor> layer(eng::LayerColor::create(colour, area.size.width, area.size.height));
        target_->drawNode(layer.get(), placed.concat(eng::AffineTransform::translation(area.origin.x, area.origin.y)));
    }

    // Edges kOutlinePixels wide on the frame, whatever the node's scale.
    void outline(const eng::AffineTransform& placed, const eng::Size& size, const eng::Color4B& colour) {
        // The lengths on the frame of one unit along the node's x and y axes, which hold for
        // rotated nodes too. A node squeezed to nothing has no edge to draw and would divide by
        // zero below.
        const float across = std::hypot(placed.a, placed.b), up = std::hypot(placed.c, placed.d);
        if (across <= 0 || up <= 0) return;
        // At a scale of 0.5 two pixels are 2 / 0.5 = 4 node units. Half the size is the limit: a
        // box 6 units wide gets edges of 3, which meet in the middle instead of overlapping.
        const float w = std::min(kOutlinePixels / across, size.width / 2);
        const float h = std::min(kOutlinePixels / up, size.height / 2);
        fill(placed, eng::Rect(0, 0, size.width, h), colour);
        fill(placed, eng::Rect(0, size.height - h, size.width, h), colour);
        // The side edges run between the bottom and top ones, so corners are painted once. When
        // those two already meet, the height left is 0 and fill skips the sides.
        fill(placed, eng::Rect(0, h, w, size.height - 2 * h), colour);
        fill(placed, eng::Rect(size.width - w, h, w, size.height - 2 * h), colour);
    }

    eng::RenderTexture* target_;
    eng::AffineTransform screenToFrame_;
};

}  // namespace

// picture is left as it was when this returns false, since it is filled only after the drawing has
// ended.
bool composeScreen(Picture& picture) {
    eng::Director* director = eng::Director::getInstance();
    eng::Scene* scene = director->getRunningScene();
    eng::GLView* view = director->getOpenGLView();
    if (!scene || !view) return false;
    const eng::Size frame = view->getFrameSize();
    eng::RefPtr<eng::RenderTexture> target(
        eng::RenderTexture::create(static_cast<int>(frame.width), static_cast<int>(frame.height)));
    if (!target) return false;
    // Screen points (the default camera's space) onto the frame's pixels, y up as the canvas has it.
    const eng::Rect& port = view->getViewPortRect();
    // With a scale of 1.6875 and the viewport at the origin, screen point (320, 480) lands on
    // pixel (540, 810). The viewport's origin moves the picture when the design area does not
    // start at the frame's corner.
    const eng::AffineTransform screenToFrame{view->getScaleX(), 0, 0, view->getScaleY(), port.origin.x,
                                             port.origin.y};
    target->begin();
    target->clear(kBackdrop, kBackdrop, kBackdrop, 1);
    Shooter(target.get(), screenToFrame).walk(scene, eng::AffineTransform::IDENTITY);
    target->end();
    picture.width = target->getCanvas().getWidth();
    picture.height = target->getCanvas().getHeight();
    picture.rgba = target->getCanvas().pixels();
    // A screen has no alpha: what translucent layers left is shown as it is.
    for (size_t i = 3; i < picture.rgba.size(); i += 4) picture.rgba[i] = 255;
    return true;
}

bool writeShot(const std::string& file, std::string& error) {
    Picture picture;
    if (!composeScreen(picture)) {
        error = "no screen to take a picture of";
        return false;
    }
    std::string png;
    if (!eng::Image::encodePng(picture.rgba.data(), picture.width, picture.height, true, png, true)) {
        error = "the picture could not be encoded";
        return false;
    }
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(png.data(), static_cast<std::streamsize>(png.size()));
    // Closed before the test because buffered bytes may fail only when flushed. The same test
    // catches a file that could not be opened; a failed write can leave a partial file behind.
    out.close();
    if (!out) {
        error = "cannot write " + file;
        return false;
    }
    return true;
}

void writeFailureShot(const std::string& folder, int lineNumber, std::ostream& out) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string file = (std::filesystem::path(folder) / ("line-" + std::to_string(lineNumber) + ".png")).string();
    std::string error;
    // With ec set, writeShot is not tried and error stays empty, which is why the message below
    // picks its reason by ec.
    if (ec || !writeShot(file, error)) {
        out << "  shot not written: " << (ec ? "cannot create " + folder : error) << "\n";
        return;
    }
    out << "  shot " << file << "\n";
}

}  // namespace host
