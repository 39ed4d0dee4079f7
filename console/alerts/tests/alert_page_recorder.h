// A window standing in for a window the alert pages talk to (the event tree, another page): it
// records every private message (WM_USER and above) and command it gets, sent or posted, into a
// journal shared by all recorders, so a test sees the order across windows.
#pragma once

#include <vector>

#include "console/frame/frame_window_class.h"
#include "platform/wnd.h"

namespace alerts_test {

struct PageMessage {
    int code;  // which window: the caller's number for it
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

class PageRecorder : public CWnd {
public:
    PageRecorder(int code, std::vector<PageMessage>& journal) : m_code(code), m_journal(journal) {
        CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0);
    }
    ~PageRecorder() override {
        if (m_hWnd != nullptr) DestroyWindow();
    }
    // What the recorder answers to any private message.
    LRESULT m_answer = 0;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override {
        return CWnd::PreCreateWindow(cs) && PrepareFrameWindowClass(cs);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message >= WM_USER || message == WM_COMMAND) {
            m_journal.push_back({m_code, message, wParam, lParam});
            return m_answer;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    int m_code;
    std::vector<PageMessage>& m_journal;
};

}  // namespace alerts_test
