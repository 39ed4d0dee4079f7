// CDialog and dialog data exchange, on the window system's dialog manager
// (platform/dialog_manager.h: templates, modal loops, keyboard navigation).
#pragma once

#include "platform/dialog_manager.h"
#include "platform/wnd.h"

// ---- CDialog ------------------------------------------------------------------------------------

class CDataExchange;

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog() = default;
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    explicit CDialog(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);

    // Modal run; the result of EndDialog, -1 when the dialog could not be made.
    virtual INT_PTR DoModal();
    // Modeless creation from the template; the dialog stays until DestroyWindow.
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = nullptr);
    virtual BOOL Create(LPCSTR lpszTemplateName, CWnd* pParentWnd = nullptr);
    BOOL CreateIndirect(const tarvex::res::DialogTemplate& tmpl, CWnd* pParentWnd = nullptr);
    void EndDialog(int nResult);

    // TRUE to give the focus to the first control (the default after UpdateData(FALSE)).
    virtual BOOL OnInitDialog();
    // Validates and saves the data, then ends with IDOK; a failed validation keeps the dialog.
    virtual void OnOK();
    virtual void OnCancel();
    // Runs DoDataExchange; FALSE when a value failed validation (the focus is then on it).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);
    // The dialog's tool tips (when enabled), then the dialog keys of its controls.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    // The dialog's own map first; a command (an id from 0x8000 below 0xF000, or its update
    // request) that it leaves goes on to its owner's OnCmdMsg (a pop-up's owner window object)
    // and then to the thread's application object. Control notifications and the ids of the
    // dialog's own controls stay in the dialog.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID);
    DWORD GetDefID() const;

    UINT m_nIDHelp = 0;
    LPCSTR m_lpszTemplateName = nullptr;
    UINT m_nIDTemplate = 0;
    CWnd* m_pParentWnd = nullptr;

protected:
    virtual void DoDataExchange(CDataExchange* pDX);
    LRESULT HandleInitDialog(WPARAM, LPARAM);
    void OnOKCommand() { OnOK(); }
    void OnCancelCommand() { OnCancel(); }
    DECLARE_MESSAGE_MAP()

private:
    bool load_template(tarvex::res::DialogTemplate& out) const;
    CString m_strTemplateName;
};

// ---- Data exchange ------------------------------------------------------------------------------

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate)
        : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}
    BOOL m_bSaveAndValidate;
    CWnd* m_pDlgWnd;
    // The control with that id (remembered for Fail); a missing control fails the exchange.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Ends the exchange as failed: the focus goes to the last prepared control.
    [[noreturn]] void Fail();

    int m_idLastControl = 0;
    BOOL m_bEditLastControl = FALSE;
};

// Binds a control object to the dialog's control (once).
void DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void DDX_Text(CDataExchange* pDX, int nIDC, double& value);
// 0 unchecked, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first button of a group; value is the index of the checked one, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void DDV_MaxChars(CDataExchange* pDX, const CString& value, int nChars);

namespace tarvex::mfc {
// Shown when a value does not pass data exchange ("Please enter an integer." ...). The
// default writes nothing; a program with message boxes sets one.
using ValidationNotice = void (*)(CWnd* dialog, LPCSTR text);
void set_validation_notice(ValidationNotice notice);
// Passes a failed value's text to that hook, for a dialog's own checks (nothing without a hook).
void show_validation_notice(CWnd* dialog, LPCSTR text);
}  // namespace tarvex::mfc
