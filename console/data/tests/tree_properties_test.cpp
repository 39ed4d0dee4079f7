// The property helpers over the local tree (Arborstore), on a real store file in a temporary
// folder: puts that add or replace, reads by tag with their defaults, the time form by locale,
// dead handles, and what survives closing and reopening the file.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "arborstore/arborstore.h"
#include "console/data/key_properties.h"
#include "platform/threads.h"
#include "testing/temp_folder.h"

namespace {

// Marks a handle with nothing open. CloseStore puts it back after closing, so a second call finds
// nothing to close.
void* const kClosedHandle = reinterpret_cast<void*>(-1);

class TreePropertiesTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        OpenStore();
        void* main = kClosedHandle;
        // The key 1.SG.3 has to be appended under the main key first, because OpenKey below opens
        // it by name and expects it to exist.
        ASSERT_EQ(ARB_OpenKey(file_, main, "ZQSE", "", 1), 1);
        std::string name = "1.SG.3";
        ASSERT_EQ(ARB_AppendSubKey(main, name), 1);
        ARB_CloseARBHandle(main);
        OpenKey();
    }
    void TearDown() override { CloseStore(); }

    void OpenStore() { ASSERT_EQ(ARB_OpenFile(folder_.File("cache").c_str(), file_, 0), 1); }
    void OpenKey() { ASSERT_EQ(ARB_OpenKey(file_, key_, "ZQSE", "1.SG.3", 8), 1); }
    // The key is closed before the file it belongs to. A test may call this itself and reopen the
    // store, and TearDown then closes the new handles.
    void CloseStore() {
        if (key_ != kClosedHandle && key_ != nullptr) ARB_CloseARBHandle(key_);
        key_ = kClosedHandle;
        if (file_ != kClosedHandle && file_ != nullptr) ARB_CloseARBFHandle(file_);
        file_ = kClosedHandle;
    }
    // The stored value of a property, read past the helpers.
    vorn::VariableData Stored(const std::string& name) {
        // A failed read is recorded as a test failure but still returns a value, the
        // default-constructed one, so the caller goes on.
        vorn::VariableData value;
        EXPECT_EQ(ARB_GetKeyProperty(key_, name, value), 1) << name;
        return value;
    }

    // The folder outlives the open handles: TearDown closes the store before the members are
    // destroyed.
    tarvex_test::TempFolder folder_{"tree-properties"};
    void* file_ = kClosedHandle;
    void* key_ = kClosedHandle;
};

TEST_F(TreePropertiesTest, PutAddsThenReplacesWithTheTagOfTheFrontEnd) {
    // The first put appends the property. The second uses the same name with another type, and
    // both the value and the type tag change, from text to integer.
    ASSERT_TRUE(PutTreePropertyString("zqname", "core switch", key_, "", ""));
    EXPECT_EQ(Stored("zqname").GetType(), vorn::VariableData::kString);
    ASSERT_TRUE(PutTreePropertyInt("zqname", 42, key_, "", ""))
        << "the append meets an existing property and the edit replaces it";
    vorn::VariableData replaced = Stored("zqname");
    EXPECT_EQ(replaced.GetType(), vorn::VariableData::kInt);
    EXPECT_EQ(replaced.GetInt(), 42);

    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(2024, 3, 5, 8, 7, 9));
    ASSERT_TRUE(PutTreeProperty(key_, "zqtime", when));
    ASSERT_TRUE(PutTreeProperty(key_, "zqtime", when)) << "putting the same value again";
    EXPECT_EQ(Stored("zqtime"), when);

    PropertyList all;
    ASSERT_EQ(ARB_SelectKeyPropertys(key_, all), 1);
    // Four successful puts went to two names, which leaves two properties.
    EXPECT_EQ(all.size(), 2u) << "a replaced property is never stored twice";
}

TEST_F(TreePropertiesTest, ReadersConvertByTagAndKeepTheDefaultWhenAbsent) {
    // The four types convert differently. Text gives its leading digits, "12abc" becoming 12; a
    // double is cut, not rounded, 2.99 becoming 2; the 64-bit value has a text but no integer; the
    // short has neither.
    vorn::VariableData days("12abc"), ratio(2.99), big(static_cast<std::int64_t>(7)),
        small(static_cast<short>(5));
    ASSERT_TRUE(PutTreeProperty(key_, "days", days));
    ASSERT_TRUE(PutTreeProperty(key_, "ratio", ratio));
    ASSERT_TRUE(PutTreeProperty(key_, "big", big));
    ASSERT_TRUE(PutTreeProperty(key_, "small", small));

    struct Case {
        const char* name;
        int asInt;
        const char* asText;
    } cases[] = {
        {"days", 12, "12abc"},
        {"ratio", 2, "2.99"},
        {"big", 0, "7"},  // a 64-bit value has no integer view: 0, as stored data expects
        {"small", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The default of -1 must not come back here: a property that exists but has no integer
        // view gives 0, and the default is kept for absent names.
        EXPECT_EQ(GetTreePropertyInt(c.name, -1, key_), c.asInt);
        // The last two arguments have no effect on the result; other calls pass empty texts there.
        EXPECT_EQ(GetTreePropertyIntEx(c.name, -1, key_, "x", "y"), c.asInt);
        int n = -1;
        EXPECT_TRUE(ReadTreePropertyInt(c.name, key_, n));
        EXPECT_EQ(n, c.asInt);
        EXPECT_EQ(GetTreePropertyString(c.name, "dflt", key_), c.asText);
        EXPECT_EQ(GetTreePropertyStringEx(c.name, "dflt", key_), c.asText);
        std::string text;
        EXPECT_TRUE(GetTreeKeyPropertyText(c.name, key_, text));
        EXPECT_EQ(text, c.asText);
    }

    EXPECT_EQ(GetTreePropertyInt("absent", 42, key_), 42);
    EXPECT_EQ(GetTreePropertyIntEx("absent", 42, key_, "", ""), 42);
    EXPECT_EQ(GetTreePropertyString("absent", "dflt", key_), "dflt");
    EXPECT_EQ(GetTreePropertyStringEx("absent", "dflt", key_), "dflt");
    int n = 9;
    // The Read forms report absence by returning false and leave the output variable as it was, so
    // n stays 9.
    EXPECT_FALSE(ReadTreePropertyInt("absent", key_, n));
    EXPECT_EQ(n, 9);
    std::string text = "unchanged";
    EXPECT_FALSE(ReadTreePropertyString("absent", text, key_));
    EXPECT_FALSE(GetTreeKeyPropertyText("absent", key_, text));
    EXPECT_EQ(text, "unchanged");
    EXPECT_EQ(GetTreePropertyInt("", 5, key_), 5) << "an empty name is refused by the store";
}

TEST_F(TreePropertiesTest, TimesReadInTheFormOfTheThreadLocale) {
    vorn::VariableData when;
    when.SetTimeFace(vorn::TimeFace(2024, 3, 5, 8, 7, 9));
    ASSERT_TRUE(PutTreeProperty(key_, "zqtime", when));
    // The locale belongs to the whole thread and would carry over into later tests if it were not
    // put back.
    const LCID before = GetThreadLocale();
    struct Case {
        LCID locale;
        const char* text;
        // The integer is the number at the front of the formatted text, so it changes with the
        // locale: 2024 from "2024-03-05" but 3 from "03/05/2024".
        int asInt;
    } cases[] = {{2052, "2024-03-05 08:07:09", 2024},
                 {1033, "03/05/2024 08:07:09", 3},
                 {1041, "2024-03-05 08:07:09", 2024}};
    for (const Case& c : cases) {
        SetThreadLocale(c.locale);
        EXPECT_EQ(GetTreePropertyString("zqtime", "", key_), c.text) << c.locale;
        EXPECT_EQ(GetTreePropertyInt("zqtime", -1, key_), c.asInt) << c.locale;
    }
    SetThreadLocale(before);
}

TEST_F(TreePropertiesTest, DeadHandlesFailWithoutTouchingTheStore) {
    ASSERT_TRUE(PutTreePropertyString("keep", "1", key_, "", ""));
    void* closed = kClosedHandle;
    void* null = nullptr;
    // Both values count as a dead handle: puts return false, readers with a default return it, and
    // the Read form leaves its output alone.
    for (void** dead : {&closed, &null}) {
        SCOPED_TRACE(*dead == nullptr ? "null handle" : "-1 handle");
        EXPECT_FALSE(PutTreePropertyString("keep", "2", *dead, "", ""));
        EXPECT_FALSE(PutTreePropertyInt("n", 1, *dead, "", ""));
        EXPECT_EQ(GetTreePropertyInt("keep", -3, *dead), -3);
        EXPECT_EQ(GetTreePropertyStringEx("keep", "dflt", *dead), "dflt");
        std::string text = "unchanged";
        EXPECT_FALSE(ReadTreePropertyString("keep", text, *dead));
        EXPECT_EQ(text, "unchanged");
    }
    // Read through the live key, the value is still the first one, so none of the refused puts
    // reached it.
    EXPECT_EQ(GetTreePropertyString("keep", "", key_), "1");

    // A handle whose key was deleted under it fails the same way.
    void* doomed = kClosedHandle;
    // A second handle to the same key does the deleting, so key_ itself is neither null nor -1.
    // The failures below therefore come from the store, not from a check of the handle's value.
    ASSERT_EQ(ARB_OpenKey(file_, doomed, "ZQSE", "1.SG.3", 8), 1);
    ASSERT_EQ(ARB_DeleteKey(doomed), 1);
    ARB_CloseARBHandle(doomed);
    EXPECT_FALSE(PutTreePropertyString("late", "x", key_, "", ""));
    EXPECT_EQ(GetTreePropertyString("keep", "gone", key_), "gone");
}

TEST_F(TreePropertiesTest, WhatWasPutSurvivesClosingTheFile) {
    ASSERT_TRUE(PutTreePropertyString("zqname", "first", key_, "", ""));
    ASSERT_TRUE(PutTreePropertyInt("zqcount", 3, key_, "", ""));
    ASSERT_TRUE(PutTreePropertyString("zqname", "second", key_, "", ""));
    // Closing both key and file means that the values read below come from what was written to
    // disk, not from an open handle.
    CloseStore();
    OpenStore();
    OpenKey();
    EXPECT_EQ(GetTreePropertyString("zqname", "", key_), "second");
    EXPECT_EQ(GetTreePropertyInt("zqcount", 0, key_), 3);
    PropertyList all;
    ASSERT_EQ(ARB_SelectKeyPropertys(key_, all), 1);
    // Three puts to two names: the replaced zqname is not stored twice in the reopened file
    // either.
    EXPECT_EQ(all.size(), 2u);
}

}  // namespace
