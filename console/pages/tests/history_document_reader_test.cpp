// The history pages' field labels from the console's own data: the monitor's plug-in outputs in
// the local tree file, read again and again as the pages fill their rows (the outputs belong to
// the plug-in data cache, so a label read must leave them for the next one). The plug-in has a
// name of its own: the label cache lives as long as the process.
#include "console/pages/report/history_document_reader.h"

#include <string>

#include "console/common/one_param.h"
#include "local_tree.h"
#include "panel_fixture.h"

namespace {

using pages_test::PanelObject;
using pages_test::PanelTest;

const std::vector<PanelObject> kObjects = {
    {"1.SD.1", 2, "Web server", 1},
    {"1.SD.1.SubMonitor.Ping_1", 1, "Ping", 1},
};

class HistoryDocumentReaderTest : public PanelTest {
protected:
    void SetUp() override {
        PanelTest::SetUp();
        tree_.Put("PluginData", "HistoryProbe", {{"zq_monitorway", "1"}});
        tree_.Put("PluginData", "HistoryProbe\\Output\\rtt",
                  {{"zqlabel", "Round trip"}, {"zqunit", "ms"}});
        tree_.Put("PluginData", "HistoryProbe\\Output\\status", {{"zqlabel", "Status"}});
        Host().treeFile = tree_.File();
        Fill(kObjects);
        SetProperty("1.SD.1.SubMonitor.Ping_1", "zqpluginname", "HistoryProbe");
    }
    void TearDown() override {
        Host().treeFile = reinterpret_cast<void*>(-1);
        PanelTest::TearDown();
    }
    static std::string Label(const std::string& monitor, const std::string& field) {
        COneParam param("analyreport");
        param.m_strMonitor = monitor;
        param.m_strField = field;
        return FieldLabelFromDocument(param);
    }

    LocalTree tree_;
};

TEST_F(HistoryDocumentReaderTest, EveryLabelReadLeavesThePluginsOutputsForTheNextOne) {
    struct LabelCase {
        const char* monitor;
        const char* field;
        const char* want;
    };
    const LabelCase cases[] = {
        {"1.SD.1.SubMonitor.Ping_1", "rtt", "Round trip(ms)"},
        {"1.SD.1.SubMonitor.Ping_1", "status", "Status"},
        {"1.SD.1.SubMonitor.Ping_1", "lost", ""},  // no output of that name
        {"1.SD.1.SubMonitor.Gone_1", "rtt", ""},   // not in the document
    };
    // Each row of a page reads its label, and a page reads them all again when it refills.
    for (int round = 0; round < 3; ++round)
        for (const LabelCase& c : cases) {
            SCOPED_TRACE(std::string(c.monitor) + " " + c.field + " round " +
                         std::to_string(round));
            EXPECT_EQ(Label(c.monitor, c.field), c.want);
        }
}

}  // namespace
