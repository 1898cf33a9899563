#pragma once
// Told when a diary page unlocks or is viewed; the side menu's badge and the collection book listen.

class DiaryDelegate {
public:
    virtual void onDiaryStatusChanged() = 0;

protected:
    ~DiaryDelegate() = default;
};
