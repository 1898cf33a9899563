#pragma once
// The application base the platform entry creates: launch, background and foreground callbacks.
#include <string>

namespace eng {

enum class LanguageType {
    ENGLISH = 0,
    CHINESE,
    FRENCH,
    ITALIAN,
    GERMAN,
    SPANISH,
    DUTCH,
    RUSSIAN,
    KOREAN,
    JAPANESE,
    HUNGARIAN,
    PORTUGUESE,
    ARABIC,
    NORWEGIAN,
    POLISH,
    TURKISH,
    UKRAINIAN,
    ROMANIAN,
    BULGARIAN,
};

class Application {
public:
    enum class Platform { OS_WINDOWS = 0, OS_LINUX, OS_MAC, OS_ANDROID, OS_IPHONE, OS_IPAD, OS_BLACKBERRY, OS_NACL };

    Application();
    virtual ~Application();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    virtual void setAnimationInterval(float interval);
    // Asks the GL view for its context attributes; the default keeps them.
    virtual void initGLContextAttrs() {}
    virtual LanguageType getCurrentLanguage();
    // Two letters, such as "zh" or "en".
    virtual const char* getCurrentLanguageCode();
    virtual Platform getTargetPlatform();
    virtual bool openURL(const std::string& url);
    virtual void applicationScreenSizeChanged(int newWidth, int newHeight) {}

    static Application* getInstance();

    // What the device reports; tests set it. Defaults: "en" and Android.
    static void setDeviceLanguageCode(const std::string& code);
    static void setDeviceTargetPlatform(Platform platform);
    static void resetDevice();
    static const std::string& lastOpenedURL();
};

}  // namespace eng
