/*
 * Keeps at most one current sickness, stores it as bits and plays a complaint sound during stomach
 * trouble. The constructor reads the sickness table and the stored bits, and parseIllStatus picks
 * the current sickness from them. randomSick and resetSicknessStatus change currentSickStatus and
 * then call syncIllStatus, which brings timer, illStatus and storage into line with it.
 */
#include "Role/SicknessManager.h"

#include <bitset>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "Common/EngineServices.h"
#include "GameData/CatalogueLoader.h"
#include "GameData/SicknessInfo.h"
#include "eng/Log.h"
#include "eng/Rng.h"
#include "eng/Scheduler.h"
#include "eng/UserDefault.h"

namespace {

const char* const kSicknessTable = "configs/sickness.csv";
const char* const KEY_ILL_STATUS = "KEY_ILL_STATUS";
const char* const KEY_SICK_VOICE_SCHEDULER = "KEY_SICK_VOICE_SCHEDULER";
const char* const kSickVoice = "sounds/ui/hunger.mp3";
constexpr float kSickVoiceInterval = 5.0f;
const int kSicknessBits[] = {kIllCold, kIllTetter, kIllUnhappy, kIllStomachTrouble, kIllEyeInflammation};

eng::UserDefault* store() { return eng::UserDefault::getInstance(); }

}  // namespace

SicknessManager::SicknessManager() {
    catalogue::forEachRecord<SicknessInfo>(kSicknessTable, [this](std::unique_ptr<SicknessInfo> row) {
        const std::string name = row->get_name();
        // The name was copied out beforehand because the row is moved away here; emplace keeps the
        // first of two rows with the same name.
        sicknessTable.emplace(name, std::move(row));
    });
    if (sicknessTable.empty()) eng::log("SicknessManager: no sicknesses in %s", kSicknessTable);
    illStatus = store()->getIntegerForKey(KEY_ILL_STATUS, 0);
    parseIllStatus();
}

// The voice timer's callback captures this, so it must not outlive the object.
SicknessManager::~SicknessManager() { services::scheduler()->unscheduleAllForTarget(this); }

SicknessInfo* SicknessManager::getCurrentSicknessInfo() const {
    auto it = sicknessTable.find(sickNameFromStatus(static_cast<IllStatus>(currentSickStatus)));
    return it == sicknessTable.end() ? nullptr : it->second.get();
}

// The lowest set bit wins: a stored 12 (4 + 8) gives 4, unhappy, while illStatus keeps 12 until
// the next sync. With no known bit set, currentSickStatus stays as it was.
void SicknessManager::parseIllStatus() {
    for (int bit : kSicknessBits) {
        if (illStatus & bit) {
            currentSickStatus = bit;
            break;
        }
    }
    updateSickVoice();
}

void SicknessManager::randomSick() {
    if (isInIllStatus()) return;
    // A draw of 3 gives 1 << 3 = 8, stomach trouble; the five draws match the five enum bits.
    currentSickStatus = 1 << (plat::Rng::lrand48() % 5);
    syncIllStatus();
}

void SicknessManager::resetSicknessStatus() {
    illStatus = 0;
    currentSickStatus = 0;
    syncIllStatus();
}

void SicknessManager::syncIllStatus() {
    updateSickVoice();
    illStatus = currentSickStatus;
    store()->setIntegerForKey(KEY_ILL_STATUS, illStatus);
    store()->flush();
}

// The complaining sound runs exactly while the cat has stomach trouble.
void SicknessManager::updateSickVoice() {
    eng::Scheduler* scheduler = services::scheduler();
    if (currentSickStatus != kIllStomachTrouble) {
        scheduler->unschedule(KEY_SICK_VOICE_SCHEDULER, this);
        return;
    }
    // A timer already running is left alone, so repeated calls never add a second one.
    if (scheduler->isScheduled(KEY_SICK_VOICE_SCHEDULER, this)) return;
    scheduler->schedule([this](float) { playSickVoice(); }, this, kSickVoiceInterval, false,
                        KEY_SICK_VOICE_SCHEDULER);
}

void SicknessManager::playSickVoice() { ZBAudioUtil::getInstance()->playEffect(kSickVoice, false); }

std::string SicknessManager::sickNameFromStatus(IllStatus status) {
    switch (status) {
        case kIllCold: return "cold";
        case kIllTetter: return "tetter";
        case kIllUnhappy: return "unhappy";
        case kIllStomachTrouble: return "stomachtrouble";
        case kIllEyeInflammation: return "eyeinflammation";
    }
    // Reached by a status that is not exactly one enum bit, such as 0 or 12.
    return "";
}

int SicknessManager::getNumberOf1(int value) {
    // The cast counts the bits of a negative value too: 12 gives 2, -1 gives 32.
    return static_cast<int>(std::bitset<32>(static_cast<unsigned int>(value)).count());
}
