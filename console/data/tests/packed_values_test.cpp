// Packed values: the exact bytes of the writers, the cursor rules of the readers and the integer
// and text views of every tag.
#include "console/data/packed_values.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PackedValuesTest, WritersProduceTheSerialisedBytes) {
    std::uint8_t buffer[32] = {};
    std::uint8_t* cursor = buffer;
    EXPECT_EQ(PackTextValue(cursor, 32, "abc"), 5);
    EXPECT_EQ(Bytes(buffer, cursor), (Bytes{0x01, 'a', 'b', 'c', 0x00}));
    std::uint8_t* intStart = cursor;
    EXPECT_EQ(PackIntValue(cursor, 27, 1), 5);
    EXPECT_EQ(Bytes(intStart, cursor), (Bytes{0x03, 0x01, 0x00, 0x00, 0x00}));
    cursor = buffer;
    EXPECT_EQ(PackTextValue(cursor, 32, nullptr), 2);
    EXPECT_EQ(Bytes(buffer, cursor), (Bytes{0x01, 0x00}));
    cursor = buffer;
    EXPECT_EQ(PackIntField(cursor, 5, -2), 5);
    EXPECT_EQ(Bytes(buffer, cursor), (Bytes{0x03, 0xFE, 0xFF, 0xFF, 0xFF}));
}

TEST(PackedValuesTest, WriterWithoutRoomFailsAndKeepsTheCursor) {
    std::uint8_t buffer[8] = {};
    std::uint8_t* cursor = buffer;
    EXPECT_EQ(PackIntValue(cursor, 4, 1), -1);
    EXPECT_EQ(PackIntField(cursor, 4, 1), -1);
    EXPECT_EQ(PackTextValue(cursor, 4, "abc"), -1);
    EXPECT_EQ(PackVariableData(0, vorn::VariableData(), cursor), -1);
    EXPECT_EQ(cursor, buffer);
}

TEST(PackedValuesTest, ReadersRefuseCutValuesAndKeepTheCursor) {
    const std::uint8_t intValue[] = {0x03, 0x07, 0x00, 0x00, 0x00};
    const std::uint8_t unknownTag[] = {0x0C, 0x00};
    struct Case {
        const std::uint8_t* data;
        int room;
        int read;
        int buffer;
    } cases[] = {
        {intValue, 3, kPackValueUnreadable, kPackValueUnreadable},
        {intValue, 0, kPackValueUnreadable, kPackValueUnreadable},
        {unknownTag, 2, kPackValueUnreadable, kPackValueUnreadable},
        {intValue, 5, kPackOk, kPackOk},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room);
        vorn::VariableData v;
        const std::uint8_t* cursor = c.data;
        EXPECT_EQ(ReadPackedValue(c.room, v, cursor), c.read);
        EXPECT_EQ(cursor, c.read == kPackOk ? c.data + 5 : c.data);
        cursor = c.data;
        EXPECT_EQ(ReadBufferValue(c.room, v, cursor), c.buffer);
        EXPECT_EQ(cursor, c.buffer == kPackOk ? c.data + 5 : c.data);
    }
}

TEST(PackedValuesTest, MapPacksCountThenNamedValuesInNameOrder) {
    ValueMap empty;
    EXPECT_EQ(PackedValueMapSize(empty), 5);
    std::uint8_t buffer[64] = {};
    std::uint8_t* cursor = buffer;
    int written = 0;
    EXPECT_EQ(PackValueList(cursor, 64, empty, written), 1);
    EXPECT_EQ(written, 5);

    ValueMap one{{"a", vorn::VariableData(7)}};
    EXPECT_EQ(PackedValueMapSize(one), 13);
    cursor = buffer;
    ASSERT_EQ(PackValueList(cursor, 64, one, written), 1);
    EXPECT_EQ(Bytes(buffer, buffer + written),
              (Bytes{0x03, 1, 0, 0, 0, 0x01, 'a', 0, 0x03, 7, 0, 0, 0}));

    ValueMap two{{"b", vorn::VariableData("x")}, {"a", vorn::VariableData(1)}};
    cursor = buffer;
    EXPECT_EQ(PackValueList(cursor, 12, two, written), 0) << "the second entry does not fit";
}

TEST(PackedValuesTest, UnpackValueMapRoundTripsAndReplacesEqualNames) {
    ValueMap source{{"name", vorn::VariableData("web")},
                    {"count", vorn::VariableData(3)},
                    {"ratio", vorn::VariableData(0.5)}};
    std::uint8_t buffer[128];
    std::uint8_t* cursor = buffer;
    int written = 0;
    ASSERT_EQ(PackValueList(cursor, 128, source, written), 1);
    ValueMap target{{"name", vorn::VariableData("old")}, {"kept", vorn::VariableData(9)}};
    const std::uint8_t* read = buffer;
    EXPECT_EQ(UnpackValueMap(target, read, written), 1);
    EXPECT_EQ(read, buffer + written);
    EXPECT_EQ(target.size(), 4u);
    EXPECT_EQ(target["name"], vorn::VariableData("web"));
    EXPECT_EQ(target["kept"], vorn::VariableData(9));
}

TEST(PackedValuesTest, UnpackValueMapStopsAtTheFirstUnreadableValue) {
    // count 1000, then one whole entry, then a name without its value.
    Bytes data{0x03, 0xE8, 0x03, 0, 0, 0x01, 'a', 0, 0x03, 1, 0, 0, 0, 0x01, 'b', 0};
    ValueMap map;
    const std::uint8_t* cursor = data.data();
    EXPECT_EQ(UnpackValueMap(map, cursor, static_cast<int>(data.size())), kPackValueUnreadable);
    EXPECT_EQ(map.size(), 1u) << "no entry is invented for the cut one";
    EXPECT_EQ(map["a"], vorn::VariableData(1));
    EXPECT_EQ(cursor, data.data() + 13) << "the cursor stays after the last whole entry";

    Bytes noCount{0x03, 0x01};
    cursor = noCount.data();
    EXPECT_EQ(UnpackValueMap(map, cursor, 2), kPackValueUnreadable);
    EXPECT_EQ(cursor, noCount.data());
}

TEST(PackedValuesTest, IntegerAndTextViewsFollowTheTextForm) {
    struct Case {
        vorn::VariableData value;
        int intValue;      // GetIntValue
        int valueToInt;    // VariableValueToInt
        const char* text;  // FormatVariableValue
    } cases[] = {
        {vorn::VariableData("12abc"), 12, 12, "12abc"},
        {vorn::VariableData(3.999), 4, 4, "4.00"},
        {vorn::VariableData(2.99), 2, 2, "2.99"},
        {vorn::VariableData(-1.5), -1, -1, "-1.50"},
        {vorn::VariableData(2.5f), 2, 2, "2.50"},
        {vorn::VariableData(static_cast<short>(5)), 0, 0, ""},
        {vorn::VariableData(static_cast<std::int64_t>(-5)), -5, 0, "-5"},
        {vorn::VariableData(), 0, 0, ""},
        {vorn::VariableData(42), 42, 42, "42"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(GetIntValue(c.value), c.intValue);
        EXPECT_EQ(VariableValueToInt(c.value), c.valueToInt);
        EXPECT_EQ(FormatVariableValue(c.value), c.text);
    }
    vorn::VariableData byte;
    byte.SetByte(9);
    EXPECT_EQ(GetIntValue(byte), 0);
}

TEST(PackedValuesTest, ListPropertyLookupsTakeTheFirstPairOfTheName) {
    PropertyList list{{"n", vorn::VariableData("7 days")}, {"n", vorn::VariableData(9)}};
    EXPECT_EQ(ListPropertyInt("n", -1, list), 7);
    EXPECT_EQ(ListPropertyText("n", "", list), "7 days");
    EXPECT_EQ(ListPropertyInt("N", -1, list), -1);
    EXPECT_EQ(ListPropertyText("x", "dflt", list), "dflt");
}

}  // namespace
