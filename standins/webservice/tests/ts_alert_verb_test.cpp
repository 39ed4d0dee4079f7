// The task servers' alert settings over the sample data server: the record read from the flags
// key, the stand-in's own key and the notification receivers; a save stored where the read
// finds it (the choice lists never stored); bodies that do not read whole change nothing.
#include "ts_alert_verb.h"

#include "store_handles.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

class TsAlertVerbTest : public ZqseFixture {
protected:
    std::string Ask(const std::string& verb, const std::string& body = {}) {
        std::string reply;
        EXPECT_TRUE(AnswerTsAlertVerb(host_, verb, body, reply));
        return reply;
    }
    TsAlertRecord Fetch() {
        const std::string reply = Ask("GetTsAlertProp");
        TsAlertRecord record;
        EXPECT_EQ(reply.rfind("ok..=", 0), 0u) << reply;
        EXPECT_EQ(ReadTsAlertBody(reply.substr(5), record), 0);
        return record;
    }
    std::string Stored(const char* mainKey, const char* path, const char* name) {
        ScopedKey key;
        if (OpenKey(host_, mainKey, path, key.handle, kPathMode) != 1) return "<no key>";
        vorn::VariableData value;
        return GetKeyProperty(key.handle, name, value) == 1 ? ValueText(value) : "<none>";
    }
    static TsAlertRecord Sample() {
        TsAlertRecord record;
        record.flags[0] = 1;
        record.choices[0] = {{1, "Data centre team"}};
        record.choices[1] = {{1, "On-call phones"}};
        return record;
    }
    static bool Same(const TsAlertRecord& a, const TsAlertRecord& b) {
        return PackTsAlertRecord(a) == PackTsAlertRecord(b);
    }
};

TEST_F(TsAlertVerbTest, TheSampleReadsFromTheFlagsAndTheReceivers) {
    EXPECT_TRUE(Same(Fetch(), Sample()));
    // The wire's first values, byte for byte: three flags, then the two choices.
    const std::string reply = Ask("GetTsAlertProp");
    EXPECT_EQ(reply.substr(5, 25), std::string("\x03\x01\0\0\0\x03\0\0\0\0\x03\0\0\0\0"
                                               "\x03\xff\xff\xff\xff\x03\xff\xff\xff\xff",
                                               25));
    EXPECT_EQ(reply.substr(30, 11), std::string("\x01"
                                                "127.0.0.1\0",
                                                11));
}

TEST_F(TsAlertVerbTest, ASaveIsWhatTheNextReadGives) {
    TsAlertRecord saved;
    saved.flags[0] = 0;
    saved.flags[1] = 1;
    saved.flags[2] = 1;
    saved.emailChoice = 1;
    saved.smsChoice = 7;
    saved.texts[0] = "10.0.0.9";
    saved.texts[1] = "ring";
    saved.texts[2] = "mail body";
    saved.texts[3] = "短信";
    saved.choices[0] = {{99, "not a receiver"}};
    EXPECT_EQ(Ask("SaveTsAlertProp", PackTsAlertRecord(saved)), "ok..=");
    EXPECT_EQ(Stored("ZQ_INI", "Config\\TS\\TsAlert", "sound"), "0");
    EXPECT_EQ(Stored("ZQ_INI", "Config\\TS\\TsAlert", "email"), "1");
    EXPECT_EQ(Stored("ZQ_INI", "Config\\TS\\TsAlert", "smsg"), "1");
    EXPECT_EQ(Stored("_STANDIN", "TsAlert", "soundAddress"), "10.0.0.9");
    TsAlertRecord expected = saved;
    expected.choices[0] = Sample().choices[0];
    expected.choices[1] = Sample().choices[1];
    EXPECT_TRUE(Same(Fetch(), expected));
}

TEST_F(TsAlertVerbTest, BodiesThatDoNotReadWholeChangeNothing) {
    const std::string whole = PackTsAlertRecord(TsAlertRecord());
    const std::string head = whole.substr(0, whole.size() - 10);  // up to the first count
    const struct {
        const char* what;
        std::string body;
    } cases[] = {
        {"empty", ""},
        {"cut in the first flag", whole.substr(0, 3)},
        {"cut before the lists", head},
        {"a text for a flag", PackedText("1") + whole.substr(5)},
        {"a count no bytes back", head + PackedInt(0x7fffffff) + PackedInt(0)},
        {"a negative count", head + PackedInt(-1) + PackedInt(0)},
        {"a count one too many",
         head + PackedInt(2) + PackedInt(1) + PackedText("a") + PackedInt(0)},
        {"bytes after the record", whole + "x"},
    };
    for (const auto& c : cases) EXPECT_EQ(Ask("SaveTsAlertProp", c.body), "error=5001") << c.what;
    EXPECT_EQ(Stored("ZQ_INI", "Config\\TS\\TsAlert", "sound"), "1");
    EXPECT_EQ(Stored("_STANDIN", "TsAlert", "soundAddress"), "<no key>");
    EXPECT_TRUE(Same(Fetch(), Sample()));
    std::string reply;
    EXPECT_FALSE(AnswerTsAlertVerb(host_, "GetTsAlertProps", "", reply));
}

TEST_F(TsAlertVerbTest, FlagsWrittenAsTextByTheKeyPageReadAsNumbers) {
    ScopedKey key;
    ASSERT_EQ(OpenKey(host_, "ZQ_INI", "Config\\TS\\TsAlert", key.handle, kPathMode), 1);
    vorn::VariableData one("1"), loud("loud");
    ASSERT_EQ(EditProperty(key.handle, "email", one), 1);
    ASSERT_EQ(EditProperty(key.handle, "sound", loud), 1);
    const TsAlertRecord record = Fetch();
    EXPECT_EQ(record.flags[0], 0) << "not a number: off";
    EXPECT_EQ(record.flags[1], 1);
}

}  // namespace
}  // namespace standins::web
