// CUnixDeviceDialog: the device settings (CDeviceSetDlg, template 4041) of the Unix server types,
// opened by EditDeviceRequest when the request names the Unix server dialog. A first-page field
// "_protocol_type" shown as a "combobox" fills in the port: choosing "1" (SSH) writes "22" into
// every "_port" field shown as a "textbox", "2" (Telnet) writes "23"; any other choice, and a
// "_port" field of another control type, are left alone. The port follows the operator's choices
// only: while the stored values are being shown nothing is rewritten.
//
// OK starts disabled and is enabled once the opening has finished (never for a view-only
// device), so the operator cannot confirm a half-shown device. The fields' fetch buttons (2112)
// and the task-server row's change notice (2117) do nothing in this dialog.
//
// Ownership and threads as CDeviceSetDlg.
#pragma once

#include "console/common/requests/edit_device_request.h"
#include "console/configuration/device_set_dlg.h"

class CUnixDeviceDialog : public CDeviceSetDlg {
public:
    static constexpr UINT kProtocolChangedMessage = 2111;
    static constexpr const char* kProtocolField = "_protocol_type";
    static constexpr const char* kPortField = "_port";

    explicit CUnixDeviceDialog(EditDeviceRequest& request);
    ~CUnixDeviceDialog() override = default;

    BOOL OnInitDialog() override;

    // The port a protocol choice gives ("22", "23"), or empty for a choice that gives none.
    static const char* PortOfProtocol(const std::string& protocol);

protected:
    LRESULT OnProtocolChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnIgnoredNotice(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    void SetPortText(const char* port);
};
