/*
 * Turns a node into an image and saves images to the gallery.
 */
#include "Journal/PhotoAlbum.h"

#include "BroloFramework/MoxetaLibrary/systemfunction/ZBSystemFunction.h"
#include "BroloFramework/Utils/GameUtils.h"
#include "eng/Log.h"
#include "eng/RenderTexture.h"

namespace photoAlbum {

namespace {
const char* const kAlbumFolder = "default";
const char* const kSavedNotice = "保存成功!";
}  // namespace

eng::RefPtr<eng::Image> captureOverWhite(eng::Node* node) {
    eng::RenderTexture* capture =
        GameUtils::captureNodeInScreenWithBackgroundColor(node, eng::Color4B(255, 255, 255, 255));
    if (!capture) {
        eng::log("photoAlbum: nothing captured of %s", node ? node->getName().c_str() : "(no node)");
        return nullptr;
    }
    eng::Image* image = capture->newImage();
    eng::RefPtr<eng::Image> held(image);
    // The image comes with a reference of its own. Releasing it after held has taken another
    // leaves held as the owner; the other order could free the image first.
    if (image) image->release();
    return held;
}

void saveWithNotice(eng::Image* image) {
    ZBSystemFunction system;
    // Captures nothing and makes its own ZBSystemFunction, so it does not depend on the local one,
    // which ends with this function.
    system.saveToAlbum(image, [](bool saved) {
        if (!saved) return;
        ZBSystemFunction notice;
        notice.popAlertDialog(kSavedNotice, "");
    }, kAlbumFolder);
}

}  // namespace photoAlbum
