// CConnectedHostDialog: the hosts connected directly to a switch (template 21044, modal). The
// switch is a box in the middle of a flow-chart control (1216); each host (connected_hosts.h)
// is a box on a circle around it joined to it by a link. Live traffic of the switch's ports
// comes from the port-statistics stream (CHostTrafficWorker) and is written on the links. A
// click on a box shows what is known of it in a menu; a link's menu offers to disable the
// host's port on the switch (command 271, set through the network-management service).
//
// The opener sets the device, the anchor key device (may be none) and the interfaces that
// carry topology lines (no host on them), and runs the dialog. The tables are read when the
// dialog opens: the device's forwarding and ARP tables, the anchor's ARP table, and through a
// ZQSE key handle the device's bridge-port map ("PortIf", deleted after it was read, as the
// service writes it afresh for every view) and own addresses ("IPS").
//
// Ownership: the dialog owns its nodes and hosts; box user data (member 53) and link user data
// hold indices into them (1-based), never pointers. The traffic worker is stopped and joined
// when the window goes, before the nodes and the traffic it reads. User-interface thread,
// except the worker's posts.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "console/maps/connected_hosts.h"
#include "console/maps/host_traffic_worker.h"
#include "platform/dialog.h"
#include "platform/dispatch.h"

class CCommObj;
class CTopoDevObj;
struct DSMenuItem;

class CConnectedHostDialog : public CDialog {
public:
    static constexpr UINT kTemplate = 21044;
    static constexpr UINT kChartId = 1216;
    static constexpr UINT kCmdInfo = 401;
    static constexpr UINT kCmdDisablePort = 271;
    static constexpr unsigned kTextAddress = 33459;
    static constexpr unsigned kTextMac = 33994;
    static constexpr unsigned kTextDeviceName = 34491;
    static constexpr unsigned kTextDeviceAddress = 34321;
    static constexpr unsigned kTextDisablePort = 33995;
    static constexpr unsigned kTextPortDone = 33412;
    static constexpr unsigned kTextPortFailed = 34811;
    static constexpr std::uint32_t kLinkColour = 0x0035B046;  // RGB(70, 176, 53)
    static constexpr const char* kMenuKey = "TOOL_ALLDEVICE_VIEW";
    // Box and link user data of the switch's own box.
    static constexpr long kDeviceData = -1;

    explicit CConnectedHostDialog(CWnd* parent = nullptr);
    ~CConnectedHostDialog() override;

    void SetDevice(CCommObj* device) { m_pDevice = device; }
    void SetAnchor(CCommObj* anchor) { m_pAnchor = anchor; }
    void SetCaption(std::string caption) { m_strCaption = std::move(caption); }
    const std::string& GetCaption() const { return m_strCaption; }
    std::vector<int>& ExcludedInterfaces() { return m_excluded; }
    const std::vector<CHost>& Hosts() const { return m_hosts; }
    const COleDispatchDriver& Chart() const { return m_chartDispatch; }
    CHostTrafficWorker& Traffic() { return m_traffic; }

    // Builds the chart: the switch, its hosts and their links (called by OnInitDialog).
    void BuildHostChart();
    // The links' texts from the traffic held (0x80B).
    LRESULT OnTrafficArrived(WPARAM wParam, LPARAM lParam);
    // Sets the port down through the service (code 18, waits up to 30 s) and tells the outcome.
    void DisablePort(int port);

    // Shows a menu (`root` owned from then on) at `screen`; the skinned pop-up unless a test
    // sets another.
    std::function<void(DSMenuItem* root, POINT screen)> m_showMenu;
    // Tells the operator; ShowNoticeBox unless a test sets another.
    std::function<void(const std::string& text)> m_notice;
    // The tables the chart is built from; read from the servers unless a test sets another.
    std::function<ConnectedHostInputs(CCommObj& device, CCommObj* anchor)> m_readInputs;
    // Whether the initial chart was built.
    int m_bInitialised = 0;

protected:
    BOOL OnInitDialog() override;
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    void OnDisablePort();
    DECLARE_MESSAGE_MAP()

    void OnChartEvent(DISPID event, std::span<const COleVariant> args);
    void OnBoxClicked(const COleDispatchDriver& box, long button, long x, long y);
    void OnArrowClicked(const COleDispatchDriver& arrow, long button, long x, long y);
    POINT MenuPoint(const RECT& bounds, long x, long y) const;
    static ConnectedHostInputs ReadInputs(CCommObj& device, CCommObj* anchor);

private:
    CCommObj* m_pDevice = nullptr;
    CCommObj* m_pAnchor = nullptr;
    std::string m_strCaption;
    std::vector<int> m_excluded;
    std::vector<CHost> m_hosts;
    std::vector<std::unique_ptr<CTopoDevObj>> m_nodes;
    int m_nClickedHost = 0;  // 1-based index of the host of the last link clicked
    CWnd m_chart;
    COleDispatchDriver m_chartDispatch;
    std::shared_ptr<IDispatch> m_sink;
    // Last, so that it is joined before anything it reads goes.
    CHostTrafficWorker m_traffic;
};
