/*
 * Runs threads and the application as objects with a message loop. A started thread, or AfxWinMain
 * for the application, records its object in a thread-local pointer, calls InitInstance, and on
 * success stays in Run, which alternates idle work with PumpMessage until WM_QUIT; ExitInstance
 * then supplies the exit code. The first application object constructed is the one AfxGetApp
 * returns, so it must exist before AfxWinMain is called. The profile methods at the end derive a
 * registry location from the application's names and forward to it.
 */
#include "platform/win_app.h"

#include <atomic>
#include <string>

#include "platform/frame_wnd.h"
#include "platform/handles.h"
#include "platform/registry.h"

IMPLEMENT_DYNAMIC(CWinThread, CCmdTarget)
IMPLEMENT_DYNAMIC(CWinApp, CWinThread)

namespace {

std::atomic<CWinApp*> g_app{nullptr};
thread_local CWinThread* t_thread = nullptr;

DWORD thread_entry(LPVOID param) {
    auto* thread = static_cast<CWinThread*>(param);
    return thread->RunThread();
}

}  // namespace

CWinThread::~CWinThread() {
    // Closing the handle does not stop the thread, which is why an object may be deleted from its
    // own thread in RunThread.
    if (m_hThread != nullptr) CloseHandle(m_hThread);
    if (t_thread == this) t_thread = nullptr;
}

BOOL CWinThread::CreateThread(DWORD dwCreateFlags, UINT nStackSize,
                              LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    // The handle stays set after the thread ends, so an object starts one thread at most.
    if (m_hThread != nullptr) return FALSE;
    // Started suspended so that the handle and id are in place before the body runs.
    DWORD id = 0;
    HANDLE h =
        ::CreateThread(lpSecurityAttrs, nStackSize, &thread_entry, this, CREATE_SUSPENDED, &id);
    if (h == nullptr) return FALSE;
    m_hThread = h;
    m_nThreadID = id;
    // Once resumed, the thread may finish and delete this object when m_bAutoDelete is set.
    // Nothing after this point touches a member, and the resume uses the local h.
    if (!(dwCreateFlags & CREATE_SUSPENDED)) ::ResumeThread(h);
    return TRUE;
}

DWORD CWinThread::ResumeThread() { return ::ResumeThread(m_hThread); }

UINT CWinThread::RunThread() {
    t_thread = this;
    UINT code;
    // A thread procedure replaces the InitInstance and Run sequence altogether, and ExitInstance
    // is not called for it.
    if (m_pfnThreadProc != nullptr) {
        code = m_pfnThreadProc(m_pThreadParams);
    } else if (InitInstance()) {
        code = static_cast<UINT>(Run());
    } else {
        code = static_cast<UINT>(ExitInstance());
    }
    AfxDeleteTempMap();
    t_thread = nullptr;
    // code is a local, since the object may be gone when it is returned.
    if (m_bAutoDelete) delete this;
    return code;
}

BOOL CWinThread::InitInstance() { return FALSE; }

BOOL CWinThread::PumpMessage() {
    // m_msgCur keeps the WM_QUIT record after the loop ends; ExitInstance reads the exit code from
    // it.
    if (!::GetMessage(&m_msgCur, nullptr, 0, 0)) return FALSE;  // WM_QUIT
    if (!PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessage(&m_msgCur);
    }
    return TRUE;
}

int CWinThread::Run() {
    BOOL idle = TRUE;
    LONG idle_count = 0;
    MSG peek;
    for (;;) {
        // Idle work repeats until a message arrives or OnIdle returns FALSE. With the base OnIdle
        // and a quiet queue, count 0 updates the frames, count 1 drops temporary objects and
        // returns FALSE, and PumpMessage then blocks.
        while (idle && !::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idle_count++)) idle = FALSE;
        }
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = TRUE;
                idle_count = 0;
            }
        } while (::PeekMessage(&peek, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinThread::OnIdle(LONG lCount) {
    if (lCount <= 0) {
        tarvex::mfc::idle_update_frames();  // delayed layouts and command-state updates of frames
        return TRUE;
    }
    // Wrappers handed out by FromHandle die here, so they must not be kept across messages.
    AfxDeleteTempMap();
    return FALSE;
}

BOOL CWinThread::IsIdleMessage(MSG* pMsg) {
    if (pMsg->message == WM_PAINT) return FALSE;
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        // A mouse move repeated at the same point does not restart idle work: after a move
        // elsewhere, two at (10, 10) give TRUE, then FALSE.
        bool same = m_lastMoveMessage == pMsg->message && m_ptLastMove.x == pMsg->pt.x &&
                    m_ptLastMove.y == pMsg->pt.y;
        m_lastMoveMessage = pMsg->message;
        m_ptLastMove = pMsg->pt;
        return same ? FALSE : TRUE;
    }
    return TRUE;
}

BOOL CWinThread::PreTranslateMessage(MSG* pMsg) {
    HWND stop = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    // Offers the message to the target window's object first, then to its ancestors up to and
    // including the main window; handles without a permanent object are skipped.
    for (HWND h = pMsg->hwnd; h != nullptr; h = ::GetParent(h)) {
        if (CWnd* w = CWnd::FromHandlePermanent(h)) {
            if (w->PreTranslateMessage(pMsg)) return TRUE;
        }
        if (h == stop) return FALSE;
    }
    // The message is not for a window under the main window: the main window still gets it.
    if (m_pMainWnd != nullptr && pMsg->hwnd != nullptr && m_pMainWnd->m_hWnd != nullptr)
        return m_pMainWnd->PreTranslateMessage(pMsg);
    return FALSE;
}

int CWinThread::ExitInstance() {
    return m_msgCur.message == WM_QUIT ? static_cast<int>(m_msgCur.wParam) : 0;
}

CWinApp::CWinApp(LPCSTR lpszAppName) {
    if (lpszAppName) {
        m_strAppName = lpszAppName;
        // m_pszAppName points into m_strAppName, so the two must be changed together.
        m_pszAppName = m_strAppName.GetString();
    }
    m_bAutoDelete = FALSE;
    CWinApp* expected = nullptr;
    g_app.compare_exchange_strong(expected, this);
}

CWinApp::~CWinApp() {
    CWinApp* expected = this;
    g_app.compare_exchange_strong(expected, nullptr);
    if (t_thread == this) t_thread = nullptr;
}

CWinApp* AfxGetApp() { return g_app.load(); }

CWinThread* AfxGetThread() { return t_thread; }

CWnd* AfxGetMainWnd() {
    if (t_thread != nullptr && t_thread->m_pMainWnd != nullptr) return t_thread->m_pMainWnd;
    CWinApp* app = AfxGetApp();
    return app ? app->m_pMainWnd : nullptr;
}

int AfxWinMain(int argc, char** argv) {
    CWinApp* app = AfxGetApp();
    if (app == nullptr) return -1;
    app->m_hInstance = AfxGetInstanceHandle();
    app->m_cmdLine.clear();
    for (int i = 1; i < argc; ++i) {
        if (i > 1) app->m_cmdLine += ' ';
        app->m_cmdLine += argv[i];
    }
    // Points into m_cmdLine, so it is set after the text is complete.
    app->m_lpCmdLine = app->m_cmdLine.data();
    if (app->m_pszAppName == nullptr && argc > 0 && argv[0]) {
        std::string name = argv[0];
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, keeping the whole
        // name; /usr/bin/demo becomes demo.
        name = name.substr(name.find_last_of('/') + 1);
        app->m_strAppName = name.c_str();
        app->m_pszAppName = app->m_strAppName.GetString();
    }
    CWinThread* outer = t_thread;
    t_thread = app;
    int code;
    if (app->InitInstance()) {
        code = app->Run();
    } else {
        if (app->m_pMainWnd != nullptr && app->m_pMainWnd->m_hWnd != nullptr)
            app->m_pMainWnd->DestroyWindow();
        code = app->ExitInstance();
    }
    AfxDeleteTempMap();
    t_thread = outer;
    return code;
}

CWinThread* AfxBeginThread(CWinThread::ThreadProc proc, LPVOID param, int, UINT nStackSize,
                           DWORD dwCreateFlags, LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (proc == nullptr) return nullptr;
    auto* thread = new CWinThread(proc, param);
    if (!thread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int, UINT nStackSize, DWORD dwCreateFlags,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs) {
    if (threadClass == nullptr || !threadClass->IsDerivedFrom(RUNTIME_CLASS(CWinThread)))
        return nullptr;
    auto* thread = static_cast<CWinThread*>(threadClass->CreateObject());
    if (thread == nullptr) return nullptr;
    if (!thread->CreateThread(dwCreateFlags, nStackSize, lpSecurityAttrs)) {
        delete thread;
        return nullptr;
    }
    return thread;
}

// ---- Profile ------------------------------------------------------------------------------------

namespace {

tarvex::RegistryProfile profile_of(const CWinApp& app) {
    std::string application = app.m_pszProfileName != nullptr
                                  ? app.m_pszProfileName
                                  : (app.m_pszAppName != nullptr ? app.m_pszAppName : "");
    // Without a registry key the application name serves for both parts: key Vendor and name Demo
    // give Vendor and Demo, no key gives Demo and Demo.
    std::string company = app.m_strRegistryKey.IsEmpty()
                              ? application
                              : std::string(static_cast<LPCSTR>(app.m_strRegistryKey));
    return tarvex::RegistryProfile(std::move(company), std::move(application));
}

}  // namespace

UINT CWinApp::GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault) {
    if (lpszSection == nullptr || lpszEntry == nullptr) return static_cast<UINT>(nDefault);
    return profile_of(*this).GetProfileInt(lpszSection, lpszEntry, nDefault);
}

CString CWinApp::GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault) {
    const char* fallback = lpszDefault != nullptr ? lpszDefault : "";
    if (lpszSection == nullptr || lpszEntry == nullptr) return CString(fallback);
    return CString(profile_of(*this).GetProfileString(lpszSection, lpszEntry, fallback).c_str());
}

BOOL CWinApp::WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue) {
    if (lpszSection == nullptr || lpszEntry == nullptr) return FALSE;
    return profile_of(*this).WriteProfileInt(lpszSection, lpszEntry, nValue);
}

BOOL CWinApp::WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue) {
    // A null entry or value is passed on for the profile to interpret; a null section is refused.
    if (lpszSection == nullptr) return FALSE;
    return profile_of(*this).WriteProfileString(lpszSection, lpszEntry, lpszValue);
}
