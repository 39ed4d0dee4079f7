#include "console/pages/view/window_item_text.h"

#include <charconv>

#include "console/core/my_view.h"

namespace {

constexpr int kItemMonitorView = 1;
constexpr int kItemManageView = 2;
constexpr int kItemVisio = 3;
constexpr int kItemTopology = 4;
constexpr int kItemLogicMap = 6;

// The number after "View" at the start of `rest`; 0 when there is none.
int ViewNumber(std::string_view rest) {
    constexpr std::size_t kViewLength = 4;
    if (std::string(rest.substr(0, kViewLength)) != "View") return 0;
    rest.remove_prefix(kViewLength);
    int number = 0;
    const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), number);
    (void)end;
    return error == std::errc() ? number : 0;
}

}  // namespace

std::string FormatWindowItem(const MyViewWindow& item) {
    switch (item.m_nViewType) {
        case kItemMonitorView:
            return "MonitorView.View" + std::to_string(item.m_nViewId);
        case kItemManageView:
            return "ManageView.View" + std::to_string(item.m_nViewId);
        case kItemVisio:
            return "Visio." + item.m_strId;
        case kItemTopology:
            return "TopoView." + item.m_strId;
        case kItemLogicMap:
            return "LogicTopo." + item.m_strId;
        default:
            return std::string();
    }
}

bool ReadWindowItem(std::string_view text, MyViewWindow& item) {
    const std::size_t dot = text.find('.');
    if (dot == std::string_view::npos) return false;
    const std::string prefix(text.substr(0, dot));
    const std::string_view rest = text.substr(dot + 1);
    if (prefix == "MonitorView" || prefix == "ManageView") {
        item.m_nViewType = prefix == "MonitorView" ? kItemMonitorView : kItemManageView;
        item.m_nViewId = ViewNumber(rest);
        return true;
    }
    if (prefix == "Visio" || prefix == "TopoView" || prefix == "LogicTopo") {
        item.m_nViewType = prefix == "Visio"      ? kItemVisio
                           : prefix == "TopoView" ? kItemTopology
                                                  : kItemLogicMap;
        item.m_strId = std::string(rest);
        return true;
    }
    return false;
}
