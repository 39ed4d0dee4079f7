// Label lists as the web service answers them: decoded attributes in document order, the key
// part from the first ".Label", a missing index, and answers that are not XML.
#include "console/netconfig/net_label_record.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Labels = std::vector<std::unique_ptr<NetLabelRecord>>;

TEST(NetLabelListTest, LabelsAreReadInDocumentOrderWithTheirAttributesDecoded) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n<labels>"
        "<label id=\"1.SD.2.Label.3\" Label=\"before%20upgrade\" Comment=\"IOS%2015.2%26more\" "
        "nIndex=\"42\" CreateTime=\"1767225600\"/>"
        "<group><label id=\"1.SD.4\" Label=\"%E6%A0%87%E7%AD%BE\" CreateTime=\"x\"/></group>"
        "<other Label=\"not a label\"/>"
        "<label id=\"1.SD.5.Label.Label.1\" nIndex=\"-\"/>"
        "</labels>";
    Labels list;
    list.push_back(std::make_unique<NetLabelRecord>());
    ASSERT_TRUE(ParseLabelList(text, list));
    ASSERT_EQ(list.size(), 4u);
    const NetLabelRecord& first = *list[1];
    EXPECT_EQ(first.label, "before upgrade");
    EXPECT_EQ(first.comment, "IOS 15.2&more");
    EXPECT_EQ(first.index, 42);
    EXPECT_EQ(first.createTime.GetTime(), 1767225600);
    EXPECT_EQ(first.keyPart, ".Label.3");
    // No ".Label" in the id: no key part; no nIndex: -1; a time that does not read: none.
    const NetLabelRecord& second = *list[2];
    EXPECT_EQ(second.label, "\xE6\xA0\x87\xE7\xAD\xBE");
    EXPECT_EQ(second.keyPart, "");
    EXPECT_EQ(second.index, -1);
    EXPECT_EQ(second.createTime.GetTime(), vorn::TimeFace().GetTime());
    EXPECT_EQ(list[3]->keyPart, ".Label.Label.1");
    EXPECT_EQ(list[3]->index, -1);
}

TEST(NetLabelListTest, AnAnswerThatIsNotXmlAddsNothing) {
    for (const char* text :
         {"", "ok", "<labels><label id=\"1\"></labels>", "<a/><b/", "\x01\x02"}) {
        Labels list;
        EXPECT_FALSE(ParseLabelList(text, list)) << text;
        EXPECT_TRUE(list.empty()) << text;
    }
    Labels list;
    EXPECT_TRUE(ParseLabelList("<labels/>", list));
    EXPECT_TRUE(list.empty());
}

}  // namespace
