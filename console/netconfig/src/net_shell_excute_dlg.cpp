#include "console/netconfig/net_shell_excute_dlg.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/netconfig/net_device_list_dlg.h"
#include "console/netconfig/net_shell_script.h"
#include "console/netconfig/request_file_name_dlg.h"
#include "platform/color_dialog.h"
#include "platform/common_file_dialogs.h"
#include "platform/dialog_manager.h"
#include "platform/folder_dialog.h"
#include "platform/modules.h"

BEGIN_MESSAGE_MAP(CNetShellExcuteDlg, CDSDialog)
ON_WM_CLOSE()
ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorEdit)
ON_MESSAGE(WM_CTLCOLORSTATIC, OnCtlColorStatic)
ON_MESSAGE(CNetShellExcuteDlg::kMsgAnswer, OnAnswer)
ON_MESSAGE(CNetShellExcuteDlg::kMsgToProgress, OnToProgress)
ON_MESSAGE(CNetShellExcuteDlg::kMsgRunEnded, OnRunEnded)
ON_MESSAGE(CNetShellExcuteDlg::kMsgHideProgress, OnHideProgress)
END_MESSAGE_MAP()

namespace {

constexpr DWORD kShellListStyle = 9;
constexpr int kListsTop = 230;
constexpr int kListsHigh = 220;
constexpr int kListsLow = 130;
constexpr char kShellFilter[] = "txt文件(*.txt)\0*.txt\0所有文件(*.*)\0*.*\0";
constexpr char kScriptFilter[] = "文本格式(*.TXT)\0*.txt\0";

// The options panel's controls, hidden until Options is pressed.
constexpr UINT kOptionControls[] = {21142, 21143, 4010,  21155, 21149, 21138, 4004, 4011,
                                    21139, 21140, 21150, 21152, 21153, 21157, 4033, 21144,
                                    21145, 21146, 21147, 21148, 21154, 21158};

// An answer on its way from the worker to the result window.
struct ShellAnswer {
    std::string name;
    std::string reply;
    int deviceCount;
};

struct ShellProgressMessage {
    UINT message;
    LPARAM lParam;
};

// The worker's side of a run: every call reaches the dialog by a sent message.
class ShellRunVoice : public NetShellRun::Listener {
public:
    explicit ShellRunVoice(CDialogWorker& worker) : m_worker(worker) {}
    void OnRunStart() override { Progress(CJobProgressDlg::kProgressStartMessage, 0); }
    void OnSending(std::size_t) override { WriteClientLog("开始发送命令", true); }
    void OnStopped() override { m_worker.Send(CNetShellExcuteDlg::kMsgHideProgress, 0, 0); }
    void OnAnswer(const std::string& name, const std::string& reply, int count) override {
        ShellAnswer answer{name, reply, count};
        m_worker.Send(CNetShellExcuteDlg::kMsgAnswer, 0, reinterpret_cast<LPARAM>(&answer));
    }
    void OnProgress(int percent) override {
        Progress(CJobProgressDlg::kProgressValueMessage, percent);
    }
    void OnRunEnd() override { m_worker.Send(CNetShellExcuteDlg::kMsgRunEnded, 0, 0); }

private:
    void Progress(UINT message, LPARAM value) {
        ShellProgressMessage record{message, value};
        m_worker.Send(CNetShellExcuteDlg::kMsgToProgress, 0, reinterpret_cast<LPARAM>(&record));
    }
    CDialogWorker& m_worker;
};

// "ExcuteCmd" on the dialog's command object, or the test's stand-in for it.
class ShellCommandChannel : public NetShellRun::Channel {
public:
    using Send = std::function<bool(const std::list<std::string>&, const std::string&,
                                    const std::string&, const std::string&, std::string&)>;
    ShellCommandChannel(CCommObj& command, Send send)
        : m_command(command), m_send(std::move(send)) {}
    bool SendCommands(const std::list<std::string>& lines, const std::string& deviceId,
                      const std::string& timeout, const std::string& unit,
                      std::string& reply) override {
        if (m_send) return m_send(lines, deviceId, timeout, unit, reply);
        if (!m_command.SendConfigCommand(lines, deviceId, timeout, unit, 0)) return false;
        std::string& result = m_command.Parts().m_commandTexts->m_strCommandResult;
        reply = std::move(result);
        result.clear();
        return true;
    }

private:
    CCommObj& m_command;
    Send m_send;
};

std::string ProgramFolder() {
    char path[4096] = {};
    const DWORD length = ::GetModuleFileName(nullptr, path, sizeof path);
    if (length == 0) return ".";
    return std::filesystem::path(std::string(path, length)).parent_path().string();
}

}  // namespace

CNetShellExcuteDlg::CNetShellExcuteDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent), m_strProgramFolder(ProgramFolder()) {
    CDataHost& host = GetDataHost();
    std::string clientId;
    if (CHqBaseApp* app = CHqBaseApp::PeekInstance())
        clientId = app->GetDataDocument().GetClientGuid();
    SetServer(host.GetServerAddress(), host.GetWebPort(), clientId);
    m_pResults = std::make_unique<CNetConfigShellDlg>(*this);
}

CNetShellExcuteDlg::~CNetShellExcuteDlg() {
    // A window destroyed without its close still has no worker left behind.
    m_bStopRequest = true;
    m_worker.Join();
    if (m_pResults && m_pResults->m_hWnd != nullptr) m_pResults->DestroyWindow();
    if (m_progress.m_hWnd != nullptr) m_progress.DestroyWindow();
    for (HBRUSH brush : {m_textBrush, m_backBrush, m_scriptBrush})
        if (brush != nullptr) ::DeleteObject(brush);
}

void CNetShellExcuteDlg::SetServer(const std::string& server, int webPort,
                                   const std::string& clientId) {
    m_pCommand = std::make_unique<CCommObj>(SharedText(server), webPort, SharedText(clientId));
    m_pCommand->m_strServer = server;
}

std::string CNetShellExcuteDlg::Path(const char* name) const {
    return (std::filesystem::path(m_strProgramFolder) / name).string();
}

std::string CNetShellExcuteDlg::ItemText(UINT id) {
    CString text;
    GetDlgItemText(static_cast<int>(id), text);
    return text.GetString();
}

std::tm CNetShellExcuteDlg::Now() const {
    if (m_now) return m_now();
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

void CNetShellExcuteDlg::Tell(const std::string& text) {
    if (m_notice)
        m_notice(text);
    else
        ShowNoticeBox(text, "", 0);
}

// ---- Start ----

BOOL CNetShellExcuteDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width() - 27;
    CDSListCtrl::RegisterDSListCtrlClass();
    if (m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | kShellListStyle, CRect(12, 12, w, 175),
                      this, kDeviceList)) {
        int column = 0;
        for (const char* heading : {"设备Id", "设备名称", "执行命令方式"})
            m_list.InsertColumn(column++, heading, LVCFMT_LEFT, kColumnWidth);
    }
    m_history.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_VSCROLL | LBS_NOTIFY,
                     CRect(w / 2, kListsTop, w, 450), this, kHistoryList);
    if (m_history.m_hWnd != nullptr)
        m_history.SendMessage(WM_SETFONT, static_cast<WPARAM>(SendMessage(WM_GETFONT)), TRUE);
    m_pResults->CreateWindowFor(this);
    if (m_progress.Create(CExcuteProgressDlg::kTemplate, this)) m_progress.m_pOwner = this;
    ::CheckRadioButton(m_hWnd, kSecondRadio, kUsecondRadio, kUsecondRadio);
    ::CheckRadioButton(m_hWnd, kTextRadio, kTextRadio, kTextRadio);
    ::CheckDlgButton(m_hWnd, kHtmlRadio, BST_UNCHECKED);
    SetDlgItemText(kTimeoutEdit, "300");
    ReadOptions();
    for (const std::string& command : NetShellScript::ReadHistory(Path("Cmd.txt")))
        m_history.AddString(command.c_str());
    ShowOptions(false);
    CenterWindow();
    return TRUE;
}

void CNetShellExcuteDlg::ReadOptions() {
    NetShellOptions options;
    options.Read(Path("NetConfig.ini"));
    m_bAutoSaveResults = options.m_bAutoSaveResults;
    m_bAutoClear = options.m_bAutoClearScript;
    m_bAutoSaveCommands = options.m_bAutoSaveCommands;
    m_bSecondUnit = options.m_bSecondUnit;
    m_nSaveType = options.m_nSaveType;
    ::CheckDlgButton(m_hWnd, kAutoSaveResultsCheck, m_bAutoSaveResults ? BST_CHECKED : 0);
    ::CheckDlgButton(m_hWnd, kAutoClearCheck, m_bAutoClear ? BST_CHECKED : 0);
    ::CheckDlgButton(m_hWnd, kAutoSaveCommandsCheck, m_bAutoSaveCommands ? BST_CHECKED : 0);
    if (m_bAutoSaveResults) SetDlgItemText(kResultsFolderEdit, options.m_strResultsFolder.c_str());
    if (m_bAutoSaveCommands)
        SetDlgItemText(kCommandsFolderEdit, options.m_strCommandsFolder.c_str());
    SetDlgItemText(kTimeoutEdit, options.m_strTimeout.c_str());
    ::CheckRadioButton(m_hWnd, kSecondRadio, kUsecondRadio,
                       m_bSecondUnit ? kSecondRadio : kUsecondRadio);
    ::CheckDlgButton(m_hWnd, kTextRadio, m_nSaveType == 0 ? BST_CHECKED : 0);
    ::CheckDlgButton(m_hWnd, kHtmlRadio, m_nSaveType == 1 ? BST_CHECKED : 0);
}

NetShellOptions CNetShellExcuteDlg::OptionsFromControls() {
    NetShellOptions options;
    options.m_strResultsFolder = ItemText(kResultsFolderEdit);
    options.m_strCommandsFolder = ItemText(kCommandsFolderEdit);
    options.m_bAutoSaveResults = ::IsDlgButtonChecked(m_hWnd, kAutoSaveResultsCheck) == BST_CHECKED;
    options.m_bAutoClearScript = ::IsDlgButtonChecked(m_hWnd, kAutoClearCheck) == BST_CHECKED;
    options.m_bAutoSaveCommands =
        ::IsDlgButtonChecked(m_hWnd, kAutoSaveCommandsCheck) == BST_CHECKED;
    options.m_strTimeout = ItemText(kTimeoutEdit);
    options.m_bSecondUnit = m_bSecondUnit;
    options.m_nSaveType = m_nSaveType;
    return options;
}

void CNetShellExcuteDlg::ShowOptions(bool shown) {
    m_bOptionsShown = shown;
    for (UINT id : kOptionControls)
        if (CWnd* control = GetDlgItem(static_cast<int>(id)))
            control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
    CRect window;
    GetWindowRect(&window);
    const int w = window.Width() - 27;
    const int high = shown ? kListsLow : kListsHigh;
    if (CWnd* script = GetDlgItem(kScriptEdit)) script->MoveWindow(12, kListsTop, w / 2 - 12, high);
    if (m_history.m_hWnd != nullptr) m_history.MoveWindow(w / 2, kListsTop, w - w / 2, high);
    Invalidate();
}

// ---- Commands ----

BOOL CNetShellExcuteDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam);
    const UINT code = HIWORD(wParam);
    if (id == kHistoryList) {
        if (code == LBN_DBLCLK) OnReuseCommand();
        return TRUE;
    }
    switch (id) {
        case kAddDevices:
            OnAddDevices();
            return TRUE;
        case kRemoveDevices:
            OnRemoveDevices();
            return TRUE;
        case kExecute:
            OnExecute();
            return TRUE;
        case kLoadScript:
            OnLoadScript();
            return TRUE;
        case kSaveScript:
            OnSaveScript();
            return TRUE;
        case kClearScript:
            SetDlgItemText(kScriptEdit, "");
            return TRUE;
        case kNewCommand:
            OnNewCommand();
            return TRUE;
        case kDeleteCommand:
            OnDeleteCommand();
            return TRUE;
        case kClearHistory:
            m_history.ResetContent();
            return TRUE;
        case kOptions:
            ShowOptions(!m_bOptionsShown);
            return TRUE;
        case kChooseResultsFolder:
            OnChooseFolder(kResultsFolderEdit);
            return TRUE;
        case kChooseCommandsFolder:
            OnChooseFolder(kCommandsFolderEdit);
            return TRUE;
        case kOpenResultsFolder:
            OnOpenFolder(kResultsFolderEdit);
            return TRUE;
        case kOpenCommandsFolder:
            OnOpenFolder(kCommandsFolderEdit);
            return TRUE;
        case kAutoSaveResultsCheck:
            OnAutoSave(kAutoSaveResultsCheck, kResultsFolderEdit, m_bAutoSaveResults);
            return TRUE;
        case kAutoSaveCommandsCheck:
            OnAutoSave(kAutoSaveCommandsCheck, kCommandsFolderEdit, m_bAutoSaveCommands);
            return TRUE;
        case kAutoClearCheck:
            m_bAutoClear = ::IsDlgButtonChecked(m_hWnd, kAutoClearCheck) == BST_CHECKED;
            return TRUE;
        case kSecondRadio:
        case kUsecondRadio:
            m_bSecondUnit = id == kSecondRadio;
            return TRUE;
        case kTextRadio:
        case kHtmlRadio:
            m_nSaveType = id == kHtmlRadio ? 1 : 0;
            return TRUE;
        case kTextColour:
            OnColour(m_crText, kTextSwatch);
            return TRUE;
        case kBackColour:
            OnColour(m_crBack, kBackSwatch);
            return TRUE;
        default:
            return CDSDialog::OnCommand(wParam, lParam);
    }
}

BOOL CNetShellExcuteDlg::OnNotify(WPARAM, LPARAM, LRESULT* pResult) {
    if (pResult != nullptr) *pResult = 0;
    return TRUE;
}

void CNetShellExcuteDlg::AddDevices(const std::map<std::string, std::string>& devices) {
    for (const auto& [id, name] : devices) {
        const int row = m_list.InsertItem(m_list.GetItemCount(), id.c_str());
        if (row < 0) continue;
        m_list.SetItemText(row, 1, name.c_str());
        m_list.SetItemText(row, 2, kWay);
    }
}

std::vector<std::string> CNetShellExcuteDlg::ListedIds() {
    std::vector<std::string> ids;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        ids.push_back(m_list.GetItemText(row, 0).GetString());
    return ids;
}

void CNetShellExcuteDlg::OnAddDevices() {
    std::map<std::string, std::string> picked;
    if (m_pickDevices) {
        if (!m_pickDevices(picked)) return;
    } else {
        CNetDeviceListDlg picker([this] { return ListedIds(); }, this);
        if (picker.DoModal() != IDOK) return;
        picked = picker.GetPicked();
    }
    AddDevices(picked);
}

void CNetShellExcuteDlg::OnRemoveDevices() {
    std::vector<int> rows;
    POSITION position = m_list.GetFirstSelectedItemPosition();
    while (position != nullptr) rows.push_back(m_list.GetNextSelectedItem(position));
    if (rows.empty()) {
        Tell("请从列表中选择要删除的设备!");
        return;
    }
    std::sort(rows.begin(), rows.end());
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) m_list.DeleteItem(*it);
}

void CNetShellExcuteDlg::OnLoadScript() {
    std::string path;
    if (m_pickOpenFile) {
        if (!m_pickOpenFile(path)) return;
    } else {
        char buffer[260] = {};
        OPENFILENAMEA ofn;
        ofn.hwndOwner = m_hWnd;
        ofn.lpstrFilter = kShellFilter;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ofn.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
        if (!GetOpenFileName(&ofn)) return;
        path = buffer;
    }
    std::string text;
    if (!NetShellScript::ReadText(path, text) || text.empty()) return;
    SetDlgItemText(kScriptEdit, text.c_str());
}

void CNetShellExcuteDlg::OnSaveScript() {
    std::string path;
    if (m_pickSaveFile) {
        if (!m_pickSaveFile(path)) return;
    } else {
        char buffer[260] = {};
        OPENFILENAMEA ofn;
        ofn.hwndOwner = m_hWnd;
        ofn.lpstrFilter = kScriptFilter;
        ofn.lpstrFile = buffer;
        ofn.nMaxFile = sizeof buffer;
        ofn.lpstrTitle = "保存脚本";
        ofn.lpstrDefExt = "txt";
        ofn.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST;
        if (!GetSaveFileName(&ofn)) return;
        path = buffer;
    }
    if (!NetShellScript::WriteText(path, ItemText(kScriptEdit))) Tell("保存脚本失败，请重新尝试!");
}

void CNetShellExcuteDlg::OnNewCommand() {
    std::string text;
    if (m_askText) {
        if (!m_askText(text)) return;
    } else {
        CRequestFileNameDlg dialog(this);
        if (dialog.DoModal() != IDOK) return;
        text = dialog.m_strName;
    }
    m_history.AddString(text.c_str());
}

void CNetShellExcuteDlg::OnReuseCommand() {
    const int index = m_history.GetCurSel();
    if (index < 0) return;
    CString command;
    m_history.GetText(index, command);
    std::string script = ItemText(kScriptEdit);
    if (!script.empty()) script += "\r\n";
    script += command.GetString();
    SetDlgItemText(kScriptEdit, script.c_str());
}

void CNetShellExcuteDlg::OnDeleteCommand() {
    const int index = m_history.GetCurSel();
    if (index < 0) {
        Tell("请选择一条命令进行操作!");
        return;
    }
    m_history.DeleteString(static_cast<UINT>(index));
}

void CNetShellExcuteDlg::OnChooseFolder(UINT edit) {
    std::string folder;
    if (m_pickFolder) {
        if (!m_pickFolder(folder)) return;
    } else {
        BROWSEINFOA info{};
        info.hwndOwner = m_hWnd;
        info.lpszTitle = "目录选择";
        info.ulFlags = BIF_RETURNONLYFSDIRS | BIF_EDITBOX;
        LPITEMIDLIST chosen = SHBrowseForFolder(&info);
        if (chosen == nullptr) return;
        char path[MAX_PATH] = {};
        const BOOL got = SHGetPathFromIDList(chosen, path);
        CoTaskMemFree(chosen);
        if (!got) return;
        folder = path;
    }
    SetDlgItemText(static_cast<int>(edit), folder.c_str());
}

void CNetShellExcuteDlg::OnOpenFolder(UINT edit) {
    // The folder goes whole, as one argument, and only when it exists.
    const std::string folder = ItemText(edit);
    if (m_openFolder)
        m_openFolder(folder);
    else
        NetShellScript::OpenFolder(folder);
}

void CNetShellExcuteDlg::OnAutoSave(UINT check, UINT edit, bool& flag) {
    if (ItemText(edit).empty()) {
        Tell("请先选择要保存的路径!");
        ::CheckDlgButton(m_hWnd, static_cast<int>(check), BST_UNCHECKED);
        flag = false;
        return;
    }
    flag = ::IsDlgButtonChecked(m_hWnd, static_cast<int>(check)) == BST_CHECKED;
}

void CNetShellExcuteDlg::OnColour(COLORREF& colour, UINT swatch) {
    COLORREF chosen = colour;
    if (m_pickColour) {
        if (!m_pickColour(chosen)) return;
    } else {
        CColorDialog dialog(colour, CC_FULLOPEN, this);
        if (dialog.DoModal() != IDOK) return;
        chosen = dialog.GetColor();
    }
    colour = chosen;
    if (CWnd* box = GetDlgItem(static_cast<int>(swatch))) box->Invalidate();
    if (CWnd* script = GetDlgItem(kScriptEdit)) script->Invalidate();
    Invalidate();
}

LRESULT CNetShellExcuteDlg::OnCtlColorEdit(WPARAM wParam, LPARAM lParam) {
    return ControlColour(wParam, lParam);
}

// The swatches are read-only edits, which ask as statics do.
LRESULT CNetShellExcuteDlg::OnCtlColorStatic(WPARAM wParam, LPARAM lParam) {
    return ControlColour(wParam, lParam);
}

LRESULT CNetShellExcuteDlg::ControlColour(WPARAM wParam, LPARAM lParam) {
    const HWND control = reinterpret_cast<HWND>(lParam);
    const HDC dc = reinterpret_cast<HDC>(wParam);
    const int id = ::GetDlgCtrlID(control);
    auto brush = [](HBRUSH& kept, COLORREF colour) {
        if (kept != nullptr) ::DeleteObject(kept);
        kept = ::CreateSolidBrush(colour);
        return kept;
    };
    if (id == static_cast<int>(kTextSwatch))
        return reinterpret_cast<LRESULT>(brush(m_textBrush, m_crText));
    if (id == static_cast<int>(kBackSwatch))
        return reinterpret_cast<LRESULT>(brush(m_backBrush, m_crBack));
    if (id == static_cast<int>(kScriptEdit)) {
        ::SetTextColor(dc, m_crText);
        ::SetBkColor(dc, m_crBack);
        return reinterpret_cast<LRESULT>(brush(m_scriptBrush, m_crBack));
    }
    return Default();
}

// ---- The run ----

void CNetShellExcuteDlg::OnExecute() {
    if (m_list.GetItemCount() == 0) {
        Tell("请添加设备!");
        return;
    }
    const std::string script = ItemText(kScriptEdit);
    if (script.empty()) {
        Tell("请输入脚本命令!");
        return;
    }
    if (m_worker.Running()) {
        if (!m_worker.Finished()) return;
        m_worker.Join();
    }
    m_lines = NetShellScript::ToCommandLines(script);
    m_bFinished = false;
    m_bRunning = true;
    m_bStopRequest = false;
    if (m_bAutoSaveCommands) {
        const std::string folder = ItemText(kCommandsFolderEdit);
        NetShellScript::WriteText(
            (std::filesystem::path(folder) / (NetShellScript::TimeText(Now()) + ".txt")).string(),
            script);
    }
    if (m_bAutoClear) SetDlgItemText(kScriptEdit, "");
    ++m_nRunNumber;
    m_nAnswerCount = 1;
    if (m_progress.m_hWnd != nullptr) m_progress.ShowWindow(SW_SHOW);
    if (CWnd* execute = GetDlgItem(kExecute)) execute->EnableWindow(FALSE);
    // The worker gets copies: the rows and options may change while it runs.
    std::vector<NetShellRun::Device> devices;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        devices.push_back(
            {m_list.GetItemText(row, 0).GetString(), m_list.GetItemText(row, 1).GetString()});
    const std::string timeout = ItemText(kTimeoutEdit);
    const std::string unit = m_bSecondUnit ? "second" : "usecond";
    m_worker.ResetStop();
    m_worker.Start(m_hWnd, [this, devices = std::move(devices), lines = m_lines, timeout,
                            unit](CDialogWorker& worker) {
        ShellRunVoice voice(worker);
        ShellCommandChannel channel(*m_pCommand, m_send);
        NetShellRun::Run(devices, lines, timeout, unit, m_bStopRequest, channel, voice);
    });
}

LRESULT CNetShellExcuteDlg::OnAnswer(WPARAM, LPARAM lParam) {
    const auto* answer = reinterpret_cast<const ShellAnswer*>(lParam);
    if (answer == nullptr) return 0;
    m_strLastReply = answer->reply;
    m_pResults->AddResult(answer->name, answer->deviceCount);
    ++m_nAnswerCount;
    return 1;
}

LRESULT CNetShellExcuteDlg::OnToProgress(WPARAM, LPARAM lParam) {
    const auto* record = reinterpret_cast<const ShellProgressMessage*>(lParam);
    if (record == nullptr || m_progress.m_hWnd == nullptr) return 0;
    return m_progress.SendMessage(record->message, 0, record->lParam);
}

LRESULT CNetShellExcuteDlg::OnHideProgress(WPARAM, LPARAM) {
    if (m_progress.m_hWnd != nullptr) m_progress.ShowWindow(SW_HIDE);
    return 1;
}

LRESULT CNetShellExcuteDlg::OnRunEnded(WPARAM, LPARAM) {
    if (m_progress.m_hWnd != nullptr) {
        m_progress.SendMessage(CJobProgressDlg::kProgressEndMessage, 0, 0);
        m_progress.ShowWindow(SW_HIDE);
    }
    if (m_pResults->m_hWnd != nullptr && !m_pResults->IsWindowVisible())
        ::SetWindowPos(m_pResults->m_hWnd, HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    m_bFinished = true;
    if (CWnd* execute = GetDlgItem(kExecute)) execute->EnableWindow(TRUE);
    return 1;
}

void CNetShellExcuteDlg::WaitForRun() {
    if (!m_worker.Running()) return;
    m_bStopRequest = true;
    const HWND self = m_hWnd;
    while (!m_worker.Finished()) {
        MSG message;
        if (::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessage(&message);
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        if (!::IsWindow(self)) break;
    }
    m_worker.Join();
}

// ---- Ends ----

void CNetShellExcuteDlg::OnOK() {}

void CNetShellExcuteDlg::OnCancel() {
    if (m_bClosing) return;
    m_bClosing = true;
    WaitForRun();
    CDialog::OnCancel();
}

void CNetShellExcuteDlg::OnClose() {
    if (m_bClosing) return;
    m_bClosing = true;
    WaitForRun();
    OptionsFromControls().Write(Path("NetConfig.ini"));
    std::vector<std::string> commands;
    for (int i = 0; i < m_history.GetCount(); ++i) {
        CString command;
        m_history.GetText(i, command);
        commands.push_back(command.GetString());
    }
    NetShellScript::WriteHistory(Path("Cmd.txt"), commands);
    if (m_bAutoSaveResults) {
        const NetShellScript::SaveResult saved =
            NetShellScript::SaveResults(ItemText(kResultsFolderEdit), Path("img"), m_nSaveType,
                                        m_pResults->GetLogLines(), NetShellScript::TimeText(Now()));
        if (saved == NetShellScript::SaveResult::kNoPictureFolder) Tell("创建资源文件夹失败!");
    }
    EndDialog(IDCANCEL);
}
