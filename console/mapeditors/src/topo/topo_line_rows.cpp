/*
 * Turns a map's lines into list rows of four cells, the destination's device and port first, then
 * the source's. BuildTopoLineRows gets names and labels through the lookup's two callbacks, and
 * DocumentLineEnds supplies callbacks that ask the application's document afresh at each call.
 */
#include "console/mapeditors/topo_line_rows.h"

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/comm_obj.h"
#include "console/maps/ip_line.h"

namespace {

// The list's two cells of one end of a line.
void FillLineEnd(const TopoLineEndLookup& lookup, const std::string& id, int index,
                 std::string& device, std::string& port) {
    std::string name;
    const bool known = lookup.deviceName && lookup.deviceName(id, name);
    // An end without a known name shows its id, and its port falls back to the bare interface
    // index, as it does when the label is empty.
    device = known ? name : id;
    if (known && lookup.interfaceLabel) port = lookup.interfaceLabel(id, index);
    if (port.empty()) port = std::to_string(index);
}

CCommObj* DocumentDevice(const std::string& id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CCommObj* device = nullptr;
    if (app == nullptr || app->GetDataDocument().FindCommObj(id, device) != 0) return nullptr;
    return device;
}

}  // namespace

std::vector<TopoLineRow> BuildTopoLineRows(const CIpLineList& lines,
                                           const TopoLineEndLookup& lookup) {
    std::vector<TopoLineRow> rows;
    rows.reserve(lines.m_lines.size());
    for (const auto& line : lines.m_lines) {
        // Empty entries get no row, so a row's position can differ from its line's; use the row's
        // line pointer instead.
        if (!line) continue;
        TopoLineRow& row = rows.emplace_back();
        FillLineEnd(lookup, line->m_strDestId, line->m_nDestIf, row.cells[0], row.cells[1]);
        FillLineEnd(lookup, line->m_strSrcId, line->m_nSrcIf, row.cells[2], row.cells[3]);
        // Not owned: the row must not outlive the list's lines.
        row.line = line.get();
    }
    return rows;
}

TopoLineEndLookup DocumentLineEnds() {
    TopoLineEndLookup lookup;
    lookup.deviceName = [](const std::string& id, std::string& name) {
        CCommObj* device = DocumentDevice(id);
        if (device == nullptr) return false;
        name = std::string(device->m_strName.view());
        return true;
    };
    lookup.interfaceLabel = [](const std::string& id, int index) {
        CCommObj* device = DocumentDevice(id);
        return device != nullptr ? std::string(device->GetInterfaceLabel(index).GetString())
                                 : std::string();
    };
    return lookup;
}
