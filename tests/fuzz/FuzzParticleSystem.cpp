// Particle systems read from any bytes, then run: every number they take is bounded.
#include "FuzzSupport.h"
#include "eng/Director.h"
#include "eng/ParticleSystem.h"
#include "eng/Ref.h"
#include "eng/TextureCache.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzsupport::setUpOnce();
    auto* files = eng::FileUtils::getInstance();
    files->addOverlayFile("fuzz.plist", fuzzsupport::bytes(data, size));
    if (eng::ParticleSystem* created = eng::ParticleSystem::create("fuzz.plist")) {
        eng::RefPtr<eng::ParticleSystem> system(created);
        if (system->getTotalParticles() < 0) __builtin_trap();
        system->update(1.0f / 60);
        system->update(1e6f);
        (void)system->getLifetime();
    }
    files->clearOverlay();
    // A named texture is a stand-in kept by the cache: dropped, so memory stays flat.
    eng::Director::getInstance()->getTextureCache()->removeAllTextures();
    eng::drainPool();
    fuzzsupport::afterInput();
    return 0;
}
