// A monitor's value text and data-line text: unit scaling, the state texts by locale, output
// lines of both monitor ways, single values by field name and the plain boxes of the field
// lookup, against the stand-in data server and web service over the sample fixtures.
#include <gtest/gtest.h>

#include <algorithm>

#include "console/data/code_page_text.h"
#include "console/data/comm_obj.h"
#include "console/data/constant_tables.h"
#include "console/data/data_line_text.h"
#include "console/data/db_handle_cache.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/value_conversion.h"
#include "console/data/value_text.h"
#include "data_server_fixture.h"
#include "local_tree.h"
#include "platform/threads.h"
#include "standins/web_service.h"

namespace {

TEST(ValueScalingTest, BitRatesAndByteSizesStepToReadableUnits) {
    struct Case {
        const char* kind;
        // The step up starts at the factor itself: 999 bit/s stays and 1000 becomes 1 Kbit/s.
        // Values between 0 and 1 step down until they reach 1 or the smallest unit, so 1e-7 Gbit/s
        // takes three steps to 100 bit/s. Zero and negative values are not scaled.
        double value;
        const char* unit;
        double scaled;
        const char* shown;
    } cases[] = {
        {"2", 1500000, "bit/s", 1.5, "Mbit/s"},
        {"2", 2500, "bit/s", 2.5, "Kbit/s"},
        {"2", 0.004, "Mbit/s", 4, "Kbit/s"},
        {"2", 0.004, "Kbit/s", 4, "bit/s"},
        {"2", 1e-7, "Gbit/s", 100, "bit/s"},
        {"2", 5000, "Gbit/s", 5000, "Gbit/s"},  // no larger step
        {"2", 1e12, "bit/s", 1000, "Gbit/s"},
        {"2", 0.5, "bit/s", 0.5, "bit/s"},  // no smaller step
        {"2", 999, "bit/s", 999, "bit/s"},
        {"2", 1000, "Bit/s", 1, "Kbit/s"},
        {"2", 0, "Mbit/s", 0, "Mbit/s"},
        {"2", -5000, "bit/s", -5000, "bit/s"},
        {"3", 2048, "B", 2, "KB"},
        {"3", 3072, "KB", 3, "MB"},
        {"3", 1024.0 * 1024 * 1024 * 3, "B", 3, "GB"},
        {"3", 0.5, "MB", 512, "KB"},
        {"3", 0.25, "KB", 256, "B"},
        {"3", 1023, "B", 1023, "B"},
        {"1", 1500000, "bit/s", 1500000, "bit/s"},
        {"", 2048, "B", 2048, "B"},
        {"2", 5000, "%", 5000, "%"},
        {"2", 5000, "", 5000, ""},
    };
    for (const Case& c : cases) {
        // Value and unit are both changed in place, so each case works on copies and the originals
        // stay usable in the messages.
        double value = c.value;
        std::string unit = c.unit;
        ScaleUnitValue(c.kind, value, unit);
        // Repeated steps can leave a rounding error in the last digits, so the comparison allows
        // for it.
        EXPECT_DOUBLE_EQ(value, c.scaled) << c.value << " " << c.unit;
        EXPECT_EQ(unit, c.shown) << c.value << " " << c.unit;
    }
}

// The unit follows its marker, the label lies between the colon and the next equals sign, and the
// value follows the first equals sign of the whole piece. In "cpu<$Unit$>%:CPU=35" these are "%",
// "CPU" and "35"; in "a=b:c=d" the label is "c" and the value "b:c=d".
TEST(DataLineTextTest, PiecesGiveLabelUnitAndValue) {
    struct Case {
        const char* piece;
        // The parentheses depend on the unit marker, not on the unit's text, so an empty unit
        // still shows as "T()". Only the outer spaces are trimmed; those next to the equals sign
        // stay.
        const char* line;
    } cases[] = {
        {"cpu<$Unit$>%:CPU=35", "CPU(%)=35"},
        {"mem:Memory=512", "Memory=512"},
        {"<$Float$><$Unit$>ms:Round trip time=1.24", "Round trip time(ms)=1.24"},
        {"<$Int$><$Unit$><$Time$>:T=1", "T()=1"},
        {"x:  spaced label =  7  ", "spaced label =  7"},
        {"a=b:c=d", "c=b:c=d"},
        {"nolabel=5", "=5"},
        {"novalue:Label", "Label="},
        {"u<$Unit$>KB", "(KB)="},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatDataLinePiece(ParseDataLinePiece(c.piece)), c.line) << c.piece;
}

// Separators at the start or end produce empty pieces, which are dropped and add no comma. The
// last value contains a colon but no marker, so it is not split into label and value.
TEST(DataLineTextTest, ValuesThatAreDataLinesReadAsLabelledPieces) {
    struct Case {
        const char* value;
        const char* shown;
    } cases[] = {
        {"<$Float$><$Unit$>ms:Round trip time=0.8<$data_line$><$Percent$><$Unit$>%:Packet loss=0",
         "Round trip time(ms)=0.8,Packet loss(%)=0"},
        {"<$Int$>:Sessions=12", "Sessions=12"},
        {"<$data_line$><$string$>:Title=Home<$data_line$>", "Title=Home"},
        {"mem:Memory=512<$data_line$>cpu<$Unit$>%:CPU=35", "Memory=512,CPU(%)=35"},
        // Plain values stay as they are, markers or separators inside them or not.
        {"slow", "slow"},
        {"", ""},
        {"40.25", "40.25"},
        {"a <$b", "a <$b"},
        {"由于依赖停止 监测器ID:1.SD.1.SubMonitor.Ping_1",
         "由于依赖停止 监测器ID:1.SD.1.SubMonitor.Ping_1"},
    };
    for (const Case& c : cases) EXPECT_EQ(ReadableValueText(c.value), c.shown) << c.value;
}

// Sets the thread locale for a scope.
class ThreadLocale {
public:
    // The old locale is read in the initializer, before the body changes it. The destructor
    // restores it even when an ASSERT leaves the test early.
    explicit ThreadLocale(LCID locale) : before_(GetThreadLocale()) { SetThreadLocale(locale); }
    ~ThreadLocale() { SetThreadLocale(before_); }

private:
    LCID before_;
};

class ValueTextTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        // A failed ASSERT in the base SetUp only returns from that function, so it has to be asked
        // for here before the data server's port is used.
        if (HasFatalFailure()) return;
        standins::WebServiceOptions web;
        // The web service works on the fixture's data server, so values read over HTTP and values
        // read directly come from the same sample.
        web.data_port = port_;
        web_ = std::make_unique<standins::WebService>(web);
        std::string error;
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    void TearDown() override {
        // The web service depends on the data server and is therefore stopped before it.
        web_.reset();
        DataServerFixture::TearDown();
    }
    std::unique_ptr<CCommObj> Monitor(const char* id, std::vector<vorn::VariableData> values,
                                      int state = 1) {
        auto object = std::make_unique<CCommObj>(server, web_->port(), "guid");
        object->m_strId = id;
        object->m_nType = 1;
        object->m_nState = state;
        // The latest values are placed straight into the object, so a test decides what the
        // monitor shows without loading a record.
        object->Parts().m_values.assign(values.begin(), values.end());
        return object;
    }
    // The newest record of a monitor's table, its fields in table order.
    std::vector<vorn::VariableData> Newest(const std::string& table, std::int64_t* time = nullptr) {
        void* db = reinterpret_cast<void*>(-1);
        void* set = reinterpret_cast<void*>(-1);
        void* cursor = reinterpret_cast<void*>(-1);
        std::vector<vorn::VariableData> out;
        // These checks are EXPECT because an ASSERT cannot be used in a function that returns a
        // value. Callers test for an empty result instead.
        EXPECT_EQ(OpenDB(server, "zqdb", "", "", db, 1), 1);
        EXPECT_EQ(SelectRecordByRecentCount(db, set, table, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields;
        EXPECT_EQ(GetFields(set, fields), 1);
        EXPECT_EQ(GetCursor(set, cursor), 1);
        std::map<std::string, vorn::VariableData> row;
        std::int64_t rid = 0;
        vorn::TimeFace at;
        if (CursorNext(cursor, row, rid, at) == 1) {
            // The row is a map sorted by field name, so the field list is needed to bring the
            // values back into table order.
            for (const auto& field : fields) out.push_back(row[field.first]);
            // The time is only written when a record was found; otherwise the caller's variable
            // keeps its value.
            if (time) *time = at.GetTime();
        }
        // Handles are closed in the reverse of the order in which they were opened.
        CloseCRHandle(cursor);
        CloseRSHandle(set);
        CloseDBHandle(db);
        return out;
    }
    std::unique_ptr<standins::WebService> web_;
};

TEST_F(ValueTextTest, DataLineTemplateByState) {
    // Two separators stand next to each other after the first piece. The empty piece between them
    // adds neither a comma nor a line end.
    const vorn::VariableData lines(
        "cpu<$Unit$>%:CPU=35<$data_line$><$data_line$>mem:Memory=512<$data_line$>"
        "<$Float$><$Unit$>ms:Round trip=1.2");
    struct Case {
        const char* what;
        // A disabled device hides the values altogether, while a disabled monitor shows its last
        // value, as state 4 does.
        int state, disabled, deviceDisabled;
        std::vector<vorn::VariableData> values;
        // With breaks, state 0 returns a bare CRLF although the value text kept in the object
        // becomes empty.
        bool breaks;
        const char* text;
        // Too few values in state 3 empty the held text, but state 4 or a disabled monitor without
        // any values leaves it untouched, although the call itself returns an empty text in both
        // cases.
        const char* valueText;  // after the call ("keep" for the text held before)
    } cases[] = {
        {"lines joined by commas",
         1,
         0,
         0,
         {vorn::VariableData(1), lines},
         false,
         "CPU(%)=35,Memory=512,Round trip(ms)=1.2",
         "CPU(%)=35,Memory=512,Round trip(ms)=1.2"},
        {"every line ends with CRLF",
         2,
         0,
         0,
         {vorn::VariableData(1), lines},
         true,
         "CPU(%)=35\r\nMemory=512\r\nRound trip(ms)=1.2\r\n",
         "CPU(%)=35\r\nMemory=512\r\nRound trip(ms)=1.2\r\n"},
        {"fewer than two values", 3, 0, 0, {vorn::VariableData(1)}, false, "", ""},
        {"state 0", 0, 0, 0, {vorn::VariableData(1), lines}, false, "", ""},
        {"state 0 with breaks", 0, 0, 0, {vorn::VariableData(1), lines}, true, "\r\n", ""},
        {"state 4",
         4,
         0,
         0,
         {vorn::VariableData(1), vorn::VariableData("timed out")},
         true,
         "timed out\r\n",
         "timed out\r\n"},
        {"state 4 without values", 4, 0, 0, {}, false, "", "keep"},
        {"device disabled whatever the values",
         1,
         0,
         1,
         {vorn::VariableData(1), lines},
         false,
         "Device is disable",
         "Device is disable"},
        {"disabled monitor: its last value",
         1,
         1,
         0,
         {vorn::VariableData("stopped")},
         true,
         "stopped\r\n",
         "stopped\r\n"},
        {"disabled monitor without values", 1, 1, 0, {}, false, "", "keep"},
    };
    // The expected texts are the English ones, so the locale is fixed for the whole loop.
    ThreadLocale english(1033);
    for (const Case& c : cases) {
        auto m = Monitor("1.SD.1.SubMonitor.Cpu_1", c.values, c.state);
        m->m_nDisabled = c.disabled;
        m->m_nDeviceDisabled = c.deviceDisabled;
        *m->Parts().m_strValueText = "held";
        EXPECT_STREQ(FormatDataLineTemplate(*m, server.c_str(), c.breaks), c.text) << c.what;
        EXPECT_STREQ(m->PartsView().m_strValueText.View(),
                     std::string(c.valueText) == "keep" ? "held" : c.valueText)
            << c.what;
        // Formatting also changes the monitor: either flag moves it to state 5, even when there
        // are no values to show.
        if (c.disabled || c.deviceDisabled) {
            EXPECT_EQ(m->m_nState, 5) << c.what;
        }
    }
}

TEST_F(ValueTextTest, DependencyMarkerNamesTheMonitorByLocale) {
    // The sample's newest record ends in the dependency text with a monitor id. The id is looked
    // up and replaced by that monitor's device and name.
    std::vector<vorn::VariableData> record = Newest("1.SD.4.SubMonitor.Ping_1");
    ASSERT_FALSE(record.empty());
    {
        ThreadLocale chinese(2052);
        auto m = Monitor("1.SD.4.SubMonitor.Ping_1", record);
        m->m_nDisabled = 1;
        const std::string expected =
            std::string(CodePageText("由于依赖停止 的监测点是 ")) + "app-win01\\Ping";
        EXPECT_EQ(std::string(FormatDataLineTemplate(*m, server.c_str(), false)), expected);
        CString out;
        CPluginLabelCache cache;
        // The tree handle is left closed on purpose of the case: a state text is formed without
        // reading the plug-in's outputs.
        void* tree = reinterpret_cast<void*>(-1);
        // Clearing the flag and setting state 5 by hand shows that the state alone leads to the
        // same text as the disabled flag did.
        m->m_nDisabled = 0;
        m->m_nState = 5;
        EXPECT_EQ(std::string(FormatMonitorValues(cache, tree, *m, out, server.c_str(), false)),
                  expected);
        ASSERT_EQ(m->PartsView().m_valueLines.size(), 1u);
        EXPECT_EQ(m->Parts().m_valueLines.front()->m_strLabel, CodePageText("备注"));
    }
    {
        ThreadLocale english(1033);
        auto m =
            Monitor("1.SD.4.SubMonitor.Ping_1",
                    {vorn::VariableData("Stopped which is depended on:1.SD.1.SubMonitor.Ping_1")});
        m->m_nDisabled = 1;
        // The text before the marker stays, the marker becomes "Monitor:" and the id becomes the
        // path: "Stopped" is kept and 1.SD.1.SubMonitor.Ping_1 turns into app-win01\Ping.
        EXPECT_STREQ(FormatDataLineTemplate(*m, server.c_str(), true),
                     "Stopped Monitor:app-win01\\Ping\r\n");
        // At the first character the marker is text; an unknown id has no path.
        auto first = Monitor("1.SD.4.SubMonitor.Ping_1",
                             {vorn::VariableData("which is depended on:1.SD.1.SubMonitor.Ping_1")});
        first->m_nDisabled = 1;
        EXPECT_STREQ(FormatDataLineTemplate(*first, server.c_str(), false),
                     "which is depended on:1.SD.1.SubMonitor.Ping_1");
        auto unknown =
            Monitor("1.SD.4.SubMonitor.Ping_1",
                    {vorn::VariableData("x which is depended on:1.SD.9.SubMonitor.A_1")});
        unknown->m_nDisabled = 1;
        // The marker is still replaced when the id is unknown; the text just ends where the path
        // would stand.
        EXPECT_STREQ(FormatDataLineTemplate(*unknown, server.c_str(), false), "x Monitor:");
    }
}

// The sample's tablespace monitor keeps a data line: its table's newest line defines the
// outputs (labels and units), the monitor's own line gives the values.
TEST_F(ValueTextTest, DataLineMonitorsTakeTheirOutputsFromTheLogServer) {
    LocalTree tree;
    // Monitor way "2" on the plug-in's key selects the data line handling; no outputs are listed
    // under it in the tree.
    tree.Put("PluginData", "OracleTablespace", {{"zq_monitorway", "2"}});
    CPluginLabelCache cache;
    // The monitor's line says "Space" and "MB", yet the result shows "Tablespace" and "%": labels
    // and units come from the log server's line and only the values from here. The empty piece
    // between the two separators is skipped, so the second real piece still matches the second
    // output.
    auto m = Monitor("1.SD.2.SubMonitor.OracleTablespace_1",
                     {vorn::VariableData(1),
                      vorn::VariableData("<$string$>:Space=TEMP<$data_line$>"
                                         "<$data_line$><$Percent$><$Unit$>MB:Used=41.5")});
    m->m_props["zqpluginname"] = PropertyValue("OracleTablespace");
    CString out;
    EXPECT_STREQ(FormatMonitorValues(cache, tree.File(), *m, out, server.c_str(), false),
                 "Tablespace=TEMP,Tablespace used(%)=41.50");
    // The text is returned and also left in the out argument.
    EXPECT_STREQ(out, "Tablespace=TEMP,Tablespace used(%)=41.50");
    ASSERT_EQ(m->PartsView().m_valueLines.size(), 2u);
    const ValueLine& used = *m->Parts().m_valueLines.back();
    // Outputs of a data line are named by position, counted from Data0, so the second one is
    // Data1.
    EXPECT_EQ(used.m_strName, "Data1");
    EXPECT_EQ(used.m_strLabel, "Tablespace used(%)");
    EXPECT_EQ(used.m_strUnit, "%");
    // The value 41.5 is shown with two decimals, and the line object holds the formatted text, not
    // the raw one.
    EXPECT_EQ(used.m_strValue, "41.50");

    // A value list without the data line shows nothing; a log server that does not answer
    // defines no output.
    auto bare = Monitor("1.SD.2.SubMonitor.OracleTablespace_1", {vorn::VariableData(1)});
    bare->m_props["zqpluginname"] = PropertyValue("OracleTablespace");
    EXPECT_STREQ(FormatMonitorValues(cache, tree.File(), *bare, out, server.c_str(), true), "");
    // This monitor still held two lines from the first call. A failed lookup empties them, so no
    // old values stay on display.
    EXPECT_STREQ(FormatMonitorValues(cache, tree.File(), *m, out, "127.0.0.2", true), "");
    EXPECT_TRUE(m->PartsView().m_valueLines.empty());
}

TEST_F(ValueTextTest, DisplayPathIsDeviceAndMonitorName) {
    EXPECT_STREQ(GetMonitorDisplayPath("1.SD.1.SubMonitor.Ping_1", server.c_str()),
                 "app-win01\\Ping");
    // An unknown monitor, an id that names only a device, and a server that does not answer all
    // give an empty path.
    EXPECT_STREQ(GetMonitorDisplayPath("1.SD.1.SubMonitor.Nope_1", server.c_str()), "");
    EXPECT_STREQ(GetMonitorDisplayPath("1.SD.1", server.c_str()), "");
    EXPECT_STREQ(GetMonitorDisplayPath("1.SD.1.SubMonitor.Ping_1", "127.0.0.2"), "");
}

}  // namespace

namespace {

// A plug-in of monitor way 1 with one output per case, in a local tree file.
class WayOneTest : public ::testing::Test {
protected:
    void Output(const char* plugin, const char* name, const char* label, const char* unit,
                const char* kind, const char* type = "double") {
        // The plug-in's own key is put again with each output, so several outputs can be added to
        // one plug-in in any order.
        tree_.Put("PluginData", plugin, {{"zq_monitorway", "1"}});
        tree_.Put("PluginData", std::string(plugin) + "\\Output\\" + name,
                  {{"zqlabel", label}, {"zqunit", unit}, {"zqvar", kind}, {"zqdatatype", type}});
    }
    std::unique_ptr<CCommObj> Monitor(const char* plugin, std::vector<vorn::VariableData> values) {
        // No server is started by this fixture: the local tree and the values in the object are
        // enough for monitor way 1.
        auto m = std::make_unique<CCommObj>("127.0.0.1", 8121, "guid");
        m->m_strId = "1.SD.9.SubMonitor.X_1";
        m->m_nType = 1;
        m->m_nState = 1;
        m->m_props["zqpluginname"] = PropertyValue(plugin);
        m->Parts().m_values.assign(values.begin(), values.end());
        return m;
    }
    CString Format(CCommObj& m, bool breaks = false) {
        CString out;
        return FormatMonitorValues(cache_, tree_.File(), m, out, "127.0.0.1", breaks);
    }
    LocalTree tree_;
    CPluginLabelCache cache_;
};

TEST_F(WayOneTest, OutputLinesScaleNumericBitRatesAndByteSizes) {
    struct Case {
        const char* unit;
        const char* kind;
        const char* type;
        // Numeric text is scaled like a number, "3072" KB giving 3.00 MB, and text without a
        // number counts as 0.00 when the output's type is double. With type "text" the value is
        // neither scaled nor given decimals.
        vorn::VariableData value;
        const char* line;
        // The label already contains the unit in parentheses, after scaling. An empty unit adds no
        // parentheses, unlike an empty unit marker in a data line.
        const char* label;
        const char* shownUnit;
        const char* shownValue;
    } cases[] = {
        {"bit/s", "2", "double", vorn::VariableData(1500000.0), "In(Mbit/s)=1.50", "In(Mbit/s)",
         "Mbit/s", "1.50"},
        {"Mbit/s", "2", "double", vorn::VariableData(0.004), "In(Kbit/s)=4.00", "In(Kbit/s)",
         "Kbit/s", "4.00"},
        {"B", "3", "double", vorn::VariableData(2048.0), "In(KB)=2.00", "In(KB)", "KB", "2.00"},
        {"KB", "3", "double", vorn::VariableData("3072"), "In(MB)=3.00", "In(MB)", "MB", "3.00"},
        {"Gbit/s", "2", "double", vorn::VariableData(5000.0), "In(Gbit/s)=5000.00", "In(Gbit/s)",
         "Gbit/s", "5000.00"},
        {"bit/s", "2", "int", vorn::VariableData(2500), "In(Kbit/s)=2.50", "In(Kbit/s)", "Kbit/s",
         "2.50"},
        {"bit/s", "2", "double", vorn::VariableData("n/a"), "In(bit/s)=0.00", "In(bit/s)", "bit/s",
         "0.00"},
        {"bit/s", "2", "text", vorn::VariableData("1500000"), "In(bit/s)=1500000", "In(bit/s)",
         "bit/s", "1500000"},
        {"bit/s", "1", "double", vorn::VariableData(1500000.0), "In(bit/s)=1500000.00", "In(bit/s)",
         "bit/s", "1500000.00"},
        {"", "2", "double", vorn::VariableData(7), "In=7", "In", "", "7"},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own plug-in name, so neither the tree nor the label cache, which are
        // shared by all the cases, can bring in an earlier case's unit.
        const std::string plugin = "P" + std::to_string(n++);
        Output(plugin.c_str(), "in", "In", c.unit, c.kind, c.type);
        // Value 0 does not belong to an output; the outputs take their values from position 1 on.
        auto m = Monitor(plugin.c_str(), {vorn::VariableData(1), c.value});
        EXPECT_STREQ(Format(*m), c.line) << c.line;
        EXPECT_STREQ(m->PartsView().m_strValueText.View(), c.line);
        ASSERT_EQ(m->PartsView().m_valueLines.size(), 1u) << c.line;
        const ValueLine& line = *m->Parts().m_valueLines.front();
        EXPECT_EQ(line.m_strName, "in");
        EXPECT_EQ(line.m_strLabel, c.label);
        EXPECT_EQ(line.m_strUnit, c.shownUnit);
        EXPECT_EQ(line.m_strValue, c.shownValue);
    }
}

TEST_F(WayOneTest, OutputsWithoutValuesAreLeftOutAndCommasJoinTheRest) {
    Output("Multi", "a", "A", "", "");
    Output("Multi", "b", "B", "", "");
    Output("Multi", "c", "C", "", "");
    auto three = Monitor("Multi", {vorn::VariableData(1), vorn::VariableData(10),
                                   vorn::VariableData(20), vorn::VariableData(30)});
    // Format returns a temporary, so its characters are copied into a string before the statement
    // ends.
    const std::string joined = Format(*three).GetString();
    // Three lines are joined by two commas. Only the count is checked, not the order of the
    // outputs.
    EXPECT_EQ(std::count(joined.begin(), joined.end(), ','), 2) << joined;
    EXPECT_NE(joined.back(), ',');
    EXPECT_EQ(three->PartsView().m_valueLines.size(), 3u);
    const std::string broken = Format(*three, true).GetString();
    EXPECT_EQ(broken.substr(broken.size() - 2), "\r\n");
    EXPECT_EQ(three->PartsView().m_valueLines.size(), 3u) << "the lines are rebuilt, not added";

    // With two values only one of the three outputs has something to show; the other two leave
    // neither a line nor a comma.
    auto fewer = Monitor("Multi", {vorn::VariableData(1), vorn::VariableData(10)});
    const std::string one = Format(*fewer).GetString();
    EXPECT_EQ(fewer->PartsView().m_valueLines.size(), 1u);
    EXPECT_EQ(one.find(','), std::string::npos) << one;
}

TEST_F(WayOneTest, StateTextsBecomeOneNoteLine) {
    Output("S", "a", "A", "", "");
    struct Case {
        // The device's flag is looked at before the monitor's, and both before the state. Unlike
        // the data line template, a disabled monitor shows a fixed text here and not its last
        // value: "x" never appears.
        int locale, state, disabled, deviceDisabled;
        std::vector<vorn::VariableData> values;
        bool breaks;
        std::string text;
        // States 4 and 5 show the last value as a note, and without values there is no line at
        // all. State 0 makes no line either, even when breaks give it a CRLF.
        std::size_t lines;
    } cases[] = {
        {1033, 1, 1, 1, {vorn::VariableData("x")}, false, "Device is disable", 1},
        {2052, 1, 1, 1, {}, true, CodePageText("管理对象被禁止") + "\r\n", 1},
        {1033, 1, 1, 0, {vorn::VariableData("x")}, false, "Banned", 1},
        {2052, 1, 1, 0, {}, false, CodePageText("被禁止"), 1},
        {1033, 5, 0, 0, {vorn::VariableData("held by plan")}, true, "held by plan\r\n", 1},
        {1033, 5, 0, 0, {}, false, "", 0},
        {1033,
         4,
         0,
         0,
         {vorn::VariableData(1), vorn::VariableData("no answer")},
         false,
         "no answer",
         1},
        {1033, 4, 0, 0, {}, false, "", 0},
        {1033, 0, 0, 0, {vorn::VariableData(1), vorn::VariableData(2)}, true, "\r\n", 0},
        {1033, 0, 0, 0, {vorn::VariableData(1), vorn::VariableData(2)}, false, "", 0},
    };
    for (const Case& c : cases) {
        ThreadLocale locale(static_cast<LCID>(c.locale));
        auto m = Monitor("S", c.values);
        m->m_nState = c.state;
        m->m_nDisabled = c.disabled;
        m->m_nDeviceDisabled = c.deviceDisabled;
        // An old line is put in first, so the cases that expect no line also prove that the list
        // is emptied.
        m->Parts().m_valueLines.push_back(new ValueLine{"old", "old", "old", ""});
        EXPECT_EQ(std::string(Format(*m, c.breaks)), c.text) << c.state << " " << c.locale;
        ASSERT_EQ(m->PartsView().m_valueLines.size(), c.lines) << c.state;
        if (c.lines == 1) {
            const ValueLine& note = *m->Parts().m_valueLines.front();
            EXPECT_EQ(note.m_strName, "");
            EXPECT_EQ(note.m_strLabel, c.locale == 2052 ? CodePageText("备注") : "Note");
            // The note's value is the whole returned text, with the CRLF included when breaks are
            // asked for.
            EXPECT_EQ(note.m_strValue, c.text);
        }
    }
}

}  // namespace

namespace {

// Field numbers and single values of the sample Ping monitor (fields State, its plug-in's
// outputs roundtrip, loss and status, then Error). Record sets left open would show as leaks
// under the sanitizers.
TEST_F(ValueTextTest, FieldNumbersComeFromTheTaskServersTable) {
    auto m = Monitor("1.SD.1.SubMonitor.Ping_1",
                     {vorn::VariableData(1), vorn::VariableData("1.5"), vorn::VariableData("0"),
                      vorn::VariableData(""), vorn::VariableData("fine")});
    // The object starts without field numbers, and this first lookup by name fetches them: "Error"
    // is field 4, which picks the fifth value.
    EXPECT_STREQ(m->GetLatestValue("Error", server.c_str()), "fine");
    EXPECT_EQ(*m->Parts().m_fieldNumbers,
              (std::map<std::string, int>{
                  {"State", 0}, {"roundtrip", 1}, {"loss", 2}, {"status", 3}, {"Error", 4}}));
    EXPECT_STREQ(m->GetLatestValue("State", server.c_str()), "1");
    EXPECT_STREQ(m->GetLatestValue("roundtrip", server.c_str()), "1.5");
    // An unknown or empty field name gives an empty text, not an error.
    EXPECT_STREQ(m->GetLatestValue("missing", server.c_str()), "");
    EXPECT_STREQ(m->GetLatestValue("", server.c_str()), "");
    // Five values make 0 to 4 the valid positions; one past the end and a negative one both give
    // an empty text.
    EXPECT_STREQ(m->GetLatestFieldText(5), "");
    EXPECT_STREQ(m->GetLatestFieldText(-1), "");
    EXPECT_TRUE(host_.boxes.empty()) << "an unknown field shows nothing";

    // The data line is latest value 1, whatever field the table puts there.
    auto lines = Monitor(
        "1.SD.1.SubMonitor.Ping_1",
        {vorn::VariableData(1), vorn::VariableData("<$Float$><$Unit$>ms:Round trip=1.5<$data_line$>"
                                                   "<$Percent$><$Unit$>%:Loss=0")});
    // Pieces are numbered from 0 and only the value is returned, with two decimals and without
    // label or unit. A number past the last piece gives an empty text.
    EXPECT_STREQ(lines->GetLatestDataLine("Data1", server.c_str()), "0.00");
    EXPECT_STREQ(lines->GetLatestDataLine("Data0", server.c_str()), "1.50");
    EXPECT_STREQ(lines->GetLatestDataLine("Data2", server.c_str()), "");
}

TEST_F(ValueTextTest, FieldLookupFailuresShowPlainBoxes) {
    // A table that does not exist: the selection fails quietly.
    auto missing = Monitor("1.SD.1.SubMonitor.Nothing_1", {});
    EXPECT_FALSE(missing->LoadLatestRecord(server.c_str()));
    EXPECT_TRUE(host_.boxes.empty());

    // A server that refuses: its failed open is cached with no handle.
    auto m = Monitor("1.SD.1.SubMonitor.Ping_1", {});
    EXPECT_FALSE(m->LoadLatestRecord("127.0.0.2"));
    // The list must not be empty before its last element is read, so this check stops the test.
    ASSERT_FALSE(host_.boxes.empty());
    EXPECT_EQ(host_.boxes.back(), "handle is null");
    // The failed open stays in the cache, so asking again shows the same box and gives an empty
    // value.
    EXPECT_STREQ(m->GetLatestValue("State", "127.0.0.2"), "");
    EXPECT_EQ(host_.boxes.back(), "handle is null");

    // An empty server name fails at an earlier step, with a different box.
    EXPECT_FALSE(m->LoadLatestRecord(""));
    EXPECT_EQ(host_.boxes.back(), "AddTaskServerHandle failed");
}

TEST_F(ValueTextTest, ALostConnectionIsReopenedOnce) {
    auto m = Monitor("1.SD.2.SubMonitor.Ping_1", {vorn::VariableData(3)});
    // The first load puts an open handle into the cache, which the restart below then leaves
    // without a connection.
    ASSERT_TRUE(m->LoadLatestRecord(server.c_str()));
    // With the field numbers cleared, the second load can only pass if it really reads them from
    // the restarted server.
    m->Parts().m_fieldNumbers->clear();
    // The server restarts on its port with its data: the cached handle's connection is gone
    // (107), the database is opened again into the same cell and the selection repeated.
    server_.reset();
    Start(false);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(m->LoadLatestRecord(server.c_str()));
    EXPECT_EQ(*m->Parts().m_fieldNumbers,
              (std::map<std::string, int>{
                  {"State", 0}, {"roundtrip", 1}, {"loss", 2}, {"status", 3}, {"Error", 4}}));
    EXPECT_STREQ(m->GetLatestValue("State", server.c_str()), "3");
    // The reconnect goes unnoticed by the user: the lost connection shows no box.
    EXPECT_TRUE(host_.boxes.empty());
}

// The sample's tablespace monitor keeps a data line (fields State, Error, data).
TEST_F(ValueTextTest, SingleServerReadsTheNewestRecordOverHttp) {
    std::int64_t newest = 0;
    std::vector<vorn::VariableData> record =
        Newest("1.SD.2.SubMonitor.OracleTablespace_1", &newest);
    ASSERT_EQ(record.size(), 3u);
    // The Error text must not be empty, or the comparison below would also pass when nothing was
    // found.
    ASSERT_FALSE(VariableDataToString(record[1]).empty());
    // The host's time follows the newest record, so the lookup does not depend on the day the test
    // runs.
    host_.now = newest;
    // The object has neither values nor field numbers, so what it returns below has to come
    // through the web service.
    auto m = Monitor("1.SD.2.SubMonitor.OracleTablespace_1", {});
    // The newest row names the Error field as the record rows do.
    EXPECT_STREQ(m->GetLatestValueText("zq_statdes", server.c_str(), web_->port()),
                 VariableDataToString(record[1]).c_str());
    EXPECT_STREQ(m->GetLatestValueText("missing", server.c_str(), web_->port()), "");
    const std::string line =
        m->GetLatestDataText("Data0", server.c_str(), web_->port()).GetString();
    EXPECT_FALSE(line.empty());
    EXPECT_EQ(line.find('<'), std::string::npos) << "the value, not the item";
    EXPECT_TRUE(m->Parts().m_fieldNumbers->empty()) << "nothing read from the task server";

    // With field numbers the latest values answer; no request is needed.
    (*m->Parts().m_fieldNumbers)["State"] = 0;
    m->Parts().m_values.assign({vorn::VariableData(2), vorn::VariableData("<$Int$>:N=4")});
    // The web service is stopped and port 1 is passed, so an answer below cannot have come from a
    // request.
    web_.reset();
    EXPECT_STREQ(m->GetLatestValueText("State", server.c_str(), 1), "2");
    // Once there are field numbers, a name missing from them gives an empty text and is not looked
    // up over HTTP.
    EXPECT_STREQ(m->GetLatestValueText("Error", server.c_str(), 1), "");
    // The data line is again latest value 1. An Int piece keeps its plain form, "4", where Float
    // pieces get two decimals.
    EXPECT_STREQ(m->GetLatestDataText("Data0", server.c_str(), 1), "4");
}

}  // namespace
