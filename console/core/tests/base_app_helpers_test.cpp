// The application helpers: cache folders named safely after the server, the entity-root key,
// the configuration-managed models, bandwidth texts, the sorts and the notice records.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "console/core/base_app_helpers.h"
#include "console/core/notice_records.h"
#include "data_server_fixture.h"
#include "platform/paths.h"
#include "testing/temp_folder.h"

namespace {

TEST(CacheFolderTest, ServerAddressBecomesOneSafeComponent) {
    const struct {
        const char* server;
        const char* name;
    } cases[] = {
        {"127.0.0.1", "127.0.0.1"},
        {"db-1.example_org", "db-1.example_org"},
        {"../x", "..%2Fx"},
        {"..", "%2E%2E"},
        {".", "%2E"},
        {"a/b\\c", "a%2Fb%5Cc"},
        {"fe80::1", "fe80%3A%3A1"},
        {"50%", "50%25"},
        {"a b", "a%20b"},
        {"\xE4\xB8\xAD", "%E4%B8%AD"},
    };
    for (const auto& c : cases) EXPECT_EQ(CacheFolderName(c.server), c.name) << c.server;
    EXPECT_NE(CacheFolderName("50%"), CacheFolderName("50%25")) << "distinct addresses stay apart";
}

TEST(CacheFolderTest, FoldersAreMadeInsideTheProgramFolder) {
    tarvex_test::TempFolder folder("cache-folders");
    const std::string program = folder.Path() + "/program";
    std::filesystem::create_directories(program);
    tarvex::set_program_folder(program);
    for (const char* server : {"10.0.0.5", "../../escape", "..", "/etc"}) {
        EXPECT_TRUE(CreateCacheFolders(server)) << server;
        const std::filesystem::path made = GetServerCacheFolder(server);
        EXPECT_TRUE(std::filesystem::is_directory(made)) << server;
        EXPECT_EQ(std::filesystem::weakly_canonical(made).parent_path(),
                  std::filesystem::weakly_canonical(std::filesystem::path(program) / "Cache"))
            << server;
    }
    EXPECT_FALSE(std::filesystem::exists(folder.Path() + "/escape"));
    CreateLocalFolders();
    for (const char* name : {"tmp", "log", "Report", "vio", "help", "topo"})
        EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(program) / name)) << name;
    tarvex::set_program_folder("");
}

TEST(BandwidthTextTest, RatesInTheirUnits) {
    const struct {
        double rate;
        const char* text;
    } cases[] = {
        {-1.0, "-1000b/s"},      {0.0, "0b/s"},
        {0.5, "500b/s"},         {1.0, "1000b/s"},
        {1.5, "1.50Kb/s"},       {1000.0, "1000.00Kb/s"},
        {1500.0, "1.50Mb/s"},    {1000000.0, "1000.00Mb/s"},
        {2500000.0, "2.50Gb/s"},
    };
    for (const auto& c : cases) EXPECT_EQ(BandwidthText::FormatRate(c.rate), c.text) << c.rate;
    BandwidthText text;
    for (double v : text.m_values) EXPECT_EQ(v, -1.0);
    text.m_values[1] = 1500.0;
    text.Format();
    EXPECT_EQ(text.m_strIn, "-1000b/s");
    EXPECT_EQ(text.m_strOut, "1.50Mb/s");
}

TEST(ConfigManagedModelTest, FirstPairWinsAndUnknownIsOne) {
    ClearConfigManagedModels();
    EXPECT_EQ(GetConfigManagedFlag("ConfigManager"), 1);
    AddConfigManagedModel("ConfigManager", 0);
    AddConfigManagedModel("ConfigManager", 1);
    AddConfigManagedModel("Other", 5);
    EXPECT_EQ(GetConfigManagedFlag("ConfigManager"), 0);
    EXPECT_EQ(GetConfigManagedFlag("Other"), 5);
    EXPECT_EQ(GetConfigManagedFlag("configmanager"), 1);
    ClearConfigManagedModels();
}

TEST(ListSortTest, ByNumberAndByText) {
    std::vector<TextPairItem> items = {
        {"10", "", nullptr}, {"9", "", nullptr}, {"b", "", nullptr}, {"-1", "", nullptr}};
    std::stable_sort(items.begin(), items.end(), LessByNumber);
    EXPECT_EQ(items[0].first, "-1");
    EXPECT_EQ(items[1].first, "b") << "no number counts 0";
    EXPECT_EQ(items[3].first, "10");
    std::stable_sort(items.begin(), items.end(), LessByText);
    EXPECT_EQ(items[0].first, "-1");
    EXPECT_EQ(items[1].first, "10");
    EXPECT_EQ(items[3].first, "b");
}

class EntityRootKeyTest : public DataServerFixture {
protected:
    void TearDown() override {
        CloseEntityRootKey();
        ClearConfigManagedModels();
        DataServerFixture::TearDown();
    }
};

TEST_F(EntityRootKeyTest, KeyIsOpenedCheckedAndReopenedAfterARestart) {
    void*& key = GetEntityRootKey(server);
    ASSERT_NE(key, nullptr);
    std::string name;
    EXPECT_EQ(&GetEntityRootKey(server), &key) << "one process-wide handle";
    EXPECT_NE(key, nullptr);
    server_.reset();
    Start(false);
    EXPECT_NE(GetEntityRootKey(server), nullptr) << "reopened after the server came back";
    server_.reset();
    EXPECT_EQ(GetEntityRootKey(server), nullptr) << "no server, no key";
}

TEST_F(EntityRootKeyTest, ConfigManagedTypesAreLookedUpFromTheSecondLevel) {
    AddConfigManagedModel("ConfigManager", 1);
    EXPECT_TRUE(IsConfigManagedType(server, "Network\\Networkset\\Switch"));
    EXPECT_TRUE(IsConfigManagedType(server, "Network\\Networkset\\Switch\\Cisco"))
        << "the first level that has the key answers";
    EXPECT_FALSE(IsConfigManagedType(server, "Network")) << "a one-part path is never looked up";
    EXPECT_FALSE(IsConfigManagedType(server, "Server\\Windows"));
    EXPECT_FALSE(IsConfigManagedType("", "Network\\Networkset\\Switch"));
    ClearConfigManagedModels();
    AddConfigManagedModel("ConfigManager", 0);
    EXPECT_FALSE(IsConfigManagedType(server, "Network\\Networkset\\Switch")) << "the model's flag";
}

TEST(NoticeRecordTest, ChangeNoticeStartsWithItsDefaults) {
    ClientUpdateRecord record;
    std::vector<std::uint8_t> garbage(ClientUpdateRecord::kSize, 0xAB);
    record.CopyFrom(garbage.data(), garbage.size());
    record.Init();
    EXPECT_EQ(record.Kind(), 1);
    EXPECT_EQ(record.Operation(), 4);
    EXPECT_EQ(record.Spare(), 0);
    EXPECT_EQ(record.Key(), "");
    EXPECT_EQ(record.Sender(), "");
    EXPECT_EQ(record.Body(), "");
    EXPECT_EQ(record.Bytes()[1029], 0xAB) << "reserved bytes are left as they are";
    EXPECT_EQ(record.Bytes()[1086], 0xAB);
}

TEST(NoticeRecordTest, ReceivedBlocksAreCutAtTheRecordAndTextsAtTheirAreas) {
    ClientUpdateRecord record;
    record.Init();
    std::vector<std::uint8_t> block(ClientUpdateRecord::kSize + 100, 'x');
    record.CopyFrom(block.data(), block.size());
    // A block that fills every text area: each text ends at its area's last byte, a NUL.
    EXPECT_EQ(record.Key().size(), ClientUpdateRecord::kKeySize - 1);
    EXPECT_EQ(record.Sender().size(), ClientUpdateRecord::kSenderSize - 1);
    EXPECT_EQ(record.Body().size(), ClientUpdateRecord::kBodySize - 1);
    for (std::size_t end : {ClientUpdateRecord::kKeyOffset + ClientUpdateRecord::kKeySize,
                            ClientUpdateRecord::kSenderOffset + ClientUpdateRecord::kSenderSize,
                            ClientUpdateRecord::kBodyOffset + ClientUpdateRecord::kBodySize})
        EXPECT_EQ(record.Bytes()[end - 1], 0) << end;
    EXPECT_EQ(record.Bytes()[ClientUpdateRecord::kKeyOffset + 5], 'x');
    record.Init();
    record.SetSender(std::string(80, 's'));
    EXPECT_EQ(record.Sender().size(), ClientUpdateRecord::kSenderSize - 1);
    record.SetKind(0);
    record.SetKey("1.SD.3");
    std::vector<std::uint8_t> wire(record.Bytes(), record.Bytes() + ClientUpdateRecord::kSize);
    ClientUpdateRecord copy;
    copy.Init();
    copy.CopyFrom(wire.data(), 10);
    EXPECT_EQ(copy.Kind(), 0);
    EXPECT_EQ(copy.Key(), "1.SD.3");
    EXPECT_EQ(wire[0], 0);
    EXPECT_EQ(wire[1032], 4) << "little-endian at its offset";
}

TEST(NoticeRecordTest, SmallRecordsStartEmpty) {
    CTEvent event;
    std::memset(&event, 0x5A, sizeof event);
    InitCTEvent(event);
    EXPECT_EQ(event.idLow, -1);
    EXPECT_EQ(event.idHigh, -1);
    EXPECT_EQ(event.kind, -1);
    EXPECT_TRUE(
        std::all_of(event.text, event.text + sizeof event.text, [](char c) { return c == 0; }));
    EXPECT_TRUE(std::all_of(event.objectKey, event.objectKey + sizeof event.objectKey,
                            [](char c) { return c == 0; }));
    TextQuadRecord quad;
    SetRecordText(quad, "first");
    EXPECT_EQ(quad.text1, "first");
    EXPECT_TRUE(quad.text2.empty() && quad.text3.empty() && quad.text4.empty());
    KeyAccessRecord access;
    EXPECT_EQ(access.pathMode, 8);
    EXPECT_EQ(access.lastResult, 1);
    EXPECT_EQ(access.keyHandle, nullptr);
}

}  // namespace
