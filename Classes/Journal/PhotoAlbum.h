#pragma once
// Saving a picture of the game to the phone's gallery, shared by the photo preview and the books.
#include "eng/Image.h"
#include "eng/Node.h"
#include "eng/Ref.h"

namespace photoAlbum {

// The node drawn in the middle of the screen over white; null (logged) when nothing could be drawn.
eng::RefPtr<eng::Image> captureOverWhite(eng::Node* node);
// Saves into the gallery folder "default"; the host's notice tells the player only when it worked.
void saveWithNotice(eng::Image* image);

}  // namespace photoAlbum
