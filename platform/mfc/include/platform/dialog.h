// The dialog manager and CDialog.
//
// Dialogs are built from templates (platform/resources.h): the dialog window (class "#32770"
// unless the template names one) and one child per item, positioned in dialog units of the
// template's font (a horizontal unit is a quarter of the font's average character width, a
// vertical unit an eighth of its height). IsDialogMessage gives the keyboard interface: Tab and
// Shift+Tab over WS_TABSTOP controls, arrow keys within a WS_GROUP group, Enter for the default
// push button (IDOK when none), Escape for IDCANCEL, each unless the focused control's
// WM_GETDLGCODE asks for the key.
#pragma once

#include "platform/resources.h"
#include "platform/wnd.h"

using DLGPROC = INT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

// IDOK ..., DS_*, DLGC_*, DM_*, BM_*, BST_* and CB_GETCURSEL/CB_SETCURSEL.
#include "platform/dialog_codes.h"

// WM_ENTERIDLE's wParam when a modal dialog's loop goes idle (its lParam is the dialog).
constexpr WPARAM MSGF_DIALOGBOX = 0;

// The window class of dialogs whose template names none.
constexpr const char* kDialogClassName = "#32770";

// ---- Win32-style dialog calls ------------------------------------------------------------------

// A modeless dialog from a decoded template; null when the dialog window or (without
// DS_NOFAILCREATE) one of its controls could not be made.
HWND CreateDialogIndirectParam(HINSTANCE instance, const tarvex::res::DialogTemplate& tmpl,
                               HWND parent, DLGPROC proc, LPARAM init);
// From a template resource looked up in `instance` (NULL: the resource search order).
HWND CreateDialogParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM init);
inline HWND CreateDialog(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return CreateDialogParam(instance, templateName, parent, proc, 0);
}
// A modal dialog: the owner is disabled and a nested message loop runs until EndDialog;
// returns EndDialog's result, or -1 when the dialog could not be made.
INT_PTR DialogBoxIndirectParam(HINSTANCE instance, const tarvex::res::DialogTemplate& tmpl,
                               HWND parent, DLGPROC proc, LPARAM init);
INT_PTR DialogBoxParam(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc,
                       LPARAM init);
inline INT_PTR DialogBox(HINSTANCE instance, LPCSTR templateName, HWND parent, DLGPROC proc) {
    return DialogBoxParam(instance, templateName, parent, proc, 0);
}
// Ends a modal dialog's loop with `result` (a modeless dialog is only hidden).
BOOL EndDialog(HWND dialog, INT_PTR result);
// The default procedure of dialog windows.
LRESULT DefDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Runs the dialog keyboard interface for a message of the dialog or its controls; TRUE when
// the message was for the dialog (and has been handled, dispatched included).
BOOL IsDialogMessage(HWND dialog, LPMSG msg);
HWND GetNextDlgTabItem(HWND dialog, HWND control, BOOL previous);
HWND GetNextDlgGroupItem(HWND dialog, HWND control, BOOL previous);
// Dialog units of the dialog's font to pixels.
BOOL MapDialogRect(HWND dialog, LPRECT rect);
// The result a DLGPROC gives for the message it handles (other than the few whose result is
// the procedure's own return value).
void SetDialogMessageResult(HWND dialog, LRESULT result);
UINT IsDlgButtonChecked(HWND dialog, int id);
BOOL CheckDlgButton(HWND dialog, int id, UINT check);
BOOL CheckRadioButton(HWND dialog, int first, int last, int check);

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
