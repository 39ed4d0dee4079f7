// CHqFaultReportView: the fault report page (centre page 40). It shows the last report it built
// in a browser control (id 914, local files only), builds a report of the definition it was
// handed (message 2130 from the definitions page or the reports tree) over a preset or chosen
// range, and mails the shown report through Parcelo.
//
// A build runs on the user-interface thread and blocks it (the computation, then a pause of one
// second under the wait cursor). A build that fails says why and keeps the report shown before;
// a build that succeeds replaces it and deletes the older report folder. The page deletes its
// last report folder when it is destroyed. The definition is the sender's (not owned); message
// 2141 drops it when it is being deleted. The mail settings come from the login's web service
// before each send and stay in memory only; the password is never logged.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "console/alerts/fault_build_sources.h"
#include "console/frame/hq_center_child_view.h"
#include "foundation/values/time_face.h"

struct ReportTimeRequest;

namespace alerts {

class CFaultData;
class CFaultStaticData;

// The ten texts SendHtmlEmail takes, in its order.
struct FaultMail {
    std::string server, sender, recipients, title, user, password, indexPath, attachments, folder,
        mailTitle;
};

class CHqFaultReportView : public CHqCenterChildView {
    DECLARE_DYNAMIC(CHqFaultReportView)
public:
    static constexpr int kPageCode = 40;
    static constexpr UINT kBrowserId = 914;
    static constexpr const char* kBarKey = "TOOL_FAULTREPORT";
    static constexpr UINT kDefinitionMessage = 2130;
    static constexpr UINT kDeletingMessage = 2141;
    static constexpr UINT kTitleMessage = 2139;
    enum Command : UINT {
        kCmdToday = 361,
        kCmdYesterday = 362,
        kCmdThreeDays = 363,
        kCmdSevenDays = 364,
        kCmdChosenRange = 366,
        kCmdSend = 601,
        kIdToday = 900,
        kIdYesterday = 901,
        kIdThreeDays = 902,
        kIdSevenDays = 903,
        kIdBuild = 912,
        kIdSend = 913,
    };

    CHqFaultReportView();
    ~CHqFaultReportView() override;

    // ---- Seams (the console's by default) ----------------------------------------------------
    std::function<vorn::TimeFace()> m_now;
    std::function<void(int milliseconds)> m_pause;
    std::function<void(const std::string& text)> m_notice;
    std::function<void(int value, const std::string& text)> m_progress;
    // The range dialog (ReportTimeRequest, second selector hidden); true on OK.
    std::function<bool(ReportTimeRequest& request)> m_chooseRange;
    // The send dialog: the recipients in and out; true on OK.
    std::function<bool(std::string& recipients)> m_chooseRecipients;
    // The body of the login's web service's "/defaultemail.web?"; false when it cannot be had.
    std::function<bool(std::string& body)> m_readSenderSettings;
    // Parcelo's SendHtmlEmail; -1 when the library or its export is missing, else its result.
    std::function<int(const FaultMail& mail)> m_sendMail;
    // The mail title of config.ini (Product, EmailTitle; text 33703 when missing).
    std::function<std::string()> m_mailTitle;
    // Text 33566's way out: the main menu's mail settings.
    std::function<void()> m_showMailSettings;
    FaultBuildSources m_sources;

    // ---- State -------------------------------------------------------------------------------
    CFaultData* Definition() const { return m_pDefinition; }
    HWND Browser() const { return m_hBrowser; }
    const std::string& IndexPath() const { return m_strIndexPath; }
    const std::string& ReportFolder() const { return m_strCurrentFolder; }
    const std::string& ReportTitle() const { return m_strReportTitle; }
    const std::string& Attachments() const { return m_strAttachments; }
    const std::string& Recipients() const { return m_strRecipients; }
    void SetRecipients(const std::string& recipients) { m_strRecipients = recipients; }
    // The range the four values give (local date of each first, time of day of each second).
    void GetRange(vorn::TimeFace& begin, vorn::TimeFace& end) const;
    void SetRange(std::int64_t beginDate, std::int64_t beginTime, std::int64_t endDate,
                  std::int64_t endTime);

    // The command's action (presets, chosen range, build, send); true when it was one.
    virtual bool RunCommand(UINT command);
    void Build();
    void Send();
    void UpdateToolbarForTab() override;
    void RecalcTitleLayout() override;

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    int OnCreate(LPCREATESTRUCT cs);
    void OnSize(UINT type, int cx, int cy);
    void OnDestroy();
    LRESULT OnDefinition(WPARAM wParam, LPARAM lParam);
    LRESULT OnDefinitionDeleting(WPARAM wParam, LPARAM lParam);
    LRESULT OnDefinitionTitle(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

    // What this page's build makes: its report folder (holding index.html), the mail's report
    // title and the pictures to attach ("a;b;"), or the message of a failure (empty: silence).
    struct BuiltReport {
        std::string folder, title, attachments, message;
    };
    // Whether there is something to report on (a build without it does nothing).
    virtual bool CanBuild() const { return m_pDefinition != nullptr; }
    virtual bool MakeReport(vorn::TimeFace begin, vorn::TimeFace end, BuiltReport& out);
    // Fills the four mail settings; false ends the send.
    virtual bool ReadSenderSettings();
    // Runs before a preset or the chosen range; false ends the command.
    virtual bool PrepareRange() { return true; }
    virtual UINT BrowserControlId() const { return kBrowserId; }
    virtual UINT BuildCommandId() const { return kIdBuild; }
    virtual UINT SendCommandId() const { return kIdSend; }
    // Whether the range dialog shows its second selector.
    virtual int RangeShowsAverage() const { return 0; }
    // Whether the command bar follows the report right.
    virtual bool UsesReportRight() const { return true; }

    std::string m_strMailServer;
    std::string m_strSender;
    std::string m_strMailUser;
    std::string m_strMailPassword;

private:
    void Preset(vorn::TimeFace begin, vorn::TimeFace end);
    void ShowBlank();

    CFaultData* m_pDefinition = nullptr;
    std::int64_t m_nBeginDate = 0;
    std::int64_t m_nBeginTime = 0;
    std::int64_t m_nEndDate = 0;
    std::int64_t m_nEndTime = 0;
    HWND m_hBrowser = nullptr;
    std::string m_strReportTitle;
    std::string m_strIndexPath;
    std::string m_strFolderPath;
    std::string m_strCurrentFolder;
    std::string m_strRecipients;
    std::string m_strAttachments;
};

}  // namespace alerts
