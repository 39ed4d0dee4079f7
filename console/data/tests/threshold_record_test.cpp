// The binary form of a threshold set inside a monitor record.
#include "console/data/threshold_record.h"

#include <gtest/gtest.h>

#include <vector>

#include "console/data/packed_values.h"

namespace {

// The first condition has an empty relation, having none before it, and the second has "and", so a
// round trip covers both an empty and a filled relation.
ThresholdRecord Sample() {
    ThresholdRecord r;
    r.m_strText = "[CPU > 90]";
    r.m_strExpression = "1#and#2";
    r.m_conditions = {{"cpu", "90", ">", ""}, {"mem", "80", ">", "and"}};
    return r;
}

TEST(ThresholdRecordTest, PacksTextExpressionCountAndFourTextsPerCondition) {
    ThresholdRecord empty;
    std::vector<std::uint8_t> buffer(64);
    int written = 0;
    ASSERT_EQ(empty.Pack(buffer.data(), 64, written), 1);
    EXPECT_EQ(written, 9);
    // The exact bytes are fixed because a round trip alone would still pass if Pack and Unpack
    // changed their form together.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + 9),
              (std::vector<std::uint8_t>{1, 0, 1, 0, 3, 0, 0, 0, 0}));
    ThresholdRecord r = Sample();
    buffer.assign(r.GetPackedSize(), 0);
    ASSERT_EQ(r.Pack(buffer.data(), static_cast<int>(buffer.size()), written), 1);
    EXPECT_EQ(written, r.GetPackedSize());
    ThresholdRecord back;
    int read = 0;
    ASSERT_EQ(back.Unpack(buffer.data(), written, read), 1);
    EXPECT_EQ(read, written);
    EXPECT_EQ(back.m_strText, r.m_strText);
    EXPECT_EQ(back.m_strExpression, r.m_strExpression);
    ASSERT_EQ(back.m_conditions.size(), 2u);
    // The last condition is read after all the other texts, so a wrong length earlier in the
    // buffer would show here.
    EXPECT_EQ(back.m_conditions.back().relation, "and");
    EXPECT_EQ(back.m_conditions.back().name, "mem");
}

TEST(ThresholdRecordTest, PackWithoutRoomGives20601AndUnpackOfACutBufferGives5001) {
    ThresholdRecord r = Sample();
    std::vector<std::uint8_t> buffer(r.GetPackedSize());
    int written = 0;
    // One byte too few is refused and the full size then succeeds, so GetPackedSize is exact, not
    // merely large enough.
    EXPECT_EQ(r.Pack(buffer.data(), static_cast<int>(buffer.size()) - 1, written), 20601);
    ASSERT_EQ(r.Pack(buffer.data(), static_cast<int>(buffer.size()), written), 1);
    ThresholdRecord back;
    int read = 0;
    // The missing byte belongs to the second condition; the first was already complete, which
    // leaves one.
    EXPECT_EQ(back.Unpack(buffer.data(), written - 1, read), 5001);
    EXPECT_EQ(back.m_conditions.size(), 1u) << "what was read so far stays";
    // A hostile count with nothing behind it.
    std::vector<std::uint8_t> hostile{1, 0, 1, 0, 3, 0xFF, 0xFF, 0xFF, 0x7F};
    EXPECT_EQ(back.Unpack(hostile.data(), static_cast<int>(hostile.size()), read), 5001);
    // The one condition left by the previous call is gone too: a failing Unpack does not keep an
    // earlier result.
    EXPECT_TRUE(back.m_conditions.empty());
}

}  // namespace
