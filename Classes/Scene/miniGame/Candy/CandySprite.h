#pragma once
// One candy of the match-three board: its cell, its kind (0 to 5, or 10 for a colour bomb) and what it
// is (plain, striped either way, colour bomb).
#include <cstdint>

#include "eng/Sprite.h"

enum DisplayMode {
    DISPLAY_MODE_NORMAL = 0,
    DISPLAY_MODE_HORIZONTAL = 1,  // fires its whole row
    DISPLAY_MODE_VERTICAL = 2,    // fires its whole column
    DISPLAY_MODE_FIVE = 3,        // colour bomb: fires every candy of one kind
};

// The glow behind every special candy.
extern const char* const bgLightColor;

class CandySprite : public eng::Sprite {
public:
    static constexpr int kKindCount = 6;
    // A colour bomb's kind: equal to no ordinary kind.
    static constexpr int kBombKind = 10;

    // Kind drawn through the random seam; null when the sheet lacks the kind's frame.
    static CandySprite* create(int row, int column);
    // A candy of a given kind, for a board laid out on purpose.
    static CandySprite* createOfKind(int row, int column, int kind);
    // The width of "candy_1n.png", used for both axes of the board.
    static float getContentWidth();
    static void forgetContentWidth() { contentWidth_ = 0; }

    bool initWithSpriteFrameName(const std::string& name) override;

    virtual int getRow() const { return row_; }
    virtual void setRow(int row) { row_ = row; }
    virtual int getCol() const { return col_; }
    virtual void setCol(int col) { col_ = col; }
    virtual int getImgIndex() const { return kind_; }
    virtual void setImgIndex(int kind) { kind_ = kind; }
    virtual bool getIsNeedRemove() const { return needRemove_; }
    virtual void setIsNeedRemove(bool needRemove) { needRemove_ = needRemove; }
    virtual bool getIgnoreCheck() const { return ignoreCheck_; }
    virtual void setIgnoreCheck(bool ignore) { ignoreCheck_ = ignore; }
    virtual DisplayMode getDisplayMode() const { return mode_; }
    virtual DisplayMode getDisplayModeDoubleCheck() const { return doubleCheckMode_; }

    // A stripe or a bomb takes its frame and a glow. A bomb never becomes a stripe: its kind has no
    // striped frame.
    void setDisplayMode(DisplayMode mode);
    void setDisplayModeDoubleCheck(DisplayMode mode) { doubleCheckMode_ = mode; }
    void runLightsAnimation();

    bool isColourBomb() const { return mode_ == DISPLAY_MODE_FIVE; }
    bool isSpecial() const { return mode_ != DISPLAY_MODE_NORMAL; }
    // Creation order: the fixed identity order in which crossing lines merge.
    uint64_t getSerial() const { return serial_; }

private:
    bool initOfKind(int row, int column, int kind);

    static float contentWidth_;
    static uint64_t nextSerial_;

    int row_ = 0;
    int col_ = 0;
    int kind_ = 0;
    bool needRemove_ = false;
    bool ignoreCheck_ = false;
    DisplayMode mode_ = DISPLAY_MODE_NORMAL;
    DisplayMode doubleCheckMode_ = DISPLAY_MODE_NORMAL;
    uint64_t serial_ = 0;
};
