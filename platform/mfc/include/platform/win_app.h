// CWinThread and CWinApp: a thread's message loop with idle processing and the
// PreTranslateMessage chain, worker and user-interface threads (AfxBeginThread), and the one
// application object of the program.
#pragma once

#include "platform/threads.h"
#include "platform/wnd.h"

class CWinThread : public CCmdTarget {
    DECLARE_DYNAMIC(CWinThread)
public:
    using ThreadProc = UINT (*)(LPVOID);

    CWinThread() = default;
    CWinThread(ThreadProc proc, LPVOID param) : m_pfnThreadProc(proc), m_pThreadParams(param) {}
    ~CWinThread() override;

    CWnd* m_pMainWnd = nullptr;
    // Deleted by its own thread after it ends (the default); set FALSE to wait on m_hThread.
    BOOL m_bAutoDelete = TRUE;
    HANDLE m_hThread = nullptr;
    DWORD m_nThreadID = 0;

    // Starts the thread (suspended with CREATE_SUSPENDED until ResumeThread).
    BOOL CreateThread(DWORD dwCreateFlags = 0, UINT nStackSize = 0,
                      LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
    DWORD ResumeThread();
    CWnd* GetMainWnd() const { return m_pMainWnd; }

    // A user-interface thread: InitInstance, then Run when it succeeded; ExitInstance either way.
    virtual BOOL InitInstance();
    // The message loop: idle processing while the queue is empty, PumpMessage for each
    // message; returns ExitInstance's code when WM_QUIT arrives.
    virtual int Run();
    virtual BOOL PumpMessage();
    // Called while the queue is empty with 0, 1, 2 ...; TRUE asks for more idle calls. The
    // default deletes the thread's temporary window objects and asks for no more.
    virtual BOOL OnIdle(LONG lCount);
    // Whether a message ends an idle period. The default: every message but WM_PAINT, the
    // caret-blink timer and a mouse move to the place of the previous one.
    virtual BOOL IsIdleMessage(MSG* pMsg);
    // Offers the message to the window objects from its window up to the main window, then to
    // the main window; TRUE when one of them consumed it.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // The exit code: WM_QUIT's wParam, or 0 when the loop never ran.
    virtual int ExitInstance();

    // The body run on the new thread.
    UINT RunThread();

protected:
    MSG m_msgCur{};
    ThreadProc m_pfnThreadProc = nullptr;
    LPVOID m_pThreadParams = nullptr;

private:
    POINT m_ptLastMove{-1, -1};
    UINT m_lastMoveMessage = 0;
};

class CWinApp : public CWinThread {
    DECLARE_DYNAMIC(CWinApp)
public:
    // The program's one application object; it registers itself as AfxGetApp().
    explicit CWinApp(LPCSTR lpszAppName = nullptr);
    ~CWinApp() override;

    LPCSTR m_pszAppName = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = 1;
    CString m_strRegistryKey;

    void SetRegistryKey(LPCSTR key) { m_strRegistryKey = key; }

    // ---- Profile ----------------------------------------------------------------------------
    // The application's settings, kept in the registry under
    // HKEY_CURRENT_USER\Software\<registry key>\<profile name>\<section> (the registry key
    // set with SetRegistryKey, the profile name the application's name unless
    // m_pszProfileName names another). Without a registry key the company part is the
    // application's name too. Integers are REG_DWORD values, texts REG_SZ.
    // The default when the section, the entry or a value of that kind is missing.
    UINT GetProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nDefault);
    CString GetProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszDefault = nullptr);
    // A null entry deletes the section, a null value the entry. FALSE when it cannot be stored.
    BOOL WriteProfileInt(LPCSTR lpszSection, LPCSTR lpszEntry, int nValue);
    BOOL WriteProfileString(LPCSTR lpszSection, LPCSTR lpszEntry, LPCSTR lpszValue);
    LPCSTR m_pszProfileName = nullptr;

private:
    CString m_strAppName;
    std::string m_cmdLine;
    friend int AfxWinMain(int argc, char** argv);
};

CWinApp* AfxGetApp();
CWinThread* AfxGetThread();
// The main window of the calling thread's CWinThread, else the application's.
CWnd* AfxGetMainWnd();
// Runs the application object: InitInstance, then Run on success; after a failed start
// ExitInstance still runs. Returns the exit code (-1 without an application object).
int AfxWinMain(int argc, char** argv);

// A worker thread running proc(param), or a user-interface thread of a CWinThread class.
// Null when the thread could not be made.
CWinThread* AfxBeginThread(CWinThread::ThreadProc proc, LPVOID param, int nPriority = 0,
                           UINT nStackSize = 0, DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
CWinThread* AfxBeginThread(CRuntimeClass* threadClass, int nPriority = 0, UINT nStackSize = 0,
                           DWORD dwCreateFlags = 0,
                           LPSECURITY_ATTRIBUTES lpSecurityAttrs = nullptr);
