// HqNetIconListView: the log lists of the network-configuration group page (tab window 129):
// for the node document's current node, the ten latest configuration log records of the devices
// below it (upper list, control 200) and every record of this month with the number of records
// of its monitor (lower list, 201), newest of the table order first.
//
// Loading (2037, command 309): one loader thread per request, nothing while one runs; across all
// views one loader at a time (a process-wide lock). The loader reads through the view's
// CNetMngReportData, then sends 2067 (the latest) and 2068 (the month) with the request's
// generation; a newer request raises the generation, and a stale answer is refused (0), which
// ends that loader. It reaches the view only through a CDialogWorker, whose guard the view clears
// (answering what is on its way) before it goes.
//
// The group menu's commands go to the tree (257 -> 2104, 296 -> 2102 with 2, 271 -> 2179 with a
// heap id, 614 -> 2107, 615 -> 2108), only while the view shows and, but 271, with a current
// node; a double click on a row opens its device in the tree. 2047 gives a node's rows its icon.
// User-interface thread only, but the loader.
#pragma once

#include <atomic>
#include <memory>
#include <string>

#include "console/common/dialog_worker.h"
#include "console/netconfig/net_mng_report_data.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CNetNode;
class CNodeDocument;

class HqNetIconListView : public CWnd {
public:
    static constexpr int kViewCode = 129;
    static constexpr UINT kUpperListId = 200;
    static constexpr UINT kLowerListId = 201;
    static constexpr UINT kMsgLoad = 2037;
    static constexpr UINT kMsgLatestReady = 2067;
    static constexpr UINT kMsgMonthReady = 2068;
    static constexpr UINT kMsgNodeChanged = 2047;
    static constexpr UINT kReloadCommand = 309;
    static constexpr unsigned kColumnTexts[5] = {34255, 33335, 33459, 34372, 269};
    static constexpr int kColumnWidths[5] = {100, 150, 150, 130, 100};
    static constexpr unsigned kUpperTitleText = 270;
    static constexpr unsigned kLowerTitleText = 271;

    HqNetIconListView();
    ~HqNetIconListView() override;

    // The node document (the application's unless set) and the server read (the console's).
    void SetNodeDocument(CNodeDocument* nodes) { m_pNodes = nodes; }
    void SetServer(const std::string& server);

    // Starts a loader for the current node (see above); false when none started.
    bool StartLoad();
    bool IsLoading() const { return m_worker.Running() && !m_worker.Finished(); }
    const CDialogWorker& Loader() const { return m_worker; }
    CNetMngReportData& ReportData() { return *m_pData; }
    CDSListCtrl& UpperList() { return m_upper; }
    CDSListCtrl& LowerList() { return m_lower; }
    int Generation() const;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnLoad(WPARAM wParam, LPARAM lParam);
    LRESULT OnLatestReady(WPARAM wParam, LPARAM lParam);
    LRESULT OnMonthReady(WPARAM wParam, LPARAM lParam);
    LRESULT OnNodeChanged(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CNodeDocument* Nodes() const;
    CNetNode* Current() const;
    int ListHeight() const;
    // Fills `list` from the report data's node records, newest of the table order first.
    void FillList(CDSListCtrl& list, bool withCounts);
    void PostToTree(UINT message, WPARAM wParam, LPARAM lParam);

    CNodeDocument* m_pNodes = nullptr;
    std::unique_ptr<CNetMngReportData> m_pData;
    CDSListCtrl m_upper;
    CDSListCtrl m_lower;
    CDSBackBuffer m_buffer;
    CDialogWorker m_worker;
};
