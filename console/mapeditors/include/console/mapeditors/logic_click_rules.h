// What the logic map editor's clicks and keys do, apart from the window: the command-bar key of
// a clicked box's menu by its node and the mode, the device menu's item mask, and the step of
// an arrow key.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/mapeditors/logic_form_rules.h"
#include "platform/win_types.h"

class BandwidthText;

// TOOL_LOGICDEVICE_MENU's items (positions 0..15) follow mask bits 1..16: the edit mode shows
// positions 0-12 (450 ... 445), the view mode 13-15 (451, 448, 411).
constexpr std::uint32_t kLogicDeviceEditItems = 0x3FFE;
constexpr std::uint32_t kLogicDeviceViewItems = 0x1C000;

struct LogicBoxFacts {
    bool noMenu = false;
    LogicNodeKind kind = LogicNodeKind::kNone;
    std::string objectId;
    int showStyle = 1;  // 1 edit mode, 2 view mode
};
struct LogicBoxMenu {
    std::string key;  // empty: no menu
    // For TOOL_LOGICDEVICE_MENU, the items to mark (not shown) before it is shown.
    std::optional<std::uint32_t> hiddenItems;
};
LogicBoxMenu LogicBoxMenuFor(const LogicBoxFacts& facts);

// The five rows of a line's traffic pop-up for one interface monitor: `inPattern` (text 33908)
// with the in-rate (its text and value) or `noIn` (text 33009) when it is negative, then the
// out-rate text, the packet rate, the loss rate and the error rate, each row its caption alone
// when its figure is negative. Captions in the process code page.
std::vector<std::string> LogicTrafficRows(const BandwidthText& traffic,
                                          const std::string& inPattern, const std::string& noIn);

// The step of arrow keys 0x25 left, 0x26 up, 0x27 right, 0x28 down; none for another key.
std::optional<POINT> LogicKeyStep(long key);
