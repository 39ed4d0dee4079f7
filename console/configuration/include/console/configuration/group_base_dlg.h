// CGroupBaseDlg (template 4032): the first page of the group dialog, the group's name (edit
// 4015), description (edit 4012) and the switch that disables it (check box 4030). The page
// swallows Enter and Escape, so that they do not close it, and gives the name edit the focus
// whenever it is shown. User-interface thread only; the group dialog owns it.
#pragma once

#include "platform/cstring.h"
#include "skin/controls/ds_dialog.h"

class CGroupBaseDlg : public CDSDialog {
public:
    static constexpr UINT kTemplate = 4032;
    static constexpr int kName = 4015;
    static constexpr int kDescription = 4012;
    static constexpr int kDisabled = 4030;

    CGroupBaseDlg();

    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }

    CString m_strName;
    CString m_strDescription;
    int m_bDisabled = 0;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL PreTranslateMessage(MSG* msg) override;
    void OnShowWindow(BOOL show, UINT status);
    void OnOK() override {}
    void OnCancel() override {}
    DECLARE_MESSAGE_MAP()
};
