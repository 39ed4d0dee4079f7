// HqMsgBox: the skinned message box (template 2000): an icon button, the text, and the buttons
// of its type (0 OK; 4 Yes/No; 1 OK/Cancel; any other type a single OK). Texts and default
// captions are English on a thread whose locale is 1033 and Chinese on any other.
#pragma once

#include "skin/controls/ds_button.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_static.h"

class HqMsgBox : public CDSDialog {
public:
    explicit HqMsgBox(CWnd* owner);

    const char* m_pszText = "";
    const char* m_pszCaption = "";
    int m_nType = 0;
    int m_nResult = 1;
    CWnd* m_pOwner = nullptr;

    // The button and caption texts of the calling thread's language: Yes, No, OK, Cancel,
    // Information, Please select.
    static const char* const* Texts();
    // The height of `text` wrapped to the box's text width in `font`.
    static int TextHeight(HFONT font, const char* text);
    // What the box grows by beyond its least height so that `text` shows whole.
    static int ExtraHeight(HFONT font, const char* text);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSingle();
    void OnOK() override;
    void OnCancel() override;
    DECLARE_MESSAGE_MAP()

    void Place();

    CDSButton m_btnIcon;
    CDSStatic m_text;
    int m_nExtraHeight = 0;
};
