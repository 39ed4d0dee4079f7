// CNetShellExcuteDlg: the batch command dialog (template 21063), opened modally by the
// configuration manager panel: a list of network devices (15000: id, name, "Telnet"), a script
// (21134), a history of commands kept in "Cmd.txt" (23988) and options kept in "NetConfig.ini"
// (NetShellOptions), both beside the program. Execute (21014) sends the script's command lines
// (NetShellScript: last line first) to each device in list order through the dialog's command
// object ("ExcuteCmd"), on a worker thread (NetShellRun), and hands each answer to the result
// window (CNetConfigShellDlg, hidden until a run ends), moving the progress box
// (CExcuteProgressDlg, whose Stop asks the worker to stop before the next device).
//
// Threads: the worker reads a copy of the device rows and options taken when the run starts and
// reaches the dialog only through sent messages (CDialogWorker): answers, progress and the run's
// end are handled on the user-interface thread. Closing or cancelling during a run sets the stop
// flag and waits, answering the worker's messages, until it has ended, then joins it; the dialog
// and its windows never go while the worker runs.
//
// The close button writes "NetConfig.ini", "Cmd.txt" and, with auto-save on, the results of every
// run since the dialog opened (text, or a page with its device output escaped); Esc writes
// nothing; Enter does nothing.
#pragma once

#include <atomic>
#include <ctime>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/dialog_worker.h"
#include "console/controls/excute_progress_dlg.h"
#include "console/controls/job_stop_owner.h"
#include "console/netconfig/net_config_shell_dlg.h"
#include "console/netconfig/net_shell_options.h"
#include "console/netconfig/net_shell_run.h"
#include "platform/list_box_ctrl.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_ctrl.h"

class CCommObj;

class CNetShellExcuteDlg : public CDSDialog,
                           public CNetConfigShellDlg::ResultOwner,
                           public CJobStopOwner {
public:
    static constexpr UINT kTemplate = 21063;
    static constexpr UINT kDeviceList = 15000;
    static constexpr UINT kScriptEdit = 21134;
    static constexpr UINT kHistoryList = 23988;
    static constexpr UINT kResultsFolderEdit = 21142;
    static constexpr UINT kCommandsFolderEdit = 21149;
    static constexpr UINT kTimeoutEdit = 21155;
    static constexpr UINT kTextSwatch = 21143;
    static constexpr UINT kBackSwatch = 4010;
    static constexpr UINT kSecondRadio = 21152;
    static constexpr UINT kUsecondRadio = 21153;
    static constexpr UINT kTextRadio = 21157;
    static constexpr UINT kHtmlRadio = 4033;
    static constexpr UINT kAutoSaveResultsCheck = 21144;
    static constexpr UINT kAutoClearCheck = 21145;
    static constexpr UINT kAutoSaveCommandsCheck = 21146;
    static constexpr UINT kAddDevices = 21131;
    static constexpr UINT kRemoveDevices = 4001;
    static constexpr UINT kExecute = 21014;
    static constexpr UINT kLoadScript = 21017;
    static constexpr UINT kSaveScript = 21018;
    static constexpr UINT kClearScript = 4003;
    static constexpr UINT kNewCommand = 21132;
    static constexpr UINT kDeleteCommand = 4002;
    static constexpr UINT kClearHistory = 21133;
    static constexpr UINT kOptions = 21019;
    static constexpr UINT kChooseResultsFolder = 21138;
    static constexpr UINT kChooseCommandsFolder = 21139;
    static constexpr UINT kOpenResultsFolder = 21140;
    static constexpr UINT kOpenCommandsFolder = 21150;
    static constexpr UINT kTextColour = 4004;
    static constexpr UINT kBackColour = 4011;
    // From the worker.
    static constexpr UINT kMsgAnswer = WM_APP + 0x15A;
    static constexpr UINT kMsgToProgress = WM_APP + 0x15B;
    static constexpr UINT kMsgRunEnded = WM_APP + 0x15C;
    static constexpr UINT kMsgHideProgress = WM_APP + 0x15D;
    static constexpr int kColumnWidth = 200;
    static constexpr const char* kWay = "Telnet";

    explicit CNetShellExcuteDlg(CWnd* parent = nullptr);
    ~CNetShellExcuteDlg() override;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    // The result window's view of the dialog.
    std::string GetLastReply() const override { return m_strLastReply; }
    int GetRunNumber() const override { return m_nRunNumber; }
    int GetAnswerCount() const override { return m_nAnswerCount; }
    bool IsRunStarting() const override { return m_bRunning && !m_bFinished; }
    void ClearRunStarting() override { m_bRunning = false; }
    // The progress box's Stop.
    void SetStopFlags() override { m_bStopRequest = true; }

    // Appends the devices (id to name) as rows, in the map's order.
    void AddDevices(const std::map<std::string, std::string>& devices);
    std::vector<std::string> ListedIds();
    bool IsRunActive() const { return m_worker.Running() && !m_worker.Finished(); }
    const CDialogWorker& Worker() const { return m_worker; }
    // The folder holding "Cmd.txt", "NetConfig.ini" and "img" (the program's unless set).
    void SetProgramFolder(const std::string& folder) { m_strProgramFolder = folder; }
    // The command object's server (the console's login unless set).
    void SetServer(const std::string& server, int webPort, const std::string& clientId);
    bool OptionsShown() const { return m_bOptionsShown; }

    CDSListCtrl& Devices() { return m_list; }
    CListBox& History() { return m_history; }
    CNetConfigShellDlg& Results() { return *m_pResults; }
    CExcuteProgressDlg& Progress() { return m_progress; }
    COLORREF TextColour() const { return m_crText; }
    COLORREF BackColour() const { return m_crBack; }

    // Replaceable for tests: messages, the device picker, the name dialog, the file, folder and
    // colour dialogs (false: cancelled), opening a folder, the clock, and each device's request.
    std::function<void(const std::string& text)> m_notice;
    std::function<bool(std::map<std::string, std::string>& picked)> m_pickDevices;
    std::function<bool(std::string& text)> m_askText;
    std::function<bool(std::string& path)> m_pickOpenFile;
    std::function<bool(std::string& path)> m_pickSaveFile;
    std::function<bool(std::string& folder)> m_pickFolder;
    std::function<bool(COLORREF& colour)> m_pickColour;
    std::function<bool(const std::string& folder)> m_openFolder;
    std::function<std::tm()> m_now;
    std::function<bool(const std::list<std::string>& lines, const std::string& id,
                       const std::string& timeout, const std::string& unit, std::string& reply)>
        m_send;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void OnClose();
    LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
    LRESULT OnCtlColorStatic(WPARAM wParam, LPARAM lParam);
    LRESULT OnAnswer(WPARAM wParam, LPARAM lParam);
    LRESULT OnToProgress(WPARAM wParam, LPARAM lParam);
    LRESULT OnRunEnded(WPARAM wParam, LPARAM lParam);
    LRESULT OnHideProgress(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::string Path(const char* name) const;
    std::string ItemText(UINT id);
    std::tm Now() const;
    void Tell(const std::string& text);
    void ReadOptions();
    NetShellOptions OptionsFromControls();
    void ShowOptions(bool shown);
    void OnAddDevices();
    void OnRemoveDevices();
    void OnExecute();
    void OnLoadScript();
    void OnSaveScript();
    void OnNewCommand();
    void OnReuseCommand();
    void OnDeleteCommand();
    void OnChooseFolder(UINT edit);
    void OnOpenFolder(UINT edit);
    void OnAutoSave(UINT check, UINT edit, bool& flag);
    void OnColour(COLORREF& colour, UINT swatch);
    LRESULT ControlColour(WPARAM wParam, LPARAM lParam);
    // Sets the stop flag and answers the worker's messages until it has ended, then joins it.
    void WaitForRun();

    std::string m_strProgramFolder;
    std::unique_ptr<CCommObj> m_pCommand;
    std::unique_ptr<CNetConfigShellDlg> m_pResults;
    CExcuteProgressDlg m_progress;
    CDSListCtrl m_list;
    CListBox m_history;
    HBRUSH m_textBrush = nullptr;
    HBRUSH m_backBrush = nullptr;
    HBRUSH m_scriptBrush = nullptr;
    COLORREF m_crText = 0;
    COLORREF m_crBack = 0xFFFFFF;
    bool m_bSecondUnit = false;
    bool m_bAutoSaveResults = false;
    bool m_bAutoClear = false;
    bool m_bAutoSaveCommands = false;
    int m_nSaveType = 0;
    bool m_bOptionsShown = false;
    std::list<std::string> m_lines;
    int m_nRunNumber = 0;
    int m_nAnswerCount = 1;
    bool m_bRunning = false;
    bool m_bFinished = true;
    std::atomic<bool> m_bStopRequest{false};
    std::string m_strLastReply;
    bool m_bClosing = false;
    CDialogWorker m_worker;
};
