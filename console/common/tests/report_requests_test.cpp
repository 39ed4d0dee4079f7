// The report dialogs' requests: they start with the values the dialogs open with, an opener
// whose dialog no area registered gets -1 with its values untouched, and a registered dialog
// hands its outputs back through the request (the statistic type it makes becomes the opener's).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "console/common/request_dialogs.h"
#include "console/common/requests/real_monitor_request.h"
#include "console/common/requests/report_average_request.h"
#include "console/common/requests/report_label_request.h"
#include "console/common/requests/report_time_request.h"
#include "console/common/requests/statis_param_request.h"
#include "console/common/requests/type_filter_request.h"
#include "platform/win_types.h"

namespace report_requests_test {

TEST(ReportRequestsTest, RequestsOpenWithTheDialogsStartingValues) {
    ReportTimeRequest time;
    EXPECT_EQ(time.average, 3);
    EXPECT_EQ(time.showAverage, 1);
    StatisParamRequest param;
    EXPECT_EQ(param.color, 0xFFFFFF);
    EXPECT_EQ(param.scale, 1.0);
    EXPECT_EQ(param.mode, StatisParamRequest::kAdd);
    ReportLabelRequest label;
    EXPECT_EQ(label.mode, 0);
    RealMonitorRequest monitors;
    EXPECT_EQ(monitors.multiMonitor, 0);
    EXPECT_EQ(monitors.created, nullptr);
    EXPECT_EQ(kStatisParamChosenMessage, 2133u);
}

TEST(ReportRequestsTest, AnUnregisteredDialogShowsNothingAndChangesNothing) {
    ReportLabelRequest label;
    label.label = "kept";
    EXPECT_EQ(RunDialog(nullptr, label), -1);
    EXPECT_EQ(label.label, "kept");
    ReportTimeRequest time;
    time.beginDate = 86400;
    EXPECT_EQ(RunDialog(nullptr, time), -1);
    EXPECT_EQ(time.beginDate, 86400);
    ReportAverageRequest average;
    EXPECT_EQ(RunDialog(nullptr, average), -1);
    StatisParamRequest param;
    EXPECT_EQ(RunDialog(nullptr, param), -1);
    TypeFilterRequest filter;
    filter.names = {"Ping"};
    EXPECT_EQ(RunDialog(nullptr, filter), -1);
    EXPECT_EQ(filter.names, (std::vector<std::string>{"Ping"}));
    RealMonitorRequest monitors;
    EXPECT_EQ(RunDialog(nullptr, monitors), -1);
    EXPECT_EQ(monitors.created, nullptr);
}

TEST(ReportRequestsTest, ARegisteredDialogHandsItsOutputsBack) {
    // The type dialog: a new type in add mode, the given one changed in edit mode.
    RegisterDialog<RealMonitorRequest>([](HWND, RealMonitorRequest& request) -> INT_PTR {
        if (request.multiMonitor) {
            request.monitorIds = {"1.SD.1.SubMonitor.Cpu_1", "1.SD.2.SubMonitor.Cpu_1"};
            request.field = "usage";
        } else if (request.edit) {
            request.type->m_strLabel = "edited";
        } else {
            request.created = std::make_unique<CRealMonitorTypeData>();
            request.created->m_strLabel = "made";
        }
        return IDOK;
    });
    RealMonitorRequest add;
    ASSERT_EQ(RunDialog(nullptr, add), IDOK);
    ASSERT_NE(add.created, nullptr);
    EXPECT_EQ(add.created->m_strLabel, "made");
    EXPECT_EQ(add.created->m_nId, -1);  // not stored yet

    CRealMonitorTypeData stored;
    RealMonitorRequest edit;
    edit.edit = 1;
    edit.type = &stored;
    ASSERT_EQ(RunDialog(nullptr, edit), IDOK);
    EXPECT_EQ(stored.m_strLabel, "edited");
    EXPECT_EQ(edit.created, nullptr);

    RealMonitorRequest pick;
    pick.multiMonitor = 1;
    pick.caption = "Curves";
    ASSERT_EQ(RunDialog(nullptr, pick), IDOK);
    EXPECT_EQ(pick.monitorIds.size(), 2u);
    EXPECT_EQ(pick.field, "usage");
    RegisterDialog<RealMonitorRequest>({});
    EXPECT_EQ(RunDialog(nullptr, add), -1);
}

}  // namespace report_requests_test
