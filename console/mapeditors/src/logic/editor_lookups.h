// The data document's objects and tree nodes by id, as the map editors look them up: none
// without an application. The document's lookups take its own shared lock, so a worker may call
// these too.
#pragma once

#include <string>
#include <string_view>

class CCommObj;
class CHqDataDocoment;
struct TreeData;

CHqDataDocoment* EditorDocument();
CCommObj* EditorObject(std::string_view id);
TreeData* EditorTreeNode(const std::string& id);
// The tree node's name; empty without one.
std::string EditorTreeName(const std::string& id);
// The second value of a monitor's latest values as text; empty without one.
std::string SecondLatestValueText(CCommObj& monitor);
