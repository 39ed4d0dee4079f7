// CDeviceAdvDlg (template 4044): the advanced page of the device settings, the device's
// description (edit 4012) and what it depends on. The picker (combo 4025, a check tree of the
// document's groups, devices and monitors) chooses the objects; the list (child 1000) shows one
// row per object with its relation, the first choice (column 1, "1") or the second (column 2,
// "3"), exactly one of them ticked. Confirming the picker rebuilds every row with the first
// choice; Remove (4116, after a confirmation) takes the selected rows out and clears their ticks
// in the picker. CollectDependencies rebuilds the value map from the rows, so a removed object
// is gone from it and none appears twice; the settings dialog hands the whole map to the
// device's dependency set. The page swallows Enter and Escape.
//
// Ownership: the page owns its list and picker; the rows point at the document's nodes, which
// outlive the dialog, and the device object belongs to the dialog's caller. User-interface
// thread only.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "console/controls/monitor_combo_ex.h"
#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommObj;
struct TreeData;

class CDeviceAdvDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4044;
    static constexpr int kDescription = 4012;
    static constexpr int kPicker = 4025;
    static constexpr int kList = 1000;
    static constexpr int kRemove = 4116;
    static constexpr int kTextObject = 33545;
    static constexpr int kTextRelation = 33618;
    static constexpr int kTextFirstChoice = 34193;
    static constexpr int kTextSecondChoice = 33929;
    static constexpr int kTextRemoveQuestion = 118;
    static constexpr const char* kFirstValue = "1";
    static constexpr const char* kSecondValue = "3";

    // (object id, relation value) in row order.
    using ValueList = std::vector<std::pair<std::string, std::string>>;

    explicit CDeviceAdvDlg(CMonitorComboEx::Source source = CMonitorComboEx::DocumentSource());
    ~CDeviceAdvDlg() override;

    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    BOOL OnInitDialog() override;

    // Shows the device object's dependencies: the known ones with their pending changes, each
    // object ticked in the picker; an id the document does not know gets no row.
    void LoadDependencies();
    // The rows' (id, value) pairs, rebuilt from the rows each time.
    void CollectDependencies();
    void OnRemoveDependencies();

    // Rebuilds the rows from the picker's ticked objects, in tree order, with the first choice.
    LRESULT OnPickerApplied(WPARAM wParam, LPARAM lParam);

    CDSListCtrl& List() { return m_list; }
    CMonitorComboEx& Picker() { return m_picker; }
    const ValueList& Values() const { return m_values; }

    CString m_strDescription;
    CCommObj* m_pObject = nullptr;
    // From the device's zqdependscondition; no control shows it.
    int m_nDependencyChoice = 1;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnListClick(NMHDR* header, LRESULT* result);
    LRESULT OnCellChecked(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void AppendRow(TreeData* node, bool first);
    void EnableRemove(bool on);

    CMonitorComboEx::Source m_source;
    CMonitorComboEx m_picker;
    CDSListCtrl m_list;
    std::vector<TreeData*> m_nodes;
    ValueList m_values;
};
