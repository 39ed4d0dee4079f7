// CNetCfgDVirsionView: the version tab of a device's network-configuration page (tab window
// 132): the records its network-configuration monitor wrote in a time range (list 201: state dot,
// time, content, error; every column sorts), from the monitor's table of "zqdb" on the monitor's
// log database server.
//
// 2029 shows the node document's current node: nothing for the node shown last, else the last
// day up to now is read again. Commands (with a zero second parameter): 257 detail, 271 delete,
// 309 reload, 361/363/364/365 the last 1/3/7/31 days, 366 a chosen range, 616 compare two
// versions. A right click shows the bar "TOOL_NETCFG_DEVICEMENU1" at the cursor, a double click
// the detail.
//
// The read runs on the user-interface thread, bounded by the thread's own Datalane time-out (the
// view's, 60 s unless set): a silent server cannot hold the console longer, and no other
// thread's requests change. Deletes go to the server the records were read from; a row goes only
// when its delete was done, and any refusal is told once (34312). Rows own their records.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/data/record_row.h"
#include "console/netconfig/net_version_record.h"
#include "foundation/values/time_face.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"

class CCustomMenu;
class CDialog;
class CNetNode;
class CNodeDocument;

class CNetCfgDVirsionView : public CWnd {
public:
    static constexpr int kViewCode = 132;
    static constexpr UINT kListId = 201;
    static constexpr UINT kMsgRefresh = 2029;
    static constexpr UINT kShowCommand = 257;
    static constexpr UINT kDeleteCommand = 271;
    static constexpr UINT kReloadCommand = 309;
    static constexpr UINT kLastDayCommand = 361;
    static constexpr UINT kLastThreeDaysCommand = 363;
    static constexpr UINT kLastWeekCommand = 364;
    static constexpr UINT kLastMonthCommand = 365;
    static constexpr UINT kChooseRangeCommand = 366;
    static constexpr UINT kCompareCommand = 616;
    static constexpr unsigned kColumnTexts[4] = {34919, 33151, 33910, 34433};
    static constexpr int kColumnWidths[4] = {50, 130, 200, 200};
    static constexpr unsigned kTimePatternText = 185;
    static constexpr unsigned kDeleteQuestionText = 33392;
    static constexpr unsigned kDeleteCaptionText = 33520;
    static constexpr unsigned kDeleteFailedText = 34312;
    static constexpr unsigned kSelectTwoText = 61336;
    static constexpr int kDefaultReadSeconds = 60;
    static constexpr const char* kMonitorSuffix = ".SubMonitor.NetDevConfMgr";

    // The server work of the view: the real servers unless a test derives its own.
    class VersionStore {
    public:
        virtual ~VersionStore() = default;
        // The log database server of the monitored object `monitorId` of the data document
        // (under the application's data lock); false when the document has no such object.
        virtual bool FindLogServer(const std::string& monitorId, std::string& server);
        // The records of the table between the two times, bounded by the thread's time-out of
        // `seconds`; a failed read leaves `rows` short or empty.
        virtual void ReadRecords(const std::string& server, const std::string& table,
                                 const vorn::TimeFace& begin, const vorn::TimeFace& end,
                                 RecordRows& rows, int seconds);
        // Opens "zqdb" on the server; false (the handle closed) when it cannot be opened.
        virtual bool Open(const std::string& server, void*& handle);
        // Deletes the records of the table at the time `seconds`; 1 when done.
        virtual int Delete(void*& handle, const std::string& table, std::int64_t seconds);
        virtual void Close(void*& handle);
    };

    CNetCfgDVirsionView();
    ~CNetCfgDVirsionView() override;

    void SetNodeDocument(CNodeDocument* nodes) { m_pNodes = nodes; }
    void SetVersionStore(std::unique_ptr<VersionStore> store) { m_pStore = std::move(store); }
    void SetReadSeconds(int seconds) { m_nReadSeconds = seconds; }

    // The steps the commands run.
    bool ReloadVersions();
    bool LoadVersionRecords();
    void FillVersionList();
    void ShowVersionDetail();
    void DeleteSelectedVersions();
    void CompareSelectedVersions();
    // Range = the last `days` days up to now, then reload.
    void ShowLastDays(int days);
    void ChooseRange();

    CDSListCtrl& List() { return m_list; }
    const vorn::TimeFace& RangeBegin() const { return m_begin; }
    const vorn::TimeFace& RangeEnd() const { return m_end; }
    const std::string& ReadServer() const { return m_strReadServer; }
    const RecordRows& StoredRecords() const { return m_stored; }
    // The record of a row (null for none).
    NetVersionRecord* RowRecord(int row);
    // The image key of a state: 1 green, 4 red, 5 grey, none for others.
    static const char* StateImageKey(int state);

    // Replaceable for tests: the clock, the questions and notices, the range chooser (false:
    // cancelled) and how a dialog runs (modally unless set).
    std::function<vorn::TimeFace()> m_now;
    std::function<unsigned(const std::string& text, const std::string& caption, int type)> m_ask;
    std::function<void(const std::string& text)> m_notice;
    std::function<bool(vorn::TimeFace& begin, vorn::TimeFace& end)> m_chooseRange;
    std::function<INT_PTR(CDialog& dialog)> m_runDialog;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CNetNode* Current() const;
    std::vector<int> SelectedRows();
    void Tell(unsigned textId);
    INT_PTR RunDialog(CDialog& dialog);
    vorn::TimeFace Now() const;
    void ClearRows();

    CNodeDocument* m_pNodes = nullptr;
    std::unique_ptr<VersionStore> m_pStore;
    CDSListCtrl m_list;
    std::unique_ptr<CCustomMenu> m_pMenu;
    CNetNode* m_pShown = nullptr;
    vorn::TimeFace m_begin;
    vorn::TimeFace m_end;
    std::string m_strReadServer;
    std::string m_strTable;
    RecordRows m_stored;
    std::vector<std::unique_ptr<NetVersionRecord>> m_records;
    int m_nReadSeconds = kDefaultReadSeconds;
};
