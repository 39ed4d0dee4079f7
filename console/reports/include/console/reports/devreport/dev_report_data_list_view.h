// CDevReportDataListView: the built reports of one device report definition (centre page 134,
// made with the centre frame): a row per report (period kind, time span, health, address), built
// anew, opened on the report page (135), their addresses copied and deleted from the bar
// "TOOL_DEVICE_REPORT_DLV_MENU" (622 build, 628 e-mail, 626 open, 630 copy, 627 delete), the
// context menu and the private messages of the definition list (133) and the reports tree (9).
//
// The page owns its builds (CDevReportBuilder): 622 or 0x26E asks the day (CDevRepBuildTimeDlg),
// sends the request and shows the wait window (CDevRepBuildWaitDlg, made once as the page's
// child); a definition already being built is refused (61328). A build's worker hands its answer
// over by a posted message; on the user-interface thread the page then refreshes page 133
// (0x8C2, then 0x7ED posted to 133 and to itself) when it is visible, else puts text 61327 in
// the status bar, brings page 135 to the front, hides the wait window (0x8C4) and sends page 135
// the new report (0x7ED: the definition's number and the item, freed afterwards). Its own rows
// are emptied before page 133 reads the reports again, so no row holds a freed report. The
// page's destruction stops every build: each worker is woken, its queue deleted and the worker
// joined before the page goes.
//
// Deleting reports deletes each key on a leased ZQ_INI handle and tells the web service which
// one went ("buildreport.null?cmd=delete&subId=<n>&listId=<m>"); a row goes only with its key.
// The collection is the document's, taken when first needed (or given by 0x8C3); the current
// definition is the one listed, and what build, edit (0x270 to 133), delete (0x271 to 133) and
// e-mail work on. E-mail stays disabled in the bar. User-interface thread only, but for the
// builds' workers, which only post.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "console/frame/hq_center_child_view.h"
#include "console/reports/devreport/dev_report_builder.h"
#include "skin/controls/ds_list_ctrl.h"

class CDevReportData;
class CDevRepBuildWaitDlg;
struct DevReportDefinition;
struct DevReportDataItem;

class CDevReportDataListView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CDevReportDataListView)
public:
    static constexpr int kPageCode = 134;
    static constexpr int kDefinitionsCode = 133;
    static constexpr int kReportPageCode = 135;
    static constexpr int kReportTreeCode = 9;
    static constexpr UINT kListId = 900;
    static constexpr UINT kShowMessage = 0x7ED;
    static constexpr UINT kUseCollectionMessage = 0x8C3;
    static constexpr UINT kHideWaitMessage = 0x8C4;
    static constexpr UINT kRefreshMessage = 0x8C2;
    static constexpr UINT kBuildMessage = 0x26E;
    static constexpr UINT kEditMessage = 0x270;
    static constexpr UINT kDeleteMessage = 0x271;
    static constexpr UINT kOpenMessage = 0x272;
    static constexpr UINT kDeleteReportsMessage = 0x273;
    static constexpr UINT kMailMessage = 0x274;
    static constexpr UINT kCopyMessage = 0x276;
    // A build's worker handed answers over (private to the page).
    static constexpr UINT kAnswersMessage = WM_APP + 0x277;
    static constexpr WPARAM kFromTree = 9;
    static constexpr WPARAM kFromDefinitions = 133;
    static constexpr WPARAM kEditSelectedOf133 = 16;
    static constexpr const char* kBarKey = "TOOL_DEVICE_REPORT_DLV_MENU";
    static constexpr const char* kReportBarKey = "TOOL_DEVICE_REPORT_DATAREP_MENU";
    static constexpr const char* kNoDefinitionText = "lParam = NULL";
    enum Command : UINT {
        kCmdBuild = 622,
        kCmdOpen = 626,
        kCmdDelete = 627,
        kCmdMail = 628,
        kCmdCopy = 630
    };
    static constexpr unsigned kColumnTexts[] = {61313, 61315, 61316, 61332};
    static constexpr int kColumnWidths[] = {90, 90, 90, 120};
    static constexpr unsigned kDeleteQuestion = 61311;
    static constexpr unsigned kBusyText = 61328;
    static constexpr unsigned kBuiltText = 61327;

    struct MenuEntry {
        int command;
        unsigned text;
        const char* icon;
    };
    // "build" alone without a row, else open, copy and delete.
    static std::vector<MenuEntry> ContextMenu(bool onRow);

    CDevReportDataListView();
    ~CDevReportDataListView() override;

    // ---- Seams (the console's by default) ------------------------------------------------------
    // The day of a build (the time dialog); false when the operator cancelled.
    std::function<bool(vorn::TimeFace& day)> m_chooseDay;
    std::function<int(const std::string& text, const std::string& caption, int type)> m_notice;
    std::function<CDevReportData*()> m_collection;
    std::function<bool(const std::function<bool(void*& key)>& work)> m_withKey;
    // Tells the web service that report `item` of definition `number` went.
    std::function<void(int number, int item)> m_deleteNotice;
    std::function<void(const std::vector<MenuEntry>& entries)> m_trackMenu;
    std::function<void(const std::string& text)> m_setStatus;
    std::function<void(const std::string& text)> m_copyText;
    // Where builds are asked and answered; the server fields are the login's unless set.
    CDevReportBuilder::Options m_buildOptions;

    // Lists `definition`'s reports (refreshed from the store); -1 and "lParam = NULL" for none.
    int ShowDefinitionData(DevReportDefinition* definition);
    // "build": the day, the request and the wait window (1 when sent); "delete": the notice of
    // report *listId (1); anything else, or no definition: 0.
    int SendReportCommand(DevReportDefinition* definition, const std::string& command,
                          const int* listId);
    int OpenSelected();
    void DeleteSelected();
    void CopyAddresses();
    void SetFullCommandState();
    void SetBuildOnlyCommandState();

    CDSListCtrl& List() { return m_list; }
    DevReportDefinition* Current() const { return m_pCurrent; }
    DevReportDataItem* RowItem(int row);
    // The address of a report of the current definition.
    std::string Location(const DevReportDataItem& item) const;
    CDevReportBuilder* Builder() { return m_builder.get(); }
    CDevRepBuildWaitDlg* WaitWindow() { return m_wait.get(); }
    CDevReportData* Collection();

    void RecalcTitleLayout() override;
    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* result) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnShow(WPARAM wParam, LPARAM lParam);
    LRESULT OnUseCollection(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideWait(WPARAM wParam, LPARAM lParam);
    LRESULT OnBuild(WPARAM wParam, LPARAM lParam);
    LRESULT OnEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnDelete(WPARAM wParam, LPARAM lParam);
    LRESULT OnOpen(WPARAM wParam, LPARAM lParam);
    LRESULT OnDeleteReports(WPARAM wParam, LPARAM lParam);
    LRESULT OnMail(WPARAM wParam, LPARAM lParam);
    LRESULT OnCopy(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnswers(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    struct Answer {
        dev_report_build::Answer answer;
        DevReportDefinition* definition;
    };
    void HandleAnswer(const Answer& answer);
    void FillRows(const DevReportDefinition& definition);
    // The rows of `definition` made anew from the collection (its reports read again when the
    // web service added some); none when the collection does not hold it.
    void Relist(DevReportDefinition* definition);
    void FireReportPage(const std::string& title);
    std::vector<int> SelectedRows();
    CDevReportBuilder& MakeBuilder();
    LRESULT SendToView(int code, UINT message, WPARAM wParam, LPARAM lParam);

    CDSListCtrl m_list;
    CDevReportData* m_pData = nullptr;
    DevReportDefinition* m_pCurrent = nullptr;
    std::unique_ptr<CDevReportBuilder> m_builder;
    std::unique_ptr<CDevRepBuildWaitDlg> m_wait;
    std::mutex m_answersLock;  // the answers the workers handed over, not yet handled
    std::vector<Answer> m_answers;
};
