#include "console/configuration/scan_select_dlg.h"

#include "console/core/notice_box.h"
#include "console/data/data_host.h"
#include "hubclient/hubclient.h"

namespace {

struct MethodBox {
    int id;
    bool ScanMethods::*flag;
};
constexpr MethodBox kMethodBoxes[] = {{CScanSelectDlg::kLineOff, &ScanMethods::lineOff},
                                      {CScanSelectDlg::kLineOn, &ScanMethods::lineOn},
                                      {CScanSelectDlg::kComm, &ScanMethods::comm},
                                      {CScanSelectDlg::kCdp, &ScanMethods::cdp},
                                      {CScanSelectDlg::kNdp, &ScanMethods::ndp},
                                      {CScanSelectDlg::kArp, &ScanMethods::arp},
                                      {CScanSelectDlg::kRouter, &ScanMethods::router},
                                      {CScanSelectDlg::kCalHub, &ScanMethods::calHub},
                                      {CScanSelectDlg::kSpoofPing, &ScanMethods::spoofPing}};

}  // namespace

CScanSelectDlg::CScanSelectDlg(ScanMethodRequest& request)
    : CDSDialog(kTemplate, nullptr),
      m_pSource(&GetTaskServerListEx),
      m_pQuery(&QueryScanStatus),
      m_request(request) {}

void CScanSelectDlg::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kTaskServers, m_cbServers);
}

BOOL CScanSelectDlg::OnInitDialog() {
    CDSDialog::OnInitDialog();
    const std::string server = GetDataHost().GetServerAddress();
    TSInfoList* list = nullptr;
    if (m_pSource != nullptr && m_pSource(server.c_str(), &list) == 0)
        for (const TSInfoList* record = list; record != nullptr; record = record->next) {
            m_cbServers.AddString(record->name.c_str());
            m_addresses.push_back(record->address);
        }
    FreeTSInfoList(list);
    if (m_addresses.empty() && !server.empty()) {
        m_cbServers.AddString(server.c_str());
        m_addresses.push_back(server);
    }
    if (!m_addresses.empty()) m_cbServers.SetCurSel(0);
    if (m_strConfigFile.empty()) m_strConfigFile = ScanMethods::ConfigFile();
    ShowMethods(ScanMethods::Read(m_strConfigFile));
    return TRUE;
}

void CScanSelectDlg::ShowMethods(const ScanMethods& methods) {
    for (const MethodBox& box : kMethodBoxes)
        ::CheckDlgButton(m_hWnd, box.id, methods.*box.flag ? BST_CHECKED : BST_UNCHECKED);
}

ScanMethods CScanSelectDlg::ReadMethods() {
    ScanMethods methods;
    for (const MethodBox& box : kMethodBoxes)
        methods.*box.flag = ::IsDlgButtonChecked(m_hWnd, box.id) == BST_CHECKED;
    return methods;
}

std::string CScanSelectDlg::ChosenAddress() const {
    const int chosen = m_cbServers.m_hWnd ? m_cbServers.GetCurSel() : -1;
    if (chosen < 0 || chosen >= static_cast<int>(m_addresses.size())) return std::string();
    return m_addresses[static_cast<std::size_t>(chosen)];
}

void CScanSelectDlg::OnOK() {
    CDataHost& host = GetDataHost();
    const ScanMethods methods = ReadMethods();
    const std::string chosen = ChosenAddress();
    if (chosen.empty()) {
        ShowNoticeBox(host.LoadText(kTextNoTaskServer));
        return;
    }
    const std::string address = ResolveScanServer(chosen);
    HCURSOR before = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const ScanServiceStatus status = m_pQuery(address, ScanQueryAreas::kPreset);
    ::SetCursor(before);
    if (!status.answered) {
        ShowNoticeBox(host.LoadText(kTextNoAnswer));
        return;
    }
    // A busy service is told, not refused: the discovery queues behind the running ones.
    if (status.running > 0) ShowNoticeBox(host.LoadText(kTextBusy));
    methods.Write(m_strConfigFile);
    m_request.methods = methods.ToMethods();
    m_request.taskServer = address;
    m_request.running = status.running;
    CDSDialog::OnOK();
}
