// HqTopNDeviceDlg (template 4142): defines a TopN device report: a title, the monitored objects
// it covers (ticked in an object tree), its indicators (the return values of the monitor types
// those objects have, ticked and ordered in a list), the indicator that sorts the devices, the
// calculation (average or first record), the order and the number of devices shown.
//
// The caller presets the public values before DoModal (an edit: the definition's) and reads
// them after IDOK: the title (trimmed), count, calc, sort, the chosen objects, the sort
// indicator's type and return value, and the indicators, which pass to the caller.
//
// A change of the tree's ticks collects the chosen objects again and refills the indicator list
// (no row ticked); the monitor types are collected on a worker thread from a copy of the chosen
// objects' ids while the dialog handles its messages, so nothing the worker reads changes under
// it; a type without plug-in data (also a "zqsubplug" type without) offers nothing. A change of a
// row's tick (DSLM_CHECKED) rebuilds the ticked indicators and the sort list. OK (4263) refuses,
// in order, an empty title (34007), no object (34868), no ticked indicator (34629), no sort
// indicator (33099), no calculation (34628) and an empty count (34269), and stays open.
// User-interface thread, but for the collection's worker.
#pragma once

#include <list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/controls/dialog_notice.h"
#include "console/controls/obj_tree.h"
#include "console/reports/topndevice/monitor_indicate.h"
#include "console/reports/topndevice/topn_device_chooser_rules.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CReturn;
struct TreeData;

class HqTopNDeviceDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4142;
    static constexpr int kTitleEdit = 4251;
    static constexpr int kCountEdit = 4252;
    static constexpr int kTreePlace = 4260;
    static constexpr int kListPlace = 4261;
    static constexpr int kSortCombo = 4264;
    static constexpr int kCalcCombo = 4110;
    static constexpr int kAscending = 4010;
    static constexpr int kDescending = 4011;
    static constexpr int kOk = 4263;
    static constexpr int kCancel = 4262;
    static constexpr int kTickAll = 1248;
    static constexpr int kInvert = 4017;
    static constexpr int kUp = 4268;
    static constexpr int kDown = 4269;
    static constexpr int kTickedFirst = 4270;
    static constexpr UINT kRefillMessage = 0x833;
    static constexpr UINT kTicksMessage = 0x665;  // DSLM_CHECKED, also posted by the dialog
    static constexpr unsigned kCheckColumnText = 33127;
    static constexpr unsigned kTypeColumnText = 33395;
    static constexpr unsigned kValueColumnText = 33614;
    static constexpr unsigned kAverageText = 33361;
    static constexpr unsigned kFirstRecordText = 34443;

    // One monitor type the chosen objects have: its name, label and return values (the plug-in
    // data's, which outlives the dialog).
    struct MonitorTypeRecord {
        std::string name;
        std::string label;
        std::vector<const CReturn*> returns;
    };

    HqTopNDeviceDlg();
    ~HqTopNDeviceDlg() override;

    BOOL OnInitDialog() override;

    // ---- Preset by the caller, read after IDOK -------------------------------------------------
    std::string m_strTitle;
    int m_nCount = 20;
    int m_nCalc = 0;
    int m_nSort = 0;
    std::list<std::string> m_presetIds;
    std::vector<TreeData*> m_chosen;
    // The ticked return values with their monitor type, in row order.
    std::vector<std::pair<const CReturn*, std::string>> m_ticked;
    const CReturn* m_pSortReturn = nullptr;
    std::string m_strSortType;
    std::vector<std::unique_ptr<MonitorIndicate>> m_indicators;
    DialogTeller m_tell;

    CObjTree m_tree;
    CDSListCtrl m_list;
    CDSComboBox m_cbSort;
    CDSComboBox m_cbCalc;

    // The row's monitor type and return value (null for a row the list does not know).
    const MonitorTypeRecord* RowType(int row);
    const CReturn* RowReturn(int row);
    int Collections() const { return m_nCollections; }

    // The handlers, public for scripted tests.
    void OnTreeChecked();
    LRESULT OnRefill(WPARAM wParam, LPARAM lParam);
    LRESULT OnTicksChanged(WPARAM wParam, LPARAM lParam);
    void OnTickAll();
    void OnInvert();
    void OnUp();
    void OnDown();
    void OnTickedFirst();
    void OnConfirm();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    void OnCancelled();
    DECLARE_MESSAGE_MAP()

private:
    void ApplySwaps(const topn_chooser::Swaps& swaps);
    void PlacePresets();
    int SelectedRow();
    std::vector<std::string> ChosenIds() const;

    std::vector<std::unique_ptr<MonitorTypeRecord>> m_types;
    // Item data of a row: its index here (the type's index, the return value).
    std::vector<std::pair<std::size_t, const CReturn*>> m_rows;
    int m_nCollections = 0;
};
