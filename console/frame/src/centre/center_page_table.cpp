#include "console/frame/center_page_table.h"

#include <algorithm>

#include "console/frame/hq_center_child_view.h"

const std::array<CenterPageRow, kCenterPageCount> kCenterPageRows = {{
    {0, 18, "CHqMonitorGroupView", 34257},
    {1, 19, "CHqMonitorObjectView", 33084},
    {2, 20, "CHqMonitorReportView", 34168},
    {3, 23, "CWDTaskPlanView", 33083},
    {4, 24, "CDWTaskVisaView", 34487},
    {5, 25, "CWDAbsolutTaskView", 34734},
    {6, 26, "CWDSyssetView", 34895},
    {7, 51, "HqAlertGroupManage", 34112},
    {8, 53, "COperateLogView", 32956},
    {9, 54, "CAlertReportView", 34486},
    {10, 55, "CHqEventLogView", 33713},
    {11, 52, "CHqAlertSetView", 33574},
    {12, 70, "CHqEmailSendView", 34485},
    {13, 71, "CHqEmailReceiveView", 32955},
    {14, 72, "CHqSmsComSendView", 33454},
    {15, 73, "CHqSmsDllSendView", 34484},
    {16, 74, "CHqSmsReceiveView", 34376},
    {17, 27, "HqTemplateView", 33332},
    {18, 29, "HqTemplateEmail", 32848},
    {19, 28, "HqTemplateMsg", 34631},
    {20, 58, "HqVisoIEView", 33256},
    {21, 60, "HqAllDeviceStateView", 33624},
    {22, 67, "CHqMultiMonitorView", 34550},
    {23, 34, "CHqRealView", 33082},
    {24, 35, "CHqMultiRealView", 34618},
    {25, 66, "HqHandtailorGroupView", 34550},
    {26, 36, "CHqMonitorStatisView", 34111},
    {27, 61, "HqMonitorView", 34168},
    {28, 37, "CHqMaintainView", 33985},
    {29, 38, "CHqAccendantView", 33081},
    {30, 126, "CHqHistoryFlowReportView", 33331},
    {31, 39, "CHqFaultCategoryView", 34155},
    {32, 40, "CHqFaultReportView", 33712},
    {33, 41, "CHqFaultStatisView", 33453},
    {34, 42, "CHqFaultUrlView", 34375},
    {35, 109, "CTopoFormView", 32831},
    {36, 32, "CHqUserView", 34110},
    {37, 33, "CHqUserGroupView", 33573},
    {38, 59, "HqVisoManageView", 33256},
    {39, 69, "HqCenterMyView", 34304},
    {40, 68, "HqMyViewGroupManage", 34374},
    {41, 43, "CHqStatisticsReportView", 33080},
    {42, 44, "CAutoTopoListView", 33840},
    {43, 45, "CIpMacBindingView", 33330},
    {44, 110, "CHqCenterChildView", 33079},
    {45, 111, "CLogicFormView", 33711},
    {46, 56, "HqSyslogView", 34908},
    {47, 21, "CNimbusCenterView", 33572},
    {48, 22, "CNimbusCenterView", 34373},
    {49, 46, "CHqTopNListView", 34256},
    {50, 47, "CHqTopNReportView", 33839},
    {51, 113, "HqGISCenterView", 33710},
    {52, 57, "HqAlertEventView", 34733},
    {53, 48, "HqPollingView", 34259},
    {54, 112, "HqLogicTpMngVw", 33709},
    {55, 117, "HqGuideView", 33600},
    {56, 120, "HqTopnAlertReportView", 33600},
    {57, 119, "HqTopnAlertMngView", 33838},
    {58, 75, "CHqSyslogSetView", 32830},
    {59, 121, "CTopnDeivceMngView", 32830},
    {60, 122, "CTopNDeivceDetailView", 156},
    {61, 123, "CHqOriginalReportView", 61274},
    {62, 125, "CHqHistoryListView", 34235},
    {63, 127, "CHqStatisticalDataView", 156},
    {64, 128, "CHqOriginalDataView", 156},
    {65, 99, "CNetCfgGroupView", 156},
    {66, 100, "CNetCfgDeviceView", 156},
    {67, 101, "CNetJobSetView", 61346},
    {68, 133, "CDevReportMngView", 0},
    {69, 134, "CDevReportDataListView", 0},
    {70, 135, "CDevRepDataReportView", 0},
    {71, 76, "CHqSnmpTrapSetView", 0},
    {72, 64, "HqSyslogCenterView", 0},
    {73, 65, "HqSnmpTrapCenterView", 0},
    {74, 124, "HqEmptyView", 0},
}};

namespace {

struct Registration {
    CenterPageConstructor constructor = nullptr;
    CenterPageShownHandler shown = nullptr;
};

std::array<Registration, kCenterPageCount>& Registry() {
    static std::array<Registration, kCenterPageCount> registry{};
    return registry;
}

std::vector<int>& PagesRegisteredTwice() {
    static std::vector<int> twice;
    return twice;
}

// Enters `value` into `slot` of the page at `row`, noting the page when another value stood.
template <typename T>
void EnterPageRegistration(T& slot, T value, int row) {
    if (slot != nullptr && value != nullptr && slot != value) {
        const int code = kCenterPageRows[static_cast<std::size_t>(row)].code;
        std::vector<int>& twice = PagesRegisteredTwice();
        if (std::find(twice.begin(), twice.end(), code) == twice.end()) twice.push_back(code);
    }
    slot = value;
}

}  // namespace

int FindCenterPageRow(int code) {
    for (const CenterPageRow& row : kCenterPageRows)
        if (row.code == code) return row.row;
    return -1;
}

bool RegisterCenterPageConstructor(int code, CenterPageConstructor constructor) {
    const int row = FindCenterPageRow(code);
    if (row < 0 || constructor == nullptr) return false;
    EnterPageRegistration(Registry()[static_cast<std::size_t>(row)].constructor, constructor, row);
    return true;
}

int RegisterCenterPageClass(std::string_view className, CenterPageConstructor constructor) {
    if (constructor == nullptr) return 0;
    int count = 0;
    for (const CenterPageRow& row : kCenterPageRows) {
        if (className != std::string_view(row.className)) continue;
        EnterPageRegistration(Registry()[static_cast<std::size_t>(row.row)].constructor,
                              constructor, row.row);
        ++count;
    }
    return count;
}

bool RegisterCenterPageShownHandler(int code, CenterPageShownHandler handler) {
    const int row = FindCenterPageRow(code);
    if (row < 0) return false;
    EnterPageRegistration(Registry()[static_cast<std::size_t>(row)].shown, handler, row);
    return true;
}

CenterPageConstructor GetCenterPageConstructor(int code) {
    const int row = FindCenterPageRow(code);
    return row < 0 ? nullptr : Registry()[static_cast<std::size_t>(row)].constructor;
}

CenterPageShownHandler GetCenterPageShownHandler(int code) {
    const int row = FindCenterPageRow(code);
    return row < 0 ? nullptr : Registry()[static_cast<std::size_t>(row)].shown;
}

std::unique_ptr<CHqCenterChildView> MakeCenterPage(int row) {
    if (row < 0 || row >= kCenterPageCount) return nullptr;
    const CenterPageConstructor constructor = Registry()[static_cast<std::size_t>(row)].constructor;
    if (constructor != nullptr) {
        if (auto page = constructor()) return page;
    }
    return std::make_unique<CHqCenterChildView>();
}

std::vector<int> CenterPagesRegisteredTwice() { return PagesRegisteredTwice(); }

void ClearCenterPageRegistry() {
    Registry().fill(Registration{});
    PagesRegisteredTwice().clear();
}
