#include "foundation/values/variable_data.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace {

using vorn::VariableData;
using Bytes = std::vector<unsigned char>;

Bytes SerializeToBytes(const VariableData& v) {
    int size = 0;
    EXPECT_EQ(v.Serialize(static_cast<char*>(nullptr), &size), nullptr);
    EXPECT_EQ(size, v.GetSerializedSize());
    Bytes out(static_cast<size_t>(size));
    int given = size;
    EXPECT_EQ(v.Serialize(out.data(), &given), out.data());
    EXPECT_EQ(given, size);
    return out;
}

VariableData Made(const std::function<void(VariableData&)>& fill) {
    VariableData v;
    fill(v);
    return v;
}

TEST(VariableDataTest, SerialisesEveryTagLittleEndian) {
    static const unsigned char block[3] = {0xAA, 0x00, 0x55};
    struct Case {
        const char* name;
        VariableData value;
        Bytes bytes;
    };
    const std::vector<Case> cases = {
        {"empty", VariableData(), {0x00}},
        {"text", VariableData("ab"), {0x01, 'a', 'b', 0x00}},
        {"null text", VariableData(static_cast<const char*>(nullptr)), {0x01, 0x00}},
        {"short", VariableData(static_cast<short>(-2)), {0x02, 0xFE, 0xFF}},
        {"int", VariableData(1), {0x03, 0x01, 0x00, 0x00, 0x00}},
        {"int64",
         VariableData(static_cast<std::int64_t>(0x0102030405060708LL)),
         {0x04, 0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01}},
        {"byte", Made([](VariableData& v) { v.SetByte(0xC8); }), {0x05, 0xC8}},
        {"double", VariableData(1.0), {0x06, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
        {"float", VariableData(1.0f), {0x07, 0, 0, 0x80, 0x3F}},
        {"block", VariableData(block, 3), {0x08, 0x03, 0x00, 0x00, 0x00, 0xAA, 0x00, 0x55}},
        {"empty block",
         Made([](VariableData& v) { v.SetBinary(block, 0, true); }),
         {0x08, 0, 0, 0, 0}},
        {"time",
         Made([](VariableData& v) { v.SetTimeFace(vorn::TimeFace(std::int64_t{1268000000})); }),
         {0x09, 0x00, 0x25, 0x94, 0x4B, 0x00, 0x00, 0x00, 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SerializeToBytes(c.value), c.bytes);

        VariableData back;
        ASSERT_TRUE(back.Deserialize(c.bytes.data(), static_cast<int>(c.bytes.size())));
        EXPECT_EQ(back.GetType(), c.value.GetType());
        EXPECT_EQ(SerializeToBytes(back), c.bytes);
    }
}

TEST(VariableDataTest, SerializeRespectsCallerBufferSize) {
    VariableData v("hello");
    int size = 0;
    ASSERT_EQ(v.Serialize(static_cast<char*>(nullptr), &size), nullptr);
    ASSERT_EQ(size, 7);

    std::vector<char> buf(7, 'x');
    int small = 6;
    EXPECT_EQ(v.Serialize(buf.data(), &small), nullptr);
    EXPECT_EQ(small, 6);
    EXPECT_EQ(std::string(buf.data(), 7), std::string(7, 'x'));

    int big = 100;
    std::vector<char> large(100);
    EXPECT_EQ(v.Serialize(large.data(), &big), large.data());
    EXPECT_EQ(big, 7);
}

TEST(VariableDataTest, DeserializeRejectsBadInputAndLeavesValueEmpty) {
    struct Case {
        const char* name;
        Bytes bytes;
        int length;
    };
    const std::vector<Case> cases = {
        {"int one byte short", {0x03, 0x01, 0x00, 0x00, 0x00}, 4},
        {"short too short", {0x02, 0x01}, 2},
        {"int64 too short", {0x04, 1, 2, 3, 4, 5, 6, 7}, 8},
        {"double too short", {0x06, 1, 2, 3, 4, 5, 6, 7}, 8},
        {"time too short", {0x09, 1, 2, 3}, 4},
        {"byte without value", {0x05}, 1},
        {"float too short", {0x07, 0, 0}, 3},
        {"tag 10", {0x0A, 0, 0, 0, 0, 0, 0, 0, 0}, 9},
        {"tag 0x80", {0x80}, 1},
        {"tag 0xFF", {0xFF}, 1},
        {"block one byte short", {0x08, 3, 0, 0, 0, 1, 2, 3}, 7},
        {"block without length", {0x08, 3, 0}, 3},
        {"block negative length", {0x08, 0xFF, 0xFF, 0xFF, 0xFF, 1, 2, 3}, 8},
        {"block length near INT_MAX", {0x08, 0xFC, 0xFF, 0xFF, 0x7F, 1, 2, 3}, 8},
        {"text without NUL in length", {0x01, 'a', 'b', 'c', 0x00}, 4},
        {"text with no bytes", {0x01}, 1},
        {"zero length", {0x00}, 0},
        {"negative length", {0x03, 1, 0, 0, 0}, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        VariableData v("previous");
        EXPECT_FALSE(v.Deserialize(c.bytes.data(), c.length));
        EXPECT_EQ(v.GetType(), VariableData::kEmpty);
        EXPECT_EQ(v.GetString(), nullptr);
    }
}

TEST(VariableDataTest, DeserializeNullBufferKeepsValue) {
    VariableData v(42);
    EXPECT_FALSE(v.Deserialize(static_cast<const char*>(nullptr), 10));
    EXPECT_EQ(v.GetInt(), 42);
}

TEST(VariableDataTest, DeserializeReadsOnlyItsOwnBytes) {
    // Two values laid one after another: the reader advances by the serialised size.
    const Bytes stream = {0x01, 'h', 'i', 0x00, 0x03, 0x07, 0x00, 0x00, 0x00, 0x00};
    VariableData first, second, third;
    ASSERT_TRUE(first.Deserialize(stream.data(), static_cast<int>(stream.size())));
    EXPECT_STREQ(first.GetString(), "hi");
    int offset = first.GetSerializedSize();
    ASSERT_TRUE(
        second.Deserialize(stream.data() + offset, static_cast<int>(stream.size()) - offset));
    EXPECT_EQ(second.GetInt(), 7);
    offset += second.GetSerializedSize();
    ASSERT_TRUE(
        third.Deserialize(stream.data() + offset, static_cast<int>(stream.size()) - offset));
    EXPECT_EQ(third.GetType(), VariableData::kEmpty);
}

TEST(VariableDataTest, GettersAnswerOnlyTheirOwnKind) {
    VariableData v;
    v.SetShort(5);
    EXPECT_EQ(v.GetShort(), 5);
    EXPECT_EQ(v.GetInt(), 0);
    EXPECT_EQ(v.GetInt64(), 0);
    EXPECT_EQ(v.GetDouble(), 0.0);
    EXPECT_EQ(v.GetString(), nullptr);
    int size = 10;
    EXPECT_FALSE(v.GetBinary(nullptr, &size));
    vorn::TimeFace t(std::int64_t{77});
    EXPECT_FALSE(v.GetTimeFace(t));
    EXPECT_EQ(t.GetTime(), 77);

    v.SetTimeFace(vorn::TimeFace(std::int64_t{1234}));
    ASSERT_TRUE(v.GetTimeFace(t));
    EXPECT_EQ(t.GetTime(), 1234);
    EXPECT_EQ(v.GetInt64(), 0);
}

TEST(VariableDataTest, GetBinaryReportsSizeAndRefusesSmallBuffer) {
    const char data[4] = {1, 2, 3, 4};
    VariableData v(data, 4);
    int size = 0;
    ASSERT_TRUE(v.GetBinary(nullptr, &size));
    EXPECT_EQ(size, 4);

    char small[3] = {};
    size = 3;
    EXPECT_FALSE(v.GetBinary(small, &size));
    EXPECT_EQ(size, 3);

    char out[8] = {};
    size = 8;
    ASSERT_TRUE(v.GetBinary(out, &size));
    EXPECT_EQ(size, 4);
    EXPECT_EQ(std::memcmp(out, data, 4), 0);
}

TEST(VariableDataTest, SetBinaryVariants) {
    const char data[2] = {9, 8};
    VariableData v(5);
    EXPECT_FALSE(v.SetBinary(nullptr, 2, true));
    EXPECT_EQ(v.GetType(), VariableData::kEmpty);
    EXPECT_FALSE(v.SetBinary(data, 0x7FFFFFFF, false));  // never read: refused by its length
    EXPECT_EQ(v.GetType(), VariableData::kEmpty);

    EXPECT_TRUE(v.SetBinary(data, -3, true));
    EXPECT_EQ(v.GetType(), VariableData::kBinary);
    EXPECT_EQ(v.GetBinaryLength(), 0);
    EXPECT_EQ(v.GetBinaryData(), nullptr);

    EXPECT_TRUE(v.SetBinary(data, 2, true));
    EXPECT_NE(v.GetBinaryData(), reinterpret_cast<const std::uint8_t*>(data));
    EXPECT_TRUE(v.OwnsBinary());

    EXPECT_TRUE(v.SetBinary(data, 2, false));
    EXPECT_EQ(v.GetBinaryData(), reinterpret_cast<const std::uint8_t*>(data));
    EXPECT_FALSE(v.OwnsBinary());
    v.Clear();
    EXPECT_TRUE(v.OwnsBinary());
}

TEST(VariableDataTest, AssignmentCopiesOwnedAndSharesBorrowedBlocks) {
    // The borrowed bytes live on the stack: freeing them would be caught by the sanitizer.
    unsigned char bytes[3] = {1, 2, 3};
    VariableData shared;
    ASSERT_TRUE(shared.SetBinary(bytes, 3, false));
    VariableData second;
    second = shared;
    EXPECT_EQ(second.GetBinaryData(), bytes);
    EXPECT_FALSE(second.OwnsBinary());
    second.Clear();
    shared.Clear();
    EXPECT_EQ(bytes[0], 1);

    VariableData owned(bytes, 3);
    VariableData copy(owned);
    EXPECT_NE(copy.GetBinaryData(), owned.GetBinaryData());
    EXPECT_TRUE(copy == owned);

    VariableData text("abc");
    VariableData textCopy;
    textCopy = text;
    EXPECT_NE(textCopy.GetString(), text.GetString());
    EXPECT_STREQ(textCopy.GetString(), "abc");
}

TEST(VariableDataTest, SelfAssignmentKeepsContent) {
    VariableData text("keep me");
    const VariableData& alias = text;
    text = alias;
    EXPECT_STREQ(text.GetString(), "keep me");

    const char data[2] = {4, 5};
    VariableData block(data, 2);
    const VariableData& blockAlias = block;
    block = blockAlias;
    EXPECT_EQ(block.GetBinaryLength(), 2);
    EXPECT_EQ(block.GetBinaryData()[1], 5);

    text.SetString(text.GetString());
    EXPECT_STREQ(text.GetString(), "keep me");
}

TEST(VariableDataTest, MoveLeavesSourceEmpty) {
    VariableData a("moved");
    VariableData b(std::move(a));
    EXPECT_STREQ(b.GetString(), "moved");
    EXPECT_EQ(a.GetType(), VariableData::kEmpty);  // NOLINT(bugprone-use-after-move)
}

// Each row: a, b, then the expected <, >, ==, <=, >=, !=.
struct CompareCase {
    const char* name;
    VariableData a;
    VariableData b;
    bool lt, gt, eq, le, ge, ne;
};

void ExpectComparisons(const CompareCase& c) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.a < c.b, c.lt);
    EXPECT_EQ(c.a > c.b, c.gt);
    EXPECT_EQ(c.a == c.b, c.eq);
    EXPECT_EQ(c.a <= c.b, c.le);
    EXPECT_EQ(c.a >= c.b, c.ge);
    EXPECT_EQ(c.a != c.b, c.ne);
}

TEST(VariableDataTest, ComparisonsAcrossTagsAreFalseButNotEqual) {
    const std::vector<VariableData> samples = {
        VariableData(),
        VariableData("1"),
        VariableData(static_cast<short>(1)),
        VariableData(1),
        VariableData(std::int64_t{1}),
        Made([](VariableData& v) { v.SetByte(1); }),
        VariableData(1.0),
        VariableData(1.0f),
        VariableData("\x01", 1),
        Made([](VariableData& v) { v.SetTimeFace(vorn::TimeFace(std::int64_t{1})); }),
    };
    for (size_t i = 0; i < samples.size(); ++i) {
        for (size_t j = 0; j < samples.size(); ++j) {
            if (i == j) continue;
            ExpectComparisons(
                {"cross", samples[i], samples[j], false, false, false, false, false, true});
        }
    }
}

TEST(VariableDataTest, ComparisonsWithinTags) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const float fnan = std::numeric_limits<float>::quiet_NaN();
    const char x[2] = {1, 2};
    const char y[2] = {1, 3};
    VariableData zeroA, zeroB;
    zeroA.SetBinary(x, 0, true);
    zeroB.SetBinary(x, 0, true);
    VariableData readZeroA, readZeroB;
    const unsigned char zeroBlock[5] = {0x08, 0, 0, 0, 0};
    readZeroA.Deserialize(zeroBlock, 5);
    readZeroB.Deserialize(zeroBlock, 5);
    auto byte = [](std::uint8_t b) { return Made([b](VariableData& v) { v.SetByte(b); }); };
    auto time = [](std::int64_t s) {
        return Made([s](VariableData& v) { v.SetTimeFace(vorn::TimeFace(s)); });
    };

    const std::vector<CompareCase> cases = {
        //                                                  <      >      ==     <=     >=     !=
        {"two empty", VariableData(), VariableData(), false, false, true, true, true, false},
        {"text less", VariableData("abc"), VariableData("abd"), true, false, false, true, false,
         true},
        {"text case-sensitive", VariableData("B"), VariableData("a"), true, false, false, true,
         false, true},
        {"text equal", VariableData("abc"), VariableData("abc"), false, false, true, true, true,
         false},
        {"short signed", VariableData(static_cast<short>(-1)), VariableData(static_cast<short>(1)),
         true, false, false, true, false, true},
        {"int greater", VariableData(10), VariableData(-10), false, true, false, false, true, true},
        {"int64 equal", VariableData(std::int64_t{5}), VariableData(std::int64_t{5}), false, false,
         true, true, true, false},
        {"byte unsigned", byte(200), byte(100), false, true, false, false, true, true},
        {"double less", VariableData(1.5), VariableData(2.5), true, false, false, true, false,
         true},
        {"double NaN self", VariableData(nan), VariableData(nan), false, false, false, false, false,
         true},
        {"double NaN vs 1", VariableData(nan), VariableData(1.0), false, false, false, false, false,
         true},
        {"float equal", VariableData(2.0f), VariableData(2.0f), false, false, true, true, true,
         false},
        {"float NaN", VariableData(fnan), VariableData(1.0f), false, false, false, false, false,
         true},
        {"blocks differ", VariableData(x, 2), VariableData(y, 2), false, false, false, false, false,
         true},
        {"blocks equal have no order", VariableData(x, 2), VariableData(x, 2), false, false, true,
         false, false, false},
        {"blocks of other length", VariableData(x, 1), VariableData(x, 2), false, false, false,
         false, false, true},
        {"set empty blocks", zeroA, zeroB, false, false, false, false, false, true},
        {"time less", time(1), time(2), true, false, false, true, false, true},
    };
    for (const auto& c : cases) ExpectComparisons(c);

    // Empty blocks read from the wire hold zero-size arrays and are equal; copying one goes
    // through SetBinary with length 0, which gives a block without bytes again.
    EXPECT_TRUE(readZeroA == readZeroB);
    EXPECT_FALSE(readZeroA != readZeroB);
    EXPECT_FALSE(readZeroA <= readZeroB);
    VariableData copied(readZeroA);
    EXPECT_FALSE(copied == readZeroB);
}

TEST(VariableDataTest, RoundTripsExtremeValues) {
    const std::vector<VariableData> values = {
        VariableData(std::numeric_limits<int>::min()),
        VariableData(std::numeric_limits<std::int64_t>::min()),
        VariableData(static_cast<short>(-32768)),
        VariableData(-0.0),
        VariableData(std::numeric_limits<double>::infinity()),
        VariableData(std::numeric_limits<float>::denorm_min()),
        VariableData(std::string(5000, 'z').c_str()),
    };
    for (const auto& v : values) {
        Bytes bytes = SerializeToBytes(v);
        VariableData back;
        ASSERT_TRUE(back.Deserialize(bytes.data(), static_cast<int>(bytes.size())));
        EXPECT_TRUE(back == v);
        EXPECT_EQ(SerializeToBytes(back), bytes);
    }
}

}  // namespace
