#include "console/frame/main_frame_messages.h"

#include <memory>
#include <string>

#include "console/core/handed_text.h"
#include "console/core/notice_box.h"
#include "platform/threads.h"
#include "skin/bars/ds_status_bar.h"

namespace {

// What SetThreadStatusText posts: the calling thread's key, its text and value.
struct ThreadStatus {
    std::string owner;
    std::string text;
    int value = 0;
};

}  // namespace

CMainFrameMessages::CMainFrameMessages(CWnd& frame, CDSStatusBar& statusBar)
    : m_frame(frame), m_statusBar(statusBar) {}

bool CMainFrameMessages::HasStatusWindow() const {
    return m_statusBar.m_hWnd != nullptr && ::IsWindow(m_statusBar.m_hWnd);
}

void CMainFrameMessages::SetStatusText(const char* text) {
    if (HasStatusWindow()) m_statusBar.SetText(text);
}

LRESULT CMainFrameMessages::OnStatusText(WPARAM wParam, LPARAM lParam) {
    char* text = reinterpret_cast<char*>(lParam);
    if (text == nullptr) return 0;
    // Only a text marked as handed over is ours; a lent one stays with its sender.
    HandedText handed(wParam == kHandedTextMark ? text : nullptr);
    SetStatusText(text);
    return 1;
}

LRESULT CMainFrameMessages::OnNoticeText(WPARAM, LPARAM lParam) {
    HandedText text(reinterpret_cast<char*>(lParam));
    if (text) ShowNoticeBox(text.get(), std::string(), 0);
    return 1;
}

LRESULT CMainFrameMessages::OnProgress(WPARAM wParam, LPARAM lParam) {
    HandedText text(reinterpret_cast<char*>(wParam));
    if (text && HasStatusWindow()) m_statusBar.SetProgress(text.get(), static_cast<int>(lParam));
    return 0;
}

LRESULT CMainFrameMessages::OnWorkerProgress(WPARAM wParam, LPARAM lParam) {
    m_frame.SendMessage(kMsgProgress, wParam, lParam);
    return 0;
}

LRESULT CMainFrameMessages::OnProgressStart(WPARAM, LPARAM) {
    m_frame.SendMessage(kMsgProgress, reinterpret_cast<WPARAM>(NewHandedText("", kOwnTextSize)), 1);
    return 0;
}

LRESULT CMainFrameMessages::OnProgressThread(WPARAM, LPARAM) {
    const std::string id = std::to_string(::GetCurrentThreadId());
    m_frame.SendMessage(kMsgProgress, reinterpret_cast<WPARAM>(NewHandedText(id, kOwnTextSize)),
                        100);
    return 0;
}

LRESULT CMainFrameMessages::OnThreadStatus(WPARAM, LPARAM lParam) {
    std::unique_ptr<ThreadStatus> status(reinterpret_cast<ThreadStatus*>(lParam));
    if (status && HasStatusWindow())
        m_statusBar.SetProgressData(status->text.c_str(), status->owner.c_str(), status->value);
    return 0;
}

void CMainFrameMessages::DropPending() {
    const HWND frame = m_frame.m_hWnd;
    if (frame == nullptr) return;
    MSG msg;
    for (UINT message : {kMsgStatusText, kMsgNoticeText, kMsgProgress, kMsgWorkerProgress})
        while (::PeekMessage(&msg, frame, message, message, PM_REMOVE)) {
            if (message == kMsgStatusText) {
                if (msg.wParam == kHandedTextMark)
                    FreeHandedText(reinterpret_cast<char*>(msg.lParam));
            } else if (message == kMsgNoticeText) {
                FreeHandedText(reinterpret_cast<char*>(msg.lParam));
            } else {
                FreeHandedText(reinterpret_cast<char*>(msg.wParam));
            }
        }
    while (::PeekMessage(&msg, frame, kMsgThreadStatus, kMsgThreadStatus, PM_REMOVE))
        delete reinterpret_cast<ThreadStatus*>(msg.lParam);
}

void SetThreadStatusText(CWnd* frame, int value, const char* text) {
    const HWND window = frame != nullptr ? frame->m_hWnd : nullptr;
    if (window == nullptr || !::IsWindow(window)) return;
    auto status = std::make_unique<ThreadStatus>();
    status->owner = std::to_string(::GetCurrentThreadId());
    status->text = text != nullptr ? text : "";
    status->value = value;
    if (::PostMessage(window, CMainFrameMessages::kMsgThreadStatus, 0,
                      reinterpret_cast<LPARAM>(status.get())))
        status.release();
}
