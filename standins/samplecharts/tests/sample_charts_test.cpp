// The sample's saved charts: the files kept in the fixture set are the ones the generator draws,
// and the control reads each back whole.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "flowchart/flow_chart_file.h"
#include "standins/sample_charts.h"
#include "testing/test_paths.h"

namespace standins {
namespace {

// Repeats the path WriteSampleCharts builds, so the two must change together: for "Topo.1" it is
// standins/fixtures/maps/topo1/Topo.1.fcs.
std::string FixturePath(const SampleChart& sample) {
    return tarvex_test::SourcePath("standins/fixtures/" + sample.folder + "/" + sample.key +
                                   ".fcs");
}

// Binary mode keeps the bytes as stored, matching how the generator writes them. A file that
// cannot be opened gives an empty string, not an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(SampleChartsTest, KeptFilesAreTheGeneratorsDrawing) {
    ASSERT_EQ(SampleCharts().size(), 2u);
    for (const SampleChart& sample : SampleCharts()) {
        const std::string drawn = SampleChartText(sample.key);
        // Must come before the comparison: a missing file also reads as empty and would equal an
        // empty drawing.
        ASSERT_FALSE(drawn.empty()) << sample.key;
        EXPECT_EQ(ReadFile(FixturePath(sample)), drawn)
            << sample.key << ": run make-sample-charts standins/fixtures";
    }
    EXPECT_EQ(SampleChartText("Topo.404"), "");
    // A key must match whole: "Logic.SD.1" is only the start of the business view's key, so
    // FindPlan returns null.
    flowchart::FlowChart none;
    EXPECT_FALSE(BuildSampleChart("Logic.SD.1", none));
}

TEST(SampleChartsTest, ControlReadsEveryBoxAndArrowBack) {
    for (const SampleChart& sample : SampleCharts()) {
        flowchart::FlowChart drawn;
        ASSERT_TRUE(BuildSampleChart(sample.key, drawn));
        flowchart::FlowChart read;
        // Loads the stored file, not freshly drawn text, so an outdated fixture can fail here too.
        ASSERT_TRUE(flowchart::LoadChartFile(read, FixturePath(sample))) << sample.key;
        // The loops below index both charts by the drawn one's counts, so unequal sizes have to
        // end the test here.
        ASSERT_EQ(read.Boxes().size(), drawn.Boxes().size()) << sample.key;
        ASSERT_EQ(read.Arrows().size(), drawn.Arrows().size()) << sample.key;
        // Boxes are paired by position, so their order in the file counts as well.
        for (std::size_t i = 0; i < drawn.Boxes().size(); ++i) {
            const flowchart::Box& want = *drawn.Boxes()[i];
            const flowchart::Box& got = *read.Boxes()[i];
            EXPECT_EQ(got.id, want.id) << sample.key;
            EXPECT_EQ(got.key, want.key) << sample.key;
            EXPECT_EQ(got.text, want.text) << sample.key;
            EXPECT_TRUE(EqualRect(&got.bounds, &want.bounds)) << sample.key << " " << want.key;
        }
        for (std::size_t i = 0; i < drawn.Arrows().size(); ++i) {
            const flowchart::Arrow& want = *drawn.Arrows()[i];
            const flowchart::Arrow& got = *read.Arrows()[i];
            EXPECT_EQ(got.id, want.id) << sample.key;
            std::string wantTag, gotTag;
            want.tag.ToText(&wantTag);
            got.tag.ToText(&gotTag);
            EXPECT_EQ(gotTag, wantTag) << sample.key;
            // Guards the dereferences below. Each chart owns its own boxes, so the ends are
            // compared by id, not by pointer.
            ASSERT_NE(got.origin, nullptr);
            ASSERT_NE(got.destination, nullptr);
            EXPECT_EQ(got.origin->id, want.origin->id) << sample.key << " " << wantTag;
            EXPECT_EQ(got.destination->id, want.destination->id) << sample.key << " " << wantTag;
            // Only the number of points is compared here; a shifted bend shows up in the text
            // comparison of the other test.
            EXPECT_EQ(got.points.size(), want.points.size()) << sample.key << " " << wantTag;
            // The business view's arrow is the one dashed case; the head office's four are solid.
            EXPECT_EQ(got.penStyle, want.penStyle) << sample.key << " " << wantTag;
        }
        // The ids of the boxes are the records' tags: none given twice.
        for (std::size_t i = 0; i < read.Boxes().size(); ++i)
            for (std::size_t j = i + 1; j < read.Boxes().size(); ++j)
                EXPECT_NE(read.Boxes()[i]->id, read.Boxes()[j]->id) << sample.key;
    }
}

}  // namespace
}  // namespace standins
