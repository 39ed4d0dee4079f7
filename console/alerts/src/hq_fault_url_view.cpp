#include "console/alerts/hq_fault_url_view.h"

#include <memory>

#include "console/configuration/url_device_dlg.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/pages/report/report_page_events.h"
#include "datalane/datalane.h"

namespace alerts {

namespace {

constexpr int kUrlReportTitle = 33074;
constexpr int kUrlReportFailed = 32824;
constexpr int kUrlTimePattern = 185;
constexpr int kUrlNoSender = 33566;

std::string UrlPagePattern() {
    std::string pattern = GetDataHost().LoadText(kUrlTimePattern);
    return pattern.empty() ? std::string("%Y-%M-%D %H:%m:%S") : pattern;
}

int ReadDefaultSender(std::string& server, std::string& sender, std::string& user,
                      std::string& password) {
    const std::string host = GetDataHost().GetServerAddress();
    CKeyHandleLease lease;
    if (AcquireKeyHandle(&lease, "ZQ_INI", host) != 1) return 1;
    void*& key = lease.Key();
    if (ReopenSubKey(key, "tongxun\\email", 8) != kKeyOk) return 1;
    std::string name;
    if (!ReadKeyPropertyString("defaultemail", key, name)) return 0;
    if (name.empty()) return -1;
    const std::string path = "tongxun\\email\\send\\" + name;
    int status = ReopenSubKey(key, path, 8);
    if (status == kKeyConnectionFailed) {
        CloseCTHandle(key);
        status = OpenKey(host, "ZQ_INI", path, key, 8);
    }
    if (status != kKeyOk) return 1;
    server = GetKeyPropertyStringEx("mailserver", "", key, "", "");
    sender = GetKeyPropertyStringEx("sendmail", "", key, "", "");
    user = GetKeyPropertyStringEx("mailuser", "", key, "", "");
    password = GetKeyPropertyStringEx("mailpwd", "", key, "", "");
    return 1;
}

}  // namespace

IMPLEMENT_DYNAMIC(CHqFaultUrlView, CHqFaultReportView)

BEGIN_MESSAGE_MAP(CHqFaultUrlView, CHqFaultReportView)
ON_MESSAGE(CHqFaultUrlView::kQuietMessage, OnQuiet)
END_MESSAGE_MAP()

CHqFaultUrlView::CHqFaultUrlView()
    : m_chooseDevice([this](std::string& id, std::string& name) {
          CUrlDeviceDlg dialog(this);
          if (dialog.DoModal() != IDOK) return false;
          id = dialog.m_strDeviceId;
          name = dialog.m_strDeviceName;
          return true;
      }),
      m_readTreeSender(&ReadDefaultSender) {}

std::unique_ptr<CHqCenterChildView> CHqFaultUrlView::Make() {
    return std::make_unique<CHqFaultUrlView>();
}

void CHqFaultUrlView::UpdateToolbarForTab() { ShowReportsBar(m_hWnd, kUrlBarKey); }

LRESULT CHqFaultUrlView::OnQuiet(WPARAM, LPARAM) { return 0; }

bool CHqFaultUrlView::ChooseDevice() {
    std::string id, name;
    if (!m_chooseDevice || !m_chooseDevice(id, name)) return false;
    m_strDeviceId = id;
    m_strDeviceName = name;
    return true;
}

bool CHqFaultUrlView::PrepareRange() { return CanBuild() || ChooseDevice(); }

bool CHqFaultUrlView::RunCommand(UINT command) {
    if (command == kCmdChooseDevice) {
        ChooseDevice();
        return true;
    }
    if (command == kIdQuiet) return true;
    // The fault report page's own ids are not this page's.
    if (command == CHqFaultReportView::kIdBuild || command == CHqFaultReportView::kIdSend)
        return false;
    return CHqFaultReportView::RunCommand(command);
}

bool CHqFaultUrlView::MakeReport(vorn::TimeFace begin, vorn::TimeFace end, BuiltReport& out) {
    const UrlReportBuilder& builder = m_build ? m_build : GetUrlReportBuilder();
    UrlReportResult result;
    if (builder) {
        UrlReportArgs args;
        args.server = GetDataHost().GetServerAddress();
        args.deviceId = m_strDeviceId;
        args.deviceName = m_strDeviceName;
        args.kind = kReportKind;
        args.owner = m_hWnd;
        args.interactive = 1;
        args.begin = begin;
        args.end = end;
        result = builder(args);
    }
    if (!result.built || result.folder.empty()) {
        out.message = GetDataHost().LoadText(kUrlReportFailed);
        return false;
    }
    const std::string pattern = UrlPagePattern();
    out.folder = result.folder;
    out.title = m_strDeviceName + GetDataHost().LoadText(kUrlReportTitle) + "(" +
                result.begin.FormatPattern(pattern) + "-" + result.end.FormatPattern(pattern) + ")";
    out.attachments = "dot.jpg;1.jpg;avltime.png;reponsetime.png;org.png;red.png;";
    for (const std::string& chart : result.charts) out.attachments += chart + ".png;";
    return true;
}

bool CHqFaultUrlView::ReadSenderSettings() {
    if (!m_readTreeSender) return false;
    const int read =
        m_readTreeSender(m_strMailServer, m_strSender, m_strMailUser, m_strMailPassword);
    if (read < 0) m_notice(GetDataHost().LoadText(kUrlNoSender));
    return read > 0;
}

}  // namespace alerts
