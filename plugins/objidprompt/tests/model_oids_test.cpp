// The model OIDs in the settings tree: which model ids are taken, reading a device's model,
// the round trip through OID\<model> shared by the devices of one model, a refused write, and
// the messages in both languages.
#include "objidprompt/model_oids.h"

#include <gtest/gtest.h>

#include "objidprompt_fixture.h"
#include "platform/threads.h"

namespace {

using objidprompt_test::kModel;

class ModelOidsTest : public objidprompt_test::ObjIdPromptFixture {};

// Covers the ways an id can fail: empty, a dot at either end, two dots in a row, and characters
// other than digits and dots, including a trailing blank and a line break. A single number without
// dots passes.
TEST(ModelIdTest, OnlyDottedDigitsNameAModelKey) {
    const std::pair<const char*, bool> cases[] = {
        {"1.3.6.1.4.1.9.1.717", true},
        {"1", true},
        {"", false},
        {"1.3\\x", false},
        {"1..3", false},
        {".1.3", false},
        {"1.3.", false},
        {"1.3 ", false},
        {"1\\3", false},
        {"OID", false},
        {"1.3.6.a", false},
        {"1.3\n4", false},
    };
    for (const auto& [id, ok] : cases) EXPECT_EQ(IsModelId(id), ok) << id;
    // 256 digits are one more than the limit, so only the length check can refuse them.
    EXPECT_FALSE(IsModelId(std::string(256, '1')));
}

// One device for each outcome: a usable id, an id that is not dotted digits, a device key that
// cannot be opened, and an empty key.
TEST_F(ModelOidsTest, TheModelIdOfADevice) {
    const struct {
        const char* device;
        int status;
        const char* model;
    } cases[] = {
        {"1.SD.1", kObjIdOk, kModel},
        {"1.SD.3", kObjIdModelUnknown, ""},
        {"1.SD.99", kObjIdOpenDeviceFailed, ""},
        {"", kObjIdOpenDeviceFailed, ""},
    };
    for (const auto& c : cases) {
        // Starts non-empty to prove that a failed read clears the caller's string instead of
        // leaving the old id in it.
        std::string model = "old";
        EXPECT_EQ(ReadModelId(server, c.device, model), c.status) << c.device;
        EXPECT_EQ(model, c.model) << c.device;
    }
}

// The steps build on each other: the first read makes OID, which the write below needs, and the
// second device then reads what was written for the first.
TEST_F(ModelOidsTest, OidsAreStoredTrimmedUnderTheModelAndSharedByItsDevices) {
    ModelOids oids;
    // Must be gone after the read, which resets all fields even when the model has no key.
    oids.cpuUsage = "stale";
    ASSERT_EQ(ReadModelOids(server, kModel, oids), kObjIdOk);
    EXPECT_EQ(oids.cpuUsage, "") << "no model key yet: five empty fields";
    EXPECT_EQ(Setting("OID", "zqname"), "<none>") << "OID was made";

    oids.cpuUsage = "  1.3.6.1.2.1.25.3.3.1.2 ";
    oids.memoryUsage = "\t1.3.6.1.4.1.2021.4.6.0";
    oids.memoryUsed = "";
    oids.memoryFree = "1.3.6.1.4.1.2021.4.11.0";
    oids.memoryTotal = "1.3.6.1.4.1.2021.4.5.0  ";
    EXPECT_EQ(WriteModelOids(server, kModel, oids), kObjIdSaved);
    const std::string key = std::string("OID\\") + kModel;
    EXPECT_EQ(Setting(key, "CpuUsage"), "1.3.6.1.2.1.25.3.3.1.2");
    EXPECT_EQ(Setting(key, "MemryUsed"), "") << "empty values are written too";

    // 1.SD.2 is another device of the same model, so its id leads to the key just written.
    std::string other;
    ASSERT_EQ(ReadModelId(server, "1.SD.2", other), kObjIdOk);
    ModelOids shared;
    ASSERT_EQ(ReadModelOids(server, other, shared), kObjIdOk);
    EXPECT_EQ(shared.memoryUsage, "1.3.6.1.4.1.2021.4.6.0");
    EXPECT_EQ(shared.memoryTotal, "1.3.6.1.4.1.2021.4.5.0");

    // The model's key exists by now, so this write takes the path without AppendSubKey.
    oids.cpuUsage = "1.3.6.1.4.1.2021.11.9.0";
    EXPECT_EQ(WriteModelOids(server, kModel, oids), kObjIdSaved) << "a stored model changes";
    EXPECT_EQ(Setting(key, "CpuUsage"), "1.3.6.1.4.1.2021.11.9.0");

    // Both ids are refused before a key is opened; the backslash in the first would otherwise
    // reach a key x below 1.3.
    EXPECT_EQ(WriteModelOids(server, "1.3\\x", oids), kObjIdModelUnknown);
    EXPECT_EQ(WriteModelOids(server, "", oids), kObjIdModelUnknown);
    EXPECT_EQ(Setting("OID\\1.3\\x", "CpuUsage"), "<none>");
}

// Shows that a failed write is not undone: CpuUsage is written before the refused MemryUsage and
// keeps its new value, while the call as a whole reports kObjIdWriteFailed.
TEST_F(ModelOidsTest, ARefusedWriteIsReportedNotSaved) {
    ModelOids oids;
    oids.cpuUsage = "1.3.6.1.2.1.25.3.3.1.2";
    // WriteModelOids does not make OID itself; without this it would end with
    // kObjIdOpenDatabaseFailed before reaching the fault.
    ASSERT_EQ(EnsureOidKey(server), kObjIdOk);
    standins::Fault fault;
    fault.kind = standins::FaultKind::ForceStatus;
    fault.status = 500;
    fault.operation = 7;  // append a property
    // Limits the fault to one property, so the other four can still be stored.
    fault.name = "MemryUsage";
    data_->InjectFault(fault);
    EXPECT_EQ(WriteModelOids(server, kModel, oids), kObjIdWriteFailed);
    EXPECT_EQ(ObjIdMessage(kObjIdWriteFailed), "Wirte DataBase failed!");
    EXPECT_EQ(Setting(std::string("OID\\") + kModel, "CpuUsage"), "1.3.6.1.2.1.25.3.3.1.2")
        << "the values the tree took stay";
}

// The choice is by exact locale number: 2057 is British English and still gets the Chinese text.
TEST(ObjIdMessageTest, EnglishOnlyFor1033) {
    const struct {
        LCID locale;
        int index;
        const char* text;
    } cases[] = {
        {1033, kObjIdSaved, "OID saved"},
        {1033, kObjIdModelUnknown, "Get Device Type failed!"},
        {2052, kObjIdSaved, "OID写入成功"},
        {1028, kObjIdOpenDeviceFailed, "打开设备失败"},
        {2057, kObjIdOpenDatabaseFailed, "打开数据库失败"},
    };
    for (const auto& c : cases) {
        SetThreadLocale(c.locale);
        EXPECT_EQ(ObjIdMessage(c.index), c.text) << c.locale;
    }
    // The locale stays set on the thread, and other tests here compare English texts, so 1033 is
    // put back.
    SetThreadLocale(1033);
    // kObjIdOk is -1, below the first index, and has no message.
    EXPECT_EQ(ObjIdMessage(kObjIdOk), "");
}

}  // namespace
