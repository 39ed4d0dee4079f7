// The result table's reading of a test-run reply: errors, tables placed by number, the
// declaration rule, and the numbers that cannot place anything.
#include "querywatch/sql_reply.h"

#include <gtest/gtest.h>

namespace sql_reply_test {

using querywatch::ParseSqlReply;
using querywatch::SqlReplyKind;
using querywatch::SqlTable;

// The same table and message go into both calls, so the second result also shows that a message
// replaces the one before it instead of growing behind it.
TEST(SqlReplyTest, ErrorRepliesGiveTheirMessageWithEveryMarkerRemoved) {
    SqlTable table;
    std::string message;
    EXPECT_EQ(ParseSqlReply("error=x", table, message), SqlReplyKind::kError);
    EXPECT_EQ(message, "x");
    // The marker goes at the start and in the middle alike, while the space in front of the second
    // one stays: "error=ORA-1: error=again" becomes "ORA-1: again".
    EXPECT_EQ(ParseSqlReply("error=ORA-1: error=again", table, message), SqlReplyKind::kError);
    EXPECT_EQ(message, "ORA-1: again");
}

TEST(SqlReplyTest, FieldsAndRecordsArePlacedByTheirNumbers) {
    SqlTable table;
    std::string message;
    // Field 2 stands before field 1 and the records come as 3, 1, 2, so placing by document order
    // would fail here. Numbers count from 1: n="1" lands at index 0. Within a record, a is the
    // first column and b the second. The unknown element ahead of Fields is passed over.
    ASSERT_EQ(ParseSqlReply("<R><Other/><Fields><f n=\"2\" t=\"size\"/><f n=\"1\" t=\"name\"/>"
                            "</Fields><Records><r n=\"3\" a=\"c\" b=\"30\"/><r n=\"1\" a=\"a\"/>"
                            "<r n=\"2\" a=\"b\" b=\"20\"/></Records></R>",
                            table, message),
              SqlReplyKind::kTable);
    EXPECT_EQ(table.titles, (std::vector<std::string>{"name", "size"}));
    ASSERT_EQ(table.rows.size(), 3u);
    EXPECT_EQ(table.rows[0], (std::vector<std::string>{"a"}));  // rows beyond the count stay short
    EXPECT_EQ(table.rows[1], (std::vector<std::string>{"b", "20"}));
    EXPECT_EQ(table.rows[2], (std::vector<std::string>{"c", "30"}));
}

TEST(SqlReplyTest, ADeclarationFirstOrNoTableChildrenGiveAnEmptyTable) {
    SqlTable table;
    std::string message;
    // Field "a" is well formed, yet it is not picked up behind the declaration. The reply still
    // counts as a table and not as a failed parse, so a caller cannot take kTable to mean that
    // there are columns.
    EXPECT_EQ(ParseSqlReply("<?xml version=\"1.0\"?><R><Fields><f n=\"1\" t=\"a\"/></Fields></R>",
                            table, message),
              SqlReplyKind::kTable);
    EXPECT_TRUE(table.titles.empty());
    // Element names are matched by case: "fields" is not "Fields".
    EXPECT_EQ(ParseSqlReply("<R><fields><f n=\"1\" t=\"a\"/></fields></R>", table, message),
              SqlReplyKind::kTable);
    EXPECT_TRUE(table.titles.empty());
}

// Covers record numbers of zero, below zero, far beyond the record count, not numeric, repeated or
// absent, a cell beyond the last field, the same kinds of trouble among the fields, a field
// without a title, and a reply cut short. A record with too few cells is accepted, one with too
// many is not.
TEST(SqlReplyTest, NumbersThatCannotPlaceACellFailTheParse) {
    const char* const replies[] = {
        "<R><Fields><f n=\"1\" t=\"a\"/></Fields><Records><r n=\"0\" a=\"1\"/></Records></R>",
        "<R><Fields><f n=\"1\" t=\"a\"/></Fields><Records><r n=\"-1\" a=\"1\"/></Records></R>",
        "<R><Fields><f n=\"1\" t=\"a\"/></Fields><Records><r n=\"1000000000\"/></Records></R>",
        "<R><Fields><f n=\"1\" t=\"a\"/></Fields><Records><r n=\"x\" a=\"1\"/></Records></R>",
        "<R><Fields><f n=\"1\" t=\"a\"/></Fields><Records><r n=\"1\"/><r n=\"1\"/></Records></R>",
        "<R><Fields><f n=\"1\" t=\"a\"/></Fields><Records><r n=\"1\" a=\"1\" "
        "b=\"2\"/></Records></R>",
        "<R><Fields><f n=\"2\" t=\"a\"/></Fields></R>",
        "<R><Fields><f n=\"1\" t=\"a\"/><f n=\"1\" t=\"b\"/></Fields></R>",
        "<R><Fields><f n=\"1\"/></Fields></R>",
        "<R><Records><r/></Records></R>",
        "<R><Fields>",
    };
    for (const char* reply : replies) {
        SCOPED_TRACE(reply);
        // Fresh for each reply, so the checks for emptiness speak of this parse alone.
        SqlTable table;
        std::string message;
        EXPECT_EQ(ParseSqlReply(reply, table, message), SqlReplyKind::kParseFailed);
        EXPECT_TRUE(table.titles.empty());
        EXPECT_TRUE(table.rows.empty());
    }
}

}  // namespace sql_reply_test
