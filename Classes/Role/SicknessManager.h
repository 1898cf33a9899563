#pragma once
// The cat's sickness: the stored set of sickness bits, the current one and its cure steps.
#include <map>
#include <memory>
#include <string>

#include "BroloFramework/DelegateManager.h"
#include "BroloFramework/SingleTon.h"

class SicknessInfo;

enum IllStatus {
    kIllCold = 1,
    kIllTetter = 2,
    kIllUnhappy = 4,
    kIllStomachTrouble = 8,
    kIllEyeInflammation = 16,
};

// Nothing registers with it and nothing is dispatched through it.
class SicknessStatusChangeDelegate {};

class SicknessManager : public SingleTon<SicknessManager>, public DelegateManager<SicknessStatusChangeDelegate> {
public:
    SicknessManager();
    ~SicknessManager() override;

    bool isInIllStatus() const { return getNumberOf1(illStatus) > 0; }
    int getCurrentSickStatus() const { return currentSickStatus; }
    // Null while the cat is healthy or the table lacks the sickness's row.
    SicknessInfo* getCurrentSicknessInfo() const;

    void randomSick();
    void resetSicknessStatus();
    void syncIllStatus();
    void parseIllStatus();

    static std::string sickNameFromStatus(IllStatus status);
    static int getNumberOf1(int value);

private:
    void updateSickVoice();
    void playSickVoice();

    std::map<std::string, std::unique_ptr<SicknessInfo>> sicknessTable;
    int illStatus = 0;
    int currentSickStatus = 0;
};
