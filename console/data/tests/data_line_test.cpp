// Data lines: items to typed values and to output definitions, by their markers.
#include "console/data/data_line.h"

#include <cstdlib>

#include <gtest/gtest.h>

namespace {

struct Definitions {
    ~Definitions() {
        for (CReturn* d : list) delete d;
    }
    const CReturn& at(std::size_t i) const { return **std::next(list.begin(), i); }
    std::list<CReturn*> list;
};

TEST(DataLineTest, ItemsDefineNumberedOutputs) {
    const std::string line =
        "<$Int$><$Unit$>ms:Round trip=12<$data_line$><$data_line$><$Float$>:Loss=0.5";
    Definitions defs;
    RecordRow scratch;
    DefineDataLineOutputs(line, scratch, &defs.list);
    ASSERT_EQ(defs.list.size(), 2u);
    EXPECT_STREQ(defs.at(0).m_strName, "Data0");
    EXPECT_EQ(defs.at(0).m_nIndex, 0);
    EXPECT_STREQ(defs.at(0).m_strLabel, "Round trip");
    EXPECT_STREQ(defs.at(0).m_strDataType, "int32");
    EXPECT_EQ(defs.at(0).m_bNumeric, 1);
    EXPECT_STREQ(defs.at(0).m_strUnit, "ms");
    EXPECT_STREQ(defs.at(0).m_strShowUnit, "ms");
    EXPECT_EQ(defs.at(0).m_bFlag, 1);
    // The empty piece between two separators uses up no number.
    EXPECT_STREQ(defs.at(1).m_strName, "Data1");
    EXPECT_STREQ(defs.at(1).m_strDataType, "double");
    EXPECT_STREQ(defs.at(1).m_strUnit, "");
    EXPECT_TRUE(scratch.empty());

    RecordRow row;
    ExpandDataLine(line, row);
    ASSERT_EQ(row.size(), 2u);
    EXPECT_EQ(row.at("Data0").GetType(), vorn::VariableData::kInt);
    EXPECT_EQ(row.at("Data0").GetInt(), 12);
    EXPECT_EQ(row.at("Data1").GetType(), vorn::VariableData::kFloat);
    EXPECT_FLOAT_EQ(row.at("Data1").GetFloat(), 0.5f);
}

TEST(DataLineTest, MarkersDecideTypeAndValue) {
    struct Case {
        const char* item;
        const char* dataType;
        int numeric;
        int tag;
        const char* text;  // the value's expected text form
        const char* label;
        const char* unit;
    };
    const Case cases[] = {
        {"<$Int64$>:Big=1099511627776", "double", 1, vorn::VariableData::kInt64, "1099511627776",
         "Big", ""},
        {"<$Int64$>:Neg=-5000000000", "double", 1, vorn::VariableData::kInt64, "-5000000000", "Neg",
         ""},
        {"<$Percent$><$Unit$>%:CPU=35", "double", 1, vorn::VariableData::kDouble, "35", "CPU", "%"},
        {"<$string$>:Name=a=b", "text", 0, vorn::VariableData::kString, "a=b", "Name", ""},
        {"cpu<$Unit$>%:CPU=35", "text", 0, vorn::VariableData::kString, "35", "CPU", "%"},
        {"<$Unit$>KB<$Int$>:Size=7", "int32", 1, vorn::VariableData::kInt, "7", "Size", "KB"},
        {"<$string$><$Int$>:Both=9", "int32", 1, vorn::VariableData::kInt, "9", "Both", ""},
        {"no label or value", "text", 0, vorn::VariableData::kString, "", "", ""},
        {"<$Int$>:Empty=", "int32", 1, vorn::VariableData::kInt, "0", "Empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        CReturn definition;
        RecordRow row;
        ParseDataLineItem(row, "x", &definition, c.item);
        EXPECT_TRUE(row.empty());
        EXPECT_STREQ(definition.m_strDataType, c.dataType);
        EXPECT_EQ(definition.m_bNumeric, c.numeric);
        EXPECT_STREQ(definition.m_strLabel, c.label);
        EXPECT_STREQ(definition.m_strUnit, c.unit);
        ParseDataLineItem(row, "x", nullptr, c.item);
        const vorn::VariableData& v = row.at("x");
        ASSERT_EQ(v.GetType(), c.tag);
        switch (c.tag) {
            case vorn::VariableData::kInt64:
                EXPECT_EQ(v.GetInt64(), std::atoll(c.text));
                break;
            case vorn::VariableData::kInt:
                EXPECT_EQ(v.GetInt(), std::atoi(c.text));
                break;
            case vorn::VariableData::kDouble:
                EXPECT_DOUBLE_EQ(v.GetDouble(), std::atof(c.text));
                break;
            default:
                EXPECT_STREQ(v.GetString(), c.text);
        }
    }
}

TEST(DataLineTest, TimeItemsNeedANumber) {
    ::setenv("TZ", "Asia/Shanghai", 1);
    ::tzset();
    struct Case {
        const char* value;
        std::int64_t time;  // -1: the text "时间格式不对"
    };
    const Case cases[] = {
        {"", -1},
        {"abc", -1},
        {"2024-06-10 10:00:05", vorn::TimeFace(2024, 6, 10, 10, 0, 5).GetTime()},
        // A partial time takes 0 for the missing fields (month and day 1).
        {"2024", vorn::TimeFace(2024, 1, 1, 0, 0, 0).GetTime()},
        {"2024-06", vorn::TimeFace(2024, 6, 1, 0, 0, 0).GetTime()},
        {"2024-06-10 10", vorn::TimeFace(2024, 6, 10, 10, 0, 0).GetTime()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        RecordRow row;
        ParseDataLineItem(row, "t", nullptr, std::string("<$Time$>:When=") + c.value);
        const vorn::VariableData& v = row.at("t");
        if (c.time < 0) {
            ASSERT_EQ(v.GetType(), vorn::VariableData::kString);
            EXPECT_STREQ(v.GetString(), "时间格式不对");
        } else {
            vorn::TimeFace time;
            ASSERT_TRUE(v.GetTimeFace(time));
            EXPECT_EQ(time.GetTime(), c.time);
        }
    }
}

TEST(DataLineTest, EmptyTextDefinesNothing) {
    Definitions defs;
    RecordRow row;
    DefineDataLineOutputs("", row, &defs.list);
    ExpandDataLine("", row);
    EXPECT_TRUE(defs.list.empty());
    EXPECT_TRUE(row.empty());
    DefineDataLineOutputs("<$data_line$><$data_line$>", row, &defs.list);
    EXPECT_TRUE(defs.list.empty());
}

}  // namespace
