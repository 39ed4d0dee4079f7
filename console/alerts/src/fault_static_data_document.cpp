// The fault report's files: the report folder, the copied images, the charts and index.html.
#include <cstdarg>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>

#include "console/alerts/fault_charts.h"
#include "console/alerts/fault_report_folder.h"
#include "console/alerts/fault_report_html.h"
#include "console/alerts/fault_static_data.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"

namespace alerts {

namespace {

constexpr int kFaultTimePattern = 185;
constexpr int kFaultFolderFailed = 33053;
constexpr int kFaultIndexFailed = 34579;
constexpr int kFaultTemplateMissing = 33542;
constexpr int kFaultSpanText = 33673;
constexpr int kFaultDayText = 34480;
constexpr int kFaultWeekText = 33208;
constexpr int kFaultMonthText = 34103;
constexpr int kFaultTotalLabel = 33052;
constexpr int kFaultCategoryTotalLabel = 33302;
constexpr int kFaultTimeChartTitle = 33540;
constexpr int kFaultCountChartTitle = 34450;
constexpr int kFaultHeadCategory = 61970;
constexpr int kFaultHeadDevices = 61971;
constexpr int kFaultHeadFaults = 61972;
constexpr int kFaultHeadShare = 61973;
constexpr int kFaultHeadMinutes = 61974;
constexpr int kFaultHeadNumber = 61975;
constexpr int kFaultHeadDevice = 61976;
constexpr int kFaultHeadAddress = 61977;
constexpr int kFaultHeadStart = 61978;
constexpr int kFaultHeadMonitor = 61979;
constexpr int kFaultHeadRemark = 61980;
constexpr int kFaultHeadState = 61981;
constexpr int kFaultHeadDuration = 61982;

constexpr const char* kFaultCopiedImages[] = {"1.jpg",       "dot.jpg", "nosum.png", "green2.png",
                                              "yellow2.png", "red.png", "org.png"};

std::string FaultTimePattern() {
    std::string pattern = GetDataHost().LoadText(kFaultTimePattern);
    return pattern.empty() ? std::string("%Y-%M-%D %H:%m:%S") : pattern;
}

// The row formats below are this file's own constants; the values are numbers or escaped texts.
__attribute__((format(printf, 1, 2))) std::string FaultRow(const char* format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    std::string out;
    if (length > 0) {
        out.resize(static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data(), out.size(), format, again);
        out.resize(static_cast<std::size_t>(length));
    }
    va_end(again);
    return out;
}

bool ReadFaultTemplate(const std::string& path, std::string& text) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    text.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

void CollectDevicesUnder(const TreeData* node, std::set<std::string>& devices) {
    if (node == nullptr) return;
    if (node->m_nType == TreeData::kKindDevice) {
        devices.insert(node->GetId().GetString());
        return;
    }
    if (node->m_nType != TreeData::kKindGroup && node->m_nType != TreeData::kKindTopGroup) return;
    std::list<TreeData*> children;
    TreeData::CopyChildren(node, children);
    for (const TreeData* child : children) CollectDevicesUnder(child, devices);
}

std::string FaultPeriodText(int type, const std::string& span) {
    switch (type) {
        case CFaultData::kTypeDay:
            return GetDataHost().LoadText(kFaultDayText);
        case CFaultData::kTypeWeek:
            return GetDataHost().LoadText(kFaultWeekText);
        case CFaultData::kTypeMonth:
            return GetDataHost().LoadText(kFaultMonthText);
        default:
            return span;
    }
}

// The column heads of the two templates, in the console's language.
std::map<std::string, std::string> FaultColumnHeads() {
    CDataHost& host = GetDataHost();
    return {
        {"%%HeadCategory%%", EscapeFaultHtml(host.LoadText(kFaultHeadCategory))},
        {"%%HeadDevices%%", EscapeFaultHtml(host.LoadText(kFaultHeadDevices))},
        {"%%HeadFaults%%", EscapeFaultHtml(host.LoadText(kFaultHeadFaults))},
        {"%%HeadShare%%", EscapeFaultHtml(host.LoadText(kFaultHeadShare))},
        {"%%HeadMinutes%%", EscapeFaultHtml(host.LoadText(kFaultHeadMinutes))},
        {"%%HeadNumber%%", EscapeFaultHtml(host.LoadText(kFaultHeadNumber))},
        {"%%HeadDevice%%", EscapeFaultHtml(host.LoadText(kFaultHeadDevice))},
        {"%%HeadAddress%%", EscapeFaultHtml(host.LoadText(kFaultHeadAddress))},
        {"%%HeadStart%%", EscapeFaultHtml(host.LoadText(kFaultHeadStart))},
        {"%%HeadMonitor%%", EscapeFaultHtml(host.LoadText(kFaultHeadMonitor))},
        {"%%HeadRemark%%", EscapeFaultHtml(host.LoadText(kFaultHeadRemark))},
        {"%%HeadState%%", EscapeFaultHtml(host.LoadText(kFaultHeadState))},
        {"%%HeadDuration%%", EscapeFaultHtml(host.LoadText(kFaultHeadDuration))},
    };
}

std::string FaultFilePath(const std::string& folder, const std::string& name) {
    return (std::filesystem::path(folder) / name).string();
}

}  // namespace

int CFaultStaticData::Build(CHqDataDocoment& document, const std::string& server,
                            const std::string& /*unused*/, int reportId, HWND owner,
                            int interactive, vorn::TimeFace begin, vorn::TimeFace end,
                            FaultBuildSources sources) {
    Compute(document, server, reportId, interactive, begin, end, std::move(sources));
    if (!m_strMessage.empty() || !m_pDefinition || m_builtAt.GetTime() == 0) return 1;
    WriteReportFiles(owner);
    return 1;
}

bool CFaultStaticData::MakeReportFolder() {
    const std::string base = FaultReportBase(m_nInteractive);
    const std::string name = FaultFolderTimeName(m_builtAt.FormatPattern(FaultTimePattern()));
    const int id = m_pDefinition ? m_pDefinition->m_nFaultId : -1;
    std::string folder;
    if (!MakeFaultReportFolder(base, id, name, folder)) {
        m_strMessage = GetDataHost().LoadText(kFaultFolderFailed);
        std::printf("%s\n", m_strMessage.c_str());
        return false;
    }
    m_strReportFolder = folder;
    return true;
}

int CFaultStaticData::WriteReportFiles(HWND owner) {
    if (!MakeReportFolder()) return 0;
    const std::string templates = FaultTemplateFolder(m_nInteractive);
    for (const char* image : kFaultCopiedImages) {
        std::error_code ec;  // a missing image is not reported: the page shows it missing
        std::filesystem::copy_file(templates + image, FaultFilePath(m_strReportFolder, image),
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }
    DrawCharts(owner);
    std::ofstream index(FaultFilePath(m_strReportFolder, "index.html"),
                        std::ios::binary | std::ios::trunc);
    if (!index) {
        m_strMessage = GetDataHost().LoadText(kFaultIndexFailed);
        std::printf("%s\n", m_strMessage.c_str());
        return 0;
    }
    std::string page;
    const bool filled = WriteIndexPage(page);
    index << page;
    index.close();
    if (!index) {
        m_strMessage = GetDataHost().LoadText(kFaultIndexFailed);
        return 0;
    }
    return filled ? 1 : 0;
}

bool CFaultStaticData::WriteIndexPage(std::string& page) {
    page.clear();
    const std::string templates = FaultTemplateFolder(m_nInteractive);
    std::string report, section;
    if (!ReadFaultTemplate(templates + "faultreport.htm", report) ||
        !ReadFaultTemplate(templates + "faultcategory.htm", section)) {
        m_strMessage = GetDataHost().LoadText(kFaultTemplateMissing);
        return false;
    }
    const std::string pattern = FaultTimePattern();
    const std::string span =
        FormatText(GetDataHost().LoadText(kFaultSpanText),
                   {m_begin.FormatPattern(pattern), m_end.FormatPattern(pattern)});
    const std::string period = FaultPeriodText(m_pDefinition ? m_pDefinition->m_nType : -1, span);
    if (m_nFaultCountTotal < 1) {
        report = ReplaceFaultText(report, "sumcount.png", "nosum.png");
        report = ReplaceFaultText(report, "sumtime.png", "nosum.png");
        m_imageFiles.push_back("nosum.png");
    }
    std::string summary, sections;
    int deviceTotal = 0;
    for (const auto& fault : m_categories) {
        if (fault->m_nFaultCount <= 0) continue;
        const int devices = CountCategoryDevices(*fault);
        summary += FaultRow(
            "<tr bgcolor=\"#FFFFFF\"><td width=\"20%%\" class=\"unnamed5\"><div "
            "align=\"center\">%s</div></td>\r\n \t\t\t\t<td width=\"16%%\" "
            "class=\"unnamed1\"><div align=\"right\"></div>%d</td> \r\n\t\t\t\t<td "
            "width=\"16%%\" class=\"unnamed1\"><div align=\"right\"></div>%d</td> "
            "\r\n\t\t\t\t<td width=\"16%%\" class=\"unnamed1\"><div "
            "align=\"right\"></div>%.2f</td> \r\n\t\t\t\t<td width=\"16%%\" "
            "class=\"unnamed1\"><div align=\"right\"></div>%d</td> \r\n\t\t\t\t<td "
            "width=\"16%%\" class=\"unnamed1\"><div align=\"right\"></div>%.2f</td> \r\n",
            EscapeFaultHtml(fault->m_pCategory->m_strLabel).c_str(), devices, fault->m_nFaultCount,
            static_cast<double>(FaultShare(fault->m_nFaultCount, m_nFaultCountTotal)),
            fault->m_nFaultMinutes,
            static_cast<double>(FaultShare(fault->m_nFaultMinutes, m_nFaultMinutesTotal)));
        sections += fault->FormatSection(section, period);
        deviceTotal += devices;
    }
    summary += FaultRow(
        "<tr bgcolor=\"#FFFFFF\"><td width=\"20%%\" class=\"unnamed5\"><div "
        "align=\"center\">%s</div></td>\r\n \t\t<td width=\"16%%\" class=\"unnamed1\"><div "
        "align=\"right\"></div>%d</td> \r\n\t\t<td width=\"16%%\" class=\"unnamed1\"><div "
        "align=\"right\"></div>%d</td> \r\n\t\t<td width=\"16%%\" class=\"unnamed1\"><div "
        "align=\"right\"></div>%.2f</td> \r\n\t\t<td width=\"16%%\" class=\"unnamed1\"><div "
        "align=\"right\"></div>%d</td> \r\n\t\t<td width=\"16%%\" class=\"unnamed1\"><div "
        "align=\"right\"></div>%.2f</td> \r\n",
        GetDataHost().LoadText(kFaultTotalLabel).c_str(), deviceTotal, m_nFaultCountTotal, 100.0,
        m_nFaultMinutesTotal, 100.0);
    std::map<std::string, std::string> values = FaultColumnHeads();
    values["%%ReportTitle%%"] =
        EscapeFaultHtml(m_pDefinition ? m_pDefinition->m_strLabel : std::string());
    values["%%KEEPTIMESPAN%%"] = span;
    values["%%DAY%%"] = period;
    values["%%SumFaultAllCategory%%"] = summary;
    values["%%FaultCategory%%"] = sections;
    page = FillFaultPlaceholders(report, values);
    return true;
}

int CFaultStaticData::CountCategoryDevices(const CFault& category) const {
    if (m_pDocument == nullptr || !category.m_pCategory) return 0;
    std::set<std::string> devices;
    for (const std::string& id : category.m_pCategory->m_scope) {
        TreeData* node = nullptr;
        if (m_pDocument->FindTreeData(id, node) == 0) CollectDevicesUnder(node, devices);
    }
    return static_cast<int>(devices.size());
}

void CFaultStaticData::DrawCharts(HWND owner) {
    DrawTimeChart(owner);
    DrawCountChart(owner);
    for (const auto& fault : m_categories)
        if (fault->m_nFaultCount > 0) fault->DrawCharts(m_strReportFolder, m_imageFiles, owner);
}

void CFaultStaticData::DrawReportChart(HWND owner, bool minutes, const std::string& title) {
    if (m_nFaultCountTotal < 1) return;
    std::vector<std::string> labels;
    std::vector<double> values;
    for (const auto& fault : m_categories) {
        if (fault->m_nFaultCount <= 0) continue;
        labels.push_back(fault->m_pCategory->m_strLabel);
        values.push_back(minutes ? fault->m_nFaultMinutes : fault->m_nFaultCount);
    }
    const char* name = minutes ? "sumtime.png" : "sumcount.png";
    m_imageFiles.push_back(name);
    RenderPieChartImage(title, 261, 240, labels, values, FaultFilePath(m_strReportFolder, name),
                        owner);
}

void CFaultStaticData::DrawTimeChart(HWND owner) {
    DrawReportChart(owner, true, GetDataHost().LoadText(kFaultTimeChartTitle));
}

void CFaultStaticData::DrawCountChart(HWND owner) {
    DrawReportChart(owner, false, GetDataHost().LoadText(kFaultCountChartTitle));
}

std::string CFault::FormatSection(const std::string& section, const std::string& period) const {
    if (m_nFaultCount <= 0 || !m_pCategory) return std::string();
    const int id = m_pCategory->m_nCategoryId;
    std::string devices;
    int row = 0;
    for (const auto& [deviceId, device] : m_devices) {
        if (device->m_nFaultCount <= 0) continue;
        devices += FaultRow(
            "<tr bgcolor=\"#FFFFFF\">\r\n \t\t\t\t<td width=\"8%%\" class=\"unnamed5\"><div "
            "align=\"center\">%d</div></td>\r\n \t\t\t\t<td width=\"20%%\" "
            "class=\"unnamed5\"><div align=\"center\"></div>%s</td> \r\n\t\t\t\t<td "
            "width=\"20%%\" class=\"unnamed5\"><div align=\"center\"></div>%s</td> "
            "\r\n\t\t\t\t<td width=\"10%%\" class=\"unnamed1\"><div "
            "align=\"center\"></div>%d</td> \r\n\t\t\t\t<td width=\"10%%\" "
            "class=\"unnamed1\"><div align=\"center\"></div>%.2f</td> \r\n\t\t\t\t<td "
            "width=\"18%%\" class=\"unnamed1\"><div align=\"center\"></div>%d</td> "
            "\r\n\t\t\t\t<td width=\"14%%\" class=\"unnamed1\"><div "
            "align=\"center\"></div>%.2f</td> </tr>\r\n",
            ++row, EscapeFaultHtml(device->m_strDeviceName).c_str(),
            EscapeFaultHtml(device->m_strTargetAddress).c_str(), device->m_nFaultCount,
            static_cast<double>(FaultShare(device->m_nFaultCount, m_nFaultCount)),
            device->m_nFaultMinutes,
            static_cast<double>(FaultShare(device->m_nFaultMinutes, m_nFaultMinutes)));
    }
    devices += FaultRow(
        "<tr bgcolor=\"#FFFFFF\">\r\n \t\t\t\t<td colspan=\"3\" class=\"unnamed5\"><div "
        "align=\"center\">%s</div></td>\r\n\t\t\t\t<td width=\"10%%\" class=\"unnamed1\"><div "
        "align=\"center\"></div>%d</td> \r\n\t\t\t\t<td width=\"10%%\" class=\"unnamed1\"><div "
        "align=\"center\"></div>%.2f</td> \r\n\t\t\t\t<td width=\"18%%\" class=\"unnamed1\"><div "
        "align=\"center\"></div>%d</td> \r\n\t\t\t\t<td width=\"14%%\" class=\"unnamed1\"><div "
        "align=\"center\"></div>%.2f</td> </tr>\r\n",
        GetDataHost().LoadText(kFaultCategoryTotalLabel).c_str(), m_nFaultCount, 100.0,
        m_nFaultMinutes, 100.0);
    std::string events;
    const std::string pattern = FaultTimePattern();
    for (const CErrorEvent& event : m_lstErrorEvents) {
        std::string device = EscapeFaultHtml(event.m_strDeviceName);
        if (!event.m_strDeviceTargetAddress.empty())
            device += "<br>(" + EscapeFaultHtml(event.m_strDeviceTargetAddress) + ")";
        events += FaultRow(
            "<tr bgcolor=\"#FFFFFF\">\r\n \t\t\t\t\t\t<td  class=\"leftunnamed1\"><div "
            "align=\"center\">%s</div></td> \r\n \t\t\t\t\t\t<td  class=\"leftunnamed1\"><div "
            "align=\"center\"></div>%s</td> \r\n\t\t\t\t\t\t<td  class=\"leftunnamed1\"><div "
            "align=\"center\"></div>%s</td> \r\n\t\t\t\t\t\t<td  class=\"leftunnamed1\"><div "
            "align=\"center\"></div>%s</td> \r\n\t\t\t\t\t\t<td  class=\"unnamed1\"><div "
            "align=\"center\">%s</div></td> \r\n\t\t\t\t\t\t<td  class=\"unnamed1\"><div "
            "align=\"center\">%s</div></td> </tr>\r\n",
            event.m_start.FormatPattern(pattern).c_str(), device.c_str(),
            EscapeFaultHtml(event.m_strMonitorName).c_str(),
            EscapeFaultHtml(event.m_strRemark).c_str(), StateIconTag(event.m_nState).c_str(),
            FaultDurationText(event.m_duration.GetTimeSpan()).c_str());
    }
    std::map<std::string, std::string> values = FaultColumnHeads();
    values["%%sumcount%%"] = std::to_string(id) + "-sumcount.png";
    values["%%sumtime%%"] = std::to_string(id) + "-sumtime.png";
    values["%%DAY%%"] = period;
    values["%%CategroyTitle%%"] = EscapeFaultHtml(m_pCategory->m_strLabel);
    values["%%CategroyTable%%"] = devices;
    values["%%ErrorEventTable%%"] = events;
    return FillFaultPlaceholders(section, values);
}

void CFault::DrawCharts(const std::string& folder, std::vector<std::string>& images,
                        HWND owner) const {
    std::vector<std::string> labels;
    std::vector<double> counts, minutes;
    for (const auto& [id, device] : m_devices) {
        if (device->m_nFaultCount <= 0) continue;
        labels.push_back(device->m_strDeviceName);
        counts.push_back(device->m_nFaultCount);
        minutes.push_back(device->m_nFaultMinutes);
    }
    const std::string id = std::to_string(m_pCategory ? m_pCategory->m_nCategoryId : -1);
    const std::string countName = id + "-sumcount.png";
    const std::string timeName = id + "-sumtime.png";
    images.push_back(countName);
    images.push_back(timeName);
    RenderPieChartImage(GetDataHost().LoadText(kFaultCountChartTitle), 263, 240, labels, counts,
                        FaultFilePath(folder, countName), owner);
    RenderPieChartImage(GetDataHost().LoadText(kFaultTimeChartTitle), 263, 240, labels, minutes,
                        FaultFilePath(folder, timeName), owner);
}

}  // namespace alerts
