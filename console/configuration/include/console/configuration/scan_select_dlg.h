// CScanSelectDlg: the methods of a topology discovery (template 290), opened by
// ScanMethodRequest: the neighbour tables and techniques (check boxes, seven of them kept in
// config.ini between runs) and the task server whose network-management service runs it. OK
// refuses no task server (34698) and a service that does not answer (34564), warns when it is
// running discoveries (33039) and goes on, keeps the choices and gives them to the request.
#pragma once

#include <string>
#include <vector>

#include "console/common/requests/scan_method_request.h"
#include "console/configuration/scan_methods.h"
#include "console/configuration/scan_status_query.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

struct TSInfoList;

class CScanSelectDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 290;
    static constexpr int kLineOff = 1224, kLineOn = 1177, kComm = 1254, kCdp = 1255, kNdp = 1160,
                         kArp = 1161, kRouter = 1163, kCalHub = 1162, kSpoofPing = 1164;
    static constexpr int kTaskServers = 4202;
    static constexpr int kTextNoTaskServer = 34698;
    static constexpr int kTextNoAnswer = 34564;
    static constexpr int kTextBusy = 33039;

    using ServerSource = int (*)(const char* server, TSInfoList** out);
    using StatusQuery = ScanServiceStatus (*)(const std::string& server, ScanQueryAreas areas);

    explicit CScanSelectDlg(ScanMethodRequest& request);

    BOOL OnInitDialog() override;
    // The address the chosen item stands for (empty without one).
    std::string ChosenAddress() const;

    // The task-server list (Hubclient's by default) and the status query, which tests replace.
    ServerSource m_pSource;
    StatusQuery m_pQuery;
    std::string m_strConfigFile;  // config.ini of the program folder unless set
    CDSComboBox m_cbServers;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

private:
    void ShowMethods(const ScanMethods& methods);
    ScanMethods ReadMethods();

    ScanMethodRequest& m_request;
    std::vector<std::string> m_addresses;  // by combo item
};
