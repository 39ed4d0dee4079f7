// MarkupWatch's store and readers: the encoding's stored number, the return set's bytes, a save
// of the XML layout (template, address, encoding, counters by row and without a column), what
// Copy reads back, the counters' names, and the rows of a reply.
#include "markupwatch/xml_monitor_tpl.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "markupwatch/counter_names.h"
#include "markupwatch/xml_reply.h"
#include "plugin_servers_fixture.h"
#include "tree_reads.h"

namespace xml_store_test {

using markupwatch::CXmlMonitorTpl;
using plugins_test::TreeKeyExists;
using plugins_test::TreeProp;
using plugins_test::TreeSubKeys;

// The column is passed as -1, so the counter is tied to a row alone; the save test below expects
// such a counter to have no stored column property. Data type and unit are the same for each
// counter because no check here depends on them.
CReturn Counter(const char* name, const char* label, int row, const char* node, const char* id) {
    CReturn counter;
    counter.m_strName = name;
    counter.m_strLabel = label;
    counter.m_strDataType = "int32";
    counter.m_strUnit = "%";
    markupwatch::SetCounterNode(counter, node, id);
    querywatch::SetReturnCell(counter, row, -1);
    return counter;
}

// EncodingValue turns the text shown in the combo into the stored number. Just the exact texts
// "UTF-8" and "GBK" give "3" and "2"; whatever else is tried, such as lower case, a trailing blank
// or an empty text, falls back to "1" and is not refused.
TEST(XmlEncodingTest, TheShownTextIsComparedExactly) {
    const struct {
        const char* shown;
        const char* stored;
    } cases[] = {
        {"UTF-8", "3"},
        {"GBK", "2"},
        {"Automatic identification", "1"},
        {"\xe8\x87\xaa\xe5\x8a\xa8\xe8\xaf\x86\xe5\x88\xab", "1"},  // the Chinese first line
        {"GB2312", "1"},                                            // typed: stored as automatic
        {"utf-8", "1"},
        {"UTF-8 ", "1"},
        {"", "1"},
    };
    for (const auto& c : cases) EXPECT_EQ(markupwatch::EncodingValue(c.shown), c.stored) << c.shown;
    EXPECT_EQ(markupwatch::EncodingLine("1"), 0);
    EXPECT_EQ(markupwatch::EncodingLine("2"), 1);
    EXPECT_EQ(markupwatch::EncodingLine("3"), 2);
    EXPECT_EQ(markupwatch::EncodingLine("4"), -1);
    EXPECT_EQ(markupwatch::EncodingLine(""), -1);
}

// The bytes are compared whole, so indentation, attribute order and the final line break all
// count. Label and row don't appear in the set: "Net" and 3 are absent from the second entry. An
// empty id is still written as an empty attribute.
TEST(XmlReturnSetTest, EachCounterIsOneRetWithNameNodeAndId) {
    const std::vector<CReturn> counters = {Counter("ret_0", "CPU", 0, "cpu", "1"),
                                           Counter("ret_1", "Net", 3, "net", "")};
    EXPECT_EQ(markupwatch::BuildXmlReturnSetXml(counters),
              "<List>\n"
              "    <ret name=\"ret_0\" node=\"cpu\" id=\"1\" />\n"
              "    <ret name=\"ret_1\" node=\"net\" id=\"\" />\n"
              "</List>\n");
}

TEST(XmlCounterNamesTest, TheSmallestFreeNumberUpToNinetyNine) {
    std::string name;
    ASSERT_TRUE(markupwatch::NextCounterName({}, name));
    EXPECT_EQ(name, "ret_0");
    // The gap is filled before the numbering goes on: 0 and 2 are taken, so the answer is ret_1,
    // not ret_3.
    ASSERT_TRUE(markupwatch::NextCounterName({"ret_0", "ret_2"}, name));
    EXPECT_EQ(name, "ret_1");
    // ret_0 deleted: its name is given again.
    ASSERT_TRUE(markupwatch::NextCounterName({"ret_1", "ret_2"}, name));
    EXPECT_EQ(name, "ret_0");
    std::vector<std::string> all;
    for (int n = 0; n < 100; ++n) all.push_back("ret_" + std::to_string(n));
    // A marker value, to show that a refused call leaves the caller's string alone.
    name = "unchanged";
    EXPECT_FALSE(markupwatch::NextCounterName(all, name));
    EXPECT_EQ(name, "unchanged");
    // Index 99 holds ret_99, the last name allowed. Freeing just that one proves that the limit
    // includes 99.
    all.erase(all.begin() + 99);
    ASSERT_TRUE(markupwatch::NextCounterName(all, name));
    EXPECT_EQ(name, "ret_99");
}

TEST(XmlReplyTest, RowsAreTheRootsChildrenWithTextAndIdInAnyCase) {
    const std::string reply =
        "<Status><cpu id=\"1\">37</cpu><mem ID=\"2\">80</mem><disk Id=\"3\"></disk>"
        "<net name=\"x\" iD=\"4\" id=\"5\">5</net><fan><b>9</b></fan></Status>";
    std::vector<markupwatch::XmlRow> rows;
    std::string message;
    // The length passed counts the terminating zero byte, hence the + 1.
    ASSERT_EQ(markupwatch::ParseXmlRows(reply.c_str(), reply.size() + 1, rows, message),
              markupwatch::XmlReplyKind::kRows);
    // Must stop the test on a mismatch: the loop below indexes the five expected entries by the
    // number of rows returned, and a sixth row would read past the array.
    ASSERT_EQ(rows.size(), 5u);
    const char* expected[5][3] = {{"cpu", "37", "1"},
                                  {"mem", "80", "2"},
                                  {"disk", "", "3"},
                                  {"net", "5", "4"},  // the first attribute named id
                                  {"fan", "", ""}};   // first child not a text
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].node, expected[i][0]) << i;
        EXPECT_EQ(rows[i].value, expected[i][1]) << i;
        EXPECT_EQ(rows[i].id, expected[i][2]) << i;
    }
}

// kRows doesn't promise any rows: an empty root gives none, and neither does the reply that opens
// with an XML declaration. In the case cut at 11, the bytes read are "<S><a>1</a>", so the root is
// never closed. The last case builds its string with an explicit size of 20 (15 bytes, the zero,
// then 4 more), since a plain literal would end at the zero.
TEST(XmlReplyTest, ErrorsDeclarationsAndBadBytes) {
    const struct {
        std::string reply;
        std::size_t length;  // 0: the reply and its zero byte
        markupwatch::XmlReplyKind kind;
        std::size_t rows;
        // Null where the message is left unchecked, as for the parse failures.
        const char* message;
    } cases[] = {
        {"error=HTTP 404", 0, markupwatch::XmlReplyKind::kError, 0, "HTTP 404"},
        {"<?xml version=\"1.0\"?><S><a>1</a></S>", 0, markupwatch::XmlReplyKind::kRows, 0, ""},
        {"<S/>", 0, markupwatch::XmlReplyKind::kRows, 0, ""},
        {"<S><a>1</a>", 0, markupwatch::XmlReplyKind::kParseFailed, 0, nullptr},
        // Read within the length given: the closing tag lies beyond it.
        {"<S><a>1</a></S>", 11, markupwatch::XmlReplyKind::kParseFailed, 0, nullptr},
        // Up to the first zero byte.
        {std::string("<S><a>1</a></S>\0<b/>", 20), 20, markupwatch::XmlReplyKind::kRows, 1, ""},
    };
    for (const auto& c : cases) {
        std::vector<markupwatch::XmlRow> rows;
        std::string message;
        const std::size_t length = c.length ? c.length : c.reply.size() + 1;
        EXPECT_EQ(markupwatch::ParseXmlRows(c.reply.c_str(), length, rows, message), c.kind)
            << c.reply;
        EXPECT_EQ(rows.size(), c.rows) << c.reply;
        if (c.message) {
            EXPECT_EQ(message, c.message) << c.reply;
        }
    }
}

class XmlStoreTest : public plugins_test::PluginServersFixture {
protected:
    // The encoding is given as the combo shows it; saving turns it into the stored number. Key and
    // name are the same, and the record has no counters until a test adds them.
    CXmlMonitorTpl Record(const std::string& key) {
        CXmlMonitorTpl record;
        record.m_strKey = key;
        record.m_strName = key;
        record.m_strDeviceType = "Web\\Status";
        record.m_strSql = "http://10.0.0.5/status.xml";
        record.m_strEncoding = "UTF-8";
        return record;
    }
};

TEST_F(XmlStoreTest, SaveCopiesXmlTemplateAndWritesTheXmlLayout) {
    CXmlMonitorTpl record = Record("status_page");
    record.m_outputs.push_back(Counter("ret_0", "CPU", 0, "cpu", "1"));
    record.m_outputs.push_back(Counter("ret_1", "Disk", 2, "disk", "3"));
    void* handle = reinterpret_cast<void*>(-1);
    // Comes before SaveReturnSet, which is given the same handle. Both are asserted because the
    // reads below need a complete save.
    ASSERT_EQ(record.SaveXmlDefinition(server, handle), 1);
    ASSERT_EQ(record.SaveReturnSet(handle, server), 1);

    EXPECT_EQ(TreeProp(server, "PluginData", "status_page", "zqlabel"), "status_page");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page", "zqxmltitle"),
              "http://10.0.0.5/status.xml");
    // The text TreeProp gives for a property that isn't there, as distinct from an empty one.
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page", "zqsqltitle"), "<no property>");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page", "zqdll"), "Quorrel.dll");
    const std::string page = "status_page\\Input\\page1\\";
    EXPECT_EQ(TreeProp(server, "PluginData", page + "_url", "zqdefault"),
              "http://10.0.0.5/status.xml");
    EXPECT_EQ(TreeProp(server, "PluginData", page + "_encoding", "zqdefault"), "3");
    // Compared with the builder's own output; XmlReturnSetTest pins the exact bytes.
    EXPECT_EQ(TreeProp(server, "PluginData", page + "_retrunSet", "zqdefault"),
              markupwatch::BuildXmlReturnSetXml(record.m_outputs));
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "status_page\\Threshold\\Warning"));
    // The first row's counter keeps row 0; no counter has a column.
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_0", "zqrow"), "0");
    // The row of the result table, not the position in m_outputs, which would be 1 for this
    // counter.
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_1", "zqrow"), "2");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_0", "zqcol"),
              "<no property>");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_0", "zqlabel"), "CPU");
    // The save also writes to a second tree, under the device type, then MonitorEx, then the key.
    EXPECT_EQ(
        TreeProp(server, "EntityTemplate", "Web\\Status\\MonitorEx\\status_page", "zqpluginname"),
        "status_page");
    EXPECT_EQ(TreeProp(server, "EntityTemplate", "Web\\Status\\MonitorEx\\status_page", "zqtype"),
              "2");
}

// The key "abc" is already on the server when the test starts. The record carries a different
// address, so an overwrite would show in the last check.
TEST_F(XmlStoreTest, AKeyAlreadyMadeIsRefusedAndLeftAsItWas) {
    CXmlMonitorTpl record = Record("abc");
    record.m_strSql = "http://elsewhere/other.xml";
    void* handle = reinterpret_cast<void*>(-1);
    EXPECT_EQ(record.SaveXmlDefinition(server, handle), 0);
    EXPECT_EQ(TreeProp(server, "PluginData", "abc", "zqxmltitle"), "http://10.0.0.5/status.xml");
}

TEST_F(XmlStoreTest, CopyReadsTheAddressAndTheEncoding) {
    const markupwatch::XmlDefinitionSource source = markupwatch::ReadXmlDefinition(server, "abc");
    EXPECT_EQ(source.url, "http://10.0.0.5/status.xml");
    // The stored number comes back, not the shown text; EncodingLine then finds the combo line for
    // it. For the missing definition below, the empty encoding would give -1.
    EXPECT_EQ(source.encoding, "3");
    EXPECT_EQ(markupwatch::EncodingLine(source.encoding), 2);
    // A definition that is not there: both fields empty (the failures are logged).
    const markupwatch::XmlDefinitionSource none = markupwatch::ReadXmlDefinition(server, "gone");
    EXPECT_EQ(none.url, "");
    EXPECT_EQ(none.encoding, "");
}

}  // namespace xml_store_test
