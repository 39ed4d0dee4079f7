// The task servers' alert record on the wire: a golden payload, round trips, and payloads that
// end early, announce more entries than their bytes hold, or carry another kind of value.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/administration/ts_alert_prop.h"

namespace ts_alert_prop_test {

std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

TsAlertProp Filled() {
    TsAlertProp prop;
    prop.soundEnabled = 1;
    prop.smsEnabled = 1;
    prop.emailChoice = 2;
    prop.smsChoice = -7;
    prop.soundAddress = "10.1.2.3";
    prop.soundText = "bell";
    prop.emailChoices = {{2, "ops"}, {-1, "x"}};
    prop.smsChoices = {{5, ""}};
    return prop;
}

TEST(TsAlertPropTest, TheRecordTravelsFieldByFieldInKeyOrder) {
    const std::string golden(
        "\x03\x01\0\0\0"
        "\x03\0\0\0\0"
        "\x03\x01\0\0\0"
        "\x03\x02\0\0\0"
        "\x03\xf9\xff\xff\xff"
        "\x01"
        "10.1.2.3\0"
        "\x01"
        "bell\0"
        "\x01\0"
        "\x01\0"
        "\x03\x02\0\0\0"
        "\x03\xff\xff\xff\xff"
        "\x01x\0"
        "\x03\x02\0\0\0"
        "\x01ops\0"
        "\x03\x01\0\0\0"
        "\x03\x05\0\0\0"
        "\x01\0",
        80);
    EXPECT_EQ(PackTsAlertProp(Filled()), Bytes(golden));
    TsAlertProp read;
    read.emailChoices = {{9, "stale"}};
    ASSERT_EQ(ReadTsAlertProp(PackTsAlertProp(Filled()).data(), 80, read), kTsAlertPropRead);
    EXPECT_EQ(read, Filled()) << "the stale entry is gone";
}

TEST(TsAlertPropTest, RecordsComeBackAsTheyWent) {
    TsAlertProp none;
    TsAlertProp many = Filled();
    for (int key = 0; key < 300; ++key) many.smsChoices[key * 3] = std::string(key % 17, 'a');
    TsAlertProp texts;
    texts.soundAddress = "";
    texts.emailText = "邮件内容";
    texts.smsText = std::string(5000, 'z');
    for (const TsAlertProp* prop : {&none, &many, &texts}) {
        const std::vector<std::uint8_t> wire = PackTsAlertProp(*prop);
        TsAlertProp back;
        EXPECT_EQ(ReadTsAlertProp(wire.data(), static_cast<int>(wire.size()), back),
                  kTsAlertPropRead);
        EXPECT_EQ(back, *prop);
    }
}

TEST(TsAlertPropTest, EveryCutEndsWithTheFieldsReadSoFar) {
    const std::vector<std::uint8_t> wire = PackTsAlertProp(Filled());
    for (int length = 0; length < static_cast<int>(wire.size()); ++length) {
        TsAlertProp read;
        EXPECT_EQ(ReadTsAlertProp(wire.data(), length, read), kTsAlertPropCutOff) << length;
        if (length >= 5) {
            EXPECT_EQ(read.soundEnabled, 1) << length;
        }
        if (length >= 35) {
            EXPECT_EQ(read.soundAddress, "10.1.2.3") << length;
        }
        if (length >= 68) {
            EXPECT_EQ(read.emailChoices.size(), 2u) << length;
        }
    }
    TsAlertProp read;
    EXPECT_EQ(ReadTsAlertProp(nullptr, 40, read), kTsAlertPropCutOff);
}

TEST(TsAlertPropTest, CountsMustFitTheBytesLeftAndValuesTheirFields) {
    TsAlertProp base;
    std::vector<std::uint8_t> head = PackTsAlertProp(base);
    head.resize(head.size() - 10);  // the two counts of empty lists
    auto with = [&head](const std::string& tail) {
        std::vector<std::uint8_t> wire = head;
        wire.insert(wire.end(), tail.begin(), tail.end());
        return wire;
    };
    const std::string zero("\x03\0\0\0\0", 5);
    const struct {
        const char* what;
        std::vector<std::uint8_t> wire;
        int result;
    } cases[] = {
        {"both lists empty", with(zero + zero), kTsAlertPropRead},
        {"one entry", with(std::string("\x03\x01\0\0\0\x03\x04\0\0\0\x01\0", 12) + zero),
         kTsAlertPropRead},
        {"a count of 2^31-1", with(std::string("\x03\xff\xff\xff\x7f", 5) + zero),
         kTsAlertPropCutOff},
        {"a negative count", with(std::string("\x03\xff\xff\xff\xff", 5) + zero),
         kTsAlertPropCutOff},
        {"two announced, one there",
         with(std::string("\x03\x02\0\0\0\x03\x04\0\0\0\x01\0", 12) + zero + zero),
         kTsAlertPropCutOff},
        {"a text for a count",
         with(std::string("\x01"
                          "2\0",
                          3) +
              zero),
         kTsAlertPropCutOff},
        {"an unknown tag", with(std::string("\x7f\0\0\0\0", 5) + zero), kTsAlertPropCutOff},
        {"a text for a key", with(std::string("\x03\x01\0\0\0\x01k\0\x01\0", 10) + zero),
         kTsAlertPropCutOff},
    };
    for (const auto& c : cases) {
        TsAlertProp read;
        EXPECT_EQ(ReadTsAlertProp(c.wire.data(), static_cast<int>(c.wire.size()), read), c.result)
            << c.what;
    }
    std::vector<std::uint8_t> flagAsText = PackTsAlertProp(base);
    flagAsText[0] = 1;  // "\x01\0\0\0\0": a text, then values out of step
    TsAlertProp read;
    EXPECT_EQ(ReadTsAlertProp(flagAsText.data(), static_cast<int>(flagAsText.size()), read),
              kTsAlertPropCutOff);
}

TEST(TsAlertPropTest, TextsStopAtTheirFirstZeroByte) {
    TsAlertProp prop;
    prop.soundText = std::string("before\0after", 12);
    const std::vector<std::uint8_t> wire = PackTsAlertProp(prop);
    TsAlertProp back;
    ASSERT_EQ(ReadTsAlertProp(wire.data(), static_cast<int>(wire.size()), back), kTsAlertPropRead);
    EXPECT_EQ(back.soundText, "before");
}

}  // namespace ts_alert_prop_test
