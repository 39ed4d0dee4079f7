// CAlertSetDlg: the alert definition sheet (template 4020), where the operator defines a new
// alert rule or edits one. A tabbed sheet (500) hosts the base page, the group chooser (only for
// a rule made for a selected object), the scope page, the monitor type page and the actions
// page; a page is prepared when its tab is first shown. The dialog only edits the pages'
// members: the opener copies the rule in before DoModal and out after IDOK, and stores it.
//
// OK collects the pages and refuses, on the offending tab, an empty name (34679), an empty
// scope (34188) and, with the group chooser, no chosen group (34918). In edit mode OK is
// enabled only for a user who may operate the rule's group. Message 2065 (the action settings
// dialog asking to set up a sender) closes the sheet as cancelled. User-interface thread only.
#pragma once

#include <functional>
#include <string>

#include "console/alerts/alert_action_list.h"
#include "console/alerts/alert_base_set.h"
#include "console/alerts/alert_group_rights.h"
#include "console/alerts/alert_monitor_type.h"
#include "console/alerts/alert_rang_set.h"
#include "console/alerts/hq_alert_g_choose_dlg.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_property_sheet.h"

class CHqDataDocoment;

namespace alerts {

class CAlertCollection;

class CAlertSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4020;
    static constexpr UINT kSheetId = 500;
    // The message that closes the sheet as cancelled; the action settings dialog posts it.
    static constexpr UINT kCloseMessage = 2065;
    static constexpr int kMargin = 10, kBottomMargin = 45;
    static constexpr int kTextTitle = 33165;
    static constexpr int kTextEditButton = 33158;
    static constexpr int kTextAddButton = 34430;
    static constexpr int kTextBaseTab = 33924;
    static constexpr int kTextGroupTab = 34189;
    static constexpr int kTextScopeTab = 34555;
    static constexpr int kTextTypesTab = 33026;
    static constexpr int kTextActionsTab = 34065;
    static constexpr int kTextNoName = 34679;
    static constexpr int kTextNoScope = 34188;
    static constexpr int kTextNoGroup = 34918;

    // `document`: the objects of the scope and type pages (the application's when null);
    // `collection`: the groups of the chooser (the document's alert collection when null).
    explicit CAlertSetDlg(CWnd* parent = nullptr, CHqDataDocoment* document = nullptr,
                          CAlertCollection* collection = nullptr);
    ~CAlertSetDlg() override;

    BOOL OnInitDialog() override;
    CDSPropertySheet& Sheet() { return m_sheet; }
    // The tab index of the scope page (1, or 2 with the group chooser).
    int ScopeTab() const { return m_bShowGroupChooser ? 2 : 1; }

    BOOL m_bEditMode = FALSE;
    CAlertActionList m_actions;
    CAlertBaseSet m_base;
    CAlertMonitorType m_types;
    CAlertRangSet m_scope;
    HqAlertGChooseDlg m_groups;
    BOOL m_bShowGroupChooser = FALSE;
    std::string m_strTitle;

    // What the sheet asks of the world; the tests replace them.
    AlertGroupRight m_canOperate;
    std::function<void(const std::string& text)> m_refuse;

protected:
    void OnOK() override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT OnCloseRequest(WPARAM wParam, LPARAM lParam);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void AddPages();
    // Prepares the page shown at `tab` for its first use (or shows the base page's flag).
    void PreparePage(CWnd* page);
    void Refuse(int tab, const std::string& text);

    CHqDataDocoment* m_pDocument;
    CAlertCollection* m_pCollection;
    CDSPropertySheet m_sheet;
    bool m_bPreparing = true;  // false while the OK checks select a tab
};

}  // namespace alerts
