// CSelDelMonitorDialog (template 9): the definitions made for the device's type, by label, for
// deletion. A definition that a monitor uses stays and is named in the message; each deleted
// one is reported to the console (0x81D). The keys come from the server's `zqpluginname` and
// pass the key rule before anything is deleted.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box.h"

class CSelDelMonitorDialog : public CDSDialog {
public:
    CSelDelMonitorDialog(std::string deviceKey, std::string server, HWND notify,
                         CWnd* parent = nullptr);

    std::string m_strDeviceKey;
    std::string m_strServer;
    std::string m_strDeviceType;
    HWND m_hNotify = nullptr;
    CDSListBox m_list;
    // The key of each line, in line order.
    std::vector<std::string> m_keys;

    void DeleteSelected();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

    void FillList();
};
