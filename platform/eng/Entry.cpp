/*
 * Holds the one application object and walks it through launch, background, foreground and
 * shutdown. start() ends an earlier application before making the next, and the calls that change
 * the phase do nothing when there is no application or the phase is already reached.
 */
#include "eng/Entry.h"

#include "eng/Director.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"

namespace plat {
namespace {
ApplicationFactory& registered() {
    // A function-local static exists from its first use, so a registrar in another file can fill
    // it during static initialization, whatever the order.
    static ApplicationFactory factory;
    return factory;
}
std::unique_ptr<eng::Application> g_app;
bool g_background = false;
}  // namespace

void setApplicationFactory(ApplicationFactory factory) { registered() = std::move(factory); }

bool hasApplicationFactory() { return static_cast<bool>(registered()); }

eng::Application* start(const ApplicationFactory& factory, const eng::Size& frameSize) {
    shutdown();
    // Set before the factory runs, so a view made at any point of the launch sees this size.
    eng::GLView::setDefaultFrameSize(frameSize);
    if (!factory) {
        eng::log("start: %s", "no application factory");
        return nullptr;
    }
    g_app.reset(factory());
    if (!g_app) {
        eng::log("start: %s", "the factory made no application");
        return nullptr;
    }
    g_app->initGLContextAttrs();
    // A failed launch is only logged; the application stays and is returned.
    if (!g_app->applicationDidFinishLaunching()) eng::log("start: %s", "the launch failed");
    return g_app.get();
}

eng::Application* start(const eng::Size& frameSize) { return start(registered(), frameSize); }

eng::Application* application() { return g_app.get(); }

void enterBackground() {
    if (!g_app || g_background) return;
    g_background = true;
    g_app->applicationDidEnterBackground();
    // After the game's own flushes, so the whole saved state lands in the main file.
    eng::UserDefault::getInstance()->checkpoint();
}

void enterForeground() {
    if (!g_app || !g_background) return;
    g_background = false;
    g_app->applicationWillEnterForeground();
}

bool isInBackground() { return g_background; }

void shutdown() {
    if (!g_app) return;
    // Scenes exit while the application still exists, as their callbacks may reach it.
    eng::Director::getInstance()->reset();
    g_app.reset();
    g_background = false;
}

}  // namespace plat
