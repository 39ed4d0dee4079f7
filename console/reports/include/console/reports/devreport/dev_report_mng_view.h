// CDevReportMngView: the device report definition list (centre page 133): a row per definition
// of the document's collection (title, period, description), and the add, edit, delete, build
// and opening of definitions from the bar "TOOL_DEVICE_REPORT_MENU" (623 add, 622 build, 621
// open the built reports, 624 edit, 625 delete), the context menu and the reports tree's
// private messages (0x7ED reload, 0x26D-0x271, 0x8C2).
//
// The collection belongs to the data document and is taken from it whenever the page needs it
// (a forced reload, 0x7ED with 629, makes the document read it anew), so an add or edit asked
// for before the page was first shown still reaches the store. A row is made for an added
// definition only when the store took it, and an edit changes the record and its row only once
// the store wrote it (a refused store, or no key handle, keeps what was there). Deleted
// definitions leave the collection, the reports tree hears of each (0x833, -1) before it is
// freed, and the web service is told (buildreport.null "delete"; its answer is not read).
//
// The reports tree (9) hears 0x833 (0, definition) after an add it did not ask for itself with
// a zero notify flag, (1, definition) after an edit by command 624, (-1, definition) before a
// delete frees it and (0, 0) then a posted 0x7ED (0, 0) after a forced reload. The built-report
// list (134) gets 0x7ED (0, definition) after an add or edit and the build requests (0x26E).
// User-interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "skin/controls/ds_list_ctrl.h"

class CDevReportData;
class CDevReportSetDlg;
struct DevReportDefinition;

class CDevReportMngView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CDevReportMngView)
public:
    static constexpr int kPageCode = 133;
    static constexpr int kDataListCode = 134;
    static constexpr int kReportTreeCode = 9;
    static constexpr UINT kListId = 900;
    static constexpr UINT kReloadMessage = 0x7ED;
    static constexpr WPARAM kForcedReload = 629;
    static constexpr UINT kRefreshMessage = 0x8C2;
    static constexpr UINT kOpenMessage = 0x26D;
    static constexpr UINT kBuildMessage = 0x26E;
    static constexpr UINT kAddMessage = 0x26F;
    static constexpr UINT kEditMessage = 0x270;
    static constexpr UINT kDeleteMessage = 0x271;
    static constexpr UINT kTreeMessage = 0x833;
    static constexpr WPARAM kEditSelected = 16;
    static constexpr WPARAM kDeleteGiven = 9;
    static constexpr const char* kBarKey = "TOOL_DEVICE_REPORT_MENU";
    static constexpr const char* kDataListBarKey = "TOOL_DEVICE_REPORT_DLV_MENU";
    enum Command : UINT {
        kCmdOpen = 621,
        kCmdBuild = 622,
        kCmdAdd = 623,
        kCmdEdit = 624,
        kCmdDelete = 625
    };
    static constexpr unsigned kColumnTexts[] = {61312, 61313, 61314};
    static constexpr int kColumnWidths[] = {100, 90, 90};
    static constexpr unsigned kPeriodTexts[] = {61329, 61330, 61331};
    static constexpr unsigned kDeleteQuestion = 61311;

    // One item of the context menu.
    struct MenuEntry {
        int command;
        unsigned text;
        const char* icon;
    };
    // The context menu: "add" alone without a row, else build, open, edit and delete.
    static std::vector<MenuEntry> ContextMenu(bool onRow);
    // The period text id of a type (0 for a type outside 0 to 2).
    static unsigned PeriodText(int type);

    CDevReportMngView();
    ~CDevReportMngView() override;

    // ---- Seams (the console's by default) ------------------------------------------------------
    // The definition dialog, set up by the page (title, description, kind, preset devices, edit
    // flag): its answer. On IDOK the page reads the dialog's fields back.
    std::function<INT_PTR(CDevReportSetDlg& dialog)> m_runDialog;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    // The document's collection, read anew when `reload`; null without a document.
    std::function<CDevReportData*(bool reload)> m_collection;
    // Runs `work` on a leased ZQ_INI handle of the server; false when no handle was had.
    std::function<bool(const std::function<bool(void*& key)>& work)> m_withKey;
    // Tells the web service that definition `number` went ("delete").
    std::function<void(int number)> m_deleteNotice;
    // Shows the context menu at the cursor.
    std::function<void(const std::vector<MenuEntry>& entries)> m_trackMenu;

    void ReloadDefinitions(WPARAM flag);
    DevReportDefinition* AddDefinitionByDialog();
    bool EditDefinitionByDialog(DevReportDefinition* definition);
    bool DeleteDefinitionWithNotice(DevReportDefinition* definition, bool ask);
    void DeleteSelected();
    void OpenSelected();
    void ClickRow(int row);
    void UpdateCommandStates();

    CDSListCtrl& List() { return m_list; }
    DevReportDefinition* Selected() const { return m_pSelected; }
    DevReportDefinition* RowDefinition(int row);
    int RowOf(const DevReportDefinition* definition);
    CDevReportData* Collection();

    void RecalcTitleLayout() override;
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    LRESULT OnReload(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpen(WPARAM wParam, LPARAM lParam);
    LRESULT OnBuild(WPARAM wParam, LPARAM lParam);
    LRESULT OnAdd(WPARAM wParam, LPARAM lParam);
    LRESULT OnEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelete(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void FillRow(int row, const DevReportDefinition& definition);
    int AppendRow(DevReportDefinition& definition);
    void EditSelected();
    void SelectedFromList();
    LRESULT SendToView(int code, UINT message, WPARAM wParam, void* data);

    CDSListCtrl m_list;
    CDevReportData* m_pData = nullptr;
    DevReportDefinition* m_pSelected = nullptr;
};
