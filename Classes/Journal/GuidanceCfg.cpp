/*
 * Turns one table row into a guidance step: its event, target and end node paths, delay, text and
 * layout. The number parsers never fail; they return 0 for null or text without a number and clamp
 * values that are too large.
 */
#include "Journal/GuidanceCfg.h"

#include <cctype>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "BroloFramework/Localization.h"
#include "BroloFramework/Utils/CSVParse.h"
#include "BroloFramework/Utils/GameUtils.h"

namespace {

const char* const kClickEvent = "click";
const char* const kMoveEvent = "move";
const char* const kPathSeparator = "/";
const char* const kLayoutSeparator = ",";

std::vector<std::string> splitCell(const char* cell, const char* separator) {
    std::string text = cell;
    return GameUtils::split(text, separator);
}

}  // namespace

// Skips leading spaces, takes one sign and stops at the first non-digit: " -12ab" gives -12.
int GuidanceCfg::parseInt(const char* text) {
    if (!text) return 0;
    while (std::isspace(static_cast<unsigned char>(*text))) ++text;
    bool negative = false;
    if (*text == '+' || *text == '-') negative = *text++ == '-';
    // Accumulated as a negative number, so INT_MIN fits; saturates once past the range.
    long long value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 - (*text - '0');
        if (value < INT_MIN) {
            // One below INT_MIN marks overflow for either sign. "2147483648" stops at exactly
            // INT_MIN, which is below -INT_MAX and so returns INT_MAX, while "-2147483648" returns
            // INT_MIN unclamped.
            value = INT_MIN - 1LL;
            break;
        }
    }
    if (negative) return value < INT_MIN ? INT_MIN : static_cast<int>(value);
    return value < -static_cast<long long>(INT_MAX) ? INT_MAX : static_cast<int>(-value);
}

// strtod ignores trailing text, so "1.5s" gives 1.5; infinity is clamped to FLT_MAX below.
float GuidanceCfg::parseFloat(const char* text) {
    if (!text) return 0;
    const double value = std::strtod(text, nullptr);
    if (std::isnan(value)) return 0;
    // Narrowing a double beyond the float range is undefined; such a delay means "never" anyway.
    if (value > FLT_MAX) return FLT_MAX;
    if (value < -FLT_MAX) return -FLT_MAX;
    return static_cast<float>(value);
}

bool GuidanceCfg::initFromCSV(broloFramework::CSVParse* table, int row) {
    if (!table) return false;
    const auto r = static_cast<uint32_t>(row);
    step_ = parseInt(table->getDatas(r, "steps"));
    const char* event = table->getDatas(r, "guidance_event");
    // The match is exact and case-sensitive; other text, including an empty cell, becomes
    // kEventAuto.
    if (std::strcmp(event, kClickEvent) == 0) event_ = kEventClick;
    else if (std::strcmp(event, kMoveEvent) == 0) event_ = kEventMove;
    else event_ = kEventAuto;
    targetNodeNames_ = splitCell(table->getDatas(r, "target_node_name"), kPathSeparator);
    endNodeNames_ = splitCell(table->getDatas(r, "end_node_name"), kPathSeparator);
    needMoveStencil_ = parseInt(table->getDatas(r, "need_move_stencil"));
    delayTime_ = parseFloat(table->getDatas(r, "delay_time"));
    const int textId = parseInt(table->getDatas(r, "desc_id"));
    // With an id of 0 or less, description_ is left as it was.
    if (textId > 0) description_ = broloFramework::Localization::getInstance()->getString(textId);
    layout_ = splitCell(table->getDatas(r, "desc_layout"), kLayoutSeparator);
    showDescAnimation_ = parseInt(table->getDatas(r, "show_ani"));
    return true;
}
