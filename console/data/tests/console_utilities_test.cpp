// Console utility functions: dotted ids, text lists, client.log, sorts, UUIDs and the Cipherpad
// wrappers over the real library in the program folder.
#include "console/data/console_utilities.h"
#include "console/data/parent_id.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include "platform/paths.h"
#include "test_host.h"

namespace {

namespace fs = std::filesystem;

TEST(ConsoleUtilitiesTest, ParentAndRootOfDottedIds) {
    struct Case {
        const char* id;
        const char* parent;
        const char* root;
    } cases[] = {
        {"1.SG.3.SD.5.SubMonitor.Ping_1", "1.SG.3.SD.5", "1"},
        {"1.SG.3.SD.5", "1.SG.3", "1"},
        {"1.SG.3.SG.7", "1.SG.3", "1"},
        {"1.SD.2", "1", "1"},
        {"1", "1", "1"},
        {"7", "7", "7"},
        {".SG.3", "", ""},
        {"12.SG.4", "12", "12"},
        {".5", ".5", ".5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_EQ(GetParentId(c.id), c.parent);
        EXPECT_EQ(GetParentIdView(c.id), c.parent);
    }
    const std::pair<const char*, std::size_t> depths[] = {
        {"1", 0},
        {"1.SG.3", 1},
        {"1.SD.2", 1},
        {"1.SG.3.SD.5", 2},
        {"1.SG.3.SG.7.SD.5", 3},
        {"1.SG.3.SD.5.SubMonitor.Ping_1", 3},
        {"1.SD.2.SubMonitor.A.B", 2},  // the first ".SubMonitor" cuts
        {".SG.3", 1},                  // "" is its own parent
        {".5", 0},
        {"", 0},
    };
    for (const auto& [id, depth] : depths) EXPECT_EQ(GetIdDepth(id), depth) << id;
    EXPECT_EQ(GetRootId("12.SG.4"), "12");
    EXPECT_EQ(GetRootId(".5"), ".5");
    EXPECT_EQ(GetRootId("9"), "9");
}

TEST(ConsoleUtilitiesTest, UnderAnyParentNeedsAWholeComponent) {
    std::list<std::string> parents{"2", "1.SG.3"};
    EXPECT_TRUE(IsUnderAnyParent("1.SG.3", parents));
    EXPECT_TRUE(IsUnderAnyParent("1.SG.3.SD.5", parents));
    EXPECT_FALSE(IsUnderAnyParent("1.SG.30", parents));
    EXPECT_FALSE(IsUnderAnyParent("1", parents));
    EXPECT_TRUE(IsUnderAnyParent("2.SD.1", parents));
}

TEST(ConsoleUtilitiesTest, SplittingAndMultiStrings) {
    std::list<std::string> out;
    SplitString(";a;;b;", ';', out);
    EXPECT_EQ(out, (std::list<std::string>{"a", "b"}));
    const char block[] = "x\0y\0z\0\0ignored";
    std::list<std::string> reversed;
    EXPECT_EQ(MultiStringToList(block, sizeof block, reversed), 1);
    EXPECT_EQ(reversed, (std::list<std::string>{"z", "y", "x"}));
    const char unterminated[] = {'a', 'b'};
    std::list<std::string> cut;
    MultiStringToList(unterminated, sizeof unterminated, cut);
    EXPECT_EQ(cut, (std::list<std::string>{"ab"}));
}

TEST(ConsoleUtilitiesTest, SortsAreStableAndAscending) {
    std::vector<std::int32_t> values{5, -1, 3, 3, 0};
    SortArrayByValue(values);
    EXPECT_EQ(values, (std::vector<std::int32_t>{-1, 0, 3, 3, 5}));
    struct Rec {
        std::int32_t count;
        char tag;
    } a{2, 'a'}, b{1, 'b'}, c{2, 'c'}, d{0, 'd'};
    std::vector<Rec*> records{&a, &b, &c, &d};
    SortArrayByCount(records);
    std::string order;
    for (Rec* r : records) order += r->tag;
    EXPECT_EQ(order, "dbac");
}

TEST(ConsoleUtilitiesTest, NumberAndUuidText) {
    EXPECT_EQ(IntToString(-42), "-42");
    std::string uuid = CreateUuidString();
    EXPECT_TRUE(std::regex_match(
        uuid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}")))
        << uuid;
    EXPECT_NE(uuid, CreateUuidString());
}

class ClientLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("tarvex-clientlog-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "log");
        tarvex::set_program_folder(dir_.string());
    }
    void TearDown() override {
        tarvex::set_program_folder("");
        fs::remove_all(dir_);
    }
    void WriteIni(const char* text) { std::ofstream(dir_ / "config.ini") << text; }
    std::string Log() {
        std::ifstream in(dir_ / "log" / "client.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir_;
    TestDataHost host_;
};

TEST_F(ClientLogTest, WritesOnlyWhenSwitchedOn) {
    EXPECT_TRUE(WriteClientLog("off", false)) << "no key: nothing to write is success";
    EXPECT_FALSE(fs::exists(dir_ / "log" / "client.log"));
    WriteIni("[Client]\nwritelog=2\n");
    EXPECT_TRUE(WriteClientLog("plain", false));
    EXPECT_TRUE(WriteClientLog("timed", true));
    std::string log = Log();
    EXPECT_EQ(log.substr(0, 6), "plain\n");
    EXPECT_TRUE(std::regex_match(log.substr(6),
                                 std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\ttimed\n")))
        << log;
    fs::remove_all(dir_ / "log");
    EXPECT_FALSE(WriteClientLog("no folder", false));
}

TEST(CipherpadWrapperTest, RoundTripsThroughTheLibraryWithTheCallersRoom) {
    TestDataHost host;
    char enciphered[1000] = {};
    ASSERT_TRUE(EncryptText(enciphered, sizeof enciphered, "secret"));
    EXPECT_STRNE(enciphered, "secret");
    char plain[1000] = {};
    ASSERT_TRUE(DecryptText(plain, sizeof plain, enciphered));
    EXPECT_STREQ(plain, "secret");
    EXPECT_TRUE(host.reports.empty());

    std::string text;
    ASSERT_TRUE(EncryptText(text, "pw"));
    std::string back;
    ASSERT_TRUE(DecryptText(back, text));
    EXPECT_EQ(back, "pw");
}

TEST(CipherpadWrapperTest, AResultTooLongForTheCallerWritesNothing) {
    TestDataHost host;
    char small[20];
    std::memset(small, 'x', sizeof small);
    EXPECT_FALSE(EncryptText(small, sizeof small, "secret")) << "2 x (6 + 16) characters";
    EXPECT_EQ(small[0], 'x');
    std::string longInput(3000, 'a');
    char room[1000] = {};
    EXPECT_FALSE(EncryptText(room, sizeof room, longInput.c_str())) << "the library refuses it";
    EXPECT_EQ(room[0], '\0');
}

}  // namespace
