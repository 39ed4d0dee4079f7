// The logic map editor's rules that need no window: the chart's document extent, the member
// list a save writes, the command bar's item states, the checked filling of texts. The page
// (CLogicFormView) gathers the facts from its chart and record and applies the answers.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "console/core/text_format.h"
#include "console/mapeditors/topo_info_card.h"
#include "platform/win_types.h"

// ---- The document extent ---------------------------------------------------------------------
struct LogicExtentFacts {
    bool hasRecord = false;
    int recordWidth = 0;  // pixels; 0 when not set
    bool backScaleByBox = false;
    // The page's window and the record's size (Width, Height), both in document units.
    long windowWidth = 0, windowHeight = 0;
    long recordDocWidth = 0, recordDocHeight = 0;
    // The largest right and bottom edge of the chart's boxes (0 without boxes).
    long boxesRight = 0, boxesBottom = 0;
};
// Space kept beyond the farthest box, and taken off a size grown by the boxes.
constexpr long kLogicExtentMargin = 100;
constexpr long kLogicExtentTrim = 10;
// The extent (0, 0, right, bottom) to set; none when the extent is to be left alone.
std::optional<RECT> LogicChartExtent(const LogicExtentFacts& facts);

// ---- The member list -------------------------------------------------------------------------
// What a box's node is bound to, for the member list.
enum class LogicNodeKind { kNone, kDevice, kQuota, kStaticDevice, kChildMap };
struct LogicMemberSource {
    LogicNodeKind kind = LogicNodeKind::kNone;
    std::string id;  // the device's id, the quota's monitor id, the child map's key
};
// The ids whose states make the map's state, in the order given, each once: a device's id, the
// device of a quota's monitor, a child map's key; static devices add nothing.
std::vector<std::string> LogicMemberIds(std::span<const LogicMemberSource> nodes);

// ---- The chart menu --------------------------------------------------------------------------
struct LogicMenuFacts {
    int showStyle = 1;  // 1 edit mode, 2 view mode
    bool backScaleByBox = false;
    bool showLineOrg = false;
    int showLineType = 5;
    bool fullScreen = false;
};
// One change of an item of TOOL_LOGICTOPO_MENU: its command (in sub-menu `parent`, 0 for the
// top level), its state flags (0 shown, 0x10 not shown) and, when not 0, the text id of its
// new caption and tooltip.
struct LogicMenuChange {
    int command = 0;
    int parent = 0;
    int state = 0;
    int captionText = 0;
};
constexpr int kLogicMenuHidden = 0x10;
std::vector<LogicMenuChange> LogicMenuChanges(const LogicMenuFacts& facts);

// ---- Texts -----------------------------------------------------------------------------------
// A text of the text table filled with values: through FormatText when its conversions are
// exactly one per value and of the value's kind (%s a text, %d an integer); any other text is
// shown as it stands with the values after it, separated by spaces, so a translation with a
// stray or missing conversion never loses a value nor shows a half-filled pattern.
std::string FillLogicText(std::string_view pattern, std::initializer_list<TextFormatValue> values);
// The same for a text of one value (the cards' kind: %s a text, %d an integer, %f or %.Nf a
// number): FormatCardText when the text holds exactly one conversion the value fits, else the
// text, a space and the value (a number with two decimals).
std::string FillLogicCardText(std::string_view pattern, const CardValue& value);

// Whether a box's object id marks a container ("contain", any case).
bool IsLogicContainerId(std::string_view id);
