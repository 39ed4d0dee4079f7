// PassiveConfirm over the sample data server with a passive trap monitor: the confirmation is
// recorded on a passive monitor only; other objects, unknown ids and broken bodies get their
// codes and change nothing.
#include "passive_confirm_verb.h"

#include <filesystem>
#include <fstream>

#include "zqse_fixture.h"

namespace standins::web {
namespace {

// Adds one trap monitor to the sample data and sends it confirmations with a chosen clock value.
// Ask passes a packed body and a time to AnswerPassiveConfirmVerb, Body packs the id followed by
// the port, and Property from the base fixture reads back what was stored. The base SetUp must run
// first, because the extra fixture is loaded into the server it started.
class PassiveConfirmVerbTest : public ZqseFixture {
protected:
    void SetUp() override {
        ZqseFixture::SetUp();
        // A directory beside the server's own, so the extra fixture file does not mix with its
        // data.
        const std::filesystem::path extra = dir_.string() + "-extra";
        std::filesystem::create_directories(extra);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // on disk before LoadFixtures reads it.
        std::ofstream(extra / "90_trap.txt")
            << "entity ZQSE 1.SD.1.SubMonitor.trap_1\nprop zqname text Trap\n"
               "prop zqpluginname text SnmpTrapPassive\n";
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra.string(), &error)) << error;
        std::filesystem::remove_all(extra);
    }
    // The time is an argument, so the stored value can be compared exactly.
    std::string Ask(const std::string& body, std::int64_t now = 1700000000) {
        std::string reply;
        EXPECT_TRUE(AnswerPassiveConfirmVerb(host_, "PassiveConfirm", body, now, reply));
        return reply;
    }
    static std::string Body(const std::string& id, int port = 8121) {
        return PackedText(id) + PackedInt(port);
    }
};

TEST_F(PassiveConfirmVerbTest, APassiveMonitorRecordsEachConfirmation) {
    const std::string trap = "1.SD.1.SubMonitor.trap_1";
    // The id has 24 characters, which leaves 7 bytes for the packing of the text and the port.
    EXPECT_EQ(Body(trap).size(), 31u) << "the console's payload for this id";
    EXPECT_EQ(Ask(Body(trap), 1700000000), "ok..=");
    EXPECT_EQ(Property(trap, "zq_passiveconfirm"), "1700000000");
    EXPECT_EQ(Ask(Body(trap), 1700000060), "ok..=");
    EXPECT_EQ(Property(trap, "zq_passiveconfirm"), "1700000060");
    // The time property keeps only the latest confirmation, while this one counts them: two calls,
    // so "2".
    EXPECT_EQ(Property(trap, "zq_passiveconfirmcount"), "2");
    EXPECT_EQ(Property(trap, "zqpluginname"), "SnmpTrapPassive");
}

TEST_F(PassiveConfirmVerbTest, EverythingElseGetsItsCodeAndChangesNothing) {
    const struct {
        const char* what;
        std::string body;
        const char* reply;
    } cases[] = {
        {"a polled monitor", Body("1.SD.1.SubMonitor.Ping_1"), "error=2"},
        {"a device", Body("1.SD.1"), "error=2"},
        {"no such monitor", Body("1.SD.1.SubMonitor.trap_9"), "error=14"},
        {"not an id", Body("1.SD..1"), "error=400"},
        {"no port", PackedText("1.SD.1.SubMonitor.trap_1"), "error=5001"},
        {"bytes after the port", Body("1.SD.1.SubMonitor.trap_1") + "x", "error=5001"},
        {"the port first", PackedInt(8121) + PackedText("1.SD.1.SubMonitor.trap_1"), "error=5001"},
        {"empty", "", "error=5001"},
    };
    // The kind of monitor decides between ok and error=2. A body must hold the id, then the port
    // and nothing more, so one extra byte is enough for 5001.
    for (const auto& c : cases) EXPECT_EQ(Ask(c.body), c.reply) << c.what;
    EXPECT_EQ(Property("1.SD.1.SubMonitor.trap_1", "zq_passiveconfirm"), "<none>");
    EXPECT_EQ(Property("1.SD.1.SubMonitor.Ping_1", "zq_passiveconfirm"), "<none>");
    std::string reply;
    // The verb must match in full: a longer name that begins with it returns false.
    EXPECT_FALSE(AnswerPassiveConfirmVerb(host_, "PassiveConfirmX", Body("1"), 0, reply));
}

}  // namespace
}  // namespace standins::web
