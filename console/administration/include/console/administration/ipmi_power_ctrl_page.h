// CIpmiPowerCtrlPage: the page of the IPMI dialog (template 21060): the seven chassis actions
// (combo 21115) and the web service's answer (read-only box 21116). OK (or Enter) asks whether
// the chosen action should run (caption 33280, yes/no) and, only on Yes, posts it to the web
// service: POST /IpmiCtrl.mng with the body " power <option> -N <address> -U <user> -P <password>"
// from the device's _target_ip, _user and _pswd, waiting at most 60 seconds on the user-interface
// thread. The answer, or the failing step with its code, goes to the box.
//
// The body is the server's command line: an address, user or password that is empty, holds a
// blank or a control character, or starts with "-" is refused (the box says which property;
// the client log names it, never its value) and nothing is sent. The password is never logged
// or shown. The page's owner (CIpmiRemoteMngDlg) keeps it; the device object is the document's.
#pragma once

#include <functional>
#include <string>

#include "console/controls/flat_edit.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"

class CCommObj;

struct IpmiAction {
    const char* text;
    const char* option;
};

class CIpmiPowerCtrlPage : public CDSDialog {
public:
    static constexpr UINT kTemplate = 21060;
    static constexpr int kActionCombo = 21115;
    static constexpr int kAnswerBox = 21116;
    static constexpr unsigned kQuestionCaptionText = 33280;
    static constexpr unsigned kReadyText = 61365;
    static constexpr unsigned kRefusedText = 61990;
    static constexpr int kYes = 6;
    static constexpr int kTimeoutSeconds = 60;
    static constexpr IpmiAction kActions[7] = {{"power Cycles the system", "-c"},
                                               {"powers Down the system", "-d"},
                                               {"soft-shutdown OS and power down", "-D"},
                                               {"do Cold Reset of the BMC firmware", "-k"},
                                               {"soft-shutdown OS and reset", "-o"},
                                               {"hard Resets the system", "-r"},
                                               {"powers Up the system", "-u"}};

    CIpmiPowerCtrlPage();
    BOOL CreatePage(CWnd* parent) { return Create(kTemplate, parent); }
    BOOL OnInitDialog() override;

    // The body of an action for the controller; empty when a value is refused (`refused` then
    // names its property).
    static std::string BuildIpmiBody(const std::string& option, const std::string& address,
                                     const std::string& user, const std::string& password,
                                     std::string* refused = nullptr);
    // Whether a value may go into the body.
    static bool IsSafeIpmiValue(const std::string& value);
    // POSTs `body` to the web service; the answer body, or the failing step's text.
    static std::string PostIpmiRequest(const std::string& server, int webPort,
                                       const std::string& body, int timeoutSeconds);

    // Runs the chosen action (the OK command).
    void RunChosenAction();

    CCommObj* m_pDevice = nullptr;
    // The question box (text, caption, type) -> the answer; a notice box unless set.
    std::function<int(const std::string&, const std::string&, int)> m_ask;
    // Where the request goes (the console's server and web port unless set), and its bound.
    std::string m_strServer;
    int m_nWebPort = 0;
    int m_nTimeoutSeconds = kTimeoutSeconds;
    CDSComboBox m_cbActions;
    CFlatEdit m_answer;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;
    void OnCancel() override {}
    DECLARE_MESSAGE_MAP()
};
