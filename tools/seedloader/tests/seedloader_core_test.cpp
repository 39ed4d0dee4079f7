// SeedLoader's core against the stand-in data server: the server argument, blanks, the write
// order and where it stops, enciphered passwords, and the three notices sent whatever happened.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/data/console_utilities.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "seedloader/config_track_notifier.h"
#include "seedloader/sample_entities.h"
#include "seedloader/seed_server.h"
#include "seedloader_fixture.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace {

TEST(SeedServerTest, OnlyAPlainHostOrAddressNamesTheServer) {
    const std::pair<std::vector<std::string>, const char*> cases[] = {
        {{}, "127.0.0.1"},
        {{"10.1.2.3"}, "10.1.2.3"},
        {{"db-host.example"}, "db-host.example"},
        {{"::1"}, "::1"},
        {{"a b"}, "127.0.0.1"},
        {{"/opt/tarvex/SeedLoader"}, "127.0.0.1"},
        {{"10.1.2.3", "extra"}, "127.0.0.1"},
        {{"-h"}, "127.0.0.1"},
        {{""}, "127.0.0.1"},
        {{"host;rm"}, "127.0.0.1"},
        {{std::string(254, 'a')}, "127.0.0.1"},
    };
    for (const auto& [words, server] : cases)
        EXPECT_EQ(SeedServerAddress(words), server) << (words.empty() ? "<none>" : words[0]);
}

TEST(SampleValuesTest, BlanksAtBothEndsAreTrimmedInsideKept) {
    SampleEntityValues typed;
    typed.windowsAddress = "  10.0.0.5\t";
    typed.oraclePassword = " pass word ";
    typed.oraclePort = "\t1522 ";
    typed.javaHome = " /opt/java home ";
    const SampleEntityValues t = TrimmedValues(typed);
    EXPECT_EQ(t.windowsAddress, "10.0.0.5");
    EXPECT_EQ(t.oraclePassword, "pass word");
    EXPECT_EQ(t.oraclePort, "1522");
    EXPECT_EQ(t.javaHome, "/opt/java home");
    EXPECT_EQ(t.webLogicPort, "7001") << "defaults kept";
}

// A cipher that marks its input, or refuses every text.
bool MarkingCipher(const std::string& plain, std::string& enciphered) {
    enciphered = "enc(" + plain + ")";
    return true;
}
bool RefusingCipher(const std::string&, std::string&) { return false; }

using SampleEntitiesTest = seedloader_test::SeedLoaderServersTest;

TEST_F(SampleEntitiesTest, EveryPropertyIsWrittenAndEachEntityAnnouncedInOrder) {
    ASSERT_TRUE(WriteSampleEntities(kServer, values_, MarkingCipher));
    const std::tuple<const char*, const char*, const char*> expected[] = {
        {"1.SD.1", "_target_ip", "10.0.0.5"},
        {"1.SD.2", "_login_name", "scott"},
        {"1.SD.2", "_password", "enc(tiger)"},
        {"1.SD.2", "_port", "1521"},
        {"1.SD.2", "_sid", "ORCL"},
        {"1.SD.2", "_target_ip", "10.0.0.6"},
        {"1.SD.3", "_java_home", "/opt/java"},
        {"1.SD.3", "_login_name", "weblogic"},
        {"1.SD.3", "_password", "enc(welcome1)"},
        {"1.SD.3", "_port", "7001"},
        {"1.SD.3", "_target_ip", "10.0.0.7"},
    };
    for (const auto& [entity, name, value] : expected)
        EXPECT_EQ(Prop(entity, name), value) << entity << " " << name;
    EXPECT_EQ(Notices(), kAllNotices);
}

TEST_F(SampleEntitiesTest, PasswordsAreStoredThroughCipherpadOnly) {
    ASSERT_TRUE(WriteSampleEntities(kServer, values_));
    const std::string stored = Prop("1.SD.2", "_password");
    EXPECT_NE(stored, "tiger");
    std::string back;
    ASSERT_TRUE(DecryptText(back, stored));
    EXPECT_EQ(back, "tiger");
    ASSERT_TRUE(DecryptText(back, Prop("1.SD.3", "_password")));
    EXPECT_EQ(back, "welcome1");
}

TEST_F(SampleEntitiesTest, AFailedEncipheringStoresNoPasswordAndStopsBeforeWebLogic) {
    const std::string before = Prop("1.SD.3", "_target_ip");
    const std::pair<const char*, PasswordCipher> ciphers[] = {
        {"refused", RefusingCipher},
        {"missing", PasswordCipher()},
    };
    for (const auto& [what, cipher] : ciphers) {
        EXPECT_FALSE(WriteSampleEntities(kServer, values_, cipher)) << what;
        EXPECT_EQ(Prop("1.SD.2", "_password"), "<none>") << what;
        EXPECT_EQ(Prop("1.SD.2", "_sid"), "ORCL") << what << ": the rest of 1.SD.2 written";
        EXPECT_EQ(Prop("1.SD.3", "_login_name"), "<none>") << what;
        EXPECT_EQ(Prop("1.SD.3", "_target_ip"), before) << what;
        EXPECT_EQ(Notices(), kAllNotices) << what;
    }
}

TEST_F(SampleEntitiesTest, AnOverlongPasswordIsAFailedEncipheringNeverCutShort) {
    values_.oraclePassword.assign(3000, 'p');
    EXPECT_FALSE(WriteSampleEntities(kServer, values_));
    EXPECT_EQ(Prop("1.SD.2", "_password"), "<none>");
    EXPECT_EQ(Prop("1.SD.3", "_login_name"), "<none>");
    // Its stored room is 1024 bytes with the NUL: 511 hex characters fit, a longer form not.
    std::string stored;
    EXPECT_FALSE(EncipherWithCipherpad(std::string(600, 'p'), stored));
}

TEST_F(SampleEntitiesTest, WhereAFailureStopsTheWriteAndTheNoticesStillGo) {
    struct Case {
        const char* what;
        int operation;  // of the tree request refused once: 4 reopen, 10 edit
        const char* name;
        bool windows, oracle, webLogic;  // which entities take the case's values
    };
    const Case cases[] = {
        {"1.SD.1 not reached", 4, "1.SD.1", false, true, false},
        {"1.SD.1 not written", 10, "", false, false, false},
        {"1.SD.2 not reached", 4, "1.SD.2", true, false, false},
        {"1.SD.3 not reached", 4, "1.SD.3", true, true, false},
    };
    int round = 0;
    for (const Case& c : cases) {
        const std::string mark = std::to_string(++round);
        values_.windowsAddress = "10.0.1." + mark;
        values_.oracleSid = "SID" + mark;
        values_.webLogicUser = "user" + mark;
        const std::string windows = Prop("1.SD.1", "_target_ip");
        const std::string oracle = Prop("1.SD.2", "_sid");
        const std::string webLogic = Prop("1.SD.3", "_login_name");
        FailTree(c.operation, c.name);
        EXPECT_FALSE(WriteSampleEntities(kServer, values_, MarkingCipher)) << c.what;
        data_->ClearFaults();
        EXPECT_EQ(Prop("1.SD.1", "_target_ip"), c.windows ? values_.windowsAddress : windows)
            << c.what;
        EXPECT_EQ(Prop("1.SD.2", "_sid"), c.oracle ? values_.oracleSid : oracle) << c.what;
        EXPECT_EQ(Prop("1.SD.3", "_login_name"), c.webLogic ? values_.webLogicUser : webLogic)
            << c.what;
        EXPECT_EQ(Notices(), kAllNotices) << c.what;
    }
}

TEST_F(SampleEntitiesTest, AnUnreachableServerWritesNothing) {
    const std::string windows = Prop("1.SD.1", "_target_ip");
    SetServerPort(1);  // nothing listens there
    EXPECT_FALSE(WriteSampleEntities(kServer, values_, MarkingCipher));
    SetServerPort(data_->port());
    EXPECT_EQ(Prop("1.SD.1", "_target_ip"), windows);
    EXPECT_EQ(Prop("1.SD.2", "_login_name"), "<none>");
    EXPECT_EQ(Notices(), std::vector<std::string>());
}

TEST_F(SampleEntitiesTest, ALostQueueConnectionIsReopenedForTheNextPush) {
    ASSERT_TRUE(CConfigTrackNotifier::NotifyEntityUpdate(kServer, "1.SD.1"));
    standins::Fault drop;
    drop.kind = standins::FaultKind::CloseConnection;
    data_->InjectFault(drop);
    EXPECT_TRUE(CConfigTrackNotifier::NotifyEntityUpdate(kServer, "1.SD.2"));
    EXPECT_EQ(Notices(),
              (std::vector<std::string>{"ENTITY:UPDATE:1.SD.1", "ENTITY:UPDATE:1.SD.2"}));
}

}  // namespace
