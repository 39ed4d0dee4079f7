// CPreviewDlg: the chart's overview window (template 200, a plain dialog): the "Overview"
// control 1085, made when the dialog starts (when the flow-chart module has registered its
// class), fills its client area and shows the chart it is attached to.
#pragma once

#include "platform/dialog.h"

class CPreviewDlg : public CDialog {
public:
    static constexpr UINT kTemplate = 200;
    static constexpr int kOverview = 1085;

    explicit CPreviewDlg(CWnd* parent = nullptr) : CDialog(kTemplate, parent) {}

    // How many times the window was made.
    int m_nCreated = 0;

    // Shows `chart` (a flow-chart control window) in the overview, enabled; false when either
    // control is missing.
    bool Attach(HWND chart);
    HWND OverviewWindow() const;

    BOOL OnInitDialog() override;

protected:
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    BOOL OnEraseBkgnd(CDC* dc);
    DECLARE_MESSAGE_MAP()
};
