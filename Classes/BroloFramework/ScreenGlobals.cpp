#include "BroloFramework/ScreenGlobals.h"

namespace broloFramework {

eng::Size DESIGN_SIZE = eng::Size(0, 0);
eng::Size SCREEN_SIZE = eng::Size(0, 0);
eng::Size DESIGN_OFFSET = eng::Size(0, 0);
float DESIGN_SCALE = 0;
float BAC_SCALE = 0;
bool IPHONE_X = false;
int RESOLUTION_TYPE = 0;

eng::Size BFSize(const eng::Size& size) { return RESOLUTION_TYPE == 1 ? size * 2.0f : size; }

eng::Vec2 BFVec2(const eng::Vec2& point) { return RESOLUTION_TYPE == 1 ? point * 2.0f : point; }

}  // namespace broloFramework
