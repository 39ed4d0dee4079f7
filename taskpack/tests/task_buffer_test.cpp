#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cipherpad.h"
#include "taskpack/task_pack.h"
#include "test_bytes.h"

namespace {

struct WrapDeleter {
    void operator()(TaskWrap* w) const { ReleaseTaskWrap(w); }
};
struct TaskDeleter {
    void operator()(ZQMonitorTask* t) const { ReleaseZQMonitorTask(t); }
};
using WrapPtr = std::unique_ptr<TaskWrap, WrapDeleter>;
using TaskPtr = std::unique_ptr<ZQMonitorTask, TaskDeleter>;

WrapPtr pack(ZQMonitorTask& task) {
    TaskWrap* wrap = nullptr;
    EXPECT_TRUE(SerializeIn(&task, &wrap));
    return WrapPtr(wrap);
}

TaskPtr rebuild(const std::vector<char>& bytes) {
    ZQMonitorTask* task = nullptr;
    if (!SerializeOut(bytes.data(), static_cast<int>(bytes.size()), &task)) return nullptr;
    return TaskPtr(task);
}

std::vector<char> bytes_of(const TaskWrap& wrap) {
    return std::vector<char>(wrap.data, wrap.data + wrap.length);
}

void set_total(std::vector<char>& bytes) {
    uint32_t n = static_cast<uint32_t>(bytes.size());
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>(n >> (8 * i));
}

TEST(MonitorTaskTest, FreshTaskHasItsDefaults) {
    ZQMonitorTask task;
    EXPECT_EQ(task.number3, 20);
    EXPECT_EQ(task.number6, 2198);
    EXPECT_EQ(task.number7, 1);
    EXPECT_EQ(task.parameters, nullptr);
    EXPECT_EQ(task.text6, nullptr);
    EXPECT_FALSE(task.flag7 || task.flag8 || task.noData);
    EXPECT_FALSE(ReleaseZQMonitorTask(nullptr));
    EXPECT_FALSE(ReleaseTaskWrap(nullptr));
}

TEST(TaskBufferTest, DefaultTaskPacksToItsGoldenBytes) {
    ZQMonitorTask task;
    task.id = "a";
    WrapPtr wrap = pack(task);
    ASSERT_EQ(wrap->length, 85);
    const std::string expected =
        "55000000"
        "6100"
        "00000000"
        "00000000"
        "14000000"
        "00000000"
        "00"
        "00000000"
        "00000000"
        "00"
        "000000000000"
        "0000000000000000"
        "0000000000000000"
        "000000"
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        "00000000"
        "00"
        "00"
        "9608"
        "01000000";
    EXPECT_EQ(to_hex(wrap->data, wrap->length), expected);
    EXPECT_EQ(wrap->value, 0.0);
}

TEST(TaskBufferTest, WrapCarriesSideCopiesAndTheDeviceId) {
    ZQMonitorTask task;
    task.id = "1.SD.1.SubMonitor.cpu_1";
    task.className = "cpu";
    task.number1 = 42;
    task.flag9 = true;
    task.text7 = strdup("seven");
    task.taskServer = strdup("TS1");
    task.namedNumbers = new NamedNumber{strdup("first"), 1, new NamedNumber{nullptr, 2, nullptr}};
    WrapPtr wrap = pack(task);
    EXPECT_STREQ(wrap->id, "1.SD.1.SubMonitor.cpu_1");
    EXPECT_STREQ(wrap->className, "cpu");
    EXPECT_STREQ(wrap->entityId, "1.SD.1");
    EXPECT_STREQ(wrap->text7, "seven");
    EXPECT_STREQ(wrap->taskServer, "TS1");
    EXPECT_EQ(wrap->number1, 42);
    EXPECT_TRUE(wrap->flag9);
    EXPECT_EQ(wrap->texts, std::list<std::string>{"first"});

    TaskWrap* no_data = nullptr;
    ASSERT_TRUE(SerializeInNOData(&task, &no_data));
    EXPECT_EQ(no_data->data, nullptr);
    EXPECT_EQ(no_data->length, 0);
    EXPECT_STREQ(no_data->entityId, "1.SD.1");
    ReleaseTaskWrap(no_data);

    // A named number without text is packed as an empty text.
    TaskPtr back = rebuild(bytes_of(*wrap));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->namedNumbers, nullptr);
    ASSERT_NE(back->namedNumbers->next, nullptr);
    EXPECT_STREQ(back->namedNumbers->next->text, "");
    EXPECT_EQ(back->text7, nullptr);  // never packed
    EXPECT_EQ(back->taskServer, nullptr);
}

// A task with every packed member set.
void fill(ZQMonitorTask& task) {
    task.id = "1.SD.2.SubMonitor.oracle_1";
    task.textList = {"one", "two", ""};
    task.number1 = -1;
    task.number2 = 2;
    task.number3 = 3;
    task.number4 = 0x7FFFFFFF;
    task.flag1 = true;
    task.namedNumbers = new NamedNumber{strdup("n1"), 7, nullptr};
    task.text2 = "text two";
    task.flag3 = true;
    task.flag5 = true;
    task.value1 = -5;
    task.value2 = 0x0102030405060708LL;
    task.text3 = "t3";
    task.text4 = "t4";
    task.className = "oracle";
    task.number5 = 55;
    const char block[] = "host=10.0.0.2\0port=1521\0";
    task.SetParameterBytes(block, sizeof block);
    auto* defs = new ParamDef{1, {}, nullptr};
    std::strcpy(defs->name, "threshold");
    defs->next = new ParamDef{2, {}, nullptr};
    std::strcpy(defs->next->name, "label");
    task.definitions = defs;
    task.firstValues = new ParamValue{defs, vorn::VariableData(90), 1, 0, nullptr};
    task.secondValues = new ParamValue{defs->next, vorn::VariableData("busy"), 0, 1, nullptr};
    task.text5 = "five";
    task.text6 = strdup("six");
    task.number6 = 7;
    task.number7 = 8;
}

TEST(TaskBufferTest, RoundTripKeepsEveryPackedMember) {
    ZQMonitorTask task;
    fill(task);
    task.flag7 = true;  // flag7 without flag8 keeps the block as bytes
    WrapPtr wrap = pack(task);
    TaskPtr back = rebuild(bytes_of(*wrap));
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->id, task.id);
    EXPECT_EQ(back->textList, task.textList);
    EXPECT_EQ(back->number1, -1);
    EXPECT_EQ(back->number4, 0x7FFFFFFF);
    EXPECT_TRUE(back->flag1);
    EXPECT_STREQ(back->namedNumbers->text, "n1");
    EXPECT_EQ(back->namedNumbers->number, 7);
    EXPECT_EQ(back->text2, "text two");
    EXPECT_TRUE(back->flag3 && back->flag5 && back->flag7);
    EXPECT_FALSE(back->flag4 || back->flag6 || back->flag8);
    EXPECT_EQ(back->value1, -5);
    EXPECT_EQ(back->value2, 0x0102030405060708LL);
    EXPECT_EQ(back->className, "oracle");
    EXPECT_EQ(back->number5, 55);
    ASSERT_EQ(back->parameterForm, ParameterForm::kBytes);
    ASSERT_EQ(back->parameterLength, task.parameterLength);
    EXPECT_EQ(std::memcmp(back->parameters, task.parameters, task.parameterLength), 0);
    ASSERT_NE(back->definitions, nullptr);
    EXPECT_STREQ(back->definitions->next->name, "label");
    ASSERT_NE(back->firstValues, nullptr);
    EXPECT_EQ(back->firstValues->definition, back->definitions);
    EXPECT_EQ(back->firstValues->value.GetInt(), 90);
    EXPECT_EQ(back->firstValues->flagA, 1);
    EXPECT_EQ(back->secondValues->definition, back->definitions->next);
    EXPECT_STREQ(back->secondValues->value.GetString(), "busy");
    EXPECT_EQ(back->secondValues->flagB, 1);
    EXPECT_EQ(back->text5, "five");
    EXPECT_STREQ(back->text6, "six");
    EXPECT_EQ(back->number6, 7);
    EXPECT_EQ(back->number7, 8);

    // Packing the rebuilt task again gives the same bytes.
    WrapPtr again = pack(*back);
    EXPECT_EQ(bytes_of(*again), bytes_of(*wrap));
}

TEST(TaskBufferTest, RebuildParsesTheParameterBlockUnlessFlagsKeepBytes) {
    ZQMonitorTask task;
    fill(task);
    WrapPtr wrap = pack(task);
    TaskPtr back = rebuild(bytes_of(*wrap));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->parameterMap(), nullptr);
    EXPECT_EQ(back->parameterMap()->at("host"), "10.0.0.2");
    EXPECT_EQ(back->parameterMap()->at("port"), "1521");
    // A parsed map cannot be packed again.
    TaskWrap* refused = nullptr;
    EXPECT_FALSE(SerializeIn(back.get(), &refused));
    EXPECT_EQ(refused, nullptr);
}

TEST(TaskBufferTest, ProtectedParametersAreDecryptedOnRebuild) {
    char form[4096];
    ASSERT_TRUE(Cipherpad1("s3cret=x", form));
    std::string block = std::string("user=sys") + '\0' + "_#PW#_password=" + form + '\0' + '\0';
    ZQMonitorTask task;
    task.id = "1.SD.2.SubMonitor.oracle_1";
    task.SetParameterBytes(block.data(), static_cast<int32_t>(block.size()));
    WrapPtr wrap = pack(task);
    TaskPtr back = rebuild(bytes_of(*wrap));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->parameterMap(), nullptr);
    EXPECT_EQ(back->parameterMap()->size(), 2u);
    EXPECT_EQ(back->parameterMap()->at("password"), "s3cret=x");
    EXPECT_EQ(back->parameterMap()->count("_#PW#_password"), 0u);
}

TEST(TaskBufferTest, EmptyText5AndNullText6AreSingleNuls) {
    ZQMonitorTask task;
    task.id = "x";
    WrapPtr wrap = pack(task);
    std::vector<char> bytes = bytes_of(*wrap);
    ASSERT_GE(bytes.size(), 8u);
    EXPECT_EQ(to_hex(bytes.data() + bytes.size() - 8, 8),
              "0000"
              "9608"
              "01000000");
}

TEST(TaskBufferTest, ValuesWithoutADefinitionOfTheTaskAreLeftOutAndCounted) {
    ZQMonitorTask task;
    task.id = "t";
    ParamDef foreign{3, "foreign", nullptr};
    auto* own = new ParamDef{1, {}, nullptr};
    std::strcpy(own->name, "own");
    task.definitions = own;
    task.firstValues = new ParamValue{&foreign, vorn::VariableData(1), 0, 0,
                                      new ParamValue{own, vorn::VariableData(2), 0, 0, nullptr}};
    WrapPtr wrap = pack(task);
    TaskPtr back = rebuild(bytes_of(*wrap));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(back->firstValues, nullptr);
    EXPECT_EQ(back->firstValues->value.GetInt(), 2);
    EXPECT_EQ(back->firstValues->next, nullptr);
}

TEST(TaskBufferTest, RebuildRefusesMalformedBuffers) {
    ZQMonitorTask task;
    fill(task);
    const std::vector<char> good = bytes_of(*pack(task));
    ASSERT_NE(rebuild(good), nullptr);

    // Every truncation, with the total word made to agree, must fail without leaking.
    for (size_t n = 4; n < good.size(); ++n) {
        std::vector<char> cut(good.begin(), good.begin() + n);
        set_total(cut);
        EXPECT_EQ(rebuild(cut), nullptr) << "cut at " << n;
    }

    std::vector<char> wrong_total = good;
    wrong_total[0] = static_cast<char>(wrong_total[0] + 1);
    EXPECT_EQ(rebuild(wrong_total), nullptr);
    EXPECT_EQ(rebuild(std::vector<char>{3, 0, 0}), nullptr);
    ZQMonitorTask* out = reinterpret_cast<ZQMonitorTask*>(0x1);
    EXPECT_FALSE(SerializeOut(nullptr, 10, &out));
    EXPECT_EQ(out, reinterpret_cast<ZQMonitorTask*>(0x1));

    // A value naming a definition the buffer does not hold.
    std::vector<char> unknown = good;
    const std::string label = "label";
    auto at = std::search(unknown.rbegin(), unknown.rend(), label.rbegin(), label.rend());
    ASSERT_NE(at, unknown.rend());
    *(at.base() - 1) = 'X';  // the value's reference, the last occurrence of the name
    EXPECT_EQ(rebuild(unknown), nullptr);
}

TEST(TaskBufferTest, RebuildTakesOnlyOneAsTrueAndIgnoresBytesAfterTheLastField) {
    ZQMonitorTask task;
    task.id = "f";
    task.flag1 = true;
    std::vector<char> bytes = bytes_of(*pack(task));
    const size_t flag1_at = 4 + 2 + 16;
    ASSERT_EQ(bytes[flag1_at], 1);
    bytes[flag1_at] = 2;  // only 1 is true
    TaskPtr back = rebuild(bytes);
    ASSERT_NE(back, nullptr);
    EXPECT_FALSE(back->flag1);

    bytes.push_back('z');  // bytes after the last field are ignored
    set_total(bytes);
    EXPECT_NE(rebuild(bytes), nullptr);
}

TEST(TaskBufferTest, RefusesAnOverlongDefinitionName) {
    ZQMonitorTask task;
    task.id = "d";
    task.definitions = new ParamDef{1, {}, nullptr};
    std::memset(task.definitions->name, 'n', 102);
    std::vector<char> bytes = bytes_of(*pack(task));
    ASSERT_NE(rebuild(bytes), nullptr);
    // Grow the name to 103 characters.
    const std::string name(102, 'n');
    auto at = std::search(bytes.begin(), bytes.end(), name.begin(), name.end());
    ASSERT_NE(at, bytes.end());
    bytes.insert(at, 'n');
    set_total(bytes);
    EXPECT_EQ(rebuild(bytes), nullptr);
}

}  // namespace
