// The stand-in network-management service against a stand-in data server with the sample set:
// a device search replayed from the sample script into its listener queue (found devices made
// in ZQSE under the search's server object), a stop that ends a running script with 15, and the
// state and statistics questions answered on their reply queues.
#include "standins/nnm_service.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace standins {
namespace {

TEST(NnmScriptTest, LinesBecomeStepsAndBadLabelsRefuseTheText) {
    std::vector<NnmScriptStep> steps;
    // Comment lines and blank lines give no step, also with CR LF endings. The label ends at the
    // first blank and the rest is the value with its inner blanks kept; a label alone gets an
    // empty value.
    ASSERT_TRUE(ReadNnmScript("# comment\r\n\r\n14 Searching now\r\n1\n6 a b  c\n", steps));
    ASSERT_EQ(steps.size(), 3u);
    EXPECT_EQ(steps[0].label, "14");
    EXPECT_EQ(steps[0].value, "Searching now");
    EXPECT_EQ(steps[1].label, "1");
    EXPECT_EQ(steps[1].value, "");
    EXPECT_EQ(steps[2].value, "a b  c");
    // A label has to start the line and consist of digits, and five of them are too many. One bad
    // line refuses the text, and the caller's steps must then stay as they were.
    for (const char* bad : {"x 1\n", "12345 too long\n", " 14 leading space\n", "-1\n"}) {
        std::vector<NnmScriptStep> out{{"kept", ""}};
        EXPECT_FALSE(ReadNnmScript(bad, out)) << bad;
        EXPECT_EQ(out.size(), 1u) << bad;
    }
    // Reading starts at an offset and ends at a NUL, at the given length or at the end of the
    // record, whichever comes first. From 3 with length 100 only the five bytes left are taken;
    // offset 9 lies past the 8 bytes and gives an empty text.
    std::uint8_t record[8] = {'a', 'b', 0, 'c', 'd', 'e', 'f', 'g'};
    EXPECT_EQ(NnmRecordText(record, sizeof record, 0, 4), "ab");
    EXPECT_EQ(NnmRecordText(record, sizeof record, 3, 100), "cdefg");  // no NUL: to the end
    EXPECT_EQ(NnmRecordText(record, sizeof record, 9, 4), "");
}

// Each test gets its own data server on a fresh copy of the fixtures, and a service that reaches
// it through its port. Tests talk to the service only through queues on the data server: a command
// goes to nnm_cmd_mq, and the answers come back on a queue named inside the command's record. The
// ASSERT macros in the helpers leave only the helper, so a test goes on after one fails there.
class NnmServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep tests that run at the same time out of each other's
        // data. Whatever an earlier run left under the same name is removed before the copy.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-nnm-service-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        DataServerOptions options;
        options.data_dir = dir_.string();
        std::string error;
        ASSERT_TRUE(CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                        options.data_dir, &error))
            << error;
        data_ = std::make_unique<DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetTimeout(5);
    }
    void TearDown() override {
        // The service uses the data server, so it has to go first; the directory follows once
        // nothing works in it. The error_code form of remove_all reports a failure without
        // throwing.
        service_.reset();
        data_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // A step time of 0 lets a script run through without pauses, while a long one keeps it running
    // so that a test can act in the middle. The data server must be up already, as its port is
    // read here.
    void StartService(unsigned stepMs, unsigned streamMs = 5000) {
        NnmServiceOptions nnm;
        nnm.data_port = data_->port();
        nnm.poll_ms = 20;
        nnm.step_ms = stepMs;
        nnm.stream_ms = streamMs;
        nnm.script_path = tarvex_test::SourcePath("standins/fixtures/nnm/search_script.nnm");
        service_ = std::make_unique<NnmService>(nnm);
        std::string error;
        ASSERT_TRUE(service_->Start(&error)) << error;
    }
    // Only the handle is closed; the queue itself stays and is found again by name. It is made
    // before the command is sent, so the service has somewhere to answer.
    static void MakeQueue(const std::string& name) {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ("127.0.0.1", name, "", queue, 2, 4), 1) << name;
        CloseZQHandle(queue);
    }
    // The command code travels as the message's label, in decimal, and the record is the message's
    // binary body.
    void Command(int code, const std::string& bytes) {
        void* queue = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenMQ("127.0.0.1", "nnm_cmd_mq", "", queue, 1, 4), 1);
        vorn::VariableData block;
        block.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
        ASSERT_EQ(PushMQMessage(queue, block, std::to_string(code), 1), 1);
        CloseZQHandle(queue);
    }
    // Builds a record of fixed size filled with NULs, so every text placed in it is terminated by
    // the bytes around it. A text must end before the record does: replace would otherwise
    // lengthen the string, and the service checks the size.
    static std::string Record(std::size_t size,
                              std::vector<std::pair<std::size_t, std::string>> texts) {
        std::string bytes(size, '\0');
        for (const auto& [at, text] : texts) bytes.replace(at, text.size(), text);
        return bytes;
    }
    // Every message on the queue: (label, text or block).
    static std::vector<std::pair<std::string, std::string>> Drain(const std::string& name,
                                                                  unsigned firstWait = 3000) {
        std::vector<std::pair<std::string, std::string>> out;
        void* queue = reinterpret_cast<void*>(-1);
        if (OpenMQ("127.0.0.1", name, "", queue, 1, 4) != 1) return out;
        // Only the first pop waits; after that the loop takes what is already there and ends at
        // the first empty pop. Where several messages are expected, the sender must therefore have
        // finished before this is called.
        for (unsigned wait = firstWait;; wait = 0) {
            vorn::VariableData message;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(queue, message, label, time, wait) != 1) break;
            out.emplace_back(
                label, message.GetString() != nullptr
                           ? std::string(message.GetString())
                           : std::string(reinterpret_cast<const char*>(message.GetBinaryData()),
                                         message.GetBinaryLength()));
        }
        CloseZQHandle(queue);
        return out;
    }
    static std::string ObjectName(const std::string& id) {
        void* key = reinterpret_cast<void*>(-1);
        // This value is returned when the object or its name cannot be read, so a failed lookup
        // never equals an expected name.
        std::string name = "<none>";
        if (OpenKey("127.0.0.1", "ZQSE", id, key, 40) == 1) {
            vorn::VariableData value;
            if (GetKeyProperty(key, "zqname", value) == 1 && value.GetString())
                name = value.GetString();
        }
        CloseCTHandle(key);
        return name;
    }

    // A device command with its reply queue: every message that came within the wait.
    std::vector<std::pair<std::string, std::string>> Ask(
        int code, const std::string& device, const std::vector<std::string>& params = {},
        unsigned wait = 3000) {
        // A new queue for each question keeps a late answer to one from being taken as the answer
        // to the next.
        const std::string reply = "ask-" + std::to_string(++asked_);
        MakeQueue(reply);
        // In the 3272-byte record the device stands at 0, the parameters start at 1024 and the
        // reply queue's name is at 2048.
        std::string record = Record(3272, {{0, device}, {2048, reply}});
        std::size_t at = 1024;
        for (const std::string& p : params) {
            record.replace(at, p.size(), p);
            // The parameters follow one another, each closed by one NUL from the record's filling.
            // For "4", "1", "public" they start at 1024, 1026 and 1028; together they must stay
            // below 2048, where the queue name begins.
            at += p.size() + 1;
        }
        Command(code, record);
        auto answers = Drain(reply, wait);
        void* queue = reinterpret_cast<void*>(-1);
        OpenMQ("127.0.0.1", reply, "", queue, 1, 4);
        DeleteMQ(queue);
        CloseZQHandle(queue);
        return answers;
    }
    // The rows of a device's table key in ZQSE, in row order: name -> value.
    static std::vector<std::map<std::string, std::string>> Table(const std::string& device,
                                                                 const std::string& table) {
        std::vector<std::map<std::string, std::string>> rows;
        void* key = reinterpret_cast<void*>(-1);
        std::list<std::string> names;
        const std::string path = device + ".Property.Auto." + table;
        if (OpenKey("127.0.0.1", "ZQSE", path, key, 40) == 1 && SelectSubKeys(key, names) == 1) {
            // The row names are listed before the loop because the same handle is then reopened on
            // the rows.
            for (const std::string& name : names) {
                std::list<std::pair<std::string, vorn::VariableData>> props;
                std::map<std::string, std::string> row;
                if (ReopenSubKey(key, name, 40) == 1 && SelectKeyPropertys(key, props) == 1)
                    for (const auto& [n, v] : props) row[n] = v.GetString() ? v.GetString() : "";
                // A row that cannot be read is still added, as an empty map, so the number of rows
                // always matches the number of subkeys.
                rows.push_back(std::move(row));
            }
        }
        CloseCTHandle(key);
        return rows;
    }
    // Splits a block such as "1=1", "4=2", each closed by a NUL, into a map from interface to
    // state. An empty item, which is the closing NUL, ends it, as does the end of the block.
    static std::map<std::string, std::string> States(const std::string& block) {
        std::map<std::string, std::string> states;
        for (std::size_t at = 0; at < block.size() && block[at] != '\0';) {
            const std::string item(block.c_str() + at);
            states[item.substr(0, item.find('='))] = item.substr(item.find('=') + 1);
            at += item.size() + 1;
        }
        return states;
    }
    void LoadExtra(const std::string& text) {
        const auto extra = dir_ / "extra";
        std::filesystem::create_directories(extra);
        {
            // The inner block closes the file, and so writes it out, before the data server reads
            // the directory.
            std::ofstream out(extra / "extra.txt");
            out << text;
        }
        std::string error;
        ASSERT_TRUE(data_->LoadFixtures(extra.string(), &error)) << error;
    }

    int asked_ = 0;
    std::filesystem::path dir_;
    // Declared before service_ so that it is also destroyed after it if TearDown has not released
    // them.
    std::unique_ptr<DataServer> data_;
    std::unique_ptr<NnmService> service_;
};

TEST_F(NnmServiceTest, DeviceSearchReplaysTheScriptAndAnswersItsStatistics) {
    StartService(0);
    MakeQueue("search-q");
    // A device search has a larger record of its own: the listener queue is at 0 and the server
    // object at 1024.
    Command(3, Record(8416, {{0, "search-q"}, {1024, "1.SG.1"}}));
    // The handled count is awaited first, since an idle wait alone could end before the service
    // has picked the command up. Once idle, the whole script is on the queue and Drain can take it
    // in one go.
    ASSERT_TRUE(service_->WaitForHandled(1, 5000));
    ASSERT_TRUE(service_->WaitForIdle(5000));
    const auto reports = Drain("search-q");
    std::vector<std::string> labels;
    for (const auto& [label, value] : reports) labels.push_back(label);
    EXPECT_EQ(labels, (std::vector<std::string>{"14", "2", "6", "8", "14", "6", "9", "14", "1"}));
    // The size is asserted before single reports are read by position. Positions 2 and 5 are the
    // two with label 6, whose values are the ids of the devices made.
    ASSERT_EQ(reports.size(), 9u);
    // Found devices were made under the search's server object first.
    EXPECT_EQ(reports[2].second.rfind("1.SG.1.SD.", 0), 0u) << reports[2].second;
    EXPECT_EQ(ObjectName(reports[2].second), "scan-switch-01");
    EXPECT_EQ(ObjectName(reports[5].second), "scan-router-02");
    EXPECT_NE(reports[2].second, reports[5].second);
    EXPECT_EQ(reports[3].second, "1.SD.1");
    EXPECT_EQ(reports[6].second, "1");  // the kind of a device search

    // Nothing runs now; the last script's statistics.
    MakeQueue("state-q");
    Command(9, Record(3272, {{2048, "state-q"}}));
    // The answer is "0" when no script runs; during a discovery the same question gives "2".
    EXPECT_EQ(Drain("state-q"), (std::vector<std::pair<std::string, std::string>>{{"9", "0"}}));
    MakeQueue("stat-q");
    Command(12, Record(3272, {{2048, "stat-q"}}));
    const auto stats = Drain("stat-q");
    ASSERT_EQ(stats.size(), 1u);
    EXPECT_EQ(stats[0].first, "12");
    const std::string& block = stats[0].second;
    ASSERT_EQ(block.size(), 224u);
    // Reading one byte is enough for counts this small when the low byte is stored first. The text
    // at 124 ends at its first NUL within the block.
    EXPECT_EQ(static_cast<unsigned char>(block[0]), 3u);  // devices reported
    EXPECT_EQ(static_cast<unsigned char>(block[4]), 2u);  // devices made
    EXPECT_EQ(std::string(block.c_str() + 124), "Search complete: 2 devices added");
}

TEST_F(NnmServiceTest, StopEndsARunningDiscoveryWithFifteen) {
    // With 300 ms steps the script is still running when the state question and the stop arrive.
    StartService(300);
    MakeQueue("discovery-q");
    MakeQueue("state-q");
    Command(4, Record(3272, {{0, "discovery-q"}}));
    Command(9, Record(3272, {{2048, "state-q"}}));
    // Waiting for this answer before sending the stop makes sure that the stop meets a running
    // script.
    EXPECT_EQ(Drain("state-q"), (std::vector<std::pair<std::string, std::string>>{{"9", "2"}}));
    Command(1, Record(3272, {}));
    // Three commands were sent: the discovery, the state question and the stop.
    ASSERT_TRUE(service_->WaitForHandled(3, 5000));
    ASSERT_TRUE(service_->WaitForIdle(5000));
    // No wait is needed, because an idle service has already put its last report on the queue.
    const auto reports = Drain("discovery-q", 0);
    ASSERT_FALSE(reports.empty());
    EXPECT_EQ(reports.back().first, "15");
    // The full script gives 9 reports, as the device search shows, so fewer of them together with
    // the closing 15 mean that it was cut short.
    EXPECT_LT(reports.size(), 9u);
    // Records of another size and unknown codes are refused, logged with status 0.
    Command(3, Record(100, {}));
    Command(77, Record(3272, {}));
    // Refused commands count as handled too: three from before and these two make five, and the
    // last two log entries belong to them.
    ASSERT_TRUE(service_->WaitForHandled(5, 5000));
    const auto lines = service_->requests().Entries();
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[lines.size() - 2].status, 0);
    EXPECT_EQ(lines.back().status, 0);
}

using Answers = std::vector<std::pair<std::string, std::string>>;

TEST_F(NnmServiceTest, PortStatesFollowTheAdministrativeChanges) {
    StartService(0);
    auto answer = Ask(16, "1.SD.4");
    ASSERT_EQ(answer.size(), 1u);
    EXPECT_EQ(answer[0].first, "16");
    auto states = States(answer[0].second);
    EXPECT_EQ(states.size(), 26u);  // 24 ports, the serial line and the VLAN
    EXPECT_EQ(states["1"], "1");
    EXPECT_EQ(states["3"], "2");
    EXPECT_EQ(states["4"], "2");  // link up, set down
    EXPECT_EQ(states["12"], "3");
    // One NUL closes the last item and the second closes the list.
    EXPECT_EQ(answer[0].second.substr(answer[0].second.size() - 2), std::string(2, '\0'));

    struct Case {
        std::vector<std::string> params;
        const char* answer;
    };
    // Parameters are the interface, the wanted state and the community. The refusals cover an
    // interface that does not exist (99), a state that is not accepted (7), an interface that is
    // no number and missing parameters.
    const Case cases[] = {
        {{"4", "1", "public"}, "1"}, {{"5", "2", "public"}, "1"}, {{"99", "1", "public"}, "0"},
        {{"5", "7", "public"}, "0"}, {{"x", "1", "public"}, "0"}, {{"5"}, "0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ask(18, "1.SD.4", c.params), (Answers{{"18", c.answer}})) << c.params[0];
    // Asking again shows that the changes last: 4 was down and is now up, and 5 is down. The
    // refused attempts on 5 came after its change and must not have altered it.
    states = States(Ask(16, "1.SD.4").at(0).second);
    EXPECT_EQ(states["4"], "1");
    EXPECT_EQ(states["5"], "2");

    // A view that names its community takes only that one; a device without a view is "0".
    void* key = reinterpret_cast<void*>(-1);
    // The view is changed while the service runs, after it has already answered for this device,
    // so the next command must see the stored value and not an earlier reading.
    ASSERT_EQ(OpenKey("127.0.0.1", "_STANDIN", "nnm\\1.SD.4", key, 8), 1);
    vorn::VariableData community("wr1te");
    ASSERT_EQ(AppendProperty(key, "community", community), 1);
    CloseCTHandle(key);
    EXPECT_EQ(Ask(18, "1.SD.4", {"5", "1", "public"}), (Answers{{"18", "0"}}));
    EXPECT_EQ(Ask(18, "1.SD.4", {"5", "1", "wr1te"}), (Answers{{"18", "1"}}));
    EXPECT_EQ(Ask(18, "1.SD.999", {"5", "1", "wr1te"}), (Answers{{"18", "0"}}));
    // The answer here is an empty list and not the text "0", which States would count as one
    // entry.
    EXPECT_EQ(States(Ask(16, "1.SD.1").at(0).second).size(), 0u);
    // The community never reaches the request log.
    for (const RequestLogEntry& line : service_->requests().Entries())
        EXPECT_EQ(line.request.find("wr1te"), std::string::npos);
}

TEST_F(NnmServiceTest, TableCommandsRewriteTheDeviceTablesAndAnswerTheirCode) {
    StartService(0);
    // Starting from three rows makes the later count meaningful: ten rows are the view's own,
    // where adding to the old ones would give more.
    ASSERT_EQ(Table("1.SD.4", "AFT").size(), 3u);  // what the sample stored before
    EXPECT_EQ(Ask(19, "1.SD.4"), (Answers{{"19", "1"}}));
    const auto aft = Table("1.SD.4", "AFT");
    ASSERT_EQ(aft.size(), 10u);
    EXPECT_EQ(
        aft[1],
        (std::map<std::string, std::string>{
            {"index", "2"}, {"Port", "2"}, {"Status", "3"}, {"zq_mac", "00:1a:2b:3c:4d:21"}}));
    // The index numbers the rows while Port names the bridge port, so rows 2 and 3 may share a
    // port.
    EXPECT_EQ(aft[2].at("Port"), "2");  // two MACs on one port

    EXPECT_EQ(Ask(20, "1.SD.4"), (Answers{{"20", "1"}}));
    const auto arp = Table("1.SD.4", "Arp");
    ASSERT_EQ(arp.size(), 8u);
    // The whole row is compared, so an extra or missing property fails as well.
    EXPECT_EQ(arp[6],
              (std::map<std::string, std::string>{
                  {"ifindex", "100"}, {"ip", "10.10.1.2"}, {"zq_mac", "00:1a:2b:00:01:00"}}));

    EXPECT_EQ(Ask(23, "1.SD.4"), (Answers{{"23", "1"}}));
    const auto interfaces = Table("1.SD.4", "Interfaces");
    ASSERT_EQ(interfaces.size(), 26u);
    EXPECT_EQ(interfaces[0], (std::map<std::string, std::string>{{"Name", "1"},
                                                                 {"Label", "GigabitEthernet1/0/1"},
                                                                 {"zq_iftype", "6"},
                                                                 {"zq_Speed", "1000000000"},
                                                                 {"zq_mac", "00:1a:2b:00:01:01"},
                                                                 {"zq_opstat", "1"},
                                                                 {"zq_ifadminstat", "1"}}));
    // The last two rows are the serial line, with its lower speed, and the VLAN, with type 53.
    EXPECT_EQ(interfaces[24].at("zq_Speed"), "1544000");
    EXPECT_EQ(interfaces[25].at("zq_iftype"), "53");
    // The table keys stay tables of the device's data, as discovery leaves them.
    void* key = reinterpret_cast<void*>(-1);
    vorn::VariableData kind;
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQSE", "1.SD.4.Property.Auto.Interfaces", key, 40), 1);
    // Rewriting replaces the rows but must leave this property on the table key itself.
    ASSERT_EQ(GetKeyProperty(key, "zqproptype", kind), 1);
    EXPECT_STREQ(kind.GetString(), "1");
    CloseCTHandle(key);
    // A device without a view: "0", nothing written.
    EXPECT_EQ(Ask(19, "1.SD.2"), (Answers{{"19", "0"}}));
    // Table gives no rows both when the key is missing and when it is empty.
    EXPECT_TRUE(Table("1.SD.2", "AFT").empty());
}

TEST_F(NnmServiceTest, ConnectedHostsWriteTheMapsOfTheDeviceAndTheAnchorArp) {
    // Adds a second device whose view holds little more than one ARP row, written as interface
    // index, address and MAC. It serves as the anchor, the optional parameter of command 28.
    LoadExtra(
        "entity ZQSE 1.SD.90\nprop zqname text edge-router\nprop zqtype text 2\n"
        "key _STANDIN nnm\\1.SD.90\nprop sysObjectID text 1.3.6.1.4.1.9.1.1\n"
        "key _STANDIN nnm\\1.SD.90\\Arp\nprop 1 text 3 10.10.5.13 00:50:56:00:07:01\n");
    StartService(0);
    EXPECT_EQ(Ask(28, "1.SD.4", {"1.SD.90"}), (Answers{{"28", "1"}}));
    const auto portIf = Table("1.SD.4", "PortIf");
    ASSERT_EQ(portIf.size(), 24u);
    // Here zq_iftype is again the interface index behind the port, 7 for port 7, and not a type.
    EXPECT_EQ(portIf[6], (std::map<std::string, std::string>{
                             {"index", "7"}, {"Port", "7"}, {"zq_iftype", "7"}}));
    const auto own = Table("1.SD.4", "IPS");
    ASSERT_EQ(own.size(), 2u);
    EXPECT_EQ(own[0].at("zqname"), "10.10.1.2");
    EXPECT_EQ(own[1].at("zqname"), "10.20.0.1");
    // The one command writes the device's forwarding table too, with the same ten rows that
    // command 19 gives.
    EXPECT_EQ(Table("1.SD.4", "AFT").size(), 10u);
    // The ARP row is read from the anchor's view and written under the anchor, not under the
    // device asked about.
    const auto anchor = Table("1.SD.90", "Arp");
    ASSERT_EQ(anchor.size(), 1u);
    EXPECT_EQ(anchor[0].at("ip"), "10.10.5.13");
    // Without an anchor only the device's own tables are written.
    EXPECT_EQ(Ask(28, "1.SD.4"), (Answers{{"28", "1"}}));
}

TEST_F(NnmServiceTest, TrafficStreamsTheSeriesUntilTheReplyQueueGoes) {
    // A sample every 40 ms lets the series come round within the test's waits.
    StartService(0, 40);
    MakeQueue("traffic-q");
    Command(29, Record(3272, {{0, "1.SD.4"}, {2048, "traffic-q"}}));
    void* queue = reinterpret_cast<void*>(-1);
    // The queue is opened once and kept open, as this same handle is needed to delete it while the
    // stream still runs.
    ASSERT_EQ(OpenMQ("127.0.0.1", "traffic-q", "", queue, 1, 4), 1);
    std::vector<std::string> samples;
    // Four samples are one more than the series holds, so the last must equal the first. Each pop
    // has its own time limit, and the test ends there if the stream dries up.
    while (samples.size() < 4) {
        vorn::VariableData message;
        std::string label;
        std::int64_t time = 0;
        ASSERT_EQ(PopMQMessage(queue, message, label, time, 3000), 1);
        EXPECT_EQ(label, "29");
        samples.push_back(message.GetString() ? message.GetString() : "");
    }
    EXPECT_EQ(samples[0], "1,1500,0.5;2,820.5,310.25;5,12.5,3;6,0.75,0.25;8,64,32");
    EXPECT_EQ(samples[1].rfind("1,1620.25,1.5;", 0), 0u) << samples[1];
    EXPECT_EQ(samples[3], samples[0]);  // the series starts again
    // The stream has no stop command here; the loss of its reply queue is what ends it.
    DeleteMQ(queue);
    CloseZQHandle(queue);
    EXPECT_TRUE(service_->WaitForStreamsEnded(3000));
    // No queue is made again by the ended stream.
    std::list<std::string> names;
    // The names are listed, not opened, to see whether a last sample brought the queue back.
    ASSERT_EQ(GetMQAllNames("127.0.0.1", names), 1);
    EXPECT_EQ(std::find(names.begin(), names.end(), "traffic-q"), names.end());
}

TEST_F(NnmServiceTest, FaultsLeaveOutRelabelOrDelayTheAnswer) {
    StartService(0);
    // A fault belongs to one command code and holds until another is set for it. The wait is short
    // because Drain has to sit it out in full when no answer comes.
    service_->SetFault(23, {NnmFaultKind::kNoAnswer, 0, 0});
    EXPECT_TRUE(Ask(23, "1.SD.4", {}, 300).empty());
    service_->SetFault(23, {NnmFaultKind::kOtherLabel, 28, 0});
    // Only the label changes, from 23 to 28; the value is still the answer of command 23.
    EXPECT_EQ(Ask(23, "1.SD.4"), (Answers{{"28", "1"}}));
    service_->SetFault(23, {NnmFaultKind::kLate, 0, 400});
    MakeQueue("late-q");
    // The command is sent by hand, not through Ask, so that the time before and after the delay
    // can be looked at separately.
    Command(23, Record(3272, {{0, "1.SD.4"}, {2048, "late-q"}}));
    void* queue = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenMQ("127.0.0.1", "late-q", "", queue, 1, 4), 1);
    vorn::VariableData message;
    std::string label;
    std::int64_t time = 0;
    // With the answer held back 400 ms, a wait of 100 ms ends empty with 236, and the longer one
    // that follows receives it.
    EXPECT_EQ(PopMQMessage(queue, message, label, time, 100), 236);
    EXPECT_EQ(PopMQMessage(queue, message, label, time, 3000), 1);
    EXPECT_EQ(label, "23");
    CloseZQHandle(queue);
    // A default fault restores the normal answer for this code.
    service_->SetFault(23, {});
    EXPECT_EQ(Ask(23, "1.SD.4"), (Answers{{"23", "1"}}));
    EXPECT_EQ(Ask(20, "1.SD.4"), (Answers{{"20", "1"}}));  // other codes were never touched
}

}  // namespace
}  // namespace standins
