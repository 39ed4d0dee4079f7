// CHqRealView: centre page 34, the list of real-time statistic types (label, monitor type, value
// shown). A view of the reports tree's collection: adding, editing and deleting are asked of the
// tree (window 9), which stores the type and then tells this page (2119, 2120, 2121). A double
// click opens the type's report on page 35.
//
// Model. Rows point at the tree's types (item data, never owned). The list is filled once per
// page life, by the first 2113. While the document still loads its entity templates the page
// shows one placeholder row and starts a waiter thread: it only waits for the templates (or the
// page's stop flag) and posts kTemplatesReadyMessage; the rows are built on the user-interface
// thread when that message arrives, and the pending collection and the waiter are reset on every
// path (a template file that does not open included), so a later 2113 fills the list. The waiter
// is stopped and joined when the window is destroyed.
//
// User-interface thread, except the waiter, which touches nothing of the page but its stop flag
// and its window handle.
#pragma once

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;
class CRealMonitorTypeCollection;
class CRealMonitorTypeData;

// Where the page leaves itself; the defaults are the console's, tests replace them.
struct RealTypeListHooks {
    // The logged-in user's right to add, edit and delete definitions.
    std::function<bool()> canUseReports;
    // The delete question (text 33436); true for yes.
    std::function<bool(const std::string& text)> askYesNo;
    // An operation-log record (61 added, 62 changed, 63 deleted) with the type's label.
    std::function<void(int type, const std::string& label)> writeLog;
    // The plug-in's label as the data server holds it ("zqlabel" of PluginData\<plug-in>);
    // false when it cannot be read.
    std::function<bool(const std::string& plugin, std::string& label)> serverPluginLabel;
    // Whether the document is still loading its entity templates.
    std::function<bool()> templatesPending;
    // Waits at most `step` for the templates; true once they are loaded.
    std::function<bool(std::chrono::milliseconds step)> waitTemplates;
    // Pops the bar's menu up at a screen point; its commands come to the page.
    std::function<void(const char* barKey, POINT point)> popupMenu;
};

class CHqRealView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqRealView)
public:
    static constexpr int kPageCode = 34;
    static constexpr int kReportsTreeCode = 9;
    static constexpr int kReportPageCode = 35;
    static constexpr UINT kListId = 900;
    static constexpr DWORD kListStyle = LVS_REPORT;
    static constexpr int kLabelColumn = 0;
    static constexpr int kPluginColumn = 1;
    static constexpr int kValueColumn = 2;
    // Messages from the reports tree.
    static constexpr UINT kShowTypesMessage = 2113;
    static constexpr UINT kTypeAddedMessage = 2119;
    static constexpr UINT kTypeChangedMessage = 2120;
    static constexpr UINT kTypeDeletedMessage = 2121;
    // Sent on a double click: page 35 shows the type, the tree selects its node.
    static constexpr UINT kShowTypeMessage = 2114;
    static constexpr UINT kSelectTypeMessage = 2217;
    // Posted by the waiter once the entity templates are loaded.
    static constexpr UINT kTemplatesReadyMessage = 2238;
    // Commands of the "TOOL_REALREPORT" bar (items 0, 1, 2).
    static constexpr UINT kAddCommand = 339;
    static constexpr UINT kEditCommand = 340;
    static constexpr UINT kDeleteCommand = 341;
    static constexpr const char* kListBar = "TOOL_REALREPORT";
    static constexpr const char* kReportBar = "TOOL_REALREPORT_MONITOR";

    CHqRealView();
    ~CHqRealView() override;

    RealTypeListHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    int GetSelectedRow() const { return m_nSelectedRow; }
    bool IsWaiting() const { return m_pPendingTypes != nullptr; }
    // The type of `row`, or null (the placeholder row has none).
    CRealMonitorTypeData* TypeOfRow(int row);

    void OnShowTypes(CRealMonitorTypeCollection* types);
    void OnTypeAdded(CRealMonitorTypeData* type);
    void OnTypeChanged(CRealMonitorTypeData* type);
    void OnTypeDeleted(CRealMonitorTypeData* type);
    void UpdateToolBar();
    void DeleteSelectedTypes();
    void RecalcTitleLayout() override;

protected:
    void PostNcDestroy() override {}
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnDestroy();
    LRESULT OnShowTypesMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTypeAddedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTypeChangedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTypeDeletedMessage(WPARAM wParam, LPARAM lParam);
    LRESULT OnTemplatesReady(WPARAM wParam, LPARAM lParam);
    void OnListClick(NMHDR* notify, LRESULT* result);
    void OnListRClick(NMHDR* notify, LRESULT* result);
    void OnListDblClk(NMHDR* notify, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void AddTypeRows(CRealMonitorTypeCollection& types);
    void AddTypeRow(CRealMonitorTypeData* type);
    void FillTypeRow(int row, CRealMonitorTypeData* type, bool labelFromServer);
    int RowOfType(const CRealMonitorTypeData* type);
    void SelectClicked(NMHDR* notify);
    void ShowBar(const char* key);
    void StartWaiter();
    void StopWaiter();

    RealTypeListHooks m_hooks;
    CDSListCtrl m_list;
    int m_nSelectedRow = -1;
    CRealMonitorTypeCollection* m_pPendingTypes = nullptr;
    std::thread m_waiter;
    std::atomic<bool> m_bStopping{false};
    std::unique_ptr<CCustomMenu> m_pMenu;
};
