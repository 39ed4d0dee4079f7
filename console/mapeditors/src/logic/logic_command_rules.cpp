/*
 * Decides what the logic map editor's commands do, in free functions that keep no state and touch
 * no window. A caller placing boxes takes a start from FirstLogicPlacement and moves that same
 * value on with AdvanceLogicPlacement after each box. AdvanceLogicPlacement and
 * ReverseLogicModelLine change their argument; the others only return a result. Where a question
 * can have no answer, the result is an empty optional or list, which the caller must test before
 * use.
 */
#include "console/mapeditors/logic_command_rules.h"

#include <algorithm>
#include <cstdio>

#include "console/mapeditors/topo_form_view.h"
#include "console/maps/logic_line.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/map_font.h"
#include "platform/gdi.h"

LogicPlacement FirstLogicPlacement(long scrollX, long scrollY) {
    return LogicPlacement{static_cast<int>(scrollX) + kLogicPlaceLeft,
                          static_cast<int>(scrollY) + kLogicPlaceTop};
}

// Boxes fill a row and then start the next one at the left edge. The test looks at the x the next
// box would get, so a next x equal to placeBound still stays on the row and only a greater one
// wraps.
void AdvanceLogicPlacement(LogicPlacement& place, long placeBound, long scrollX) {
    if (placeBound < place.x + kLogicPlaceStepX) {
        place.x = static_cast<int>(scrollX) + kLogicPlaceLeft;
        place.y += kLogicPlaceStepY;
    } else {
        place.x += kLogicPlaceStepX;
    }
}

LogicDeleteQuestion LogicDeleteQuestionFor(std::span<const LogicBoxKind> selected) {
    // The empty case must come first, because front() below needs at least one element.
    if (selected.empty()) return {};
    if (selected.size() > 1) return {kTextDeleteSeveral, false};
    switch (selected.front()) {
        case LogicBoxKind::kQuota:
            return {kTextDeleteQuota, false};
        case LogicBoxKind::kStaticDevice:
            return {kTextDeleteStatic, false};
        default:
            return {kTextDeleteDevice, true};
    }
}

// Style 0 is a real answer, so callers must test whether the optional holds a value, not whether
// the value is zero.
std::optional<int> LogicLineStyleOfCommand(UINT command) {
    switch (command) {
        case 473:
            return 1;
        case 474:
            return 0;
        case 475:
            return 2;
        default:
            return std::nullopt;
    }
}

// The modes don't follow the command numbers: 426 gives 3 while 425 gives 6. The mapping can't be
// replaced by a subtraction.
std::optional<int> LogicDeviceLabelModeOfCommand(UINT command) {
    switch (command) {
        case 422:
            return 0;
        case 423:
            return 1;
        case 424:
            return 2;
        case 426:
            return 3;
        case 425:
            return 6;
        default:
            return std::nullopt;
    }
}

bool IsLogicUnixDeviceType(std::string_view type) {
    constexpr std::string_view kUnixTypes[] = {
        "Server\\UnixServer\\Linux RedHat", "Server\\UnixServer\\IBM AIX",
        "Server\\UnixServer\\HP UX",        "Server\\UnixServer\\FreeBSD",
        "Server\\UnixServer\\Sun Solaris",
    };
    return std::find(std::begin(kUnixTypes), std::end(kUnixTypes), type) != std::end(kUnixTypes);
}

std::optional<int> LogicFindNextBox(std::span<const std::string> texts, std::string_view search,
                                    int index) {
    const int count = static_cast<int>(texts.size());
    // The search starts after index, so -1 begins at the top. With three texts, index 3 or -5 also
    // restarts at 0, while index 2 finds nothing left and returns no value: one call doesn't wrap
    // round.
    if (index == count || index < -1) index = -1;
    for (int i = index + 1; i < count; ++i)
        if (texts[static_cast<std::size_t>(i)].find(search) != std::string::npos) return i;
    return std::nullopt;
}

// With tags 4 and 9 selected and 9 clicked the answer is 4. If the clicked tag is neither of them,
// the later one, 9, is returned.
std::optional<int> LogicQuickLineOther(std::span<const int> selectedTags, int clickedTag) {
    if (selectedTags.size() != 2) return std::nullopt;
    for (auto tag = selectedTags.rbegin(); tag != selectedTags.rend(); ++tag)
        if (*tag != clickedTag) return *tag;
    return std::nullopt;
}

void ReverseLogicModelLine(CLogicLine& line) {
    std::swap(line.m_strSrcId, line.m_strDesId);
    line.m_nEditState = kMapItemChanged;
}

// An arrow that starts and ends at the same node is listed once, since both ends are tested in one
// condition. A negative tag stands for no node and gives an empty list.
std::vector<int> LogicArrowsToReverse(std::span<const LogicNodeArrow> arrows, int nodeTag) {
    std::vector<int> out;
    if (nodeTag < 0) return out;
    for (auto arrow = arrows.rbegin(); arrow != arrows.rend(); ++arrow) {
        if (!arrow->hasLine || !arrow->hasModel) continue;
        if (arrow->originTag == nodeTag || arrow->destinationTag == nodeTag)
            out.push_back(arrow->arrowTag);
    }
    return out;
}

CMapFont LogicFontOfChoice(const LOGFONT& chosen) {
    CMapFont font;
    font.face = chosen.lfFaceName;
    font.height = CTopoFormView::FontSizeOfHeight(chosen.lfHeight);
    font.weight = static_cast<std::uint16_t>(chosen.lfWeight);
    font.charset = chosen.lfCharSet;
    font.italic = chosen.lfItalic != 0 ? 1 : 0;
    font.underline = chosen.lfUnderline != 0 ? 1 : 0;
    font.strikethrough = chosen.lfStrikeOut != 0 ? 1 : 0;
    return font;
}

LOGFONT LogicLogFontOf(const CMapFont& font) {
    LOGFONT shown{};
    shown.lfHeight = CTopoFormView::FontHeightOfSize(font.height);
    shown.lfWeight = font.weight;
    shown.lfCharSet = static_cast<BYTE>(font.charset);
    shown.lfItalic = font.italic != 0 ? 1 : 0;
    shown.lfUnderline = font.underline != 0 ? 1 : 0;
    shown.lfStrikeOut = font.strikethrough != 0 ? 1 : 0;
    // The copy is bounded by the fixed face name array: a longer name is cut and still ends in a
    // null.
    std::snprintf(shown.lfFaceName, sizeof shown.lfFaceName, "%s", font.face.c_str());
    return shown;
}

// Depth first, each child before its own descendants: children A (with A1 below it) and B give A,
// A1, B. The node's own map isn't included, and a child without a map is still searched.
std::vector<CLogicMap*> LogicDescendantMaps(const CLogicTopoTree& node) {
    std::vector<CLogicMap*> out;
    for (const auto& child : node.m_children) {
        if (child->m_pMap != nullptr) out.push_back(child->m_pMap);
        const std::vector<CLogicMap*> below = LogicDescendantMaps(*child);
        out.insert(out.end(), below.begin(), below.end());
    }
    return out;
}
