// CNetConfigAdvDlg (template 21052): the network-configuration page of the device settings, a
// plain page on which the settings dialog places the device type's network-configuration
// fields. The fields' fetch buttons (2112) and fetch results (2118) reach this page; it passes
// both on to its owner, the settings dialog, which runs the fetches of both pages alike. It
// swallows Enter and Escape. User-interface thread only; the settings dialog owns it.
#pragma once

#include "skin/controls/ds_dialog.h"

class CNetConfigAdvDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21052;
    static constexpr UINT kFetchButtonMessage = 2112;
    static constexpr UINT kFetchDoneMessage = 2118;

    CNetConfigAdvDlg();
    ~CNetConfigAdvDlg() override;

    // The page is made a child of `parent`, which also receives what its fields report.
    BOOL CreatePage(CWnd* parent);

protected:
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnOK() override {}
    void OnCancel() override {}
    LRESULT OnFetchButton(WPARAM wParam, LPARAM lParam);
    LRESULT OnFetchDone(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    LRESULT PassOn(UINT message, WPARAM wParam, LPARAM lParam);

    CWnd* m_pOwner = nullptr;
};
