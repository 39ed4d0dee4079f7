// Property and key helpers against a stand-in data server, and the conversions by locale.
#include "console/data/key_properties.h"

#include "data_server_fixture.h"
#include "platform/threads.h"

namespace {

// Marks a handle that is not open, so that closing, putting and getting can be tried on a key_ or
// local variable that no call has opened yet.
void* const kClosedKey = reinterpret_cast<void*>(-1);

class KeyPropertiesTest : public DataServerFixture {
protected:
    // The key is closed before the base tear-down, so it is not still open while the base class
    // takes its own parts away.
    void TearDown() override {
        CloseCTHandle(key_);
        DataServerFixture::TearDown();
    }
    // Closes the key of an earlier call first, so a test can move to another table without holding
    // two handles. ASSERT_EQ returns only from this helper: a failed open is recorded, but the
    // calling test goes on with the next line.
    void Open(const char* table, const char* path, unsigned mode = 8) {
        CloseCTHandle(key_);
        ASSERT_EQ(OpenDatalaneKey(server, table, path, key_, mode), 1) << path;
    }
    void* key_ = kClosedKey;
};

TEST_F(KeyPropertiesTest, PutAddsThenReplaces) {
    Open("ZQ_INI", "Config");
    ASSERT_TRUE(PutKeyPropertyString("mine", "one", key_));
    // The name already holds the text "one", so this put has to replace the value and its type;
    // the int 2 read back shows that it did.
    ASSERT_TRUE(PutKeyPropertyInt("mine", 2, key_)) << "the append answers 19, the edit succeeds";
    EXPECT_EQ(GetKeyPropertyInt("mine", -1, key_), 2);
    ASSERT_TRUE(PutKeyPropertyInt64("big", -5, key_));
    EXPECT_EQ(GetKeyPropertyString("big", "", key_), "-5");
    // A separate variable leaves key_ open on Config. On a closed handle the put reports false and
    // the get falls back to the caller's default.
    void* closed = kClosedKey;
    EXPECT_FALSE(PutKeyPropertyString("x", "y", closed));
    EXPECT_EQ(GetKeyPropertyString("x", "dflt", closed), "dflt");
}

TEST_F(KeyPropertiesTest, ReadersConvertByTagAndKeepDefaults) {
    Open("ZQ_INI", "Config");
    // Read as ints, "7 days" gives 7 from its leading digits, and 2.99 gives 2 because the
    // fraction is cut, not rounded.
    vorn::VariableData days("7 days"), ratio(2.99);
    ASSERT_TRUE(PutKeyProperty(key_, "days", days));
    ASSERT_TRUE(PutKeyProperty(key_, "ratio", ratio));
    EXPECT_EQ(GetKeyPropertyInt("days", 0, key_), 7);
    EXPECT_EQ(GetKeyPropertyInt("ratio", 0, key_), 2);
    EXPECT_EQ(GetKeyPropertyInt("absent", 42, key_), 42);
    // The Read forms report a missing name by false and leave the output alone, so a caller can
    // preset its fallback there.
    std::string text = "unchanged";
    EXPECT_FALSE(ReadKeyPropertyString("absent", key_, text));
    EXPECT_EQ(text, "unchanged");
    int n = 9;
    EXPECT_FALSE(ReadKeyPropertyInt("absent", key_, n));
    EXPECT_EQ(n, 9);
}

TEST(ValueConversionTest, TextFormsByTagAndTimeByLocale) {
    // A float is written with two decimals and rounded, so 0.126 becomes "0.13"; a short has no
    // text form and gives an empty text.
    EXPECT_EQ(VariableDataToString(vorn::VariableData(0.126f)), "0.13");
    EXPECT_EQ(VariableDataToString(vorn::VariableData(static_cast<short>(3))), "");
    EXPECT_EQ(VariableDataToString(vorn::VariableData(static_cast<std::int64_t>(-5))), "-5");
    EXPECT_EQ(VariableDataToInt(vorn::VariableData(3.75)), 3);
    // The int conversion answers 0 for a 64-bit value even when it would fit, as 7 does here, so
    // the caller has to choose the conversion by the stored type.
    EXPECT_EQ(VariableDataToInt(vorn::VariableData(static_cast<std::int64_t>(7))), 0);
    EXPECT_EQ(VariableDataToInt64(vorn::VariableData(static_cast<std::int64_t>(1) << 40)),
              static_cast<std::int64_t>(1) << 40);
    // Unlike the int conversion, which cuts 3.75 to 3, the 64-bit one does not read doubles at
    // all.
    EXPECT_EQ(VariableDataToInt64(vorn::VariableData(2.5)), 0);
    EXPECT_EQ(VariableDataToInt64(vorn::VariableData("12345678901x")), 12345678901LL);

    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(2024, 3, 5, 8, 7, 9));
    // The locale belongs to the thread and outlives the test, so it is saved here and put back at
    // the end; otherwise later tests on this thread would format times by the last case.
    LCID before = GetThreadLocale();
    // asInt is the number that starts the text: "2024-03-05" gives 2024 but "03/05/2024" gives 3,
    // so the int of a time changes with the locale.
    struct Case {
        LCID locale;
        const char* text;
        int asInt;
    } cases[] = {{2052, "2024-03-05 08:07:09", 2024},
                 {1033, "03/05/2024 08:07:09", 3},
                 {1031, "2024-03-05 08:07:09", 2024}};
    for (const Case& c : cases) {
        SetThreadLocale(c.locale);
        EXPECT_EQ(VariableDataToString(when), c.text) << c.locale;
        EXPECT_EQ(VariableDataToInt(when), c.asInt) << c.locale;
    }
    SetThreadLocale(before);
}

TEST(PropertyListTest, LookupsTakeTheFirstExactName) {
    // Both entries named "a" stay in the list, and a lookup stops at the first. Case counts too,
    // so "A" finds nothing.
    PropertyList list{{"a", vorn::VariableData("1")},
                      {"a", vorn::VariableData("2")},
                      {"t", vorn::VariableData(static_cast<std::int64_t>(9))}};
    EXPECT_EQ(FindPropertyInt(list, "a", 0), 1);
    EXPECT_EQ(FindPropertyString(list, "A", "no"), "no");
    EXPECT_EQ(FindPropertyInt64(list, "t", -1), 9);
    EXPECT_EQ(FindPropertyInt64(list, "x", -1), -1);
    std::string out = "keep";
    EXPECT_FALSE(FindPropertyText(list, "x", out));
    EXPECT_EQ(out, "keep");
    ValueMap map{{"k", vorn::VariableData(3)}};
    vorn::VariableData v;
    EXPECT_TRUE(FindVariableData(map, "k", v));
    EXPECT_EQ(v, vorn::VariableData(3));
    EXPECT_FALSE(FindVariableData(map, "K", v));
}

TEST_F(KeyPropertiesTest, ReopenOrCreateMakesMissingLevelsOneAtATime) {
    Open("ZQ_INI", "");
    std::list<std::string> existing;
    ASSERT_TRUE(ListSubKeys("USER", key_, existing));
    // USER exists, so only user_7 is added, and key_ then stands on it, ready for the put.
    EXPECT_EQ(ReopenOrCreateSubKey(key_, "USER\\user_7", 8), 1);
    ASSERT_TRUE(PutKeyPropertyString("LoginName", "seven", key_));
    std::list<std::string> after;
    ASSERT_TRUE(ListSubKeys("USER", key_, after));
    EXPECT_EQ(after.size(), existing.size() + 1);
    EXPECT_EQ(ReopenOrCreateSubKey(key_, "NOUSER\\user_7", 8), 14) << "the first level must exist";
    EXPECT_EQ(ReopenSubKey(key_, "NOUSER", 8), 14) << "nothing was created";

    Open("ZQSE", "", 40);
    // In this table the levels are split at dots, and each key carries the whole id so far: the
    // child of 1.SD is listed as "1.SD.5", not as "5".
    EXPECT_EQ(ReopenOrCreateSubKey(key_, "1.SD.5", 40), 1);
    ASSERT_EQ(ReopenSubKey(key_, "1.SD", 40), 1);
    std::list<std::string> devices;
    ASSERT_EQ(SelectSubKeys(key_, devices), 1);
    EXPECT_NE(std::find(devices.begin(), devices.end(), "1.SD.5"), devices.end())
        << "named by the whole dotted id";
}

TEST_F(KeyPropertiesTest, CreateSubKeyPathOpensOrCreatesUnderTheParent) {
    ASSERT_TRUE(CreateSubKeyPath(server, "ZQ_INI", "Config", "Extra", key_));
    ASSERT_TRUE(PutKeyPropertyInt("n", 1, key_));
    CloseCTHandle(key_);
    // The value put through the first handle is still there, so an existing key is opened and not
    // made anew.
    ASSERT_TRUE(CreateSubKeyPath(server, "ZQ_INI", "Config", "Extra", key_));
    EXPECT_EQ(GetKeyPropertyInt("n", 0, key_), 1) << "the second call opens the same key";
    CloseCTHandle(key_);
    // Only the last level is created; a missing parent makes the call fail.
    EXPECT_FALSE(CreateSubKeyPath(server, "ZQ_INI", "Missing", "Extra", key_));
}

TEST_F(KeyPropertiesTest, DeleteSubKeyRefusesTheRootForms) {
    Open("ZQ_INI", "");
    // Each of these forms would name the root itself. The answer 0 keeps the refusal apart from 1
    // for success and 14 for a missing key.
    for (const char* path : {"", ".", "\\"}) EXPECT_EQ(DeleteSubKey(path, 8, key_), 0) << path;
    ASSERT_EQ(ReopenOrCreateSubKey(key_, "Config\\Gone", 8), 1);
    // Moves key_ back to the root, so that it does not stand on the key about to be deleted.
    ASSERT_EQ(ReopenSubKey(key_, "", 8), 1);
    EXPECT_EQ(DeleteSubKey("Config\\Gone", 8, key_), 1);
    EXPECT_EQ(ReopenSubKey(key_, "Config\\Gone", 8), 14);
    EXPECT_EQ(DeleteSubKey("Config\\Gone", 8, key_), 14);
}

TEST_F(KeyPropertiesTest, DeleteAllPropertiesAndIniListings) {
    Open("ZQ_INI", "");
    ASSERT_EQ(ReopenOrCreateSubKey(key_, "Config\\Scratch", 8), 1);
    ASSERT_TRUE(PutKeyPropertyInt("a", 1, key_));
    ASSERT_TRUE(PutKeyPropertyInt("b", 2, key_));
    DeleteAllKeyProperties(key_);
    PropertyList left;
    // A key without properties is still a successful listing: the answer is 1 and the list is
    // empty.
    ASSERT_EQ(SelectKeyPropertys(key_, left), 1);
    EXPECT_TRUE(left.empty());

    std::list<std::string> viaOwn, viaKept;
    EXPECT_TRUE(ListIniSubKeys(server, "Config", viaOwn));
    // Starts closed; the first call opens it and leaves it open for the next, so the caller has to
    // close it in the end.
    void* kept = kClosedKey;
    EXPECT_TRUE(ListIniSubKeysAt(viaKept, "Config", server, kept));
    EXPECT_EQ(viaOwn, viaKept);
    std::list<std::string> again;
    EXPECT_TRUE(ListIniSubKeysAt(again, "Config", server, kept)) << "the kept handle is reused";
    EXPECT_EQ(again, viaOwn);
    CloseCTHandle(kept);
    EXPECT_FALSE(ListIniSubKeys(server, "NoSuchKey", viaOwn));
}

TEST(NameValueListTest, SkipsTextsWithoutANameAndLetLaterNamesWin) {
    // "=x" has no name and "b" has no equals sign, so both are skipped; "c==2" splits at its first
    // equals sign, and the second "a" replaces 1 by 3. The empty text after "a=3" ends the list,
    // so "tail" is not read. A text that begins with an octal digit must not directly follow \0
    // here, as the digit would join the escape.
    const char block[] = "a=1\0=x\0b\0c==2\0a=3\0\0tail=9";
    std::map<std::string, std::string> out;
    ParseNameValueList(block, sizeof block, out);
    EXPECT_EQ(out, (std::map<std::string, std::string>{{"a", "3"}, {"c", "=2"}}));
    // No NUL follows the value, so the given size alone has to end the reading.
    const char unterminated[] = {'k', '=', 'v'};
    out.clear();
    ParseNameValueList(unterminated, sizeof unterminated, out);
    EXPECT_EQ(out["k"], "v");
}

}  // namespace
