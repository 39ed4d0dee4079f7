// CAlertActionList: the actions page of the alert definition sheet (template 4011): the rule's
// actions as rows of a list (900: kind, detail, states), Add (4051: the kind chooser, then the
// action settings dialog), Edit (4049, or a double click on a row) and Delete (4048, the
// selected rows after one question). The page edits copies it owns (AlertActionEdit): the rule
// keeps its own actions until the opener commits the page's after OK; on Cancel the copies go
// with the page.
//
// With the rights check set (an existing rule), a user without the operate right on the rule's
// group cannot add (4051 disabled) and Edit reads "View"; a click on a row enables Delete only
// for a user with the right, whatever the check says. A page of a sheet: Enter and Escape are
// left to the dialog. User-interface thread only.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/alerts/alert_action_edit.h"
#include "console/alerts/alert_action_row.h"
#include "console/alerts/alert_group_rights.h"
#include "console/alerts/alert_message_templates.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

namespace alerts {

class CAlertActionSetDlg;

class CAlertActionList : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4011;
    static constexpr UINT kListId = 900;
    static constexpr RECT kListRect = {7, 30, 524, 236};
    static constexpr int kRowHeight = 20;
    static constexpr int kColumnWidth = 150;
    static constexpr int kAddButton = 4051;
    static constexpr int kEditButton = 4049;
    static constexpr int kDeleteButton = 4048;
    static constexpr int kTextKindColumn = 33930;
    static constexpr int kTextStatesColumn = 33032;
    static constexpr int kTextDetailColumn = 32901;
    static constexpr int kTextViewButton = 33778;
    static constexpr int kTextDeleteQuestion = 33031;
    static constexpr int kTextDeleteCaption = 33280;
    static constexpr int kYesNo = 4;

    CAlertActionList();
    ~CAlertActionList() override;

    BOOL OnInitDialog() override;
    // The first time only (the sheet calls it each time the tab is shown): the rows, the
    // buttons by the rights, then the page counts as loaded.
    void LoadOnce();
    // Every row anew from the actions.
    void FillList();
    // Builds the action the settings dialog describes (a new one of `kind`) and appends it; with
    // `edit` it replaces the current action, keeping its id (and a sound action's player and
    // password). False when nothing changed.
    bool ApplySettings(CAlertActionSetDlg& dialog, int kind, bool edit);

    AlertActionEdit& Edit() { return m_edit; }
    CDSListCtrl& List() { return m_list; }
    // The action Edit and Delete work on (null: none).
    const CAlertAction* Current() const;

    int m_nGroupId = -1;
    int m_nAlertId = -1;
    bool m_bRightsCheck = false;
    bool m_bLoaded = false;

    // What the page asks of the world; the tests replace them.
    AlertGroupRight m_canOperate;
    // The Yes/No question before a delete: the button pressed (6 Yes, 7 No, -1 no box).
    std::function<int(const std::string& text, const std::string& caption)> m_ask;
    // A receiver's name for the detail column (by default from the server's tree of keys).
    ReceiverNameLookup m_names;
    // The kind chooser: the kind chosen, -1 for none.
    std::function<int(CWnd* owner)> m_chooseKind;
    // Shows the prepared settings dialog modally: its result.
    std::function<INT_PTR(CAlertActionSetDlg& dialog)> m_runSettings;
    // The message templates the settings dialog's pages offer (the console's server when empty).
    AlertTemplateSource m_templates;

protected:
    void OnOK() override {}
    void OnCancel() override {}
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    DECLARE_MESSAGE_MAP()

private:
    std::vector<std::size_t> SelectedRows();
    void OnListClick();
    std::ptrdiff_t CurrentIndex() const;
    void EnableButton(int id, bool enable);

    AlertActionEdit m_edit;
    CDSListCtrl m_list;
    const CAlertAction* m_pCurrent = nullptr;
};

}  // namespace alerts
