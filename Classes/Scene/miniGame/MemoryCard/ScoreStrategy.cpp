/*
 * Scores one turned pair at a time and keeps the length of the current run in the strategy object,
 * so one instance has to serve a whole game. Each scored pair also writes the run to the user
 * defaults.
 */
#include "Scene/miniGame/MemoryCard/ScoreStrategy.h"

#include <algorithm>
#include <string>

#include "BroloFramework/MoxetaLibrary/audio/ZBAudioUtil.h"
#include "eng/UserDefault.h"

namespace {

constexpr const char* kFirstMatchSound = "sounds/ui/Common_sun.mp3";
// Five guitar notes: runs longer than four start again from the first.
constexpr int kGuitarNotes = 4;

std::string guitarSound(int run) {
    const int note = run <= kGuitarNotes ? run : run - kGuitarNotes;
    return "sounds/ui/guitar_button" + std::to_string(note) + ".mp3";
}

}  // namespace

void ScoreStrategy::execute(ScoreData* score, CardData* first, CardData* second) {
    if (!score || !first || !second) return;
    if (first->value == second->value) {
        const int before = combo_;
        combo_ = before + 1;
        const std::string sound = before > 0 ? guitarSound(before) : kFirstMatchSound;
        ZBAudioUtil::getInstance()->playEffect(sound.c_str());
        score->maxContinuous = std::max(score->maxContinuous, combo_);
        // The third match in a row finds combo 2, raises it to 3 and adds 300 energy, with 300
        // points below.
        score->energy += combo_ * kPointsPerCombo;
        score->score += combo_ * kPointsPerCombo;
    } else {
        // Tested before the counts rise below, so a mismatch of two fresh cards is free.
        if (first->seen != 0 || second->seen != 0) score->energy -= kMismatchCost;
        combo_ = 0;
    }
    ++first->seen;
    ++second->seen;
    auto* store = eng::UserDefault::getInstance();
    store->setIntegerForKey(kComboKey, combo_);
    store->flush();
}
