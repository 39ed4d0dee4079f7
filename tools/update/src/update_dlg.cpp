#include "update_dlg.h"

#include "platform/common_controls.h"
#include "platform/list_controls.h"
#include "platform/message_box.h"
#include "platform/resource_images.h"
#include "platform/threads.h"
#include "platform/win_app.h"
#include "update/update_ids.h"
#include "update/version_record.h"

BEGIN_MESSAGE_MAP(CUpdateDlg, CDialog)
ON_MESSAGE(CUpdateDlg::kStatusMessage, OnStatusMessage)
ON_MESSAGE(CUpdateDlg::kProgressMessage, OnProgressMessage)
ON_WM_DESTROY()
END_MESSAGE_MAP()

CUpdateDlg::CUpdateDlg(const UpdateArguments& arguments, const std::string& programFolder,
                       const UpdateLimits& limits, CWnd* parent)
    : CDialog(IDD_UPDATE_DIALOG, parent),
      m_arguments(arguments),
      m_job(arguments, programFolder, limits, *this) {}

CUpdateDlg::~CUpdateDlg() {
    JoinWorker();
    if (m_hSide) DeleteObject(m_hSide);
}

void CUpdateDlg::JoinWorker() {
    if (m_worker.joinable()) m_worker.join();
}

BOOL CUpdateDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    HINSTANCE resources = AfxGetResourceHandle();
    m_hIcon = LoadIcon(resources, MAKEINTRESOURCE(IDR_UPDATE_ICON));
    SetIcon(m_hIcon, TRUE);
    SetIcon(m_hIcon, FALSE);
    m_hSide = LoadBitmap(resources, MAKEINTRESOURCE(IDB_UPDATE_SIDE));
    if (m_hSide)
        ::SendMessage(::GetDlgItem(m_hWnd, IDC_UPDATE_PICTURE), STM_SETIMAGE, IMAGE_BITMAP,
                      reinterpret_cast<LPARAM>(m_hSide));
    m_progress.Attach(::GetDlgItem(m_hWnd, IDC_UPDATE_PROGRESS));
    m_progress.SetRange(0, 100);
    m_progress.SetPos(0);
    const std::string line = m_arguments.programName + " " + m_arguments.version;
    ::SendMessage(::GetDlgItem(m_hWnd, IDC_UPDATE_LIST), LB_ADDSTRING, 0,
                  reinterpret_cast<LPARAM>(line.c_str()));
    SetDlgItemText(IDC_UPDATE_STATUS, LoadUpdateText(IDS_UPDATE_STARTING).c_str());
    m_hPosted = m_hWnd;

    if (m_arguments.force) {
        if (CWnd* cancel = GetDlgItem(IDCANCEL)) cancel->ShowWindow(SW_HIDE);
        if (!m_job.CloseConsolesFirst()) {
            m_outcome = UpdateOutcome::kCancelled;
            return TRUE;  // nothing is installed; the operator closes the dialog
        }
    }
    // The worker's texts in the dialog's language.
    const LCID language = GetThreadLocale();
    m_worker = std::thread([this, language] {
        SetThreadLocale(language);
        m_outcome = m_job.Run();
    });
    return TRUE;
}

void CUpdateDlg::OnOK() {
    // Finish is enabled only once every file is in place.
    if (!::IsWindowEnabled(::GetDlgItem(m_hWnd, IDOK))) return;
    RecordInstalledVersion(m_job.IniPath(), "Client", "GGVersion", m_arguments.version);
    m_bRestartConsole = true;
    EndDialog(IDOK);
}

void CUpdateDlg::OnCancel() {
    m_job.Cancel();
    EndDialog(IDCANCEL);
}

void CUpdateDlg::OnDestroy() {
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        m_hPosted = nullptr;
    }
    m_job.Cancel();
    CDialog::OnDestroy();
}

LRESULT CUpdateDlg::OnStatusMessage(WPARAM, LPARAM) {
    std::string text;
    {
        std::lock_guard<std::mutex> lock(m_statusLock);
        text = m_strStatus;
    }
    SetDlgItemText(IDC_UPDATE_STATUS, text.c_str());
    if (CWnd* status = GetDlgItem(IDC_UPDATE_STATUS)) status->UpdateWindow();
    return 0;
}

LRESULT CUpdateDlg::OnProgressMessage(WPARAM percent, LPARAM) {
    m_progress.SetPos(static_cast<int>(percent));
    if (percent >= 100)
        if (CWnd* finish = GetDlgItem(IDOK)) finish->EnableWindow(TRUE);
    return 0;
}

void CUpdateDlg::OnStatus(const std::string& text) {
    std::lock_guard<std::mutex> lock(m_statusLock);
    m_strStatus = text;
    if (m_hPosted) ::PostMessage(m_hPosted, kStatusMessage, 0, 0);
}

void CUpdateDlg::OnProgress(int percent) {
    std::lock_guard<std::mutex> lock(m_statusLock);
    if (m_hPosted) ::PostMessage(m_hPosted, kProgressMessage, static_cast<WPARAM>(percent), 0);
}

int CUpdateDlg::OnMessage(const std::string& text, unsigned type) {
    if (m_showMessage) return m_showMessage(text, type);
    return ::MessageBox(nullptr, text.c_str(), LoadUpdateText(IDS_UPDATE_CAPTION).c_str(), type);
}
