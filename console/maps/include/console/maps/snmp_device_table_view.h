// CSnmpDeviceTableView: what the three device table dialogs share (CSnmpDeviceIntFace,
// CSnmpDeviceAFT, CSnmpDeviceARP): a modal skin dialog whose client area is one skin list
// (control 1000) with the view's columns, one row per table entry with each cell's text and sort
// value (snmp_device_table_rows.h), every column sortable. A right click on a row opens a menu
// with one entry, the export of the list to a text file (command 276, text 33934); a right click
// below the rows opens nothing.
//
// The opener sets the device (may be none: the list stays empty) and the caption before the
// dialog runs; the dialog reads the device's table itself when it opens (the opener has had the
// network-management service refresh it). User-interface thread only.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/maps/snmp_device_table_rows.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommObj;

class CSnmpDeviceTableView : public CDSDialog {
public:
    static constexpr int kListId = 1000;
    static constexpr UINT kCmdExport = 276;
    static constexpr unsigned kTextExport = 33934;
    static constexpr DWORD kListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_BORDER | 0x40D;
    static constexpr const char* kMenuKey = "TOOL_ALLDEVICE_VIEW";

    CSnmpDeviceTableView(UINT templateId, CWnd* parent);
    ~CSnmpDeviceTableView() override;

    void SetDevice(CCommObj* device) { m_pDevice = device; }
    CCommObj* GetDevice() const { return m_pDevice; }
    void SetCaption(std::string caption) { m_strCaption = std::move(caption); }
    const std::string& GetCaption() const { return m_strCaption; }
    CDSListCtrl& List() { return m_list; }

    // The menu of a right click at `screen` on row `row` (-1: none, nothing shown). Tests call
    // it as the list's notification does; true when a menu was shown.
    bool OnListRightClick(int row, POINT screen);
    // Command 276: the list exported under the caption's name.
    void OnExport();

    // The text export; ExportListToTextFile unless a test sets another.
    std::function<void(const std::string& title, CDSListCtrl& list)> m_export;
    // Shows the menu (`root` owned from then on); the skinned pop-up unless a test sets another.
    std::function<void(struct DSMenuItem* root, POINT screen)> m_showMenu;

protected:
    BOOL OnInitDialog() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

    // The view's columns, their alignment and its rows for the device.
    virtual const std::vector<SnmpTableColumn>& Columns() const = 0;
    virtual int ColumnFormat() const = 0;
    virtual std::vector<SnmpTableRow> ReadRows(CCommObj& device) = 0;

private:
    void FillRows(const std::vector<SnmpTableRow>& rows);

    CCommObj* m_pDevice = nullptr;
    std::string m_strCaption;
    CDSListCtrl m_list;
};
