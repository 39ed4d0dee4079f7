/*
 * Small helpers shared by the user and group dialogs for placing controls, reading texts,
 * reporting refusals and finding the logged-in user.
 */
#include "console/administration/user_dialog_support.h"

#include "console/core/hq_base_app.h"
#include "console/core/notice_box.h"
#include "console/core/user.h"

void PlaceDialogChild(CWnd& dialog, UINT id, const RECT& rect) {
    // A missing control is skipped; MoveWindow wants a width and height, hence the subtractions.
    if (HWND child = ::GetDlgItem(dialog.m_hWnd, static_cast<int>(id)))
        ::MoveWindow(child, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                     TRUE);
}

CUser* LoggedInUser() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? app->GetCurrentUser() : nullptr;
}

// The result points into the current user and is valid only as long as that object.
const CUserGroupTree* LoggedInDirectory() {
    const CUser* user = LoggedInUser();
    return user != nullptr ? &user->m_groupTree : nullptr;
}

void ShowRefusal(const std::function<void(const std::string&)>& notice, const std::string& text) {
    if (notice)
        notice(text);
    else
        ShowNoticeBox(text);
}

// A missing control reads as empty text.
std::string DialogItemText(CWnd& dialog, UINT id) {
    CString text;
    if (CWnd* child = dialog.GetDlgItem(static_cast<int>(id))) child->GetWindowText(text);
    return text.GetString();
}
