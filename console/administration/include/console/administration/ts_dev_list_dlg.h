// CTsDevListDlg: the devices one task server runs (template 21066), loaded once at start
// (QueryAllDevInTS at the HqU's address), the id "1.SD.2" never shown. Each row shows the device's
// path in the monitor tree (else the id as the HqU gave it), its address and its state dot. Open
// (21162) makes the device the current node, shows the first main-menu page, selects it in the
// monitor tree (window code 6), shows the device page (19) and ends with OK; a double click only
// selects it in the tree and leaves the dialog open. User-interface thread.
#pragma once

#include <functional>
#include <list>
#include <map>
#include <string>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class TreeData;
class CCommObj;

class CTsDevListDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21066;
    static constexpr int kPlaceholder = 21161;
    static constexpr int kOpenButton = 21162;
    static constexpr int kListId = 21163;
    static constexpr UINT kListClick = 6;
    static constexpr int kMonitorTreeCode = 6;
    static constexpr int kDevicePageCode = 19;
    static constexpr UINT kShowNodeMessage = 0x7F7;

    // The skin image of a node state's dot (0-11; others show white).
    static const char* StateDot(int state);

    explicit CTsDevListDlg(CWnd* parent = nullptr);

    BOOL OnInitDialog() override;

    // Set before the dialog runs.
    std::string m_strLabel;
    std::string m_strServer;
    // Seams, filled from the HqU object and the data document when left empty.
    std::function<int(const std::string& server, std::list<std::string>& ids)> m_query;
    std::function<TreeData*(const std::string& id)> m_findNode;
    std::function<CCommObj*(const std::string& id)> m_findObject;
    std::function<void(const std::string& text)> m_notice;
    // Shows `device` in the console: the tree only on a double click, else also its page.
    std::function<void(TreeData* device, bool doubleClick)> m_show;

    CDSListCtrl& List() { return m_list; }
    std::string IdOfRow(int row) const;
    int SelectedRow();
    void LoadDevices();
    void OnOpen();
    // Opens the selected device; false when its node is unknown or no device.
    bool OpenSelected(bool doubleClick);

protected:
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void UpdateOpenButton();
    static void ShowInConsole(TreeData* device, bool doubleClick);

    CDSListCtrl m_list;
    std::map<int, std::string> m_rowIds;

    DECLARE_MESSAGE_MAP()
};
