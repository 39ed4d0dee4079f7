// What a Visio marker binds to among the data document's monitored objects, and its state:
//
// | name | value | bound objects |
// |---|---|---|
// | "ZQ_IP" | a device's target address | the monitors of every device with that address, found
// from the root through the groups | | "ZQ_GROUP", "ZQ_DEVICE", "ZQ_MONITOR" | a tree node's id | a
// monitor itself, a device's monitors, a group's whole subtree | | others ("ZQ_MAP" too) | - | none
// |
//
// An object in state 2 is a warning, in 3 or 4 an error; the first error decides. Reads the
// document only (its lookups take their own locks), so state workers call it too.
#pragma once

#include <string>
#include <vector>

class CCommObj;
class CHqDataDocoment;
struct TreeData;

// Appends the objects bound to (`name`, `value`) below `node` to `out`.
void CollectBoundObjects(const CHqDataDocoment& document, const TreeData* node,
                         std::vector<CCommObj*>& out, const std::string& name,
                         const std::string& value);
// 3 when a bound object is in error, else 2 when one is in warning, else 0.
int BoundObjectsState(const CHqDataDocoment& document, const std::string& name,
                      const std::string& value);
// BoundObjectsState, and for 2 or 3 the attribute replaced in `page` by the warning or the
// bound-objects error text (every occurrence); 0 leaves the page as it is.
int ColourByBinding(const CHqDataDocoment& document, std::string& page,
                    const std::string& attribute, const std::string& name,
                    const std::string& value);
