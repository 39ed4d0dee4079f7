// LogicLineRequest: the operator makes or edits a line of a logic map: its two ends among the
// nodes of the editor's chart, whether it joins two nodes, and the monitors it depends on. The
// dialog is CLogicLineConf, owned by the map editors' area. Every pointer is the editor's and
// stays valid while the dialog runs; the dialog owns none.
#pragma once

#include <list>
#include <string>

class CLogicDevObj;
class CLogicLineChart;
class CLogicTopoLine;

struct LogicLineRequest {
    // In: the editor's chart and nodes (null: no ends to choose), the line edited (null for a
    // new line) and, for a new line, the source proposed (may be null).
    CLogicLineChart* editor = nullptr;
    CLogicTopoLine* line = nullptr;
    CLogicDevObj* source = nullptr;
    // Out, after IDOK: the ends (both null when the line joins no nodes) and the monitor ids.
    CLogicDevObj* destination = nullptr;
    bool joins = true;
    std::list<std::string> dependencies;
};
