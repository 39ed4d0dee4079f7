// The text and display state of a quota's value box. The work is split so a refresh can run off
// the user-interface thread: CollectQuotaSnapshot gathers what the text needs (the monitor's
// state, its latest data, its plug-in's definitions: server requests), ComputeQuotaValueText
// builds the text from that alone (pure), and ApplyQuotaValueText sets the quota's fields (on
// the thread that owns the quota). FormatQuotaValueText does the three in a row.
//
// Data-line text: the second latest value of a monitor whose plug-in's way is not 1 holds one
// line per value, separated by "<$data_line$>"; values are named "Data<n>" by their number
// among the non-empty lines. In a line the name runs from the first ":" to the first "=" after
// it (without ":", the text before the first "="), the value from the first "=" to the end
// (without "=", the whole line), and the unit from "<$Unit$>" to the next ":" or "<".
#pragma once

#include <functional>
#include <string>
#include <vector>

class CCommObj;
class CMonitorQuota;

struct QuotaReturnDefinition {
    std::string name;
    std::string label;
    std::string unit;
};

struct QuotaSnapshot {
    bool found = false;  // the monitor and its device are known
    int stateCode = 0;   // the monitor's state code
    int showState = 0;   // its display state
    int monitorWay = 1;
    std::string wayOneValue;                         // way 1: the value of the quota's parameter
    std::vector<QuotaReturnDefinition> definitions;  // way 1: the plug-in's outputs
    std::string dataText;  // other ways: the second latest value as text ("" without one)
    std::string textState4, textState5, textNoValue;  // UI texts 33929, 32962, 33144
};

struct QuotaValueText {
    bool stateSet = false;
    int state = -1;
    std::string text;
};

// Texts the result uses.
constexpr int kTextQuotaState4 = 33929;
constexpr int kTextQuotaState5 = 32962;
constexpr int kTextQuotaNoValue = 33144;

// The data-line step alone: the text of parameter `param` ("Data<n>") in a data text, with the
// caption `label` when not empty; "" when the line is not there.
std::string FormatDataLineQuota(const std::string& dataText, const std::string& param,
                                const std::string& label);
QuotaValueText ComputeQuotaValueText(const std::string& param, const std::string& label,
                                     const QuotaSnapshot& snapshot);
// Gathers the snapshot through the data host; `fetch` refreshes the monitor's dynamic data
// from the server (the data document's FetchObjectDynamicData).
QuotaSnapshot CollectQuotaSnapshot(const std::string& monitorId, const std::string& param,
                                   const std::function<void(CCommObj&)>& fetch);
// Sets the display text (and, when set, the display state).
void ApplyQuotaValueText(CMonitorQuota& quota, const QuotaValueText& value);
// The three steps, the fetch through the application's data document.
void FormatQuotaValueText(CMonitorQuota& quota);
