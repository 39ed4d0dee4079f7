// CScanDeviceDialog (template 113), opened by ScanRangeRequest: prepares a device discovery over
// an address range (1102), a subnet (1055) or from a seed device (1195) on a chosen task server.
// It opens with the addresses last used (NNM\Topo\maintopo of the console's server, read
// strictly) and the stored settings (NNM\ScanConfig: the main community, shown as the
// placeholder 34784 when none is stored and cleared when the edit is entered; the public and
// quick flags, the thread count and the further communities, edited by CScanAdvDialog, 1172).
//
// A discovery button refuses a missing address (0.0.0.0: 34442, before any query), asks the
// chosen task server's network-management service whether it answers (33164 when not) and is
// free (33782 while it runs discoveries: refused), stores the addresses it used, stores a main
// community typed in, refuses no community at all (32904, the edit focused) and communities that
// do not all fit the record (61401), fills the record (group "1" without a chosen group) and, on
// the operator's OK to 33173, closes with IDOK: the request then holds the record and the task
// server's address. A subnet without a mask is told (33527) and goes on without one. The
// dialog's own OK (Enter) closes only once a discovery has been prepared. It sends no discovery.
//
// Communities are secrets: they go to the server's settings and into the record only.
// User-interface thread only; the status query blocks it for at most its wait.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "console/common/requests/scan_range_request.h"
#include "console/configuration/scan_record.h"
#include "console/configuration/scan_settings.h"
#include "console/configuration/scan_status_query.h"
#include "console/controls/monitor_combo_ex.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"

struct TSInfoList;

class CScanDeviceDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 113;
    static constexpr int kStartAddress = 1103, kEndAddress = 1083, kSubnetAddress = 1084,
                         kMaskCombo = 1104, kSeedAddress = 1085, kCommunityEdit = 4003,
                         kGroupCombo = 1086, kTaskServers = 4202, kRangeButton = 1102,
                         kSubnetButton = 1055, kSeedButton = 1195, kAdvancedButton = 1172;
    static constexpr int kTextNoAddress = 34442;
    static constexpr int kTextNoAnswer = 33164;
    static constexpr int kTextBusy = 33782;
    static constexpr int kTextNoMask = 33527;
    static constexpr int kTextStart = 33173;
    static constexpr int kTextPlaceholder = 34784;
    static constexpr int kNoKind = -1;
    static constexpr const char* kDefaultMask = "255.255.255.0";
    // The masks offered, in their order.
    static const std::vector<std::string>& Masks();

    using ServerSource = int (*)(const char* server, TSInfoList** out);
    using StatusQuery = ScanServiceStatus (*)(const std::string& server, ScanQueryAreas areas);

    explicit CScanDeviceDialog(ScanRangeRequest& request);
    CScanDeviceDialog(ScanRangeRequest& request, CMonitorComboEx::Source groups);

    BOOL OnInitDialog() override;

    // What the dialog holds, for its tests.
    const ScanSettings& Settings() const { return m_settings; }
    const NnmWideCommand& Record() const { return m_record; }
    int PreparedKind() const { return m_nKind; }
    std::string ChosenAddress() const;

    // The task-server list (Hubclient's by default) and the status query, which tests replace.
    ServerSource m_pSource;
    StatusQuery m_pQuery;

    CDSComboBox m_cbMasks;
    CDSComboBox m_cbServers;
    CMonitorComboEx m_cbGroup;
    CDSEdit m_edCommunity;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnRange();
    void OnSubnet();
    void OnSeed();
    void OnAdvanced();
    void OnCommunityFocus();
    DECLARE_MESSAGE_MAP()

private:
    std::uint32_t AddressOf(int id) const;
    void ShowStoredAddress(int id, const char* name);
    // The task server to ask, or empty after telling why the discovery cannot start.
    std::string FreeTaskServer();
    std::string MainCommunity() const;
    std::string GroupId() const;
    void Prepare(const ScanTarget& target, const std::string& taskServer);

    ScanRangeRequest& m_request;
    ScanSettings m_settings;
    NnmWideCommand m_record;
    std::string m_strTaskServer;
    std::string m_strPlaceholder;
    std::vector<std::string> m_addresses;  // by task-server item
    int m_nKind = kNoKind;
};
