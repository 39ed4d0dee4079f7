#include "console/administration/ipmi_power_ctrl_page.h"

#include <cstdio>

#include "console/core/notice_box.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "foundation/http/http_client.h"

BEGIN_MESSAGE_MAP(CIpmiPowerCtrlPage, CDSDialog)
END_MESSAGE_MAP()

namespace {

std::string IpmiText(unsigned id) { return GetDataHost().LoadText(static_cast<int>(id)); }

std::string DeviceProp(CCommObj& device, const char* name) {
    return std::string(device.GetPropText(name).GetString());
}

std::string StepFailed(const char* step, int code) {
    char text[96];
    std::snprintf(text, sizeof text, "%s Failed, Error Id = %d", step, code);
    return text;
}

}  // namespace

CIpmiPowerCtrlPage::CIpmiPowerCtrlPage() : CDSDialog(kTemplate, nullptr) {}

void CIpmiPowerCtrlPage::DoDataExchange(CDataExchange* pDX) {
    CDSDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kActionCombo, m_cbActions);
    DDX_Control(pDX, kAnswerBox, m_answer);
}

BOOL CIpmiPowerCtrlPage::OnInitDialog() {
    CDSDialog::OnInitDialog();
    for (const IpmiAction& action : kActions) m_cbActions.AddString(action.text);
    m_cbActions.SetCurSel(0);
    m_answer.m_nReadOnly = 1;
    m_answer.SetReadOnly(TRUE);
    m_answer.SetWindowText(IpmiText(kReadyText).c_str());
    return TRUE;
}

bool CIpmiPowerCtrlPage::IsSafeIpmiValue(const std::string& value) {
    if (value.empty() || value.front() == '-') return false;
    for (unsigned char c : value)
        if (c <= ' ' || c == 0x7F) return false;
    return true;
}

std::string CIpmiPowerCtrlPage::BuildIpmiBody(const std::string& option, const std::string& address,
                                              const std::string& user, const std::string& password,
                                              std::string* refused) {
    const std::pair<const char*, const std::string*> values[] = {
        {"_target_ip", &address}, {"_user", &user}, {"_pswd", &password}};
    for (const auto& [name, value] : values)
        if (!IsSafeIpmiValue(*value)) {
            if (refused != nullptr) *refused = name;
            return {};
        }
    return " power " + option + " -N " + address + " -U " + user + " -P " + password;
}

std::string CIpmiPowerCtrlPage::PostIpmiRequest(const std::string& server, int webPort,
                                                const std::string& body, int timeoutSeconds) {
    vorn::HttpClient client;
    client.m_nTimeout = timeoutSeconds;
    const std::string url = "http://" + server + ":" + std::to_string(webPort) + "/IpmiCtrl.mng";
    int rc = client.Post(url.c_str(), body.c_str(), static_cast<int>(body.size()), true);
    if (rc != 1) return StepFailed("SendRequest", rc);
    rc = client.ReadResponse();
    if (rc != 1) return StepFailed("RecvResponse", rc);
    rc = client.ReadBody();
    if (rc != 1) return StepFailed("RecvResponseBody", rc);
    int length = 0;
    const char* data = client.GetBody(&length);
    return data != nullptr && length > 0 ? std::string(data, static_cast<std::size_t>(length))
                                         : std::string();
}

void CIpmiPowerCtrlPage::RunChosenAction() {
    const int chosen = m_cbActions.GetCurSel();
    if (chosen < 0 || chosen >= 7) return;
    const std::string question = std::string(kActions[chosen].text) + " ?";
    const std::string caption = IpmiText(kQuestionCaptionText);
    const int answer =
        m_ask ? m_ask(question, caption, 4) : static_cast<int>(ShowNoticeBox(question, caption, 4));
    // Only a Yes runs it: a box that could not be shown answers nothing.
    if (answer != kYes) return;
    if (m_pDevice == nullptr) {
        m_answer.SetWindowText("error, m_pObj==NULL");
        return;
    }
    std::string refused;
    const std::string body =
        BuildIpmiBody(kActions[chosen].option, DeviceProp(*m_pDevice, "_target_ip"),
                      DeviceProp(*m_pDevice, "_user"), DeviceProp(*m_pDevice, "_pswd"), &refused);
    if (body.empty()) {
        WriteClientLog("IPMI: property " + refused + " of " + m_pDevice->m_strId.str() + " refused",
                       true);
        std::string text = IpmiText(kRefusedText);
        const std::size_t at = text.find("%s");
        if (at != std::string::npos) text.replace(at, 2, refused);
        m_answer.SetWindowText(text.c_str());
        return;
    }
    CDataHost& host = GetDataHost();
    const std::string server = m_strServer.empty() ? host.GetServerAddress() : m_strServer;
    const int port = m_nWebPort > 0 ? m_nWebPort : host.GetWebPort();
    m_answer.SetWindowText(PostIpmiRequest(server, port, body, m_nTimeoutSeconds).c_str());
}

void CIpmiPowerCtrlPage::OnOK() { RunChosenAction(); }
