// The logic map editor's command rules that need no window: where added boxes go, what the
// delete question asks, the styles and label modes of the commands, the box search, the quick
// line's ends, which arrows a node's reverse turns, and the file dialog of the chart picture.
// The page (CLogicFormView) gathers the facts from its chart and applies the answers.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win_types.h"

class CLogicLine;
class CLogicMap;
class CLogicTopoTree;
struct CMapFont;
struct LOGFONT;

// ---- Placement -------------------------------------------------------------------------------
// Where the page puts the next box it makes, in document units.
struct LogicPlacement {
    int x = 0, y = 0;
};
constexpr int kLogicPlaceLeft = 60;
constexpr int kLogicPlaceTop = 50;
constexpr int kLogicPlaceStepX = 100;
constexpr int kLogicPlaceStepY = 80;
// The first place: 60 right of and 50 below the scroll position.
LogicPlacement FirstLogicPlacement(long scrollX, long scrollY);
// The next place after one box: 100 to the right, or a new row (back to 60 right of the scroll
// position, 80 lower) when the chart's placement bound is less than x + 100.
void AdvanceLogicPlacement(LogicPlacement& place, long placeBound, long scrollX);

// ---- Deleting boxes --------------------------------------------------------------------------
// What a selected box stands for, for the delete question.
enum class LogicBoxKind { kNone, kDevice, kQuota, kStaticDevice, kChildMap };
struct LogicDeleteQuestion {
    unsigned text = 0;         // 0: nothing is asked (no box selected)
    bool withAddress = false;  // the text is filled with the device's address
};
constexpr unsigned kTextDeleteQuota = 32834;
constexpr unsigned kTextDeleteStatic = 33577;
constexpr unsigned kTextDeleteDevice = 34382;
constexpr unsigned kTextDeleteSeveral = 33846;
constexpr unsigned kTextDeleteCaption = 33280;
LogicDeleteQuestion LogicDeleteQuestionFor(std::span<const LogicBoxKind> selected);

// ---- Command tables --------------------------------------------------------------------------
// The line style of 473 (1), 474 (0) and 475 (2); none for another command.
std::optional<int> LogicLineStyleOfCommand(UINT command);
// The device label mode (ShowDeviceType) of 422 (0), 423 (1), 424 (2), 426 (3) and 425 (6).
std::optional<int> LogicDeviceLabelModeOfCommand(UINT command);
// Whether a device type is edited with the Unix device dialog: the five Unix server types.
bool IsLogicUnixDeviceType(std::string_view type);

// ---- Find ------------------------------------------------------------------------------------
// The next box whose text holds `search` (case-sensitive) after `index` (-1: from the first);
// an index equal to the number of boxes starts again from the first. The found box's index, or
// none when no later box matches (the index then stays).
std::optional<int> LogicFindNextBox(std::span<const std::string> texts, std::string_view search,
                                    int index);

// ---- Lines -----------------------------------------------------------------------------------
// The quick line's other end: with exactly two boxes selected, the tag of the one (walking from
// the last) that is not the clicked box; none otherwise.
std::optional<int> LogicQuickLineOther(std::span<const int> selectedTags, int clickedTag);
// The model line of a reversed arrow: its two end texts swapped and marked changed, so the
// next bind and the next save keep the new direction.
void ReverseLogicModelLine(CLogicLine& line);
// One arrow of a node's arrow collection as the reverse sees it.
struct LogicNodeArrow {
    int arrowTag = -1;
    int originTag = -1, destinationTag = -1;
    bool hasLine = false;   // a line object of the page
    bool hasModel = false;  // with a model line
};
// The arrows a node's reverse turns (460 its outgoing, 461 its incoming collection): walked
// from the last, those with a line object and a model line that end at the node's box.
std::vector<int> LogicArrowsToReverse(std::span<const LogicNodeArrow> arrows, int nodeTag);

// ---- Fonts and line types -------------------------------------------------------------------
// A font chosen in the font dialog as a chart record keeps it: face, size in 1/10000 point from
// the pixel height (|height| x 720000 / 96, the topology editor's conversion), weight,
// character set, italic, underline and strike-out.
CMapFont LogicFontOfChoice(const LOGFONT& chosen);
// The dialog's start from a chart or record font: the height in pixels from the size
// (size x 96 / 720000), the rest as stored.
LOGFONT LogicLogFontOf(const CMapFont& font);
// The maps below a node of the tree of logic maps, each child before its own children, in list
// order: the maps the "this map and its child maps" line commands give their line type.
std::vector<CLogicMap*> LogicDescendantMaps(const CLogicTopoTree& node);

// ---- The chart picture -----------------------------------------------------------------------
// The file-save dialog of the chart picture: hide read-only and the overwrite prompt. A file to
// be written need not exist (asking for an existing one made every new name fail).
constexpr DWORD kLogicPictureDialogFlags = 0x0004 | 0x0002;
