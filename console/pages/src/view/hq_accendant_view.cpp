#include "console/pages/view/hq_accendant_view.h"

namespace {

constexpr const char* kContactGroup = "ContactInfo";

}  // namespace

CHqAccendantView::CHqAccendantView()
    : CDeviceInfoListPage(Shape{kListId, 33215, 100, kContactGroup, "TOOL_ACCENDANT", 34853,
                                kDoneMessage, 3, true}) {}

bool CHqAccendantView::Visit(const DeviceInfoTarget& target, DeviceInfoRow&, std::stop_token stop) {
    // The contact values are read from the properties the server gives, loaded once per device.
    if (!m_fields.empty() && m_hooks.load) m_hooks.load(*target.object, target.id);
    return !stop.stop_requested();
}

std::vector<std::string> CHqAccendantView::RowCells(const DeviceInfoRow& row) {
    std::vector<std::string> cells;
    for (const std::string& field : m_fields)
        cells.push_back(TemplateValue(*row.object, kContactGroup, field));
    return cells;
}
