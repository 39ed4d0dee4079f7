// CModifySetRetryDlg (template 4203, command 589): the error re-check count (`zq_checkerr` of
// page 2) of many monitors at once. A tick tree of the monitors, narrowed by monitor kind and by
// concurrency flag; OK sends "BatchModifyFrequnce" with the count, and once the server accepted
// it updates the console's monitors and tells their task servers ("ENTITY:UPDATE"). Monitors of
// kinds whose monitor way is 2 are never changed. The dialog stays open; Cancel closes it.
#pragma once

#include <list>
#include <map>
#include <set>
#include <string>

#include "console/configuration/batch_dialog_source.h"
#include "console/configuration/batch_param_record.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_tree_ctrl.h"

class CModifySetRetryDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4203;
    static constexpr UINT kCommand = 589;
    static constexpr int kKindCombo = 4203;
    static constexpr int kCountEdit = 4204;
    static constexpr int kFlagCombo = 4205;
    static constexpr int kTextAllKinds = 33537;
    static constexpr int kTextBadCount = 61366;

    CModifySetRetryDlg();
    explicit CModifySetRetryDlg(BatchDialogSource source);
    ~CModifySetRetryDlg() override = default;

    BOOL OnInitDialog() override;

    // A count the server can take: decimal digits only.
    static bool IsCountText(const std::string& text);
    static BatchParamRecord MakeRecord(const std::string& count, const std::list<std::string>& ids);

    CDSTreeCtrl m_tree;
    CDSComboBox m_cbKind;
    CDSComboBox m_cbFlag;
    CDSEdit m_edCount;
    std::list<std::string> m_ids;                 // the monitors of the last confirmation
    std::map<int, std::string> m_kindByIndex;     // combo index -> plug-in name
    std::map<std::string, std::string> m_labels;  // plug-in name -> label
    std::map<std::string, std::set<std::string>> m_kindsByFlag;
    int m_nLastKind = 0;
    int m_nLastFlag = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnFilterChanged();
    DECLARE_MESSAGE_MAP()

private:
    // The whole tree: every monitor, groups and devices the user may operate (nothing pruned);
    // with `gather` the kinds' labels and flags are read on the way.
    void FillAll(bool gather);
    void FillFiltered(const std::string& kind, const std::string& flag);

    BatchDialogSource m_source;
};
