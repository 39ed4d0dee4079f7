// What the CLIENTUPDATE handlers of the document (ModifyBatchFrequency and its siblings, in
// hq_data_docoment.h) share: the parsing of a record's ids and parameter texts, and the batch
// progress shown on the main frame's status bar.
//
// Parameter texts by record type:
//   5  "name:value;" pairs               7  "name=value," pairs
//   8  "a=<first>,b=<second>" (only the values count; the second runs to the end)
//   6  XML: a root with zq_updatedatatime, its "alert" and "fault" children holding one element
//      per condition (zq_relation, zq_paramname, zq_operate, zq_paramvalue)
//   2  the item of the ZQ_INI key named in the ids field
#pragma once

#include <list>
#include <map>
#include <string>

#include "platform/win_types.h"

class CHqDataDocoment;
class CThresholdItem;

// Message 2209 (the main frame's batch progress): wParam a text of handed_text.h (freed by the
// frame's handler), lParam the progress.
constexpr UINT kMsgBatchProgress = 2209;
// Message 2071 (a page reloads a changed setting) and the monitor tree's change messages.
constexpr UINT kMsgSettingChanged = 2071;
constexpr UINT kMsgTreeObjectAdded = 2177;
constexpr UINT kMsgTreeObjectRemoved = 2179;
constexpr UINT kMsgTreeObjectChanged = 2181;
// How long the frame may take over one progress step.
constexpr unsigned kBatchProgressSendBoundMs = 2000;

// The ids of an ids field: each text followed by ";" (a last text without one is not an id).
std::list<std::string> SplitClientIds(const std::string& field);
// "name<separator>value<terminator>" pairs into a map; a pair without a separator is skipped, a
// last pair without its terminator still counts.
std::map<std::string, std::string> SplitNamedValues(const std::string& text, char separator,
                                                    char terminator);
// The two values of "a=<first>,b=<second>": the first up to the comma, the second everything
// after the second equals sign. False when the text lacks either.
bool SplitCheckErrValues(const std::string& text, std::string& first, std::string& second);

struct BatchThresholdChange {
    std::string updateTime;
    std::list<CThresholdItem*> alert;  // owned by the caller after a parse
    std::list<CThresholdItem*> fault;
};
// Reads a batch threshold change; false (nothing allocated) when the text is not XML (or nests
// too deep) or has no root.
bool ParseBatchThreshold(const std::string& xml, BatchThresholdChange& out);
void FreeBatchThreshold(BatchThresholdChange& change);

// The window code of the page that shows a ZQ_INI key's item; 0 when no page does.
int IniKeyWindowCode(const std::string& key, const std::string& item);

// Reports progress n (0..100) of the calling thread on the main frame's status bar: 0 sends
// text 173 with the thread id, 1..100 the thread id and n, and at 100 text 174 is shown for
// 500 ms. Nothing without a main frame or above 100. Every send is bounded.
void ReportBatchProgress(CHqDataDocoment& document, int n);
