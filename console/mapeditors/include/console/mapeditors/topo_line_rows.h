// The rows of the link list: for every IP line of the editor, in list order, the devices and
// interfaces at its two ends as the list shows them (destination device, its interface, source
// device, its interface). A device's name and an interface's label come from the lookup; every
// line gives one complete row carrying its line, even when an end is not known: an unknown device
// shows its id, an interface without a label (or on an unknown device) its number.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

class CIpLine;
class CIpLineList;

struct TopoLineEndLookup {
    // The name of the device with that id; false when the document does not know it.
    std::function<bool(const std::string& id, std::string& name)> deviceName;
    // The label of interface `index` of a known device; empty when it has none.
    std::function<std::string(const std::string& id, int index)> interfaceLabel;
};

struct TopoLineRow {
    static constexpr int kColumns = 4;
    std::array<std::string, kColumns> cells;
    CIpLine* line = nullptr;
};

std::vector<TopoLineRow> BuildTopoLineRows(const CIpLineList& lines,
                                           const TopoLineEndLookup& lookup);

// The document's devices (CHqDataDocoment::FindCommObj): their names and interface labels.
TopoLineEndLookup DocumentLineEnds();
