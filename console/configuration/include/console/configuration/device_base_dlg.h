// CDeviceBaseDlg (template 4043): the first page of the device settings. The settings dialog
// places the device type's input fields and its four fixed rows (name, disable switch, task
// server, loading without a fixed task server) on it; of its own the page only swallows Enter
// and Escape, so that they close neither the page nor the dialog. User-interface thread only;
// the settings dialog owns it and the windows on it.
#pragma once

#include "skin/controls/ds_dialog.h"

class CDeviceBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4043;

    CDeviceBaseDlg();
    ~CDeviceBaseDlg() override;

    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    BOOL OnInitDialog() override;

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
};
