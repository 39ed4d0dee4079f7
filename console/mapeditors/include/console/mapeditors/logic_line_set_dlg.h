// CLogicLineSetDlg: width and dash style of lines (template 21039): edit 21074 the width (a text
// the caller converts), combo 21075 the dash style (0 solid, 1 dashed, 2 dotted: texts 273, 275,
// 274), static 21082 its caption; both hidden when m_bShowStyle is 0. OK with an empty width
// shows text 34700 and stays open.
#pragma once

#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CLogicLineSetDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21039;
    static constexpr int kWidthEdit = 21074;
    static constexpr int kStyleCombo = 21075;
    static constexpr int kStyleStatic = 21082;
    static constexpr int kTextSolid = 273;
    static constexpr int kTextDot = 274;
    static constexpr int kTextDash = 275;
    static constexpr int kTextWidthMissing = 34700;

    explicit CLogicLineSetDlg(CWnd* parent = nullptr) : CDSDialog(kTemplate, parent) {}

    int m_nStyleIndex = 0;
    int m_bShowStyle = 1;
    CString m_strWidth;
    CDSComboBox m_cbStyle;

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
};
