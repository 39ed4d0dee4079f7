#include "console/maps/net_panel_show_dialog.h"

#include <cstdlib>

#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/data_host.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "console/maps/chart_helpers.h"
#include "platform/control_factory.h"

BEGIN_MESSAGE_MAP(CNetPanelShowDialog, CDSDialog)
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(CNetPanelShowDialog::kMsgPortEnable, OnPortEnable)
ON_MESSAGE(CNetPanelShowDialog::kMsgPortDisable, OnPortDisable)
END_MESSAGE_MAP()

namespace {

// The flow-chart control's class, registered by its module when the editors load it.
constexpr char kPanelChartClassId[] = "{F025BF4E-4081-4C02-86E6-6602AEE846F6}";
constexpr DISPID kBoxClicked = 20;
constexpr DISPID kArrowClicked = 18;
constexpr int kAdminCode = 18;
// Chart members.
constexpr DISPID kChartBoxes = 15, kChartAddBox = 22, kChartLoad = 50, kChartDocToClient = 57,
                 kChartClientToDoc = 111, kChartExtents = 47, kChartDocWidth = 207;
// Box members.
constexpr DISPID kBoxId = 11, kBoxKey = 61, kBoxText = 7, kBoxLocked = 24, kBoxFill = 4,
                 kBoxFrame = 5, kBoxLeft = 28, kBoxTop = 29, kBoxRight = 30, kBoxBottom = 31,
                 kBoxBounds = 26, kBoxShowPicture = 52, kBoxOpacity = 85, kBoxTextMode = 9,
                 kBoxPrepare = 22;

std::string PanelText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

std::string Filled(const std::string& pattern, const std::string& value) {
    const std::size_t at = pattern.find("%s");
    return at == std::string::npos ? pattern + value
                                   : pattern.substr(0, at) + value + pattern.substr(at + 2);
}

// Whether the control loaded the chart file (its answer, not only the call's outcome).
bool LoadChart(const COleDispatchDriver& chart, const std::string& path) {
    COleVariant done;
    bool loaded = false;
    return chart.InvokeMethod(kChartLoad, {COleVariant(path)}, &done) == S_OK &&
           done.ToBool(&loaded) && loaded;
}

int KeyNumber(const COleDispatchDriver& box) {
    return static_cast<int>(std::strtol(ChartText(box, kBoxKey).c_str(), nullptr, 10));
}

POINT DocPoint(const COleDispatchDriver& chart, DISPID method, long x, long y) {
    const COleDispatchDriver at = ChartObject(
        chart, method, {COleVariant(static_cast<int>(x)), COleVariant(static_cast<int>(y))});
    return POINT{static_cast<LONG>(ChartLong(at, 1)), static_cast<LONG>(ChartLong(at, 2))};
}

}  // namespace

CNetPanelShowDialog::CNetPanelShowDialog(CWnd* parent) : CDSDialog(kTemplate, parent) {
    m_notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
    m_showPopup = [this](POINT anchor, int port) {
        ShowInterfaceStatePopup(anchor, this, m_pDevice, port, PortPeerMap, m_popup);
    };
}

CNetPanelShowDialog::~CNetPanelShowDialog() {
    m_portPictures.clear();
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

CNetPanelShowDialog* CNetPanelShowDialog::Open(CWnd* parent, CCommObj* device,
                                               const CNetPanel* panel, PanelPortStates states,
                                               PanelPortStates peers) {
    auto* dialog = new CNetPanelShowDialog(parent);
    dialog->SetDevice(device);
    dialog->SetPanel(panel);
    dialog->PortStateMap = std::move(states);
    dialog->PortPeerMap = std::move(peers);
    if (!dialog->Create(kTemplate, parent)) {
        delete dialog;
        return nullptr;
    }
    dialog->m_bDeleteOnClose = true;
    dialog->ShowWindow(SW_SHOW);
    dialog->ShowPanel();
    return dialog;
}

void CNetPanelShowDialog::SetPanel(const CNetPanel* panel) {
    if (panel != nullptr)
        m_panel = *panel;
    else
        m_panel.reset();
}

BOOL CNetPanelShowDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    CLSID clsid{};
    if (ClsidFromString(kPanelChartClassId, &clsid))
        m_chart.CreateControl(clsid, "FlowChart", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, client,
                              this, kChartId);
    if (::IsWindow(m_chart.m_hWnd)) {
        m_chartDispatch = COleDispatchDriver(AfxGetControlDispatch(m_chart.m_hWnd));
        class Sink : public IDispatch {
        public:
            explicit Sink(CNetPanelShowDialog* dialog) : dialog_(dialog) {}
            HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args,
                           COleVariant*) override {
                dialog_->OnChartEvent(id, args);
                return S_OK;
            }

        private:
            CNetPanelShowDialog* dialog_;
        };
        m_sink = std::make_shared<Sink>(this);
        AfxConnectControlSink(m_chart.m_hWnd, m_sink);
    }
    return TRUE;
}

void CNetPanelShowDialog::ShowPanel() {
    if (!m_chartDispatch.IsAttached()) return;
    ChartPut(m_chartDispatch, 40, COleVariant(0));
    ChartCall(m_chartDispatch.Get(220), 2, {COleVariant(1)});
    ApplyTitleAndSize();
    const int height = BuildPanel();
    int needed = height + 80;
    if (m_bConvertPanelSize && m_panel) {
        const POINT doc =
            DocPoint(m_chartDispatch, kChartClientToDoc, m_panel->m_nWidth, m_panel->m_nHeight);
        m_panel->m_nHeight = doc.y + 80;
        needed = doc.y;
    }
    CRect client;
    GetClientRect(&client);
    if (needed > client.bottom) {
        CRect window;
        GetWindowRect(&window);
        SetWindowPos(nullptr, window.left, window.top, window.Width(), needed,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ApplyTitleAndSize();
    }
    CRect window;
    GetWindowRect(&window);
    const int screenWidth = ::GetSystemMetrics(SM_CXSCREEN);
    const int screenHeight = ::GetSystemMetrics(SM_CYSCREEN);
    SetWindowPos(nullptr, (screenWidth - window.Width()) / 2, (screenHeight - window.Height()) / 2,
                 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CNetPanelShowDialog::FillChartClient() {
    if (!::IsWindow(m_chart.m_hWnd)) return;
    CRect client;
    GetClientRect(&client);
    m_chart.MoveWindow(0, 0, client.Width(), client.Height());
}

void CNetPanelShowDialog::ShowCaption(const std::string& caption) {
    SetWindowText(caption.c_str());
    SetTitleText(caption.c_str());
}

void CNetPanelShowDialog::ApplyTitleAndSize() {
    if (m_panel) {
        ShowCaption(Filled(PanelText(kTextPanelCaption), m_panel->m_strSysName));
        MoveWindow(0, 0, m_panel->m_nWidth, m_panel->m_nHeight);
        FillChartClient();
        ChartCall(m_chartDispatch, 46, {});
        return;
    }
    ShowCaption(PanelText(kTextGridCaption));
    FillChartClient();
    CRect client;
    GetClientRect(&client);
    const POINT doc = DocPoint(m_chartDispatch, kChartClientToDoc, client.right, client.bottom);
    ChartCall(m_chartDispatch, kChartExtents,
              {COleVariant(0), COleVariant(0), COleVariant(static_cast<int>(doc.x - 50)),
               COleVariant(static_cast<int>(doc.y - 50))});
}

int CNetPanelShowDialog::BuildPanel() {
    const COleDispatchDriver& chart = m_chartDispatch;
    std::string path;
    // A drawing whose chart the control refuses is shown as the grid, as one that could not be
    // extracted is.
    if (m_panel && m_panel->ExtractChartFile(path) == 1 && LoadChart(chart, path)) {
        m_bDrawingLoaded = 1;
        for (long i = ChartCount(chart, kChartBoxes) - 1; i >= 0; --i) {
            const COleDispatchDriver box = ChartItem(chart, kChartBoxes, i);
            const long id = ChartLong(box, kBoxId);
            if (id != kPortBoxId && id != kPortPictureBoxId) continue;
            ChartPut(box, kBoxLocked, COleVariant(true));
            ChartPut(box, kBoxText, COleVariant(std::string()));
            if (id == kPortBoxId)
                ColourPortBox(box);
            else
                PlacePortPicture(box);
        }
        return 0;
    }
    if (m_pDevice == nullptr) return 0;
    const int width = static_cast<int>(ChartLong(chart, kChartDocWidth));
    EntityTreeNode& data = *m_pDevice->Parts().m_deviceData;
    if (!HasPanelInterfaces(data)) return 0;
    const std::vector<int> ports = CollectPanelPorts(data);
    const PanelGrid grid = LayoutPanelGrid(ports.size(), width);
    for (std::size_t i = 0; i < ports.size(); ++i) {
        const COleDispatchDriver box = AddPortBox(grid.places[i].x, grid.places[i].y);
        if (!box.IsAttached()) continue;
        const std::string number = std::to_string(ports[i]);
        ChartPut(box, kBoxText, COleVariant(number));
        ChartPut(box, kBoxKey, COleVariant(number));
        ColourPortBox(box);
    }
    return grid.height;
}

COleDispatchDriver CNetPanelShowDialog::AddPortBox(int x, int y) {
    const COleDispatchDriver box =
        ChartObject(m_chartDispatch, kChartAddBox,
                    {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
    if (!box.IsAttached()) return box;
    ChartPut(box, kBoxId, COleVariant(kPortBoxId));
    ChartPut(box, kBoxFill, COleVariant(255));
    ChartPut(box, kBoxFrame, COleVariant(255));
    ChartPut(box, kBoxOpacity, COleVariant(static_cast<short>(100)));
    ChartPut(box, kBoxTextMode, COleVariant(1000));
    ChartCall(box, kBoxPrepare, {});
    ChartPut(box, kBoxLocked, COleVariant(true));
    return box;
}

void CNetPanelShowDialog::ColourPortBox(const COleDispatchDriver& box) {
    const COLORREF colour =
        PanelPortBoxColour(PanelPortState(PortStateMap, ChartText(box, kBoxKey)));
    ChartPut(box, kBoxFill, COleVariant(static_cast<int>(colour)));
    ChartPut(box, kBoxFrame, COleVariant(static_cast<int>(colour)));
}

POINT CNetPanelShowDialog::DocToDialog(long x, long y) const {
    POINT p = DocPoint(m_chartDispatch, kChartDocToClient, x, y);
    ::MapWindowPoints(m_chart.m_hWnd, m_hWnd, &p, 1);
    return p;
}

void CNetPanelShowDialog::PlacePortPicture(const COleDispatchDriver& box) {
    const std::string key = ChartText(box, kBoxKey);
    const int state = PanelPortState(PortStateMap, key);
    const POINT topLeft = DocToDialog(ChartLong(box, kBoxLeft), ChartLong(box, kBoxTop));
    const POINT bottomRight = DocToDialog(ChartLong(box, kBoxRight), ChartLong(box, kBoxBottom));
    auto picture = std::make_unique<CPictureEx>();
    if (!picture->Create("", WS_CHILD | WS_VISIBLE | SS_BLACKRECT,
                         CRect(topLeft.x, topLeft.y, bottomRight.x, bottomRight.y), this,
                         kPictureId))
        return;
    ::SetWindowPos(picture->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ChartPut(box, kBoxShowPicture, COleVariant(false));
    if (!picture->LoadFile(PanelPortPicturePath(state).c_str())) return;  // destroyed with it
    picture->Start();
    // A newer picture of the port replaces the older, whose window goes with it.
    m_portPictures[std::atoi(key.c_str())] = std::move(picture);
}

CPictureEx* CNetPanelShowDialog::PortPicture(int port) const {
    const auto found = m_portPictures.find(port);
    return found == m_portPictures.end() ? nullptr : found->second.get();
}

void CNetPanelShowDialog::RefreshPort(int port) {
    const COleDispatchDriver& chart = m_chartDispatch;
    for (long i = ChartCount(chart, kChartBoxes) - 1; i >= 0; --i) {
        const COleDispatchDriver box = ChartItem(chart, kChartBoxes, i);
        if (KeyNumber(box) != port) continue;
        const long id = ChartLong(box, kBoxId);
        if (id == kPortBoxId)
            ColourPortBox(box);
        else if (id == kPortPictureBoxId)
            PlacePortPicture(box);
    }
}

void CNetPanelShowDialog::OnChartEvent(DISPID event, std::span<const COleVariant> args) {
    if (event == kBoxClicked)
        OnBoxClicked(ChartEventItem(args, 0), ChartEventLong(args, 1), ChartEventLong(args, 2),
                     ChartEventLong(args, 3));
    else if (event == kArrowClicked)
        OnArrowClicked(ChartEventItem(args, 0), ChartEventLong(args, 1), ChartEventLong(args, 2),
                       ChartEventLong(args, 3));
}

void CNetPanelShowDialog::OnBoxClicked(const COleDispatchDriver& box, long button, long x, long y) {
    if (button != 0 || !box.IsAttached() || ChartLong(box, kBoxId) != kPortBoxId) return;
    m_clickedItem = box;
    const RECT bounds = ChartBounds(box, kBoxBounds);
    POINT anchor = DocPoint(m_chartDispatch, kChartDocToClient, bounds.left + x, bounds.top + y);
    ::ClientToScreen(m_chart.m_hWnd, &anchor);
    m_popupAnchor = anchor;
    const int port = KeyNumber(box);
    if (port > 0 && m_showPopup) m_showPopup(m_popupAnchor, port);
}

void CNetPanelShowDialog::OnArrowClicked(const COleDispatchDriver&, long, long, long) {}

LRESULT CNetPanelShowDialog::OnPortEnable(WPARAM, LPARAM lParam) {
    const int port = static_cast<int>(lParam);
    if (PortStateMap.count(std::to_string(port)) != 0) SetPortAdminState(port, 1);
    return 0;
}

LRESULT CNetPanelShowDialog::OnPortDisable(WPARAM, LPARAM lParam) {
    const int port = static_cast<int>(lParam);
    if (PortStateMap.count(std::to_string(port)) != 0) SetPortAdminState(port, 2);
    return 0;
}

void CNetPanelShowDialog::SetPortAdminState(int port, int state) {
    if (m_pDevice == nullptr) return;
    CWaitCursor wait;
    NnmCommand record;
    record.SetText1(m_pDevice->m_strId.GetString());
    // The community goes to the service only; it is never logged.
    record.SetText2List({std::to_string(port), std::to_string(state),
                         m_pDevice->GetPropByName("W_Community").GetString()});
    vorn::VariableData answer;
    if (RequestNnmAnswer(GetDataHost().GetServerAddress(), kAdminCode, record, kPortWaitMs,
                         answer) != 1)
        return;
    const char* text = answer.GetString();
    const int value = text != nullptr ? std::atoi(text) : 0;
    const HWND self = m_hWnd;
    if (value <= 0) {
        if (m_notice) m_notice(PanelText(kTextPortFailed));
        return;
    }
    if (m_notice) m_notice(PanelText(kTextPortDone));
    if (!::IsWindow(self)) return;
    // The service answers that the change was made; the port now has the state asked for.
    PortStateMap[std::to_string(port)] = std::to_string(state);
    RefreshPort(port);
}

void CNetPanelShowDialog::OnSize(UINT type, int cx, int cy) {
    CDSDialog::OnSize(type, cx, cy);
    if (::IsWindow(m_chart.m_hWnd)) m_chart.MoveWindow(0, 0, cx, cy);
}

void CNetPanelShowDialog::OnDestroy() {
    // The pictures' threads stop and join with their windows, before the dialog goes.
    m_portPictures.clear();
    // The interface pop-up sends its commands here: it goes first.
    if (m_popup.popup != nullptr && ::IsWindow(m_popup.popup)) ::DestroyWindow(m_popup.popup);
    m_popup.popup = nullptr;
    m_popup.tree.reset();
    m_clickedItem = COleDispatchDriver();
    if (::IsWindow(m_chart.m_hWnd)) AfxConnectControlSink(m_chart.m_hWnd, nullptr);
    CDSDialog::OnDestroy();
}

void CNetPanelShowDialog::OnOK() { DestroyPanel(); }

void CNetPanelShowDialog::OnCancel() { DestroyPanel(); }

void CNetPanelShowDialog::DestroyPanel() {
    // A modeless window ends by being destroyed: a dialog's end would only hide it, leaving its
    // pictures animating.
    if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) DestroyWindow();
}

void CNetPanelShowDialog::PostNcDestroy() {
    CDSDialog::PostNcDestroy();
    if (m_bDeleteOnClose) delete this;
}
