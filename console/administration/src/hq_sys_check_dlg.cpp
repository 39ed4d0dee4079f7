#include "console/administration/hq_sys_check_dlg.h"

#include <algorithm>
#include <utility>

#include "console/controls/hq_error_d_dlg.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/http_request.h"
#include "console/frame/frame_skin_drawing.h"
#include "foundation/http/http_client.h"
#include "skin/render/ds_buffer_dc.h"

BEGIN_MESSAGE_MAP(HqSysCheckDlg, CDSDialog)
ON_WM_DESTROY()
ON_WM_SYSCOMMAND()
ON_WM_TIMER()
ON_WM_PAINT()
ON_NOTIFY(DSLN_LBUTTONDOWN, HqSysCheckDlg::kListPlace, OnListClick)
ON_BN_CLICKED(HqSysCheckDlg::kDetailButton, ShowErrorDetail)
ON_MESSAGE(HqSysCheckDlg::kMsgCheckResult, OnCheckResult)
ON_MESSAGE(HqSysCheckDlg::kMsgChecksDone, OnChecksDone)
END_MESSAGE_MAP()

namespace {

std::string CheckText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

constexpr std::uint32_t kProgressBack = 0xFFFDE5AD;  // red 253, green 229, blue 173
// Wide enough for the mark's icon and its word in either language.
constexpr int kResultColumnWidth = 90;
constexpr COLORREF kProgressBackRef = RGB(253, 229, 173);
constexpr int kCheckHttpTimeoutSeconds = 10;

// The CheckServer.dyn body; false when the request, the head or the body fails.
bool FetchCheckServer(const std::string& server, int port, std::string& body) {
    CHttpRequest request;
    request.Client().m_nTimeout = kCheckHttpTimeoutSeconds;
    if (request.SendRequest("http://" + server + ":" + std::to_string(port) + "/CheckServer.dyn") !=
        1)
        return false;
    if (request.RecvResponse() != 1) return false;
    int length = 0;
    body = request.GetResponseText(length);
    return true;
}

}  // namespace

HqSysCheckDlg::HqSysCheckDlg(CWnd* parent, std::string iniFile)
    : CDSDialog(kTemplate, parent), m_strIniFile(std::move(iniFile)) {
    if (m_strIniFile.empty()) m_strIniFile = GetModuleFolder() + "config.ini";
}

HqSysCheckDlg::~HqSysCheckDlg() { m_worker.Join(); }

BOOL HqSysCheckDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    // The menu's text without the ellipsis that says the item opens a dialog.
    std::string title = CheckText(kTitleText);
    while (!title.empty() && title.back() == '.') title.pop_back();
    SetTitleText(title.c_str());
    CRect listPlace(10, 10, 330, 200);
    if (CWnd* place = GetDlgItem(kListPlace)) {
        place->GetWindowRect(&listPlace);
        ScreenToClient(&listPlace);
        place->ShowWindow(SW_HIDE);
        // The list takes the placeholder's id.
        place->SetDlgCtrlID(0);
    }
    m_rcProgress = CRect(10, 210, 330, 222);
    if (CWnd* place = GetDlgItem(kProgressPlace)) {
        place->GetWindowRect(&m_rcProgress);
        ScreenToClient(&m_rcProgress);
        place->ShowWindow(SW_HIDE);
    }
    CDSListCtrl::RegisterDSListCtrlClass();
    m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_CLIPCHILDREN | 0x201, listPlace, this,
                  kListPlace);
    m_list.InsertColumn(0, CheckText(kItemColumnText).c_str(), LVCFMT_LEFT,
                        listPlace.Width() - kResultColumnWidth - 4);
    m_list.InsertColumn(1, CheckText(kResultColumnText).c_str(), LVCFMT_LEFT, kResultColumnWidth);
    if (CWnd* detail = GetDlgItem(kDetailButton)) detail->EnableWindow(FALSE);
    SetDlgItemText(kStatusText, CheckText(kCheckingText).c_str());

    CDataHost& host = GetDataHost();
    const std::string server = m_strServer.empty() ? host.GetServerAddress() : m_strServer;
    const int webPort = m_nWebPort != 0 ? m_nWebPort : host.GetWebPort();
    const std::vector<std::uint16_t> ports = sys_check::ReadCheckPorts(m_strIniFile);
    m_worker.Start(m_hWnd, [server, webPort, ports, probe = m_probe](CDialogWorker& worker) {
        RunChecks(worker, server, webPort, ports, probe);
    });
    SetTimer(kAnimationTimer, kAnimationMs, nullptr);
    return TRUE;
}

void HqSysCheckDlg::RunChecks(CDialogWorker& worker, const std::string& server, int webPort,
                              const std::vector<std::uint16_t>& ports,
                              const sys_check::PortProbe& probe) {
    std::string body;
    std::vector<SysCheckItem> items;
    if (worker.StopRequested()) return;
    if (FetchCheckServer(server, webPort, body) && sys_check::ParseCheckServerReply(body, items)) {
        for (SysCheckItem& item : items) {
            if (worker.StopRequested()) return;
            worker.Send(kMsgCheckResult, 0, reinterpret_cast<LPARAM>(&item));
        }
    } else {
        SysCheckItem failed{CheckText(sys_check::kWebServiceText), "error", ""};
        worker.Send(kMsgCheckResult, 1, reinterpret_cast<LPARAM>(&failed));
    }
    SysCheckItem portsItem;
    const bool probed = sys_check::CheckPorts(
        server, ports, probe, CheckText, [&worker] { return worker.StopRequested(); }, portsItem);
    if (!probed || worker.StopRequested()) return;
    worker.Send(kMsgCheckResult, 1, reinterpret_cast<LPARAM>(&portsItem));
    worker.Send(kMsgChecksDone, 0, 0);
}

LRESULT HqSysCheckDlg::OnCheckResult(WPARAM wParam, LPARAM lParam) {
    const auto* sent = reinterpret_cast<const SysCheckItem*>(lParam);
    if (sent == nullptr) return 0;
    auto item = std::make_unique<SysCheckItem>(*sent);
    if (wParam == 0) {
        const unsigned text = sys_check::ComponentText(item->name);
        item->name = text == 0 ? std::string() : CheckText(text);
        m_dProgress += kComponentStep;
        if (m_dProgress > 100) m_dProgress = 100;
    }
    const int row = m_list.InsertItem(m_list.GetItemCount(), item->name.c_str());
    if (row < 0) return 0;
    const bool passed = item->Passed();
    m_list.SetItemText(row, 1, CheckText(passed ? kPassedText : kFailedText).c_str());
    m_list.SetCellString(row, 1, passed ? "ICON_ALLOW" : "ICON_DELETE");
    m_list.MarkCell(row, 1, TRUE);
    m_list.SetItemData(row, static_cast<LPARAM>(m_items.size()));
    m_items.push_back(std::move(item));
    m_list.Invalidate(FALSE);
    InvalidateRect(&m_rcProgress, FALSE);
    return 1;
}

LRESULT HqSysCheckDlg::OnChecksDone(WPARAM, LPARAM) {
    m_bDone = true;
    m_dProgress = 100;
    KillTimer(kAnimationTimer);
    SetDlgItemText(kStatusText, CheckText(kDoneText).c_str());
    Invalidate(FALSE);
    return 0;
}

void HqSysCheckDlg::OnTimer(UINT_PTR id) {
    if (id != kAnimationTimer) return;
    m_nAnimation = (m_nAnimation + 1) % 6;
    std::string text = CheckText(kCheckingText);
    const std::string dot = CheckText(kDotText);
    for (int i = 0; i < m_nAnimation; ++i) text += dot;
    SetDlgItemText(kStatusText, text.c_str());
    if (CWnd* status = GetDlgItem(kStatusText)) {
        status->Invalidate(FALSE);
        status->UpdateWindow();
    }
}

void HqSysCheckDlg::PaintBackground(HDC dc) {
    // The children (the status text) take their background from here: the dialog's own colour.
    CRect client;
    GetClientRect(&client);
    HBRUSH brush = CreateSolidBrush(kProgressBackRef);
    ::FillRect(dc, &client, brush);
    DeleteObject(brush);
}

void HqSysCheckDlg::OnPaint() {
    m_buffer.PaintWindow(m_hWnd, [this](CDSBufferDC& dc, int w, int h) { DrawProgress(dc, w, h); });
}

void HqSysCheckDlg::DrawProgress(CDSBufferDC& dc, int width, int height) {
    dc.FillRect(RECT{0, 0, width, height}, kProgressBack);
    frame_skin::DrawImage(dc, "STATUSBAR_BORDER", m_rcProgress);
    const SIZE image = frame_skin::ImageSize("STATUSBAR_PROGRESS");
    const int right =
        m_rcProgress.left + static_cast<int>(m_rcProgress.Width() * m_dProgress / 100) - 1;
    if (right <= m_rcProgress.left + 1 || image.cy <= 0) return;
    const int bottom = std::min<int>(m_rcProgress.top + image.cy - 1, m_rcProgress.bottom - 1);
    frame_skin::DrawImage(dc, "STATUSBAR_PROGRESS",
                          RECT{m_rcProgress.left + 1, m_rcProgress.top + 1, right, bottom});
}

int HqSysCheckDlg::GetRowCount() { return m_list.m_hWnd == nullptr ? 0 : m_list.GetItemCount(); }

CString HqSysCheckDlg::GetRowText(int row, int column) { return m_list.GetItemText(row, column); }

const SysCheckItem* HqSysCheckDlg::GetRowItem(int row) {
    if (row < 0 || row >= GetRowCount()) return nullptr;
    const auto index = static_cast<std::size_t>(m_list.GetItemData(row));
    return index < m_items.size() ? m_items[index].get() : nullptr;
}

void HqSysCheckDlg::OnListClick(NMHDR*, LRESULT* result) {
    OnRowClicked(m_list.GetSelectedIndex());
    if (result != nullptr) *result = 0;
}

void HqSysCheckDlg::OnRowClicked(int row) {
    if (row >= 0 && row < GetRowCount()) m_list.SelectItem(row);
    const SysCheckItem* item = GetRowItem(row);
    if (CWnd* detail = GetDlgItem(kDetailButton))
        detail->EnableWindow(item != nullptr && !item->errorInfo.empty());
}

void HqSysCheckDlg::ShowErrorDetail() {
    POSITION position = m_list.GetFirstSelectedItemPosition();
    if (position == nullptr) return;
    const SysCheckItem* item = GetRowItem(m_list.GetNextSelectedItem(position));
    if (item == nullptr) return;
    if (m_showDetail) {
        m_showDetail(*item);
        return;
    }
    HqErrorDDlg detail(this);
    detail.m_strName = item->name.c_str();
    detail.m_strState = item->state.c_str();
    detail.m_strError = item->errorInfo.c_str();
    detail.DoModal();
}

void HqSysCheckDlg::StopChecks() {
    m_worker.Join();
    if (m_hWnd != nullptr) KillTimer(kAnimationTimer);
}

void HqSysCheckDlg::OnSysCommand(UINT id, LPARAM lParam) {
    if ((id & 0xFFF0) == SC_CLOSE) StopChecks();
    CDSDialog::OnSysCommand(id, lParam);
}

void HqSysCheckDlg::OnOK() {
    StopChecks();
    CDSDialog::OnOK();
}

void HqSysCheckDlg::OnCancel() {
    StopChecks();
    CDSDialog::OnCancel();
}

void HqSysCheckDlg::OnDestroy() {
    StopChecks();
    CDSDialog::OnDestroy();
}
