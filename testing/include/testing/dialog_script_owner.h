// The hidden owner of a modal dialog under test, for dialogs the test does not make itself (a
// registry or a request opens them): each time the modal loop of a dialog of type `Dialog` goes
// idle, the owner runs the next step of its script on it, and ends the dialog with IDABORT once the
// script has run out, so no test hangs on a dialog that stays open.
#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

#include "platform/dialog_codes.h"
#include "platform/dialog_manager.h"
#include "platform/wnd.h"

template <class Dialog>
class DialogScriptOwnerOf : public CWnd {
public:
    using Step = std::function<void(Dialog&)>;
    std::vector<Step> m_steps;
    std::size_t m_next = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE) return OnEnterIdle(wParam, lParam);
        return CWnd::WindowProc(message, wParam, lParam);
    }
    LRESULT OnEnterIdle(WPARAM reason, LPARAM dialog) {
        if (reason != MSGF_DIALOGBOX) return 0;
        auto* wnd =
            dynamic_cast<Dialog*>(CWnd::FromHandlePermanent(reinterpret_cast<HWND>(dialog)));
        if (wnd == nullptr) return 0;
        if (m_next < m_steps.size())
            m_steps[m_next++](*wnd);
        else
            ::EndDialog(wnd->m_hWnd, IDABORT);
        return 0;
    }
};

// Makes the hidden owner with `steps`, calls `open(ownerWindow)`, which shows the dialog modally
// (RunDialog with a request, or DoModal), and returns what it returned; -2 when the owner could
// not be made.
template <class Dialog, class Open>
INT_PTR RunDialogScriptWith(std::vector<std::function<void(Dialog&)>> steps, Open open) {
    DialogScriptOwnerOf<Dialog> owner;
    if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
    owner.m_steps = std::move(steps);
    const INT_PTR result = open(static_cast<CWnd&>(owner));
    owner.DestroyWindow();
    return result;
}
