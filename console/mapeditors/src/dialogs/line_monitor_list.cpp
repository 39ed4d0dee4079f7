// The line dialogs' monitor list.
#include "line_monitor_list.h"

#include "console/controls/monitor_combo_ex.h"
#include "console/data/data_host.h"
#include "skin/controls/ds_list_ctrl.h"

namespace {

constexpr int kLineListDeviceColumn = 33718;
constexpr int kLineListMonitorColumn = 33575;

}  // namespace

BOOL CreateLineMonitorList(CDSListCtrl& list, CWnd* parent, const CRect& rect, UINT id) {
    const BOOL made =
        list.Create(WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 0x40D, rect, parent, id);
    list.InsertColumn(0, GetDataHost().LoadText(kLineListDeviceColumn).c_str(), LVCFMT_LEFT, 250);
    list.InsertColumn(1, GetDataHost().LoadText(kLineListMonitorColumn).c_str(), LVCFMT_LEFT, 250);
    return made;
}

void ShowLineMonitors(CDSListCtrl& list, CMonitorComboEx& combo, const std::list<std::string>& ids,
                      const LineMonitorName& nameOf, std::list<std::string>& chosen) {
    for (const std::string& id : ids) {
        const std::optional<std::string> name = nameOf(id);
        if (!name) continue;
        list.InsertItem(list.GetItemCount(), name->c_str());
        combo.m_listMonitorIds.push_back(CString(id.c_str()));
        combo.CheckItemById(id.c_str(), TRUE);
        chosen.push_back(id);
    }
}
