// CThresholdDlg: the page of a definition's default thresholds (the plug-in's template 4): a
// warning and a critical level of one to four conditions each. Finish writes both levels through
// CThresholdWriter and tells the console (0x81C with "<type>\MonitorEx\<key>") and the list
// dialog (0x81C posted, lParam 0). A write that fails shows text 411 and keeps the page, with
// nothing sent. The close box asks text 445 when row 1 of a level is incomplete; a level whose
// rows lack a parameter writes nothing.
#pragma once

#include <string>
#include <vector>

#include "plugins/common/threshold_writer.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

namespace tarvex::plugins {

// What the page is loaded with (message 0x415).
struct ThresholdTarget {
    std::string key;         // the definition's PluginData key
    std::string deviceType;  // for the notification text
};

// The modal form (VarbindWatch): the page loads `target` itself at initialisation, shows its own
// relation texts and its own question when row 1 of a level is incomplete, shows its boxes from
// a NoticeBox loaded per box, ends with IDOK after the save (sending nothing: the opener tells
// the console), and Cancel and the close box end it without a question or a save.
struct ThresholdModalForm {
    UINT andText;
    UINT orText;
    UINT checkText;
    UINT failedText;
};

class CThresholdDlg : public CDSDialog {
public:
    explicit CThresholdDlg(UINT templateId, CWnd* parent = nullptr);
    // The modal form for the definition key `target.key`.
    void SetModalForm(const ThresholdModalForm& form, const ThresholdTarget& target);

    std::string m_strServer;
    HWND m_hNotify = nullptr;
    CWnd* m_pPrevPage = nullptr;
    CThresholdWriter m_writer;

    // The rows' control ids: relation (0 for row 1), parameter, operator, value.
    struct RowIds {
        int relation, param, op, value;
    };
    static const RowIds kRows[2][4];
    int ShownRows(int level) const { return m_shown[level]; }
    // The conditions of a level's shown rows as the controls hold them.
    std::vector<ThresholdCondition> Conditions(int level);
    // Finish without closing: 1 saved (and sent), 0 refused (text shown).
    int SaveAndNotify(bool checkFirstRows);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnLoadDefinition(WPARAM wParam, LPARAM lParam);
    void OnAddWarning();
    void OnDeleteWarning();
    void OnAddError();
    void OnDeleteError();
    void OnPre();
    void OnSysCommand(UINT id, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    void FillOperators(int level, int row);
    // A box of the page: the modal form's from a NoticeBox loaded for it.
    void Note(UINT id);
    void ShowRow(int level, int row, bool show);
    bool FirstRowsComplete();
    void ShowLevelRows();

    UINT m_nTemplate;
    // The rows' skinned controls, bound by id: relation (rows 2-4), parameter and operator
    // combos, value edits.
    CDSComboBox m_relations[2][3];
    CDSComboBox m_params[2][4];
    CDSComboBox m_operators[2][4];
    CDSEdit m_values[2][4];
    ThresholdTarget m_target;
    int m_shown[2] = {1, 1};
    bool m_bModal = false;
    ThresholdModalForm m_form{442, 443, 444, 411};
};

}  // namespace tarvex::plugins
