#include "console/administration/ip_mac_binding_view.h"

#include <utility>

#include "console/administration/ip_mac_checks.h"
#include "console/controls/wait_dialog.h"
#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "platform/debug_output.h"
#include "skin/controls/ds_list_cell.h"

namespace {

constexpr DWORD kIpMacListStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | 0x40D;
constexpr int kIpMacListTop = 30;
constexpr std::uint32_t kIpMacAlarmColour = 0xFFD01818;

// The column titles. The MAC column is wide enough for a whole address in the skin's font; the
// alarm and outdated columns for their words.
constexpr int kIpMacNumberTitle = 33582;
constexpr int kIpMacMacTitle = 33994;
constexpr int kIpMacIpTitle = 33459;
constexpr int kIpMacPcTitle = 33993;
constexpr int kIpMacSwitchTitle = 33849;
constexpr int kIpMacSwitchAddressTitle = 34263;
constexpr int kIpMacBoundTitle = 34749;
constexpr int kIpMacAlarmTitle = 34759;
constexpr int kIpMacRemarkTitle = 34433;
constexpr int kIpMacOutdatedTitle = 33220;
constexpr int kIpMacWidths[CIpMacBindingView::kColumnCount] = {75,  140, 120, 120, 120,
                                                               120, 75,  120, 150, 90};

// The end of a load as the worker hands it over: its outcome and the loader (the bindings it
// read, the failing code).
struct IpMacLoadEnd {
    CIpMacLoader::Outcome outcome;
    CIpMacLoader* loader;
};

// The wait box of a load whose end arrived before the box was made: it ends as soon as it is up.
class IpMacWaitBox : public CWaitDialog {
public:
    IpMacWaitBox(CWnd* parent, const bool& ended) : CWaitDialog(parent), m_ended(ended) {}
    BOOL OnInitDialog() override {
        const BOOL result = CWaitDialog::OnInitDialog();
        if (m_ended) PostMessage(WM_COMMAND, IDOK, 0);
        return result;
    }

private:
    const bool& m_ended;
};

}  // namespace

IMPLEMENT_DYNAMIC(CIpMacBindingView, CHqCenterChildView)

BEGIN_MESSAGE_MAP(CIpMacBindingView, CHqCenterChildView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_MESSAGE(CIpMacBindingView::kLoadMessage, OnLoad)
ON_MESSAGE(CIpMacBindingView::kClearMessage, OnClearRows)
ON_MESSAGE(CIpMacBindingView::kRowMessage, OnAddRow)
ON_MESSAGE(CIpMacBindingView::kDoneMessage, OnLoadDone)
END_MESSAGE_MAP()

CIpMacBindingView::CIpMacBindingView() {
    m_wait = [](CWaitDialog& box) { return box.DoModal(); };
    m_notice = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
}

CIpMacBindingView::~CIpMacBindingView() {
    // Nothing the worker reaches may go before it is joined.
    m_worker.Join();
    if (m_hWnd != nullptr) DestroyWindow();
}

std::unique_ptr<CHqCenterChildView> CIpMacBindingView::Make() {
    return std::make_unique<CIpMacBindingView>();
}

std::string CIpMacBindingView::AlarmText(std::int32_t code) {
    switch (code) {
        case kIpMacChangedAlarm:
            return GetDataHost().LoadText(kChangedAlarmText);
        case kIpMacNewAlarm:
            return GetDataHost().LoadText(kNewAlarmText);
        case kIpMacRangeAlarm:
            return GetDataHost().LoadText(kRangeAlarmText);
        default:
            return std::string();
    }
}

int CIpMacBindingView::OnCreate(LPCREATESTRUCT cs) {
    if (CHqCenterChildView::OnCreate(cs) == -1) return -1;
    SetTitleText(GetDataHost().LoadText(kTitleText).c_str());
    CDSListCtrl::RegisterDSListCtrlClass();
    if (!m_list.Create(kIpMacListStyle, CRect(0, 0, 0, 0), this, kListId)) return -1;
    CDataHost& texts = GetDataHost();
    const std::string titles[kColumnCount] = {
        texts.LoadText(kIpMacNumberTitle), texts.LoadText(kIpMacMacTitle),
        texts.LoadText(kIpMacIpTitle),     texts.LoadText(kIpMacPcTitle),
        texts.LoadText(kIpMacSwitchTitle), texts.LoadText(kIpMacSwitchAddressTitle),
        texts.LoadText(kIpMacBoundTitle),  texts.LoadText(kIpMacAlarmTitle),
        texts.LoadText(kIpMacRemarkTitle), texts.LoadText(kIpMacOutdatedTitle),
    };
    for (int column = 0; column < kColumnCount; ++column)
        m_list.InsertColumn(column, titles[column].c_str(), LVCFMT_CENTER, kIpMacWidths[column]);
    return 0;
}

void CIpMacBindingView::RecalcTitleLayout() {
    CHqCenterChildView::RecalcTitleLayout();
    if (m_list.m_hWnd == nullptr) return;
    CRect client;
    GetClientRect(&client);
    if (client.Width() <= 0 || client.Height() <= kIpMacListTop) return;
    m_list.MoveWindow(0, kIpMacListTop, client.Width(), client.Height() - kIpMacListTop);
    m_list.ShowWindow(SW_SHOW);
}

void CIpMacBindingView::OnSize(UINT type, int cx, int cy) {
    CHqCenterChildView::OnSize(type, cx, cy);
    if (cx > 0 && cy > 0) RecalcTitleLayout();
}

void CIpMacBindingView::OnDestroy() {
    m_worker.Join();
    CHqCenterChildView::OnDestroy();
}

LRESULT CIpMacBindingView::OnLoad(WPARAM, LPARAM) {
    Load();
    return 0;
}

void CIpMacBindingView::Load() {
    if (m_bInWait) return;
    // One worker: the one of an abandoned load is joined (its messages refused) first.
    m_worker.Join();
    m_worker.ResetStop();
    const WPARAM load = ++m_nLoad;
    m_bEndedEarly = false;
    if (m_strServer.empty()) m_strServer = GetDataHost().GetServerAddress();
    if (!m_worker.Start(m_hWnd, [this, load](CDialogWorker& worker) { Work(worker, load); }))
        return;
    IpMacWaitBox box(this, m_bEndedEarly);
    box.m_strMessage = GetDataHost().LoadText(kWaitText);
    m_pWaitBox = &box;
    m_bInWait = true;
    const INT_PTR answer = m_wait(box);
    m_bInWait = false;
    m_pWaitBox = nullptr;
    if (answer != IDOK && !m_bEndedEarly) {
        // Closed first: the worker stops at its next record and what it still sends is refused.
        m_worker.RequestStop();
        ++m_nLoad;
        m_lastOutcome = CIpMacLoader::Outcome::kStopped;
    } else if (m_lastOutcome == CIpMacLoader::Outcome::kNoBindingTable) {
        // Told once the box is gone, so that the notice is not under it.
        m_notice(GetDataHost().LoadText(kNoBindingTableText));
    }
    m_list.Relayout();
    m_list.Redraw();
}

void CIpMacBindingView::Work(CDialogWorker& worker, WPARAM load) {
    worker.Send(kClearMessage, load, 0);
    CIpMacLoader loader;
    loader.m_strServer = m_strServer;
    loader.m_stop = [&worker] { return worker.StopRequested(); };
    if (m_prepare) m_prepare(loader);
    IpMacLoadEnd end{loader.Run(), &loader};
    if (end.outcome == CIpMacLoader::Outcome::kDone) {
        for (std::unique_ptr<CIpMac>& record : loader.m_records) {
            if (worker.StopRequested()) {
                end.outcome = CIpMacLoader::Outcome::kStopped;
                break;
            }
            if (worker.Send(kRowMessage, load, reinterpret_cast<LPARAM>(record.get())) == 1)
                static_cast<void>(record.release());
        }
    }
    worker.Send(kDoneMessage, load, reinterpret_cast<LPARAM>(&end));
}

LRESULT CIpMacBindingView::OnClearRows(WPARAM load, LPARAM) {
    if (load != m_nLoad) return 0;
    m_list.DeleteAllItems();
    m_records.clear();
    m_bindings.clear();
    return 1;
}

LRESULT CIpMacBindingView::OnAddRow(WPARAM load, LPARAM lParam) {
    auto* record = reinterpret_cast<CIpMac*>(lParam);
    if (record == nullptr || load != m_nLoad) return 0;
    m_records.emplace_back(record);
    AppendRow(*record);
    return 1;
}

void CIpMacBindingView::AppendRow(CIpMac& record) {
    const int row = m_list.GetItemCount();
    const std::string number = std::to_string(row + 1);
    if (m_list.InsertItem(row, number.c_str()) < 0) return;
    const std::string yes = GetDataHost().LoadText(kYesText);
    const std::string no = GetDataHost().LoadText(kNoText);
    const std::string cells[kColumnCount] = {
        number,
        record.m_strMac.GetString(),
        record.m_strIp.GetString(),
        record.m_strPCName.GetString(),
        record.m_strSwitchName.GetString(),
        record.m_strSwitchAddr.GetString(),
        record.m_nPageValue1 != 0 ? yes : no,
        AlarmText(record.m_nPageValue4),
        record.m_strRemark.GetString(),
        record.m_nPageValue3 != 0 ? yes : no,
    };
    for (int column = 1; column < kColumnCount; ++column)
        m_list.SetItemText(row, column, cells[column].c_str());
    if (record.m_nPageValue2 != 0)
        if (DSListCell* cell = m_list.GetItemCell(row, 7))
            cell->SetColours(kIpMacAlarmColour, static_cast<std::uint32_t>(-1));
    m_list.SetItemData(row, reinterpret_cast<LPARAM>(&record));
}

LRESULT CIpMacBindingView::OnLoadDone(WPARAM load, LPARAM lParam) {
    auto* end = reinterpret_cast<IpMacLoadEnd*>(lParam);
    if (end == nullptr || load != m_nLoad) return 0;
    m_lastOutcome = end->outcome;
    m_bindings = std::move(end->loader->m_bindings);
    if (end->outcome == CIpMacLoader::Outcome::kNoObservations)
        OutputDebugStringA(
            (GetDataHost().LoadText(kNoObservationsText) + std::to_string(end->loader->m_nFailCode))
                .c_str());
    m_bEndedEarly = true;
    if (m_pWaitBox != nullptr && ::IsWindow(m_pWaitBox->m_hWnd))
        m_pWaitBox->PostMessage(WM_COMMAND, IDOK, 0);
    return 1;
}
