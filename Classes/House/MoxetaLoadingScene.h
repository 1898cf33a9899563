#pragma once
// The loading screen: a bar that fills in two seconds while the cat figure walks along it, one
// random tip, then a single hand-over.
#include <functional>

#include "eng/Layer.h"

namespace eng {
class Scene;
namespace ui {
class LoadingBar;
}
}  // namespace eng

class MoxetaLoadingScene : public eng::Layer {
public:
    using Callback = std::function<void()>;

    static constexpr const char* kLayoutFile = "loading.csb";
    static constexpr float kFillSeconds = 2.0f;
    static constexpr int kFirstTipId = 9040000;
    static constexpr int kTipCount = 7;

    // Null when the layout cannot be built.
    static eng::Scene* create(const Callback& callback);
    bool init(const Callback& callback);

    void onEnter() override;
    void onExit() override { Layer::onExit(); }
    void update(float dt) override;

    void onAcceptPrivacy();
    void randomTips();

private:
    eng::Node* root_ = nullptr;
    Callback callback_;
    float catStartX_ = 0;
};
