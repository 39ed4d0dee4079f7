// CHqFaultUrlView: the URL fault report page (centre page 42): the availability report of one URL
// device, built by the URL report builder (url_report_builder.h) and shown and mailed as the
// fault report page does (its presets, range, browser (918 here), folders and Parcelo). The
// device is chosen first (358, or before the first build). The mail's sender is the default one
// of the notification settings in the tree of keys. A build that fails says 32824 and keeps the
// report shown.
#pragma once

#include <functional>
#include <string>

#include "console/alerts/hq_fault_report_view.h"
#include "console/alerts/url_report_builder.h"

namespace alerts {

class CHqFaultUrlView : public CHqFaultReportView {
    DECLARE_DYNAMIC(CHqFaultUrlView)
public:
    static constexpr int kPageCode = 42;
    static constexpr UINT kUrlBrowserId = 918;
    static constexpr const char* kUrlBarKey = "TOOL_URLFAULTREPORT";
    static constexpr UINT kQuietMessage = 2137;
    enum UrlCommand : UINT {
        kCmdChooseDevice = 358,
        kIdUrlBuild = 916,
        kIdUrlSend = 917,
        kIdQuiet = 911,
    };
    static constexpr int kReportKind = 3;

    CHqFaultUrlView();

    // The URL device dialog: the chosen device's id and name; false on Cancel.
    std::function<bool(std::string& id, std::string& name)> m_chooseDevice;
    // The builder (the registered one by default).
    UrlReportBuilder m_build;
    // The default sender's settings from the tree of keys: 1 read (or the tree not reachable:
    // the earlier values stay), 0 the default sender unreadable (silence), -1 no default sender.
    std::function<int(std::string& server, std::string& sender, std::string& user,
                      std::string& password)>
        m_readTreeSender;

    const std::string& DeviceId() const { return m_strDeviceId; }
    const std::string& DeviceName() const { return m_strDeviceName; }
    bool RunCommand(UINT command) override;
    void UpdateToolbarForTab() override;

    static std::unique_ptr<CHqCenterChildView> Make();

protected:
    bool CanBuild() const override { return !m_strDeviceId.empty() && !m_strDeviceName.empty(); }
    bool MakeReport(vorn::TimeFace begin, vorn::TimeFace end, BuiltReport& out) override;
    bool ReadSenderSettings() override;
    bool PrepareRange() override;
    UINT BrowserControlId() const override { return kUrlBrowserId; }
    UINT BuildCommandId() const override { return kIdUrlBuild; }
    UINT SendCommandId() const override { return kIdUrlSend; }
    int RangeShowsAverage() const override { return 1; }
    bool UsesReportRight() const override { return false; }
    LRESULT OnQuiet(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    bool ChooseDevice();

    std::string m_strDeviceId;
    std::string m_strDeviceName;
};

}  // namespace alerts
