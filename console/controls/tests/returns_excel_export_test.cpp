// The record export to a workbook: where the pictures go and the header row below them, the
// columns of a record (time and state first, shown definitions the record has, the description
// last), the state as the sheet writes it; the state description's rewrite by its markers with
// the schedule looked up once per export; and an object's display path from the document.
#include "console/controls/returns_excel_export.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/monitor_display_path.h"
#include "console/controls/state_description_rewriter.h"
#include "console/data/return.h"
#include "controls_fixture.h"
#include "foundation/values/time_face.h"
#include "object_document.h"
#include "outside_office/excel_export.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"

namespace {

class HeaderSource : public ListExportSource {
public:
    std::vector<std::string> headers;
    int HeaderCount() const override { return static_cast<int>(headers.size()); }
    std::string HeaderText(int c) const override { return headers[c]; }
    int HeaderWidth(int) const override { return 60; }
    int RowCount() const override { return 0; }
    std::string CellText(int, int) const override { return {}; }
    bool IsImageCell(int, int) const override { return false; }
    int ImageIndex(int, int) const override { return 0; }
};

class ReturnsExcelTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        for (const auto& [name, shown] :
             std::vector<std::pair<const char*, int>>{{"rtt", 1}, {"hidden", 0}, {"loss", 1}}) {
            returns_.push_back(std::make_unique<CReturn>());
            returns_.back()->m_strName = name;
            returns_.back()->m_bFlag = static_cast<unsigned char>(shown);
            list_.push_back(returns_.back().get());
        }
    }
    std::string T(int id) { return host_.LoadText(id); }
    // Row -> its cells, below row 1.
    static std::map<int, std::vector<std::string>> Rows(office::ExcelExport& book) {
        std::map<int, std::vector<std::string>> rows;
        for (const auto& [key, cell] : book.Item("sheet1")->Cells()) {
            if (key.first == 1 || cell.text.empty()) continue;
            auto& row = rows[key.first];
            if (row.size() < static_cast<std::size_t>(key.second)) row.resize(key.second);
            row[static_cast<std::size_t>(key.second - 1)] = cell.text;
        }
        return rows;
    }
    CStateDescriptionRewriter Rewriter() {
        CStateDescriptionRewriter::Lookups lookups;
        lookups.displayPath = [](const std::string& id) { return "path(" + id + ")"; };
        lookups.scheduleLabel = [this](int number) {
            ++scheduleReads_;
            return number == 3 ? std::string("Weekdays") : std::string();
        };
        return CStateDescriptionRewriter(lookups);
    }
    std::vector<std::unique_ptr<CReturn>> returns_;
    std::list<CReturn*> list_;
    int scheduleReads_ = 0;
};

TEST_F(ReturnsExcelTest, RecordsBelowTheHeaderWithTimeStateValuesAndDescription) {
    const vorn::TimeFace at(2026, 12, 19, 8, 30, 5);
    ReturnRecord full{
        {"zq_stat", vorn::VariableData(4)}, {"zq_monitortime", vorn::VariableData()},
        {"rtt", vorn::VariableData(12)},    {"hidden", vorn::VariableData(99)},
        {"loss", vorn::VariableData(0.5)},  {"zq_statdes", vorn::VariableData("slow")}};
    full["zq_monitortime"].SetTimeFace(at);
    // No state, no time, and no "rtt": its column goes to the next value.
    ReturnRecord partial{{"loss", vorn::VariableData(1.25)}};
    HeaderSource headers;
    headers.headers = {"Time", "State", "RTT", "Loss", "Note"};
    office::ExcelExport book;
    CStateDescriptionRewriter rewriter = Rewriter();
    FillReturnsSheet(book, {}, {full, partial}, "Ping", headers, list_, true, rewriter);
    auto rows = Rows(book);
    ASSERT_EQ(rows.count(2), 1u);  // no pictures: the header in row 2
    EXPECT_EQ(rows[2], headers.headers);
    EXPECT_EQ(rows[3],
              (std::vector<std::string>{at.FormatPattern(T(185)), "3", "12", "0.50", "slow"}));
    EXPECT_EQ(rows[4], (std::vector<std::string>{"", "-1", "1.25"}));

    // Without time and state the values start in column 1 and no description is written.
    office::ExcelExport plain;
    FillReturnsSheet(plain, {}, {full}, "Ping", headers, list_, false, rewriter);
    EXPECT_EQ(Rows(plain)[3], (std::vector<std::string>{"12", "0.50"}));
}

TEST_F(ReturnsExcelTest, PicturesStackBelowRowOneAndPushTheHeaderDown) {
    tarvex_test::TempFolder folder("returns-excel");
    for (const auto& [name, height] :
         std::vector<std::pair<const char*, int>>{{"a.png", 150}, {"b.png", 90}}) {
        tarvex::DecodedImage image;
        image.width = 200;
        image.height = height;
        image.pixels.assign(static_cast<std::size_t>(200 * height), 0xFF336699);
        ASSERT_EQ(tarvex::SaveImageFile(folder.File(name), image, tarvex::ImageFormat::Png),
                  tarvex::ImageError::None);
    }
    HeaderSource headers;
    headers.headers = {"Value"};
    office::ExcelExport book;
    CStateDescriptionRewriter rewriter = Rewriter();
    FillReturnsSheet(book, {folder.File("a.png"), "", folder.File("b.png")},
                     {ReturnRecord{{"rtt", vorn::VariableData(1)}}}, "Ping", headers, list_, false,
                     rewriter);
    const auto& pictures = book.Item("sheet1")->Pictures();
    ASSERT_EQ(pictures.size(), 2u);  // the empty path adds nothing
    EXPECT_EQ(pictures[0].left, 3);
    EXPECT_EQ(pictures[0].top, 18);  // 3 below row 1 (15 points)
    EXPECT_EQ(pictures[1].top, 18 + 150);
    EXPECT_EQ(pictures[1].height, 90);
    // (150 + 90) / 15 + 2
    EXPECT_EQ(Rows(book)[18], std::vector<std::string>{"Value"});
    EXPECT_EQ(Rows(book)[19], std::vector<std::string>{"1"});
}

TEST_F(ReturnsExcelTest, TheStateDescriptionIsRewrittenByItsMarkers) {
    const std::string owner = T(61288), prefix = T(61289), schedule = T(61290);
    const struct {
        int state;
        std::string text;
        std::string written;
    } cases[] = {
        {0, "ok", ""},
        {2, "warn" + schedule + "3", ""},
        {3, "slow", "slow"},
        {5, "stopped" + owner + "1.SG.1.SD.1", "stopped" + prefix + "path(1.SG.1.SD.1)"},
        // At the very start the owner marker is no marker.
        {5, owner + "1.SG.1.SD.1", owner + "1.SG.1.SD.1"},
        {3, "stopped" + owner + "1.SG.1.SD.1", "stopped" + owner + "1.SG.1.SD.1"},
        {3, "idle " + schedule + "3", schedule + "Weekdays"},
        {5, "idle " + schedule + "3 (weekdays)", schedule + "Weekdays"},
        {3, "idle " + schedule + "7", "idle " + schedule + "7"},          // no label
        {3, "idle " + schedule + "..\\x", "idle " + schedule + "..\\x"},  // no number
        {3, "idle " + schedule + "-3", "idle " + schedule + "-3"},
        {3, "idle " + schedule + "99999999999999999999",
         "idle " + schedule + "99999999999999999999"},
    };
    CStateDescriptionRewriter rewriter = Rewriter();
    for (const auto& c : cases)
        EXPECT_EQ(rewriter.Rewrite(c.state, c.text), c.written) << c.state << " " << c.text;
    // Schedule 3 was read once although met twice; 7 (no label) each time.
    EXPECT_EQ(scheduleReads_, 1 + 1);
}

TEST_F(ReturnsExcelTest, TheDisplayPathOfAnObjectTheDocumentHolds) {
    controls_test::ObjectDocument document;
    document.Fill({{"1.SG.1", 3, "Branch", 0},
                   {"1.SG.1.SD.1", 2, "router", 0},
                   {"1.SG.1.SD.1.SubMonitor.P_1", 1, "ping", 0},
                   {"1.SG.1.SubMonitor.P_2", 1, "group ping", 0}});
    EXPECT_EQ(GetMonitorDisplayPath("1.SG.1.SD.1.SubMonitor.P_1", "127.0.0.1"), "router\\ping");
    EXPECT_EQ(GetMonitorDisplayPath("1.SG.1.SubMonitor.P_2", "127.0.0.1"), "Branch\\group ping");
    // A node whose owner has none.
    EXPECT_EQ(GetMonitorDisplayPath("1.SG.1.SD.1", "127.0.0.1"), "");
}

}  // namespace
