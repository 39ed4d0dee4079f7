// CDocSizeDialog: the size of a chart's drawing area (template 21008), in screen units. The
// caller fills m_nWidth and m_nHeight, shows the dialog and reads them after OK; both must be
// whole numbers from 0 to 1,000,000, else the framework's data-exchange message is shown, the
// field focused and the dialog stays open. Cancel leaves the numbers as they were.
#pragma once

#include "skin/controls/ds_dialog.h"

class CDocSizeDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21008;
    static constexpr int kWidthEdit = 4004;
    static constexpr int kHeightEdit = 4003;
    static constexpr int kMaxSize = 1000000;

    explicit CDocSizeDialog(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    int m_nWidth = 0;
    int m_nHeight = 0;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
