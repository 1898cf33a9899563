#pragma once
// One candy of the match-three board: its cell, its kind (0 to 5, or 10 for a colour bomb) and what it
// is (plain, striped either way, colour bomb).
// The board's rules keep their own cells (CandyBoard); the scene copies each cell's state onto its
// candy, so the fields here show the board as it stands.
#include "Scene/miniGame/Candy/CandyBoard.h"
#include "eng/Sprite.h"

// The glow behind every special candy.
extern const char* const bgLightColor;

class CandySprite : public eng::Sprite {
public:
    static constexpr int kKindCount = CandyBoard::kKindCount;
    static constexpr int kBombKind = CandyBoard::kBombKind;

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

private:
    bool initOfKind(int row, int column, int kind);

    static float contentWidth_;

    int row_ = 0;
    int col_ = 0;
    int kind_ = 0;
    bool needRemove_ = false;
    bool ignoreCheck_ = false;
    DisplayMode mode_ = DISPLAY_MODE_NORMAL;
    DisplayMode doubleCheckMode_ = DISPLAY_MODE_NORMAL;
};
