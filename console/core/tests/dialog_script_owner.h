// The hidden owner of a modal dialog under test: it runs the next step of a script each time the
// dialog's modal loop goes idle, and ends the dialog with IDABORT once the script has run out, so
// no test hangs on a dialog that stays open.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/wnd.h"

class DialogScriptOwner : public CWnd {
public:
    CWnd* m_pDialog = nullptr;
    std::vector<std::function<void()>> m_steps;
    std::size_t m_next = 0;

protected:
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog);
    DECLARE_MESSAGE_MAP()
};

// Shows `dialog` modally under a hidden owner that plays `steps` on it; returns what DoModal
// returned (IDABORT when the script ran out first), or -2 when the owner could not be made.
template <class Dialog>
INT_PTR RunDialogScript(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
    DialogScriptOwner owner;
    if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
    owner.m_pDialog = &dialog;
    for (auto& step : steps)
        owner.m_steps.push_back([&dialog, step = std::move(step)] { step(dialog); });
    dialog.m_pParentWnd = &owner;
    const INT_PTR result = dialog.DoModal();
    owner.DestroyWindow();
    return result;
}
