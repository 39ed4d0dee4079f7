#include "console/alerts/more_passive_dlg.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "console/alerts/passive_monitor_fields.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/text_format.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"

namespace {

constexpr int kMorePassiveMonitorType = 1;

std::unique_ptr<CCommObj> NewMorePassiveObject() {
    CDataHost& host = GetDataHost();
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    const std::string guid = app != nullptr ? app->GetDataDocument().GetClientGuid() : "";
    auto monitor = std::make_unique<CCommObj>(SharedText(host.GetServerAddress()),
                                              host.GetWebPort(), SharedText(guid));
    monitor->m_nType = kMorePassiveMonitorType;
    return monitor;
}

// The whole number the count edit holds (blanks around it allowed), or false.
bool CountOf(const std::string& text, int& out) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    const std::string digits = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(digits.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

}  // namespace

CMorePassiveDlg::CMorePassiveDlg(CWnd* parent)
    : CDSDialog(kTemplate, parent),
      m_newMonitor(&NewMorePassiveObject),
      m_refuse([](const std::string& text) { ShowNoticeBox(text, std::string(), 0); }) {}

CMorePassiveDlg::CMorePassiveDlg(AddPassiveMonitorsRequest& request) : CMorePassiveDlg() {
    m_pRequest = &request;
    m_strPlugin = request.plugin;
    m_strParentName = request.parentName;
    m_pParent = request.device;
}

CMorePassiveDlg::~CMorePassiveDlg() {
    if (m_hWnd != nullptr) DestroyWindow();
}

void CMorePassiveDlg::OnOK() {
    CDataHost& host = GetDataHost();
    CString typed;
    GetDlgItemText(kCountEdit, typed);
    int count = 0;
    if (!CountOf(typed.GetString(), count)) {
        m_refuse(host.LoadText(kTextNotANumber));
        return;
    }
    m_nCount = count;
    if (count < 1) return;
    if (count > m_nMaxCount) {
        m_refuse(FormatText(host.LoadText(kTextTooMany), {std::int64_t{m_nMaxCount}}));
        return;
    }
    const std::string pattern = host.LoadText(kTextName);
    std::vector<std::unique_ptr<CCommObj>> made;
    made.reserve(static_cast<std::size_t>(count));
    for (int i = 1; i <= count; ++i) {
        std::unique_ptr<CCommObj> monitor = m_newMonitor();
        if (!monitor) return;
        const std::string name = FormatText(pattern, {std::int64_t{i}});
        alerts::SetNewPassiveMonitor(*monitor, name, m_strPlugin, name);
        alerts::SetPassiveProp(*monitor, "page1", "_distancetime", "10");
        alerts::SetPassiveProp(*monitor, "page1", "_distancetime_unit", "minute");
        alerts::SetPassiveProp(*monitor, "page2", "zq_checkerr", "0");
        made.push_back(std::move(monitor));
    }
    for (auto& monitor : made) m_monitors.push_back(std::move(monitor));
    if (m_pRequest != nullptr) {
        m_pRequest->monitors = std::move(m_monitors);
        m_monitors.clear();
    }
    EndDialog(IDOK);
}
