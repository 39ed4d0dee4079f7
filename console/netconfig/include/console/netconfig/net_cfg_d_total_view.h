// CNetCfgDTotalView: the summary tab of a device's network-configuration page (tab window 131):
// in a 200-pixel strip two panels, the device's SNMP access properties (left) and its login
// settings for configuration backup (right; the passwords never read), and below them the
// device's latest configuration backups (list 201: state dot, time, configuration text), the
// last record on top. A double click opens a backup's configuration.
//
// 2029 takes the node document's current node when it is another one and not null, rebuilds the
// panels and starts a loader; 309 refreshes the shown node. 257, 272, 614, 615 post 2104, 2105,
// 2107, 2108 with the node to the pane's tree (nothing without a node); 620 does nothing.
//
// One loader per view at a time: a refresh while one runs asks it to stop and joins it first.
// The loader reads through the view's CNetMngReportData (which does not read again for the node
// read last) and hands the records over by a sent 2067, which rebuilds the list on the
// user-interface thread; a view hidden by then is left as it is. A record's "Config" is a ZIP
// archive whose first entry is the configuration (16 MiB at most; a bad or empty archive gives an
// empty text).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "console/common/dialog_worker.h"
#include "console/netconfig/net_mng_report_data.h"
#include "console/netconfig/net_summary_rows.h"
#include "foundation/values/time_face.h"
#include "platform/wnd.h"
#include "skin/controls/ds_list_ctrl.h"
#include "skin/render/ds_back_buffer.h"

class CDialog;
class CNetNode;
class CNodeDocument;

// A backup row's record, owned by the view, the row's data value.
struct SummaryRowRecord {
    std::string m_strMonitorId;
    std::string m_strConfig;
    vorn::TimeFace m_createTime;
    std::int32_t m_nState = 0;
    std::int64_t m_nRecordId = 0;
};

class CNetCfgDTotalView : public CWnd {
public:
    static constexpr int kViewCode = 131;
    static constexpr UINT kListId = 201;
    static constexpr UINT kMsgRefresh = 2029;
    static constexpr UINT kMsgRecordsReady = 2067;
    static constexpr UINT kReloadCommand = 309;
    static constexpr UINT kEditCommand = 257;
    static constexpr UINT kBackupPlanCommand = 272;
    static constexpr UINT kSetLabelCommand = 614;
    static constexpr UINT kLabelListCommand = 615;
    static constexpr UINT kRefreshConfigCommand = 620;
    static constexpr unsigned kColumnTexts[3] = {34919, 33151, 33910};
    static constexpr int kColumnWidths[3] = {50, 120, 500};
    static constexpr int kPanelHeight = 200;
    static constexpr int kRowTop = 30;
    static constexpr int kRowHeight = 20;

    CNetCfgDTotalView();
    ~CNetCfgDTotalView() override;

    void SetNodeDocument(CNodeDocument* nodes) { m_pNodes = nodes; }
    // The reader's server (the console's unless set).
    void SetServer(const std::string& server);
    void SetConfigLimit(std::size_t bytes) { m_nConfigLimit = bytes; }

    // Rebuilds the panels of the view's node and starts its loader (nothing without the node's
    // object in the data document).
    void Refresh();
    void ShowBackup();

    CNetNode* GetNode() const { return m_pNode; }
    const std::vector<SummaryRow>& DeviceRows() const { return m_deviceRows; }
    const std::vector<SummaryRow>& LoginRows() const { return m_loginRows; }
    CDSListCtrl& List() { return m_list; }
    CNetMngReportData& ReportData() { return *m_pData; }
    const CDialogWorker& Loader() const { return m_worker; }
    SummaryRowRecord* RowRecord(int row);
    // Waits for the loader to end (tests).
    void JoinLoader() { m_worker.Join(); }

    // How a dialog runs (modally unless set).
    std::function<INT_PTR(CDialog& dialog)> m_runDialog;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnRefresh(WPARAM wParam, LPARAM lParam);
    LRESULT OnRecordsReady(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CNodeDocument* Nodes() const;
    void StartLoader();
    void PostToTree(UINT message);
    void RebuildList();

    CNodeDocument* m_pNodes = nullptr;
    CNetNode* m_pNode = nullptr;
    std::vector<SummaryRow> m_deviceRows;
    std::vector<SummaryRow> m_loginRows;
    std::unique_ptr<CNetMngReportData> m_pData;
    std::vector<std::unique_ptr<SummaryRowRecord>> m_records;
    std::size_t m_nConfigLimit = kDefaultConfigEntryLimit;
    CDSListCtrl m_list;
    CDSBackBuffer m_buffer;
    CDialogWorker m_worker;
};
