// The command-channel verbs about one device's own data in the data server's ZQSE tree:
//
//   GetDeviceProperty   id NUL                  "ok..=" and the device's data tree image
//   SaveDeviceProperty  id NUL, tree image      the tree replaces the keys below
//                                               <id>.Property; "ok..="
//   ExcuteCmd           count, id, time-out,    "ok..=" and one text value: per line
//                       unit, count lines       "<line>\r\n<output>~~~", the output from the
//                                               device's stored command table
//
// Tree image: packed values, node count, then per node in pre-order (root first, number 1):
// number, parent number, kind, path, text, property count, name/value text pairs.
//
// Keys: a node with path A\B lives at <id>.Property.A.B (the root at <id>.Property), a table
// node (kind 1) keeps its rows as sub-keys <table key>.1, .2, ... in row order, and a kind other
// than 0 is the key's property "zqproptype". Reading back, a level with no properties of its own
// gives no node: its sub-keys stand right below its parent with their full paths (top nodes
// Auto\BaseInfo, Auto\Interfaces without an Auto node), as the console's path search expects.
//
// Command table: sub-keys of <id>.CommandTable, each with the command line "zqcmd" and its
// output "zqoutput" (lines ended by "\r\n"); a line not in the table answers
// "% Unknown command.\r\n", an empty line nothing.
//
// Replies as for the object verbs: "error=400" an id that is not acceptable, a path or property
// that cannot become a key; "error=14" no such device; "error=5001" a body that does not read
// whole; "error=500" a write the tree refused.
#pragma once

#include <string>

namespace standins::web {

// True when the verb is one of these; `reply` then holds the answer.
bool AnswerDeviceVerb(const std::string& dataHost, const std::string& verb, const std::string& data,
                      std::string& reply);

// The readers behind them, for fuzzing: 0 when the body reads whole (and, for a tree, maps onto
// keys), else the error number the verb answers.
int CheckDevicePropertyBody(const std::string& data);
int CheckCommandBody(const std::string& data);

}  // namespace standins::web
