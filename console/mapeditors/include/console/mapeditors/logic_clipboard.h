// What the logic map editor's copy and paste keep and make, apart from the window: one copied
// box (CCopyObj), one copied line (CCopyLine), and the records a paste makes from them. The page
// (CLogicFormView) reads the chart, calls these and draws what they answer.
//
// A copy refers to the same device, quota or static device as the copied node: nothing of the
// map is duplicated until the paste, which makes new quotas, static devices and model lines
// (their keys empty, so the next save creates them) and never a second box of a device.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/win_types.h"

class CLogicDevObj;
class CLogicLine;
class CLogicTopoLine;
class CMonitorQuota;
class CStaticDev;

// One copied box: a copy of its node and the box's rectangle.
class CCopyObj {
public:
    CCopyObj();
    ~CCopyObj();
    CCopyObj(const CCopyObj&) = delete;
    CCopyObj& operator=(const CCopyObj&) = delete;

    std::unique_ptr<CLogicDevObj> m_pNode;
    int m_nLeft = 0, m_nTop = 0, m_nRight = 0, m_nBottom = 0;
};

// One copied line: a copy of the line object (no arrow: its number is -1), a copy of its model
// line that the copy owns, and the arrow's points in order.
class CCopyLine {
public:
    CCopyLine();
    ~CCopyLine();
    CCopyLine(const CCopyLine&) = delete;
    CCopyLine& operator=(const CCopyLine&) = delete;

    std::unique_ptr<CLogicTopoLine> m_pLine;
    std::unique_ptr<CLogicLine> m_pModel;
    std::vector<POINT> m_points;
};

// What the copy does with a selected box's node.
enum class LogicCopyRule {
    kSkip,           // no node, or a child map's node
    kCopy,           // a device or a quota
    kCopyWithImage,  // a static device: only when its picture set can be brought up to date
};
LogicCopyRule LogicCopyRuleOf(const CLogicDevObj* node);

// A copy of the box's node and rectangle.
std::unique_ptr<CCopyObj> CopyLogicBox(const CLogicDevObj& node, const RECT& box);
// A copy of the line object: arrow number -1; colour, width, ends, style and state kept; the
// model line copied with its key and chart link text cleared and its edit state 3 (nothing to
// store until pasted). Null without a model line.
std::unique_ptr<CCopyLine> CopyLogicLine(const CLogicTopoLine& line, std::vector<POINT> points);

// The records a paste makes, each new to the map (empty key): a static device stamped `now`, a
// quota, a model line marked new (edit state 2).
std::unique_ptr<CStaticDev> PastedStaticDev(const CStaticDev& copied, const std::string& now);
std::unique_ptr<CMonitorQuota> PastedQuota(const CMonitorQuota& copied);
std::unique_ptr<CLogicLine> PastedModelLine(const CLogicLine& copied);

// An end of a pasted line: the node of the map with that label, else the node the same paste
// made under it, else none. `onMap` answers only nodes whose box is on the chart.
using LogicNodeByLabel = std::function<CLogicDevObj*(const std::string& label)>;
CLogicDevObj* PastedLineEnd(const std::string& label, const LogicNodeByLabel& onMap,
                            const LogicNodeByLabel& pasted);
// Whether a pasted arrow takes the copied points: only a free arrow (an end missing) with as many
// points as were copied.
bool PasteTakesCopiedPoints(bool bothEnds, long arrowPoints, std::size_t copiedPoints);
