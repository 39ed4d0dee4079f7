// The chart file: what a save holds comes back from a load; bad files change nothing.
#include <gtest/gtest.h>

#include <fstream>

#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_file.h"
#include "platform/codepage.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

using flowchart::Arrow;
using flowchart::Box;
using flowchart::FlowChart;
using flowchart::ItemRef;

// A chart with one of everything the file holds.
void Fill(FlowChart& chart) {
    // ExpectSame does not compare the client size. The load test gives its second chart the same
    // 600 by 400, so zoom and scroll are compared between charts of equal size.
    chart.SetClientSize(600, 400);
    chart.SetDocExtents(0, 0, 2400, 1800);
    chart.SetZoom(150);
    chart.SetScroll(30, 40);
    chart.backColour = RGB(10, 20, 30);
    chart.textColour = RGB(1, 2, 3);
    chart.font.name = "DejaVu Sans";
    chart.font.size = 6.5;
    chart.backgroundMode = 1;
    // These two chart settings hold zero and false, so a writer that left out zero-like values
    // would show up as a smaller settings count after the load.
    chart.settings.Put(40, 0, COleVariant(0));
    chart.settings.Put(224, 1, COleVariant::Bool(false));
    Box* a = chart.AddBox(10, 20, 30, 30);
    // The ids 3 and 7 differ from the boxes' places in the list. The arrow's end appears in the
    // file as to="2", which fits the second box's place counted from one, not its id 7.
    a->id = 3;
    a->key = "1.2.3";
    a->text = "core switch";
    a->textColour = RGB(200, 0, 0);
    a->fillColour = RGB(0, 200, 0);
    a->locked = true;
    // ExpectSame looks at a box's font only when this flag is set, so without it the weight and
    // italic below would go unchecked.
    a->ownFont = true;
    a->font.weight = 700;
    a->font.italic = true;
    // Nonzero on purpose of the load test, which expects 0 in this field after a load.
    a->userData = 0x1234;
    // The settings cover whole numbers, text, a fraction and a 64-bit value. 1LL << 40 is
    // 1099511627776, which does not fit in 32 bits, so a reader that went through a LONG would
    // lose it.
    a->settings.Put(9, 0, COleVariant(1000));
    a->settings.Put(90, 1, COleVariant(34));
    a->settings.Put(14, 0, COleVariant("label"));
    a->settings.Put(99, 0, COleVariant(2.5));
    a->settings.Put(53, 0, COleVariant::Int64(1LL << 40));
    Box* b = chart.AddBox(300, 200, 60, 40);
    b->id = 7;
    b->key = "static";
    Arrow* arrow = chart.AddArrow(a, b);
    arrow->id = 9;
    arrow->tag = COleVariant("4");
    // This replaces whatever points AddArrow gave the arrow, so the comparison runs on known
    // coordinates.
    arrow->points = {POINT{40, 35}, POINT{100, 90}, POINT{200, 150}, POINT{300, 220}};
    arrow->penWidth = 3;
    arrow->colour = RGB(21, 109, 151);
    arrow->penStyle = PS_DASH;
    arrow->style = flowchart::kArrowStyleCurve;
    arrow->head = flowchart::kArrowHeadNone;
    arrow->text = "10 Mb/s";
    arrow->settings.Put(17, 0, COleVariant::Bool(true));
    // Box b is the group's master and the arrow its attached item. The ItemRef has a null first
    // member because it refers to an arrow rather than a box.
    flowchart::Group* g = chart.CreateGroup(b);
    chart.Attach(g, ItemRef{nullptr, arrow});
    g->settings.Put(10, 0, COleVariant(1));
}

// Compares two charts item by item, in list order, so a load that reordered boxes, arrows or
// groups fails too. An ASSERT in here ends only this helper; the calling test carries on with its
// next line.
void ExpectSame(const FlowChart& x, const FlowChart& y) {
    EXPECT_EQ(x.DocExtents().right, y.DocExtents().right);
    EXPECT_EQ(x.DocExtents().bottom, y.DocExtents().bottom);
    EXPECT_EQ(x.Zoom(), y.Zoom());
    EXPECT_EQ(x.ScrollX(), y.ScrollX());
    EXPECT_EQ(x.ScrollY(), y.ScrollY());
    EXPECT_EQ(x.backColour, y.backColour);
    EXPECT_EQ(x.textColour, y.textColour);
    EXPECT_EQ(x.font, y.font);
    EXPECT_EQ(x.backgroundMode, y.backgroundMode);
    EXPECT_EQ(x.settings.All().size(), y.settings.All().size());
    // Must be an ASSERT: the loop indexes y's boxes by x's count and would run past the end if y
    // had fewer.
    ASSERT_EQ(x.Boxes().size(), y.Boxes().size());
    for (size_t i = 0; i < x.Boxes().size(); ++i) {
        const Box& a = *x.Boxes()[i];
        const Box& b = *y.Boxes()[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.key, b.key);
        EXPECT_EQ(a.text, b.text);
        EXPECT_TRUE(EqualRect(&a.bounds, &b.bounds));
        EXPECT_EQ(a.locked, b.locked);
        EXPECT_EQ(a.textColour, b.textColour);
        EXPECT_EQ(a.fillColour, b.fillColour);
        EXPECT_EQ(a.ownFont, b.ownFont);
        if (a.ownFont) {
            EXPECT_EQ(a.font, b.font);
        }
        ASSERT_EQ(a.settings.All().size(), b.settings.All().size());
        // The variant type must match first. Then each conversion that works on x's value must
        // also work on y's and give the same result, so a number that came back as text is caught
        // even if it reads alike.
        for (const auto& [key, value] : a.settings.All()) {
            const COleVariant other = b.settings.Get(key.first, key.second);
            EXPECT_EQ(value.vt(), other.vt()) << key.first;
            double d1 = 0, d2 = 0;
            std::string t1, t2;
            long long l1 = 0, l2 = 0;
            if (value.ToInt64(&l1)) {
                EXPECT_TRUE(other.ToInt64(&l2) && l1 == l2) << key.first;
            }
            if (value.ToDouble(&d1)) {
                EXPECT_TRUE(other.ToDouble(&d2) && d1 == d2) << key.first;
            }
            if (value.ToText(&t1)) {
                EXPECT_TRUE(other.ToText(&t2) && t1 == t2) << key.first;
            }
        }
    }
    ASSERT_EQ(x.Arrows().size(), y.Arrows().size());
    for (size_t i = 0; i < x.Arrows().size(); ++i) {
        const Arrow& a = *x.Arrows()[i];
        const Arrow& b = *y.Arrows()[i];
        EXPECT_EQ(a.id, b.id);
        std::string t1, t2;
        // Tags are compared by their text form, not by variant type.
        a.tag.ToText(&t1);
        b.tag.ToText(&t2);
        EXPECT_EQ(t1, t2);
        // The two charts own separate boxes, so the end pointers can never be equal; the ids tell
        // whether the arrow joins the matching boxes.
        EXPECT_EQ(a.origin->id, b.origin->id);
        EXPECT_EQ(a.destination->id, b.destination->id);
        ASSERT_EQ(a.points.size(), b.points.size());
        for (size_t p = 0; p < a.points.size(); ++p) {
            EXPECT_EQ(a.points[p].x, b.points[p].x);
            EXPECT_EQ(a.points[p].y, b.points[p].y);
        }
        EXPECT_EQ(a.penWidth, b.penWidth);
        EXPECT_EQ(a.colour, b.colour);
        EXPECT_EQ(a.penStyle, b.penStyle);
        EXPECT_EQ(a.style, b.style);
        EXPECT_EQ(a.head, b.head);
        EXPECT_EQ(a.text, b.text);
        EXPECT_EQ(a.settings.All().size(), b.settings.All().size());
    }
    ASSERT_EQ(x.Groups().size(), y.Groups().size());
    for (size_t i = 0; i < x.Groups().size(); ++i) {
        EXPECT_EQ(x.Groups()[i]->master->id, y.Groups()[i]->master->id);
        EXPECT_EQ(x.Groups()[i]->arrows.size(), y.Groups()[i]->arrows.size());
        // The fallback is 0 while Fill puts 1, so a setting lost in the file shows as 1 against 0.
        EXPECT_EQ(x.Groups()[i]->settings.Long(10, 0, 0), y.Groups()[i]->settings.Long(10, 0, 0));
    }
}

// Takes a filled chart through a file on disk into a chart that already has content, then compares
// the two field by field and finally as XML text. The XML comparison also covers values that
// ExpectSame only counts, such as the chart's own settings.
TEST(FlowChartFileTest, ALoadGivesBackEverythingTheSaveHeldButUserData) {
    tarvex_test::TempFolder folder;
    FlowChart saved;
    Fill(saved);
    const std::string path = folder.File("map.fcs");
    ASSERT_TRUE(flowchart::SaveChartFile(saved, path));
    FlowChart loaded;
    loaded.SetClientSize(600, 400);
    // If the load added to the chart instead of replacing its items, ExpectSame would find three
    // boxes against two.
    loaded.AddBox(0, 0, 5, 5);  // replaced by the file's items
    ASSERT_TRUE(flowchart::LoadChartFile(loaded, path));
    ExpectSame(saved, loaded);
    // The saved box held 0x1234 here.
    EXPECT_EQ(loaded.Boxes()[0]->userData, 0);  // pointers never travel in files
    EXPECT_TRUE(loaded.Selection().empty());
    // A second round gives the same bytes.
    EXPECT_EQ(flowchart::ChartToXml(saved), flowchart::ChartToXml(loaded));
}

// Saves and loads one box under code page 936, checking the bytes at each stage: four in the
// chart, six in the XML, four again after the load.
TEST(FlowChartFileTest, TextsAreUtf8InTheFileAndTheCodePageInTheChart) {
    // Kept so that the last line can put it back; tests that run later in the same process would
    // otherwise work under 936.
    const UINT before = tarvex::ansi_code_page();
    // Has to be in force before both ChartToXml and ChartFromXml, since each converts between this
    // code page and UTF-8.
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    FlowChart saved;
    Box* box = saved.AddBox(0, 0, 30, 30);
    box->text = "\xd6\xd0\xce\xc4";  // "中文" in GBK
    const std::string xml = flowchart::ChartToXml(saved);
    EXPECT_NE(xml.find("\xe4\xb8\xad\xe6\x96\x87"), std::string::npos);  // as UTF-8
    FlowChart loaded;
    ASSERT_TRUE(flowchart::ChartFromXml(xml, loaded));
    EXPECT_EQ(loaded.Boxes()[0]->text, "\xd6\xd0\xce\xc4");
    tarvex::set_ansi_code_page(before);
}

// Each case must be refused and leave a filled chart unchanged. Most are made by damaging one spot
// in a good document, so the rest of the text stays valid.
TEST(FlowChartFileTest, ABadFileFailsAndLeavesTheChartAsItWas) {
    FlowChart good;
    Fill(good);
    const std::string xml = flowchart::ChartToXml(good);
    std::string version2 = xml;
    // The count 11 is the length of version="1". The closing quote in the pattern keeps it from
    // matching an XML declaration's version="1.0". If the writer stopped producing this text, find
    // would return npos and replace would throw, so the case cannot quietly test an undamaged
    // file.
    version2.replace(version2.find("version=\"1\""), 11, "version=\"2\"");
    std::string dangling = xml;
    // The chart has two boxes, so 9 names none of them.
    dangling.replace(dangling.find("to=\"2\""), 6, "to=\"9\"");
    std::string badNumber = xml;
    badNumber.replace(badNumber.find("zoom=\"150\""), 10, "zoom=\"x15\"");
    std::string deep = "<FlowChart format=\"tarvex-flowchart\" version=\"1\">";
    // The 5000 elements are never closed. A reader that recursed without a limit would go one call
    // deeper for each.
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    const struct {
        const char* name;
        // A std::string, not a char pointer, because the foreign bytes contain zeros. Their length
        // of 12 is given explicitly; otherwise the text would stop after 8 bytes.
        std::string text;
    } cases[] = {
        {"truncated", xml.substr(0, xml.size() / 2)},
        {"version 2", version2},
        {"foreign bytes", std::string("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1\x00\x00\x03\x00", 12)},
        {"another format", "<?xml version=\"1.0\"?><FlowChart version=\"1\"><Boxes/></FlowChart>"},
        {"dangling arrow end", dangling},
        {"not a number", badNumber},
        {"deep nesting", deep},
        {"empty", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FlowChart chart;
        // Filled afresh for each case, so a change made by one bad text cannot carry over into the
        // next.
        Fill(chart);
        // The chart's own XML serves as the snapshot, so the check covers everything a save
        // writes.
        const std::string before = flowchart::ChartToXml(chart);
        EXPECT_FALSE(flowchart::ChartFromXml(c.text, chart));
        EXPECT_EQ(flowchart::ChartToXml(chart), before);
    }
    FlowChart chart;
    // A path that cannot be opened is reported by the return value.
    EXPECT_FALSE(flowchart::LoadChartFile(chart, "/nonexistent/folder/map.fcs"));
}

TEST(FlowChartFileTest, AFileWrittenByHandWithEveryPartReads) {
    // The fuzz seed (after its selector byte) is the documented format written out by hand.
    std::ifstream in(tarvex_test::SourcePath("fuzz/corpus/outside_flowchart_fuzz/chart_file"),
                     std::ios::binary);
    ASSERT_TRUE(in);
    // The extra parentheses around the first iterator stop the compiler from reading this line as
    // a function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Needed before substr(1) below, which throws on an empty view.
    ASSERT_FALSE(text.empty());
    FlowChart chart;
    // substr(1) drops the selector byte; the view points into text, which outlives the call.
    ASSERT_TRUE(flowchart::ChartFromXml(std::string_view(text).substr(1), chart));
    ASSERT_EQ(chart.Boxes().size(), 2u);
    // Chart texts are in the current code page, so expecting UTF-8 bytes relies on that page being
    // UTF-8 here. It is one reason the 936 test restores the old page.
    EXPECT_EQ(chart.Boxes()[0]->text, "\xe4\xb8\xad\xe6\x96\x87");
    // The fallback is 0, so 34 can only have come from the file.
    EXPECT_EQ(chart.Boxes()[0]->settings.Long(90, 1, 0), 34);
    EXPECT_TRUE(chart.Boxes()[1]->locked);
    EXPECT_EQ(chart.Boxes()[1]->font.weight, 700);
    ASSERT_EQ(chart.Arrows().size(), 1u);
    EXPECT_EQ(chart.Arrows()[0]->points.size(), 4u);
    EXPECT_EQ(chart.Arrows()[0]->style, flowchart::kArrowStyleCurve);
    ASSERT_EQ(chart.Groups().size(), 1u);
    EXPECT_EQ(chart.Groups()[0]->arrows.size(), 1u);
    EXPECT_DOUBLE_EQ(chart.font.size, 6.5);
}

// The saving counterpart of the missing-folder check for loads: failure comes back as false.
TEST(FlowChartFileTest, ASaveThatCannotBeWrittenReportsIt) {
    FlowChart chart;
    Fill(chart);
    EXPECT_FALSE(flowchart::SaveChartFile(chart, "/nonexistent/folder/map.fcs"));
}

}  // namespace
