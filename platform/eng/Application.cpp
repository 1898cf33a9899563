/*
 * Keeps a pointer to the current application and, in file-wide variables, what the device is said
 * to report: language code, platform and last URL. The getters answer from what the static setters
 * stored, not from the operating system. The constructor publishes the object for getInstance()
 * and the destructor withdraws it. Nothing here takes a lock.
 */
#include "eng/Application.h"

#include "eng/Director.h"
#include "eng/Log.h"

namespace eng {
namespace {
Application* g_app = nullptr;
std::string g_languageCode = "en";
Application::Platform g_platform = Application::Platform::OS_ANDROID;
std::string g_lastURL;

struct CodeAndLanguage {
    const char* code;
    LanguageType language;
};
const CodeAndLanguage kLanguages[] = {
    {"en", LanguageType::ENGLISH},    {"zh", LanguageType::CHINESE},    {"fr", LanguageType::FRENCH},
    {"it", LanguageType::ITALIAN},    {"de", LanguageType::GERMAN},     {"es", LanguageType::SPANISH},
    {"nl", LanguageType::DUTCH},      {"ru", LanguageType::RUSSIAN},    {"ko", LanguageType::KOREAN},
    {"ja", LanguageType::JAPANESE},   {"hu", LanguageType::HUNGARIAN},  {"pt", LanguageType::PORTUGUESE},
    {"ar", LanguageType::ARABIC},     {"nb", LanguageType::NORWEGIAN},  {"pl", LanguageType::POLISH},
    {"tr", LanguageType::TURKISH},    {"uk", LanguageType::UKRAINIAN},  {"ro", LanguageType::ROMANIAN},
    {"bg", LanguageType::BULGARIAN},
};
}  // namespace

Application::Application() {
    if (g_app) log("Application: %s", "a second application replaces the first");
    g_app = this;
}

Application::~Application() {
    // Destroying a replaced application must not clear the pointer, which already belongs to the
    // newer one.
    if (g_app == this) g_app = nullptr;
}

Application* Application::getInstance() { return g_app; }

void Application::setAnimationInterval(float interval) { Director::getInstance()->setAnimationInterval(interval); }

LanguageType Application::getCurrentLanguage() {
    for (const auto& entry : kLanguages)
        if (g_languageCode == entry.code) return entry.language;
    // A code missing from the table, such as "sv", reports ENGLISH, while getCurrentLanguageCode()
    // still returns "sv".
    return LanguageType::ENGLISH;
}

// Points into the global string, so the result holds only until the code is next set or reset.
const char* Application::getCurrentLanguageCode() { return g_languageCode.c_str(); }

Application::Platform Application::getTargetPlatform() { return g_platform; }

bool Application::openURL(const std::string& url) {
    g_lastURL = url;
    log("openURL: %s", url.c_str());
    return false;
}

// Keeps the first two characters, so "zh-Hans" becomes "zh" and matches the table; a shorter code
// stays whole.
void Application::setDeviceLanguageCode(const std::string& code) { g_languageCode = code.substr(0, 2); }
void Application::setDeviceTargetPlatform(Platform platform) { g_platform = platform; }
void Application::resetDevice() {
    g_languageCode = "en";
    g_platform = Platform::OS_ANDROID;
    g_lastURL.clear();
}
const std::string& Application::lastOpenedURL() { return g_lastURL; }

}  // namespace eng
