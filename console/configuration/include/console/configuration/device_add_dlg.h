// CDeviceAddDlg: the choice of a new device's type (template 4045), opened by AddDeviceRequest.
// A property sheet (2000) holds the common devices (tab 0, CDeviceComDlg) and the device types
// (tab 1, HqMiniDeviceDlg); OK takes the selected tab's choice (none: 33677, the dialog stays)
// and gives its template path and label to the request. The dialog writes nothing about the
// device; only the common-devices page writes, and only its own list.
#pragma once

#include <memory>
#include <string>

#include "console/common/requests/add_device_request.h"
#include "console/configuration/device_com_dlg.h"
#include "console/configuration/hq_mini_device_dlg.h"
#include "platform/geometry.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_property_sheet.h"

class CommDeviceStores;

class CDeviceAddDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4045;
    static constexpr int kSheet = 2000;
    static constexpr int kTextOk = 34430;
    static constexpr int kTextNoChoice = 33677;
    static constexpr int kTextCommonTab = 34823;
    static constexpr int kTextTypesTab = 33678;
    static constexpr int kWidth = 680;
    static constexpr int kHeight = 600;
    static constexpr int kMinHeight = 595;

    // `stores` (not owned) reaches the common devices' two stores; null: the data host's.
    explicit CDeviceAddDlg(AddDeviceRequest& request, CommDeviceStores* stores = nullptr);
    ~CDeviceAddDlg() override;

    BOOL OnInitDialog() override;
    // OK: the choice of the selected tab's page; false (a box shown) without one.
    bool TakeChoice();
    // A page that cannot read the templates ends the dialog as cancelled.
    void CancelFromPage();

    CDeviceComDlg& CommonDevices() { return m_common; }
    HqMiniDeviceDlg& DeviceTypes() { return m_types; }
    CDSPropertySheet& Sheet() { return m_sheet; }
    int SelectedTab();

protected:
    void OnOK() override;
    void OnSize(UINT type, int cx, int cy);
    void OnGetMinMaxInfo(MINMAXINFO* info);
    DECLARE_MESSAGE_MAP()

private:
    void Layout();

    AddDeviceRequest& m_request;
    CDSPropertySheet m_sheet;
    CDeviceComDlg m_common;
    HqMiniDeviceDlg m_types;
    bool m_bLaidOut = false;
    bool m_bCancelled = false;
    CRect m_rcReference;
};
