#pragma once
// The platform entry: what the phone's host does to start the game, and its pause and resume.
#include <functional>
#include <memory>

#include "eng/Application.h"
#include "eng/Types.h"

namespace plat {

using ApplicationFactory = std::function<eng::Application*()>;

// The game library registers how its application object is made.
void setApplicationFactory(ApplicationFactory factory);
bool hasApplicationFactory();
struct ApplicationRegistrar {
    explicit ApplicationRegistrar(ApplicationFactory factory) { setApplicationFactory(std::move(factory)); }
};

// Creates the application, gives new GL views the frame size, asks for the GL context
// attributes, then launches. The application lives until shutdown(); the caller drives the ticks.
eng::Application* start(const ApplicationFactory& factory, const eng::Size& frameSize);
// The same with the registered factory; null when none is registered.
eng::Application* start(const eng::Size& frameSize);
eng::Application* application();

void enterBackground();
void enterForeground();
bool isInBackground();

// Deletes the application and resets the director.
void shutdown();

}  // namespace plat
