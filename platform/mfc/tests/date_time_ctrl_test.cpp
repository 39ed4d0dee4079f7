// CDateTimeCtrl over a live picker on the headless display: times round trip as SYSTEMTIME and
// as CTime, refused values change nothing, and "no time" needs DTS_SHOWNONE.
#include "platform/date_time_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

class DateTimeCtrlTest : public ControlClassesTest {};

TEST_F(DateTimeCtrlTest, TimesRoundTripAndRefusedValuesChangeNothing) {
    CDateTimeCtrl picker;
    ASSERT_TRUE(picker.Create(WS_VISIBLE | WS_TABSTOP, Box(10, 10, 160, 22), &host_, kFirstId));
    const CTime time(2026, 12, 19, 14, 30, 5);
    ASSERT_TRUE(picker.SetTime(time));
    CTime back;
    EXPECT_EQ(picker.GetTime(back), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(back, time);
    SYSTEMTIME st{};
    EXPECT_EQ(picker.GetTime(&st), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(st.wYear, 2026);
    EXPECT_EQ(st.wDay, 19);
    EXPECT_EQ(st.wSecond, 5);

    SYSTEMTIME bad = st;
    bad.wMonth = 2;
    bad.wDay = 30;
    EXPECT_FALSE(picker.SetTime(&bad));
    EXPECT_FALSE(picker.SetTime(nullptr)) << "no DTS_SHOWNONE";
    EXPECT_EQ(picker.GetTime(back), static_cast<DWORD>(GDT_VALID));
    EXPECT_EQ(back, time);
    EXPECT_TRUE(picker.SetFormat("dd'.'MM'.'yyyy"));
    EXPECT_EQ(picker.GetMonthCalCtrl(), nullptr);

    CDateTimeCtrl none;
    ASSERT_TRUE(none.Create(WS_VISIBLE | DTS_SHOWNONE, Box(10, 40, 160, 22), &host_, kFirstId + 1));
    EXPECT_TRUE(none.SetTime(nullptr));
    EXPECT_EQ(none.GetTime(back), static_cast<DWORD>(GDT_NONE));
}

}  // namespace
