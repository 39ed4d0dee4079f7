#include "console/configuration/scan_device_dialog.h"

#include "console/configuration/ip_text.h"
#include "console/configuration/scan_adv_dialog.h"
#include "console/core/notice_box.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"
#include "console/data/nnm_commands.h"
#include "hubclient/hubclient.h"
#include "platform/ip_address.h"
#include "platform/message_box.h"

BEGIN_MESSAGE_MAP(CScanDeviceDialog, CDSDialog)
ON_BN_CLICKED(CScanDeviceDialog::kRangeButton, OnRange)
ON_BN_CLICKED(CScanDeviceDialog::kSubnetButton, OnSubnet)
ON_BN_CLICKED(CScanDeviceDialog::kSeedButton, OnSeed)
ON_BN_CLICKED(CScanDeviceDialog::kAdvancedButton, OnAdvanced)
ON_EN_SETFOCUS(CScanDeviceDialog::kCommunityEdit, OnCommunityFocus)
END_MESSAGE_MAP()

const std::vector<std::string>& CScanDeviceDialog::Masks() {
    static const std::vector<std::string> masks = {
        "255.255.0.0",     "255.255.128.0",   "255.255.192.0",   "255.255.224.0",
        "255.255.240.0",   "255.255.248.0",   "255.255.252.0",   "255.255.254.0",
        "255.255.255.0",   "255.255.255.128", "255.255.255.192", "255.255.255.224",
        "255.255.255.240", "255.255.255.248", "255.255.255.252", "255.255.255.254"};
    return masks;
}

CScanDeviceDialog::CScanDeviceDialog(ScanRangeRequest& request)
    : CScanDeviceDialog(request, CMonitorComboEx::DocumentSource()) {}

CScanDeviceDialog::CScanDeviceDialog(ScanRangeRequest& request, CMonitorComboEx::Source groups)
    : CDSDialog(kTemplate, nullptr),
      m_pSource(&GetTaskServerListEx),
      m_pQuery(&QueryScanStatus),
      m_cbGroup(std::move(groups)),
      m_request(request) {}

void CScanDeviceDialog::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kMaskCombo, m_cbMasks);
    DDX_Control(pDX, kTaskServers, m_cbServers);
    DDX_Control(pDX, kGroupCombo, m_cbGroup);
    DDX_Control(pDX, kCommunityEdit, m_edCommunity);
}

BOOL CScanDeviceDialog::OnInitDialog() {
    CDSDialog::OnInitDialog();
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    m_cbGroup.CreateDropTree();
    for (const std::string& mask : Masks()) m_cbMasks.AddString(mask.c_str());
    m_cbMasks.SetCurSel(m_cbMasks.FindStringExact(-1, kDefaultMask));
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

    ShowStoredAddress(kStartAddress, "startIP");
    ShowStoredAddress(kEndAddress, "endIP");
    ShowStoredAddress(kSubnetAddress, "subAddress");
    ShowStoredAddress(kSeedAddress, "searchSeedIP");
    const std::string mask = GetMainTopoText(server, "subMask");
    if (!mask.empty()) {
        const int at = m_cbMasks.FindStringExact(-1, mask.c_str());
        if (at >= 0) m_cbMasks.SetCurSel(at);
    }
    m_settings.Read(server);
    m_strPlaceholder = host.LoadText(kTextPlaceholder);
    m_edCommunity.SetWindowText(m_settings.community.empty() ? m_strPlaceholder.c_str()
                                                             : m_settings.community.c_str());
    return TRUE;
}

void CScanDeviceDialog::ShowStoredAddress(int id, const char* name) {
    const std::string text = GetMainTopoText(GetDataHost().GetServerAddress(), name);
    std::uint32_t address = 0;
    // A stored text is outside input: anything but a plain dotted address is left out.
    if (!text.empty() && ParseIpText(text, address))
        ::SendMessage(::GetDlgItem(m_hWnd, id), IPM_SETADDRESS, 0, static_cast<LPARAM>(address));
}

std::uint32_t CScanDeviceDialog::AddressOf(int id) const {
    DWORD address = 0;
    ::SendMessage(::GetDlgItem(m_hWnd, id), IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
    return address;
}

std::string CScanDeviceDialog::ChosenAddress() const {
    const int chosen = m_cbServers.m_hWnd ? m_cbServers.GetCurSel() : -1;
    if (chosen < 0 || chosen >= static_cast<int>(m_addresses.size())) return std::string();
    return m_addresses[static_cast<std::size_t>(chosen)];
}

std::string CScanDeviceDialog::FreeTaskServer() {
    CDataHost& host = GetDataHost();
    const std::string server = ResolveScanServer(ChosenAddress());
    HCURSOR before = ::SetCursor(::LoadCursor(nullptr, IDC_WAIT));
    const ScanServiceStatus status = m_pQuery(server, ScanQueryAreas::kTaskServer);
    ::SetCursor(before);
    if (!status.answered) {
        ShowNoticeBox(host.LoadText(kTextNoAnswer));
        return std::string();
    }
    if (status.running > 0) {
        ShowNoticeBox(host.LoadText(kTextBusy));
        return std::string();
    }
    return server;
}

void CScanDeviceDialog::OnRange() {
    const std::uint32_t first = AddressOf(kStartAddress);
    const std::uint32_t last = AddressOf(kEndAddress);
    if (first == 0 || last == 0) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoAddress));
        return;
    }
    const std::string taskServer = FreeTaskServer();
    if (taskServer.empty()) return;
    ScanTarget target;
    target.kind = ScanTarget::kRange;
    target.first = first;
    target.last = last;
    const std::string server = GetDataHost().GetServerAddress();
    SetMainTopoProperty(server, "startIP", FormatIpText(first));
    SetMainTopoProperty(server, "endIP", FormatIpText(last));
    Prepare(target, taskServer);
}

void CScanDeviceDialog::OnSubnet() {
    CDataHost& host = GetDataHost();
    const std::string taskServer = FreeTaskServer();
    if (taskServer.empty()) return;
    const std::uint32_t address = AddressOf(kSubnetAddress);
    if (address == 0) {
        ShowNoticeBox(host.LoadText(kTextNoAddress));
        return;
    }
    ScanTarget target;
    target.kind = ScanTarget::kSubnet;
    target.address = FormatIpText(address);
    const int chosen = m_cbMasks.GetCurSel();
    if (chosen < 0) {
        ShowNoticeBox(host.LoadText(kTextNoMask));
    } else {
        CString mask;
        m_cbMasks.GetLBText(chosen, mask);
        target.mask = mask.GetString();
    }
    const std::string server = host.GetServerAddress();
    SetMainTopoProperty(server, "subAddress", target.address);
    SetMainTopoProperty(server, "subMask", target.mask);
    Prepare(target, taskServer);
}

void CScanDeviceDialog::OnSeed() {
    const std::uint32_t address = AddressOf(kSeedAddress);
    if (address == 0) {
        ShowNoticeBox(GetDataHost().LoadText(kTextNoAddress));
        return;
    }
    const std::string taskServer = FreeTaskServer();
    if (taskServer.empty()) return;
    ScanTarget target;
    target.kind = ScanTarget::kSeed;
    target.address = FormatIpText(address);
    SetMainTopoProperty(GetDataHost().GetServerAddress(), "searchSeedIP", target.address);
    Prepare(target, taskServer);
}

std::string CScanDeviceDialog::MainCommunity() const {
    CString text;
    m_edCommunity.GetWindowText(text);
    const std::string community = text.GetString();
    return community == m_strPlaceholder ? std::string() : community;
}

std::string CScanDeviceDialog::GroupId() const {
    const TreeData* node = m_cbGroup.m_pCurrentNode;
    if (node == nullptr ||
        (node->m_nType != TreeData::kKindGroup && node->m_nType != TreeData::kKindTopGroup))
        return std::string();
    return node->GetId().GetString();
}

void CScanDeviceDialog::Prepare(const ScanTarget& target, const std::string& taskServer) {
    CDataHost& host = GetDataHost();
    const std::string community = MainCommunity();
    if (!community.empty() && community != m_settings.community &&
        ScanSettings::SaveCommunity(host.GetServerAddress(), community))
        m_settings.community = community;
    NnmWideCommand record;
    const int refused = FillScanRecord(record, target, community, m_settings, GroupId());
    if (refused == kTextNoCommunity) {
        ShowNoticeBox(host.LoadText(kTextNoCommunity));
        m_edCommunity.SetFocus();
        return;
    }
    if (refused != 0) {
        ShowNoticeBox(host.LoadText(kTextCommunitiesTooLong));
        return;
    }
    m_record = record;
    m_strTaskServer = taskServer;
    m_nKind = target.kind;
    if (ShowNoticeBox(host.LoadText(kTextStart), std::string(), MB_OKCANCEL) == IDOK) OnOK();
}

void CScanDeviceDialog::OnAdvanced() {
    CScanAdvDialog dialog(m_settings, MainCommunity(), GetDataHost().GetServerAddress());
    dialog.m_pParentWnd = this;
    dialog.DoModal();
}

void CScanDeviceDialog::OnCommunityFocus() {
    CString text;
    m_edCommunity.GetWindowText(text);
    if (text.GetString() == m_strPlaceholder) m_edCommunity.SetWindowText("");
}

void CScanDeviceDialog::OnOK() {
    if (m_nKind == kNoKind) return;
    m_request.record = m_record;
    m_request.taskServer = m_strTaskServer;
    CDSDialog::OnOK();
}
