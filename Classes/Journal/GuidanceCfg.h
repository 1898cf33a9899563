#pragma once
// One step of a tutorial table: what the overlay points at, how the step ends, its delay and text.
#include <string>
#include <vector>

namespace broloFramework {
class CSVParse;
}

class GuidanceCfg {
public:
    // How a step ends.
    static constexpr int kEventClick = 0;  // a touch ending on the target, or the game's report
    static constexpr int kEventMove = 1;   // only the game's report of the finished drag
    static constexpr int kEventAuto = 2;   // by itself, after the next step's delay

    GuidanceCfg() = default;

    // Fills every field from that row by column name; a missing column reads as an empty cell.
    bool initFromCSV(broloFramework::CSVParse* table, int row);

    int getStep() const { return step_; }
    int getEvent() const { return event_; }
    std::vector<std::string> getTargetNodeNames() const { return targetNodeNames_; }
    std::vector<std::string> getEndNodeNames() const { return endNodeNames_; }
    int getNeedMoveStencil() const { return needMoveStencil_; }
    float getDelayTime() const { return delayTime_; }
    std::string getDescrition() const { return description_; }
    std::vector<std::string> getLayout() const { return layout_; }
    int getIsShowDescAnimation() const { return showDescAnimation_; }

    // Like atoi and atof, but a number out of range saturates instead of overflowing.
    static int parseInt(const char* text);
    static float parseFloat(const char* text);

private:
    int step_ = 0;
    int event_ = 0;
    std::vector<std::string> targetNodeNames_;
    std::vector<std::string> endNodeNames_;
    int needMoveStencil_ = 0;
    float delayTime_ = 0;
    std::string description_;
    std::vector<std::string> layout_;
    int showDescAnimation_ = 0;
};
