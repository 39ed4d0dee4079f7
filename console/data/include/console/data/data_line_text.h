// The one text a monitor page, the monitor overview and the device panels show for a monitor's
// latest result: its outputs as "label(unit)=value" lines, or a short state text. The server
// sends the outputs as one text, pieces separated by "<$data_line$>", each piece
// "name[<$Unit$>unit]:label=value".
#pragma once

#include <string>

#include "platform/cstring.h"

class CCommObj;

// One piece of an output list text.
struct DataLinePiece {
    std::string label;  // between the first ':' and the first '=' after it
    std::string unit;   // after "<$Unit$>" up to the first ':' or '<'
    std::string value;  // after the first '='
    bool hasUnit = false;
};

DataLinePiece ParseDataLinePiece(const std::string& piece);
// "label(unit)=value" for a piece with a unit part, else "label=value", blanks trimmed at both
// ends.
std::string FormatDataLinePiece(const DataLinePiece& piece);
// The pieces of an output list text, each non-empty one formatted as above and followed by
// "\r\n" (`lineBreaks`) or ","; trailing commas removed.
std::string FormatDataLineList(const std::string& list, bool lineBreaks);
// What a cell shows for one latest value: a data line (a text holding "<$data_line$>" or
// starting with a type marker "<$") as its formatted pieces joined by ",", any other text as it
// stands.
std::string ReadableValueText(const std::string& value);

// The text for the object's current state, kept in its value text (see the states below):
// - disabled object or device: state 5. Device disabled: "Device is disable" (the thread
//   locale's table); otherwise the last dynamic value, where a dependency marker after its first
//   character is replaced by the dependency text and the display path of the monitor id after
//   the marker (read from `server`); nothing without dynamic values (the value text stays).
// - state 0: empty (or "\r\n" with line breaks), and the value text is emptied.
// - state 4: the last dynamic value; nothing without dynamic values (the value text stays).
// - other states: one line per non-empty piece of the second dynamic value, joined by "\r\n"
//   (each line ends with it) or by ",".
CString FormatDataLineTemplate(CCommObj& object, const CString& server, bool lineBreaks);
