/*
 * Chooses the resource folders from the frame size and the language, then loads the texts in that
 * language. The paths are set before the table is read, because working them out also stores the
 * language on a first start and the table is found by a relative path. basePaths_ is the shared
 * list from which the sub-folder paths are later joined.
 */
#include "BroloFramework/Localization.h"

#include <algorithm>

#include "BroloFramework/ScreenGlobals.h"
#include "BroloFramework/Utils/CSVParse.h"
#include "eng/Application.h"
#include "eng/Director.h"
#include "eng/FileUtils.h"
#include "eng/GLView.h"
#include "eng/Log.h"
#include "eng/UserDefault.h"
#include "eng/Value.h"

namespace broloFramework {

namespace {

constexpr const char* kRootFolder = "res";
constexpr const char* kNormalFolder = "res-normal";
constexpr const char* kFontsFolder = "fonts";
constexpr float kHighDefinitionSide = 2048.0f;

eng::Size frameSize() {
    auto* view = eng::Director::getInstance()->getOpenGLView();
    // Without a view the size is zero, which selects the normal folders.
    return view ? view->getFrameSize() : eng::Size::ZERO;
}

std::string storedLanguage(const std::string& fallback) {
    return eng::UserDefault::getInstance()->getStringForKey(Localization::kLanguageCodeKey, fallback);
}

// The stored choice wins; a first start takes the device's language, Chinese or else English.
std::string resolveLanguage() {
    std::string code = storedLanguage("");
    // A stored code is returned unchecked; the limit to "zh" and "en" applies only to the device's
    // language.
    if (!code.empty()) return code;
    auto* app = eng::Application::getInstance();
    code = app ? app->getCurrentLanguageCode() : "";
    if (code != "zh" && code != "en") code = "en";
    auto* store = eng::UserDefault::getInstance();
    store->setStringForKey(Localization::kLanguageCodeKey, code);
    store->flush();
    return code;
}

}  // namespace

Localization::Localization() : searchPath_(kRootFolder), m_sDefaultPath(kNormalFolder) {
    _initSearchPath();
    loadResouce();
}

void Localization::_initSearchPath() {
    eng::Size frame = frameSize();
    // One long side is enough: 2048 by 1536 qualifies, 2047 by 1536 does not, and RESOLUTION_TYPE
    // must be 1 in both cases.
    bool highDefinition =
        (frame.width >= kHighDefinitionSide || frame.height >= kHighDefinitionSide) && RESOLUTION_TYPE == 1;
    std::string hdDefaultPath;
    std::string normalLanguagePath;
    if (highDefinition) {
        searchPath_ += "-hd";
        // Copied before the language is appended below, so it stays "res-hd" while searchPath_
        // becomes, say, "res-hd-zh".
        hdDefaultPath = searchPath_;
        normalLanguagePath = m_sDefaultPath;
    } else {
        searchPath_ += "-normal";
    }

    std::string code = resolveLanguage();
    eng::log("Localization::_initSearchPath() pLanuageCode =  %s", code.c_str());
    if (!code.empty()) {
        searchPath_ += "-" + code;
        basePaths_.push_back(searchPath_);
    }
    if (!normalLanguagePath.empty()) normalLanguagePath += "-" + code;
    eng::log("Localization::_initSearchPath() searchPath =  %s", searchPath_.c_str());
    if (!hdDefaultPath.empty()) {
        eng::log("Localization::_initSearchPath() hdDefaultLanuagePath = %s", hdDefaultPath.c_str());
        basePaths_.push_back(hdDefaultPath);
    }
    if (!normalLanguagePath.empty()) {
        eng::log("Localization::_initSearchPath() normalSpecialLanguagePath = %s", normalLanguagePath.c_str());
        basePaths_.push_back(normalLanguagePath);
    }
    eng::log("Localization::_initSearchPath() m_sDefaultPath = %s", m_sDefaultPath.c_str());
    // The list runs from the most specific folder to the most general. With "zh" in high
    // definition it is res-hd-zh, res-hd, res-normal-zh, res-normal, fonts; otherwise it is
    // res-normal-zh, res-normal, fonts.
    basePaths_.push_back(m_sDefaultPath);
    basePaths_.push_back(kFontsFolder);
    eng::FileUtils::getInstance()->setSearchPaths(basePaths_);
}

void Localization::loadResouce() {
    // Cleared before loading, so if the file cannot be read the table stays empty and every
    // getString gives the empty text.
    table_.clear();
    eng::RefPtr<CSVParse> csv = CSVParse::create(kStringTablePath, false);
    if (!csv) return;
    const std::string column = "string_" + storedLanguage("en");
    for (int r = 1; r < csv->getRows(); ++r) {
        const auto row = static_cast<uint32_t>(r);
        int id = eng::Value(csv->getDatas(row, "id")).asInt();
        // emplace does not overwrite, so the first row wins when an id occurs twice.
        table_.emplace(id, csv->getDatas(row, column.c_str()));
    }
}

const std::string& Localization::getString(int id) {
    // Static, so the returned reference stays valid after the call.
    static const std::string kEmpty;
    auto it = table_.find(id);
    if (it == table_.end()) {
        eng::log("Localization--> can't find string by id : %d, please check config table.", id);
        return kEmpty;
    }
    return it->second;
}

// Reads the store on each call, so it follows a changed language at once, while getString keeps
// the old texts until the table is reloaded.
bool Localization::isChinese() { return storedLanguage("") == "zh"; }

void Localization::setSearchPaths(const std::vector<std::string>& subFolders) {
    subFolders_ = subFolders;
    auto* files = eng::FileUtils::getInstance();
    for (const auto& base : basePaths_) {
        for (const auto& sub : subFolders_) {
            // Joined without a separator, so the sub-folder must bring its own slash: "res-normal"
            // and "/csb" give "res-normal/csb".
            std::string path = base + sub;
            eng::log("Localization::_initSearchPath() paths = %s", path.c_str());
            files->addSearchPath(path);
        }
    }
}

void Localization::addSearchPaths(const std::string& subFolder) {
    // A sub-folder already known from either method returns here and leaves the engine's paths
    // untouched.
    if (std::find(subFolders_.begin(), subFolders_.end(), subFolder) != subFolders_.end()) return;
    subFolders_.push_back(subFolder);
    std::vector<std::string> paths;
    for (const auto& base : basePaths_) {
        paths.push_back(base + subFolder);
        eng::log("Localization::_initSearchPath() paths = %s", paths.back().c_str());
    }
    eng::FileUtils::getInstance()->setSearchPaths(paths);
}

void Localization::clearSearchPath() {
    eng::FileUtils::getInstance()->setSearchPaths({});
    m_sDefaultPath = kNormalFolder;
    // _initSearchPath appends to these members, so they must go back to their starting values
    // first; otherwise "res-normal-en" would grow into "res-normal-en-normal-en".
    searchPath_ = kRootFolder;
    basePaths_.clear();
    subFolders_.clear();
    _initSearchPath();
    loadResouce();
}

}  // namespace broloFramework
