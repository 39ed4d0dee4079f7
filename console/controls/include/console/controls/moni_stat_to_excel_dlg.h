// CMoniStatToExcelDlg: the monitor tree's export of monitor states (template 4199). Five check
// boxes choose the states; OK lists every device at or below the node with its monitors in
// those states and hands the list to a new workbook ("sheet1": the header 33335, 33536, 33300,
// 34078; a device row (name, _target_ip), then a row per kept monitor (name, state text)).
//
// Boxes: 4007 state 1, 4008 state 2, 4009 states 3 and 4, 4010 state 0, 4011 state 5; each click
// toggles its flag. A monitor belongs to a device when its id begins with the device's id and
// ".". A group is walked through its sub-groups (type 3; a type-4 group is not descended).
//
// Ends: no node: text 33795 and the dialog stays; nothing collected: 33944, nothing written;
// the book cannot be written: a box owned by the dialog, 33671 under 33794. The dialog closes
// with IDOK after any of the last two and after an export.
//
// The lists point at the document's objects and own nothing. User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "skin/controls/ds_dialog.h"

class CCommObj;
struct TreeData;

namespace office {
class ExcelExport;
}

// The dialog's message boxes; by default ShowNoticeBox and the platform's MessageBox.
struct MoniStatExportHooks {
    std::function<void(const std::string& text)> notice;
    std::function<void(HWND owner, const std::string& text, const std::string& caption)> box;
};

class CMoniStatToExcelDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4199;
    static constexpr int kStateBoxes[5] = {4007, 4008, 4009, 4010, 4011};
    static constexpr int kTextTitle = 33796;
    static constexpr int kTextNoNode = 33795;
    static constexpr int kTextNothing = 33944;
    static constexpr int kTextNotWritten = 33671;
    static constexpr int kTextNotWrittenCaption = 33794;

    explicit CMoniStatToExcelDlg(CWnd* parent = nullptr, MoniStatExportHooks hooks = {});
    ~CMoniStatToExcelDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The text of a monitor state in the sheet (0 to 5; others empty).
    static std::string StateText(int state);
    // Whether the flags select a monitor in `state`.
    bool StateChosen(int state) const;
    void CollectGroup(TreeData* node);
    void AddDeviceWithMonitors(CCommObj* device);
    // False (and the reason shown) when nothing was collected or the book could not be written.
    bool ExportToExcel();
    // The sheet itself: "sheet1" of `book`, cleared, header and rows.
    void FillStateSheet(office::ExcelExport& book) const;

    // Replaces the boxes' hooks (a dialog the request made).
    void SetHooksForTest(MoniStatExportHooks hooks);

    TreeData* m_pNode = nullptr;
    std::list<CCommObj*> m_listDevices;
    std::list<CCommObj*> m_listMonitors;
    // One per box, in the order of kStateBoxes.
    int m_nStateFlags[5] = {0, 0, 0, 0, 0};

protected:
    void OnStateCheck(UINT id);
    DECLARE_MESSAGE_MAP()

private:
    MoniStatExportHooks m_hooks;
};

struct MonitorStateExportRequest;
// The monitor tree's row: the dialog over the request's node; what DoModal answered.
INT_PTR RunMonitorStateExport(HWND owner, MonitorStateExportRequest& request);
