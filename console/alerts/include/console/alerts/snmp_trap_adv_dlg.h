// CSnmpTrapAdvDlg (template 25837): the SNMP-trap rule dialog's second page, the trap ids the
// rule takes in (list 4287; add 21097, remove 21014) and leaves out (list 21099; add 21096,
// remove 21098). An add asks for one id (CSnmpTrapNotifyIdDlg), trims it of white space and
// appends it unless the list holds exactly that text already (bytes compared, letter case
// counts); an empty id is not added. A remove deletes the selected id and selects the one before
// it (the new first when the first went). The lists live only here until the dialog's OK copies
// them into the rule. Swallows Enter and Escape.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CSnmpTrapAdvDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 25837;
    static constexpr int kIncludeList = 4287;
    static constexpr int kExcludeList = 21099;
    static constexpr int kAddInclude = 21097;
    static constexpr int kRemoveInclude = 21014;
    static constexpr int kAddExclude = 21096;
    static constexpr int kRemoveExclude = 21098;

    CSnmpTrapAdvDlg();
    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }

    // Asks for one id; true and the typed text on OK (CSnmpTrapNotifyIdDlg by default).
    std::function<bool(CWnd* owner, std::string& id)> m_askId;

    // The ids each list shows, first to last.
    static std::vector<std::string> Items(const CDSListBox& list);
    // Adds a typed id to `list` as an add button does; true when it was appended.
    static bool AddId(CDSListBox& list, const std::string& typed);
    // Removes the selected id as a remove button does.
    static void RemoveSelected(CDSListBox& list);

    CDSListBox m_lstInclude;
    CDSListBox m_lstExclude;
    CDSButton m_btnAddInclude;
    CDSButton m_btnRemoveInclude;
    CDSButton m_btnAddExclude;
    CDSButton m_btnRemoveExclude;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
    void OnAddInclude();
    void OnAddExclude();
    void OnRemoveInclude();
    void OnRemoveExclude();
    DECLARE_MESSAGE_MAP()

private:
    void AskAndAdd(CDSListBox& list);
};
