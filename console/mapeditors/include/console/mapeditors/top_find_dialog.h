// CTopFindDialog: the modeless text search of the map editors (template 357). Find (button 1185),
// or Enter or Escape in the search edit 1283 without Ctrl, sends the search text to the owner as
// message 2142 (lparam: a zero-terminated copy, valid only during the message); the owner selects
// the next matching box. Static 4229 shows the caption text when there is one. The dialog object
// deletes itself once its window is gone: make it with new and Create, never on the stack.
#pragma once

#include <string>

#include "skin/controls/ds_dialog.h"

// Sent by the search dialog to its owner; lparam the search text (const char*).
constexpr UINT WM_TOPO_FIND_TEXT = 2142;

class CTopFindDialog : public CDSDialog {
public:
    static constexpr UINT kTemplate = 357;
    static constexpr int kSearchEdit = 1283;
    static constexpr int kCaptionStatic = 4229;
    static constexpr int kFindButton = 1185;

    explicit CTopFindDialog(CWnd* owner = nullptr) : CDSDialog(kTemplate, owner), m_pOwner(owner) {}

    CWnd* m_pOwner;
    CString m_strSearch;
    CString m_strCaption;

    // Makes the modeless window over the owner.
    BOOL CreateModeless();
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* msg) override;
    // Reads the edit and sends its text to the owner.
    void OnFind();

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Close (2), the close box and Escape outside the edit: the window goes.
    void OnOK() override;
    void OnCancel() override;
    void OnClose();
    void PostNcDestroy() override;
    DECLARE_MESSAGE_MAP()
};
