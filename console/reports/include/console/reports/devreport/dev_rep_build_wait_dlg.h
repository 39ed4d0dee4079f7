// CDevRepBuildWaitDlg (template 21041): the small modeless window that ticks while device
// reports are built. Every 500 ms (timer 1) its line 21078 shows text 61325 followed by one to
// four dots in turn (dev_report_build::WaitText). The generated-report list page makes it once,
// as its child, shows it for every build and hides it when an answer comes (0x8C4); OK, Escape
// and the close box only hide it, so the page can show it again. It is destroyed with the page.
#pragma once

#include "skin/controls/ds_dialog.h"

class CDevRepBuildWaitDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21041;
    static constexpr int kWaitLine = 21078;
    static constexpr unsigned kBuildingText = 61325;
    static constexpr UINT_PTR kTickTimer = 1;
    static constexpr UINT kTickMs = 500;

    CDevRepBuildWaitDlg();
    ~CDevRepBuildWaitDlg() override;

    // Makes the window (hidden) as a child of `page`; TRUE when it exists.
    BOOL CreateFor(CWnd* page);
    BOOL OnInitDialog() override;

    // Ticks shown so far.
    unsigned Ticks() const { return m_nTick; }

protected:
    void OnTimer(UINT_PTR id);
    void OnSysCommand(UINT id, LPARAM lParam);
    void OnOK() override;
    DECLARE_MESSAGE_MAP()

private:
    unsigned m_nTick = 0;
};
