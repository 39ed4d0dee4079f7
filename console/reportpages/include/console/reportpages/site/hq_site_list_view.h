// CHqSiteListView: the record list of the monitor page (window code 97). For the monitor that is
// the current node it lists the shared monitor record's rows over a time kind: the time, a
// status picture, one column per value the plug-in returns (scaled byte and bit-rate values
// under their display unit) and the status description, 500 rows a page under a page bar. It
// filters by status (pages and page count follow the rows the filter keeps), sorts the whole
// row list on a column (stable) and shows page 1, copies the selected rows, deletes the
// selected records on the server (the web service in single-server mode, else Datalane on the
// device's log database; a notice tells how many could not be deleted) and exports to a text
// file or to Excel with the site chart panel's pictures. Only the span commands change the time
// kind. Rules apart from the window are in site_list_rules.h.
//
// The rows and definitions are the shared record's; the panel owns its list and page bar. Made
// hidden by the monitor page through the tab-window table, which owns it; user-interface thread.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "console/controls/page_bar_view.h"
#include "console/data/record_row.h"
#include "console/reportpages/site/site_page_index.h"
#include "foundation/values/time_face.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"

class CMonitorRecord;
class CReturn;
struct TreeData;

// What the record list asks of the console; tests replace them.
struct SiteListHooks {
    std::function<CMonitorRecord*()> record;
    // A Yes/No question with a caption; true for Yes.
    std::function<bool(const std::string& text, const std::string& caption)> askYesNo;
    std::function<void(const std::string& text)> notice;
    std::function<void(const std::string& text)> status;
    // The save dialog of the text export, proposing `name`; true and the path on OK.
    std::function<bool(const std::string& name, std::string* path)> chooseTextPath;
    // The span dialog; true and the chosen times on OK.
    std::function<bool(vorn::TimeFace& begin, vorn::TimeFace& end)> chooseSpan;
    // Deletes the records of `monitor` by id on `logServer`: one answer per id, true when gone.
    std::function<std::vector<bool>(const std::string& logServer, const std::string& monitor,
                                    const std::vector<std::int64_t>& ids)>
        deleteRecords;
    // The Excel export of the rows with the pictures.
    std::function<void(const std::vector<std::string>& pictures, const std::string& title,
                       CDSListCtrl& list, const std::list<CReturn*>& returns,
                       const RecordRows& rows)>
        exportExcel;
    // The label of a schedule number (digits only); empty when none.
    std::function<std::string(const std::string& number)> scheduleLabel;
    // The display name of a monitor id; empty when unknown.
    std::function<std::string(const std::string& id)> monitorName;
    std::function<void(const std::string& text)> clipboard;
    // The context menu at a screen point: (text id, command, icon key) items.
    struct MenuItem {
        int text;
        UINT command;
        const char* icon;
    };
    std::function<void(POINT at, const std::vector<MenuItem>& items)> popupMenu;
};
SiteListHooks ConsoleSiteListHooks();

class CHqSiteListView : public CWnd {
public:
    static constexpr int kWindowCode = 97;
    static constexpr UINT kListId = 201;
    static constexpr UINT kPageBarId = 202;
    static constexpr int kPageBarHeight = 28;
    static constexpr UINT kShowMonitorMessage = 2041;
    static constexpr UINT kExportWithPicturesMessage = 2235;
    static constexpr UINT kTabShownMessage = 2241;
    static constexpr int kChartReportCode = 96;

    CHqSiteListView();
    ~CHqSiteListView() override;

    SiteListHooks& Hooks() { return m_hooks; }
    CDSListCtrl& List() { return m_list; }
    CPageBarView& PageBar() { return m_pageBar; }
    int TimeKind() const { return m_nTimeKind; }
    int Filter() const { return m_nFilter; }
    int CurrentPage() const { return m_nPage; }
    int PageCount() const;
    vorn::TimeFace SpanBegin() const { return m_begin; }

    // Loads the current monitor's rows (force passed on to the record) and shows page 1.
    void Reload(bool force);
    void ShowPage(int page);
    void SortByColumn(int column, int direction);
    void ExportToExcel();

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    LRESULT OnShowMonitor(WPARAM wParam, LPARAM lParam);
    LRESULT OnPageChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnExportWithPictures(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabShown(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void LayoutControls();
    void BuildColumns();
    void CopySelected();
    void DeleteSelected();
    void ExportToText();
    void ChooseSpan();
    void UpdateSelectionItems();
    std::vector<int> SelectedRows();
    std::size_t RowCount() const { return m_pRows != nullptr ? m_pRows->size() : 0; }

    SiteListHooks m_hooks;
    CDSListCtrl m_list;
    CPageBarView m_pageBar;
    std::list<CReturn*>* m_pDefinitions = nullptr;
    RecordRows* m_pRows = nullptr;
    TreeData* m_pShown = nullptr;
    vorn::TimeFace m_begin;
    vorn::TimeFace m_end;
    bool m_bImportant = false;
    int m_nTimeKind = -1;
    int m_nFilter = 0;
    int m_nPage = 1;
    bool m_bForce = false;
    bool m_bSync = false;
    std::string m_strLogServer;
    // Where the pages of the rows the filter keeps begin, found again when the rows, their
    // number, the record's revision of them or the filter change (a reload, a sort and a
    // removal change them): the page bar and each page ask for it.
    struct PageIndexKey {
        const RecordRows* rows = nullptr;
        std::size_t size = 0;
        std::uint64_t revision = 0;
        int filter = -1;
        bool operator==(const PageIndexKey&) const = default;
    };
    const SitePageIndex& PageIndex() const;
    mutable PageIndexKey m_pageIndexKey;
    mutable SitePageIndex m_pageIndex;
    CMonitorRecord* m_pRecord = nullptr;
};
