// One property check's answer and the page lines made from it. A check calls a plug-in export on
// the device's task server; its answer is a text or a binary block:
//   "error=<message>" or "Error=<message>" (any text starting so): the check failed with the
//   message after the first "=";
//   anything else: NUL-separated "name=value" entries (an entry without "=" is kept whole).
// Lines escape every text they take from the answer or the template store.
#pragma once

#include <list>
#include <string>
#include <vector>

#include "foundation/values/variable_data.h"

class CReturn;

struct CheckEntry {
    std::string text;   // as it came
    std::string name;   // before the first "=" (the whole text without one)
    std::string value;  // after it
};

struct CheckAnswer {
    bool failed = false;
    std::string message;              // the failure's text
    std::vector<CheckEntry> entries;  // in the answer's order
};

// False when the reply is neither a text nor a binary block (no answer).
bool ParseCheckAnswer(const vorn::VariableData& reply, CheckAnswer& out);

// The check's title line: its label, then its help in parentheses when there is one.
std::string CheckTitleLine(const std::string& label, const std::string& help);

// The result line: the success or failure mark ("<img src='<folder>Report/Success.png'/>  ",
// Failed.png) and the failure's message, or the entries in the reverse of the answer's order,
// each followed by a blank; an entry named like an output of the check's plug-in shows that
// output's label: "<label>=<value> ".
std::string CheckResultLine(const CheckAnswer& answer, const std::list<CReturn*>& outputs,
                            const std::string& programFolder);

// The line of a check whose call gave no answer at all: the failure mark and `text`.
std::string CheckNoAnswerLine(const std::string& text, const std::string& programFolder);
