// CUpdateDlg: the updater's one dialog (template 102). OnInitDialog shows the package line, runs
// the forced close of the folder's consoles and starts the worker, which runs a CUpdateJob and
// reports through this dialog as its sink: status texts and the progress are posted (message
// 1026 reads the latest status, 1027 carries the percentage; at 100 Finish is enabled), message
// boxes are shown from the worker's thread. Closing the dialog cancels the job, which stops
// before its next step or file, and joins the worker. Finish records GGVersion and marks the
// console for the restart the program does once the dialog is gone.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "platform/dialog.h"
#include "platform/progress_ctrl.h"
#include "update/update_job.h"

class CUpdateDlg : public CDialog, private CUpdateSink {
public:
    static constexpr UINT kStatusMessage = WM_USER + 2;    // 1026
    static constexpr UINT kProgressMessage = WM_USER + 3;  // 1027

    CUpdateDlg(const UpdateArguments& arguments, const std::string& programFolder,
               const UpdateLimits& limits, CWnd* parent = nullptr);
    ~CUpdateDlg() override;

    // The worker's message boxes (the platform's box unless a test scripts the answers).
    std::function<int(const std::string& text, unsigned type)> m_showMessage;
    bool m_bRestartConsole = false;  // Finish was pressed
    UpdateOutcome m_outcome = UpdateOutcome::kCancelled;

    const CUpdateJob& Job() const { return m_job; }
    // Waits for the worker (tests; the dialog's end does it too).
    void JoinWorker();

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    LRESULT OnStatusMessage(WPARAM, LPARAM);
    LRESULT OnProgressMessage(WPARAM percent, LPARAM);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    void OnStatus(const std::string& text) override;
    void OnProgress(int percent) override;
    int OnMessage(const std::string& text, unsigned type) override;

    UpdateArguments m_arguments;
    CUpdateJob m_job;
    CProgressCtrl m_progress;
    HICON m_hIcon = nullptr;
    HBITMAP m_hSide = nullptr;
    std::thread m_worker;
    std::mutex m_statusLock;
    std::string m_strStatus;   // guarded by m_statusLock
    HWND m_hPosted = nullptr;  // the window the worker posts to while it exists
};
