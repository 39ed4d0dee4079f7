// Reading request heads, bodies and registration blocks, and the stored form of plan days.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "registry.h"
#include "request.h"
#include "wire.h"

namespace standins::hqu {
namespace {

std::vector<uint8_t> RequestHeadBytes(int32_t length, int32_t command, const char* name,
                                      int32_t argument) {
    std::vector<uint8_t> head(64, 0);
    PutI32(head.data(), length);
    PutI32(head.data() + 4, command);
    std::memcpy(head.data() + 8, name, std::strlen(name));
    PutI32(head.data() + 60, argument);
    return head;
}

TEST(HqURequestTest, HeadsAndTheBodiesTheyAnnounce) {
    struct Case {
        int32_t length, command;
        const char* name;
        int32_t argument;
        HeadResult result;
        BodyKind kind;
        int32_t size;
    } cases[] = {
        {64, 1, "TS1", 0, HeadResult::Ok, BodyKind::None, 0},
        {64, 2, "", 12, HeadResult::Ok, BodyKind::Text, 12},
        {64, 292, "TS1", 4096, HeadResult::Ok, BodyKind::Text, 4096},
        {64, 292, "TS1", 4097, HeadResult::BadFraming, BodyKind::None, 0},
        {64, 274, "", 0, HeadResult::BadFraming, BodyKind::None, 0},
        {64, 274, "", -1, HeadResult::BadFraming, BodyKind::None, 0},
        {64, 33, "", 0, HeadResult::Ok, BodyKind::Fixed, 240},
        {64, 35, "", 0, HeadResult::Ok, BodyKind::Fixed, 336},
        {64, 96, "", 0, HeadResult::Ok, BodyKind::Fixed, 68},
        {64, 101, "", 0, HeadResult::Ok, BodyKind::Fixed, 168},
        {64, 32, "", 7, HeadResult::Ok, BodyKind::None, 0},
        {64, 281, "", 99999, HeadResult::Ok, BodyKind::None, 0},
        {64, 9, "", 0, HeadResult::UnknownCommand, BodyKind::None, 0},
        {64, 275, "", 0, HeadResult::UnknownCommand, BodyKind::None, 0},
        {65, 1, "", 0, HeadResult::BadFraming, BodyKind::None, 0},
        {12, 1, "", 0, HeadResult::BadFraming, BodyKind::None, 0},
    };
    for (const auto& c : cases) {
        RequestHead head;
        BodySpec body;
        auto bytes = RequestHeadBytes(c.length, c.command, c.name, c.argument);
        EXPECT_EQ(c.result, ParseHead(bytes.data(), &head, &body))
            << c.command << "/" << c.argument;
        EXPECT_EQ(c.kind, body.kind) << c.command;
        EXPECT_EQ(c.size, body.size) << c.command;
        if (c.result != HeadResult::BadFraming || c.length == 64) {
            EXPECT_EQ(c.name, head.name);
        }
    }
}

TEST(HqURequestTest, HeadNameMustEndInsideItsField) {
    struct Case {
        size_t characters;
        bool ok;
    } cases[] = {{0, true}, {49, true}, {50, false}, {51, false}, {52, false}};
    for (const auto& c : cases) {
        auto bytes = RequestHeadBytes(64, 99, "", 0);
        std::memset(bytes.data() + 8, 'a', c.characters);
        RequestHead head;
        BodySpec body;
        ASSERT_EQ(HeadResult::Ok, ParseHead(bytes.data(), &head, &body));
        EXPECT_EQ(c.ok, head.name_ok) << c.characters;
        EXPECT_EQ(c.characters, head.name.size());
    }
}

TEST(HqURequestTest, BodyTextNeedsItsNul) {
    std::string text;
    const uint8_t with[] = {'a', 'b', 0, 'c'};
    ASSERT_TRUE(BodyText(with, sizeof with, &text));
    EXPECT_EQ("ab", text);
    const uint8_t without[] = {'a', 'b'};
    EXPECT_FALSE(BodyText(without, sizeof without, &text));
}

TEST(HqURequestTest, TaskServerRegistrationFields) {
    std::vector<uint8_t> block(336, 0);
    PutI32(block.data(), 336);
    std::memcpy(block.data() + 4, "TS9", 3);
    std::memcpy(block.data() + 54, "label", 5);
    std::memcpy(block.data() + 154, "10.0.0.9", 8);
    PutI32(block.data() + 204, 3);
    PutF64(block.data() + 208, 2.5);
    PutI32(block.data() + 228, -4);
    block[232] = 1;
    block[233] = 2;  // only 1 is true
    std::memcpy(block.data() + 234, "t4", 2);
    std::memcpy(block.data() + 284, std::string(50, 'x').data(), 50);  // no NUL: full width
    block[334] = 1;
    TaskServerRegistration r;
    ASSERT_TRUE(ParseTaskServerRegistration(block.data(), block.size(), true, &r));
    EXPECT_EQ("TS9", r.name);
    EXPECT_EQ("label", r.label);
    EXPECT_EQ("10.0.0.9", r.address);
    EXPECT_EQ(3, r.number[0]);
    EXPECT_EQ(-4, r.number[4]);
    EXPECT_EQ(2.5, r.value1);
    EXPECT_TRUE(r.flag1);
    EXPECT_FALSE(r.flag2);
    EXPECT_TRUE(r.flag3);
    EXPECT_EQ("t4", r.text4);
    EXPECT_EQ(50u, r.text5.size());
    // The short form does not take the long block, and a wrong length word is refused.
    EXPECT_FALSE(ParseTaskServerRegistration(block.data(), block.size(), false, &r));
    PutI32(block.data(), 335);
    EXPECT_FALSE(ParseTaskServerRegistration(block.data(), block.size(), true, &r));
}

TEST(HqURequestTest, DeviceServerRegistrationFields) {
    std::vector<uint8_t> block(168, 0);
    PutI32(block.data(), 168);
    std::memcpy(block.data() + 4, "DS1", 3);
    PutI32(block.data() + 56, 11);
    PutI32(block.data() + 60, 12);
    block[64] = 1;
    std::memcpy(block.data() + 65, "two", 3);
    std::memcpy(block.data() + 115, "three", 5);
    DeviceServerRegistration r;
    ASSERT_TRUE(ParseDeviceServerRegistration(block.data(), block.size(), true, &r));
    EXPECT_EQ("DS1", r.name);
    EXPECT_EQ(11, r.number1);
    EXPECT_EQ(12, r.number2);
    EXPECT_TRUE(r.flag1);
    EXPECT_EQ("two", r.text2);
    EXPECT_EQ("three", r.text3);
    EXPECT_FALSE(ParseDeviceServerRegistration(block.data(), 68, false, &r));  // length word 168
}

TEST(HqURequestTest, AcceptableNames) {
    EXPECT_TRUE(IsAcceptableName("TS1"));
    EXPECT_TRUE(IsAcceptableName(std::string(49, 'a')));
    EXPECT_FALSE(IsAcceptableName(std::string(50, 'a')));
    EXPECT_FALSE(IsAcceptableName(""));
    EXPECT_FALSE(IsAcceptableName("a\\b"));
    EXPECT_FALSE(IsAcceptableName("a\nb"));
    EXPECT_FALSE(IsAcceptableName(std::string("a\x7f")));
    EXPECT_TRUE(IsAcceptableName("1.SD.1", 255));
}

TEST(HqURequestTest, PlanDayTextForms) {
    struct Case {
        const char* text;
        bool ok;
        bool enabled;
        size_t ranges;
    } cases[] = {
        {"on", true, true, 0},
        {"off", true, false, 0},
        {"on 08:00-12:00", true, true, 1},
        {"on 08:00-12:00,13:30-18:45", true, true, 2},
        {"off 00:00-24:00", true, false, 1},
        {"maybe", false, false, 0},
        {"on 25:00-26:00", false, false, 0},
        {"on 08:60-09:00", false, false, 0},
        {"on 08:00-12:00;13:00-14:00", false, false, 0},
        {"on 08:00", false, false, 0},
    };
    for (const auto& c : cases) {
        PlanDay day;
        EXPECT_EQ(c.ok, ParsePlanDay(c.text, &day)) << c.text;
        if (!c.ok) continue;
        EXPECT_EQ(c.enabled, day.enabled) << c.text;
        EXPECT_EQ(c.ranges, day.ranges.size()) << c.text;
        PlanDay again;
        ASSERT_TRUE(ParsePlanDay(FormatPlanDay(day), &again)) << c.text;
        EXPECT_EQ(day.ranges, again.ranges);
        EXPECT_EQ(day.enabled, again.enabled);
    }
}

}  // namespace
}  // namespace standins::hqu
