// The records of a monitor as tab-separated text: the header with and without time and state,
// states as stored (4 stays 4, a missing state 0), every definition written whether shown or
// not, absent fields empty, CR LF line ends; no records: false and no file.
#include "console/controls/returns_text_export.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "console/data/return.h"
#include "controls_fixture.h"
#include "foundation/values/time_face.h"
#include "testing/temp_folder.h"

namespace {

class ReturnsTextTest : public controls_test::ControlsTest {};

std::string FileText(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST_F(ReturnsTextTest, RecordsAsTabSeparatedLines) {
    CReturn shown, hidden;
    shown.m_strName = "zq_cpu";
    shown.m_strLabel = "CPU";
    hidden.m_strName = "zq_mem";
    hidden.m_strLabel = "Memory";
    hidden.m_bFlag = 0;
    const std::list<CReturn*> returns{&shown, &hidden};
    vorn::TimeFace time;
    ASSERT_TRUE(time.ParseGmt("Sat, 19 Dec 2026 08:05:09 GMT"));
    vorn::VariableData when;
    ASSERT_TRUE(when.SetTimeFace(time));
    ReturnRecord first{{"zq_stat", vorn::VariableData(4)},
                       {"zq_monitortime", when},
                       {"zq_cpu", vorn::VariableData(12.5)},
                       {"zq_mem", vorn::VariableData("512")}};
    ReturnRecord second{{"zq_stat", vorn::VariableData("busy")}, {"zq_mem", vorn::VariableData(7)}};
    tarvex_test::TempFolder folder("returns-text");
    ASSERT_TRUE(ExportReturnsToText({first, second}, "CPU", folder.File("r.txt"), true, returns));
    const std::string timeText = RecordTimeText(first);
    EXPECT_FALSE(timeText.empty());
    EXPECT_EQ(FileText(folder.File("r.txt")), host_.LoadText(33808) + "\tCPU\tMemory\r\n" +
                                                  timeText + "\t4\t12.50\t512\r\n\t0\t\t7\r\n");
    ASSERT_TRUE(ExportReturnsToText({second}, "CPU", folder.File("plain.txt"), false, returns));
    EXPECT_EQ(FileText(folder.File("plain.txt")), "CPU\tMemory\r\n\t7\r\n");
    EXPECT_FALSE(ExportReturnsToText({}, "CPU", folder.File("none.txt"), true, returns));
    EXPECT_FALSE(std::filesystem::exists(folder.File("none.txt")));
    EXPECT_FALSE(
        ExportReturnsToText({first}, "CPU", folder.Path() + "/no/such.txt", true, returns));
}

}  // namespace
