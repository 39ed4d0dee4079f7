// Dynamic data of one device or monitor: the reply's reader (by position, names ignored), what
// a reply writes into the objects it names, the request's form and where it goes, and the
// bounded wait for a silent server.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>

#include "console/core/document_states.h"
#include "console/core/dynamic_reply.h"
#include "console/data/log_db_servers.h"
#include "console/data/task_record.h"
#include "state_fixture.h"

namespace {

// Elements are matched by name but attributes only by place: x, a and b here play the parts that
// id, t and s play further on, and every reading below must come out the same.
TEST(DynamicReplyTest, MonitorsAreReadByPositionAndOtherElementsIgnored) {
    const char* reply =
        "<?xml version=\"1.0\"?><r>"
        "<monitor x=\"1.SD.1%2EA%20b\" y=\"no\"><mondyn a=\"1700000000\" b=\"3\" c=\"1690000000\""
        " d=\"7\" e=\"9\"/><other q=\"1\"/><monlist k=\"%E4%B8%AD\" j=\"a%2Cb\"/></monitor>"
        "<device id=\"1.SD.2\"><mondyn a=\"1\" b=\"1\"/></device>"
        "<monitor/>"
        "<monitor id=\"1.SD.3\"><mondyn/><mondyn t=\"+12x\"/><mondyn t=\"5\" s=\"-2\"/>"
        "<mondyn t=\"99999999999999999999999\" s=\"99999999999\" u=\"-1\"/><monlist/></monitor>"
        "</r>";
    std::vector<DynamicReplyObject> objects;
    ASSERT_TRUE(ParseDynamicReply(reply, std::strlen(reply), objects));
    // Four elements stand under the root. The device and the monitor without attributes give no
    // object, so two are left.
    ASSERT_EQ(objects.size(), 2u);

    EXPECT_EQ(objects[0].m_strId, "1.SD.1.A b");
    // The "other" element yields no item, so the items are the mondyn and the monlist, in document
    // order.
    ASSERT_EQ(objects[0].m_items.size(), 2u);
    const DynamicReplyItem& dyn = objects[0].m_items[0];
    EXPECT_EQ(dyn.m_kind, DynamicReplyItem::kDyn);
    // Five attributes are given but only four have a field: last update, state, since, counter.
    // The fifth, e="9", is dropped and not counted.
    EXPECT_EQ(dyn.m_nValues, 4);
    EXPECT_EQ(dyn.m_nLastUpdate, 1700000000);
    EXPECT_EQ(dyn.m_nState, 3);
    EXPECT_EQ(dyn.m_nSince, 1690000000);
    EXPECT_EQ(dyn.m_nCounter, 7);
    EXPECT_EQ(objects[0].m_items[1].m_kind, DynamicReplyItem::kList);
    // Values are percent-decoded one at a time: the three bytes E4 B8 AD become one UTF-8
    // character, and %2C becomes a comma inside its value rather than a separator.
    EXPECT_EQ(objects[0].m_items[1].m_values, (std::vector<std::string>{"中", "a,b"}));

    // An empty "mondyn" is dropped; the others keep how many values they had.
    EXPECT_EQ(objects[1].m_strId, "1.SD.3");
    // Five children leave four items, because the empty monlist is kept while the empty mondyn is
    // not. An empty list has a meaning of its own: it clears the object's values.
    ASSERT_EQ(objects[1].m_items.size(), 4u);
    EXPECT_EQ(objects[1].m_items[0].m_nValues, 1);
    // The number is read as far as it goes: the sign is accepted and "+12x" stops at the x, giving
    // 12 rather than an error.
    EXPECT_EQ(objects[1].m_items[0].m_nLastUpdate, 12);
    EXPECT_EQ(objects[1].m_items[1].m_nValues, 2);
    EXPECT_EQ(objects[1].m_items[1].m_nState, -2);
    // Out-of-range numbers are clamped, never undefined.
    EXPECT_EQ(objects[1].m_items[2].m_nLastUpdate, INT64_MAX);
    // The clamp follows the width of the field: 99999999999 would fit in 64 bits, but the state
    // has 32, so it stops at INT32_MAX instead of wrapping.
    EXPECT_EQ(objects[1].m_items[2].m_nState, INT32_MAX);
    EXPECT_EQ(objects[1].m_items[2].m_nValues, 3);
    EXPECT_TRUE(objects[1].m_items[3].m_values.empty());

    // On the first pass the vector still holds the two objects parsed above, so the emptiness
    // check shows that a failed parse also clears what the caller passed in.
    for (const char* bad : {"", "fail", "<r><monitor id=\"a\"></r>", "<r>", "no such page"}) {
        EXPECT_FALSE(ParseDynamicReply(bad, std::strlen(bad), objects)) << bad;
        EXPECT_TRUE(objects.empty()) << bad;
    }
    // The reply ends at its first NUL.
    const char withNul[] = "<r><monitor id=\"a\"/></r>\0garbage<";
    // sizeof hands over the bytes behind the embedded NUL as well. strlen would stop in front of
    // them and the garbage would never reach the parser.
    EXPECT_TRUE(ParseDynamicReply(withNul, sizeof(withNul), objects));
    EXPECT_EQ(objects.size(), 1u);
}

// Escaping works on single bytes without converting the code page: B2 E2 goes out as %B2%E2, a
// space as %20 and not as a plus, and the tilde as %7E. The empty "&server=" is added only when a
// log server is asked.
TEST(DynamicReplyTest, TheRequestKeepsTheIdsBytesAndEndsWithAnEmptyServer) {
    struct Case {
        const char* server;
        // Selects the page: 0 asks getDevicedyn.out for a device, 1 asks getMonitordyn.out for a
        // monitor.
        int monitor;
        const char* id;
        bool toLogServer;
        const char* url;
    } cases[] = {
        {"10.0.0.5", 0, "1.SD.4", false, "http://10.0.0.5:8121/getDevicedyn.out?devid=1.SD.4"},
        {"db", 1, "1.SD.4.SubMonitor.Ping_1", true,
         "http://db:8121/getMonitordyn.out?devid=1.SD.4.SubMonitor.Ping_1&server="},
        // Letters, digits and *-.=_ stay; other bytes as they are in the code page.
        {"h", 1, "a b/\xB2\xE2*-.=_~", false,
         "http://h:8121/getMonitordyn.out?devid=a%20b%2F%B2%E2*-.=_%7E"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            CDocumentStates::MakeDynamicDataUrl(c.server, 8121, c.monitor, c.id, c.toLogServer),
            c.url);
}

// Builds a small tree for the tests: top group, group, device, and under the device two monitors
// that differ in plug-in, since one plug-in has its state translated when a reply is applied.
class DynamicDataTest : public StateFixture {
protected:
    void SetUp() override {
        StateFixture::SetUp();
        // A fatal failure in the base SetUp only returns from that function, so it has to be
        // checked here before the document is used.
        if (HasFatalFailure()) return;
        // The caches are reached without an object and so outlive a test. Clearing them here and
        // in TearDown keeps one test's server lookups from answering the next.
        ClearLogDBServerCaches();
        // Parents come first, because each Add takes the node of an object already in the tree.
        TreeData* root = Node(Add("1", 4, nullptr)->m_strId.GetString());
        TreeData* group = Node(Add("1.SG.7", 3, root)->m_strId.GetString());
        device_ = Add("1.SG.7.SD.1", 2, group);
        monitor_ = Add("1.SG.7.SD.1.SubMonitor.A_1", 1, Node("1.SG.7.SD.1"));
        vadari_ =
            Add("1.SG.7.SD.1.SubMonitor.V_1", 1, Node("1.SG.7.SD.1"), {{"zqpluginname", "VADari"}});
    }
    void TearDown() override {
        ClearLogDBServerCaches();
        StateFixture::TearDown();
    }
    CCommObj* device_ = nullptr;
    CCommObj* monitor_ = nullptr;
    CCommObj* vadari_ = nullptr;
};

// Both arguments go into the XML as they are, so callers must pass text that is already escaped.
std::string Reply(const std::string& id, const std::string& inner) {
    return "<r><monitor id=\"" + id + "\">" + inner + "</monitor></r>";
}

// The steps build on each other: each reply meets the object as the step before left it. A value
// missing from the reply leaves its field alone, so since stays 50 until the third step sends
// 2500.
TEST_F(DynamicDataTest, AReplyWritesUpToTheLastValuePresent) {
    const std::string a = "1.SG.7.SD.1.SubMonitor.A_1";
    // Each update moves the old last check into the previous one. Before the first reply there is
    // no real check, so this starting value is what turns up as previous in step one.
    const vorn::TimeFace never{1990, 1, 1, 1, 1, 1};
    struct Step {
        const char* what;
        std::string reply;
        std::int64_t last, previous;
        int state;
        std::int64_t since;
        int counter;
        // A message is expected only when the stored state really changes: step three reports 3
        // again and posts nothing.
        bool posted;
        // Only the reply with all four values writes it. It stays true in the last step because
        // nothing takes the property away again.
        bool stamped;  // the "time" property written
    } steps[] = {
        {"last update only", Reply(a, "<mondyn t=\"1000\"/>"), 1000, never.GetTime(), 2, 50, 4,
         false, false},
        {"state changes", Reply(a, "<mondyn t=\"2000\" s=\"3\"/>"), 2000, 1000, 3, 50, 4, true,
         false},
        {"same state", Reply(a, "<mondyn t=\"3000\" s=\"3\" z=\"2500\"/>"), 3000, 2000, 3, 2500, 4,
         false, false},
        {"all four", Reply(a, "<mondyn t=\"4000\" s=\"1\" z=\"3900\" c=\"17\"/>"), 4000, 3000, 1,
         3900, 17, true, true},
        {"unknown object", Reply("1.SG.7.SD.1.SubMonitor.X_1", "<mondyn t=\"9\" s=\"2\"/>"), 4000,
         3000, 1, 3900, 17, false, true},
    };
    // The starting values differ from what the replies bring, so a field that is wrongly
    // overwritten or wrongly skipped shows up.
    monitor_->m_nState = 2;
    monitor_->Parts().m_stateSince = vorn::TimeFace(std::int64_t{50});
    monitor_->Parts().m_nDynamicCount = 4;
    for (const Step& s : steps) {
        // The result tells whether the reply could be parsed, not whether it matched an object:
        // the unknown id in the last step still gives 1.
        EXPECT_EQ(doc_->GetStates().ApplyDynamicReply(s.reply.data(), s.reply.size()), 1) << s.what;
        EXPECT_EQ(monitor_->PartsView().m_lastCheck.GetTime(), s.last) << s.what;
        EXPECT_EQ(monitor_->PartsView().m_previousCheck.GetTime(), s.previous) << s.what;
        EXPECT_EQ(monitor_->m_nState, s.state) << s.what;
        EXPECT_EQ(monitor_->PartsView().m_stateSince.GetTime(), s.since) << s.what;
        EXPECT_EQ(monitor_->PartsView().m_nDynamicCount, s.counter) << s.what;
        // Pump also empties the queue, so it runs in every step. Otherwise the message of step two
        // would be counted in step three.
        std::vector<PostedState> posted = Pump();
        if (s.posted)
            EXPECT_EQ(posted, (std::vector<PostedState>{{a, s.state, -1}})) << s.what;
        else
            EXPECT_TRUE(posted.empty()) << s.what;
        EXPECT_EQ(monitor_->m_props.count("time"), s.stamped ? 1u : 0u) << s.what;
    }
    // The stamp is the reply's own time, 4000, not the clock's, and the later reply for an unknown
    // object has not touched it.
    const PropertyValue& time = monitor_->m_props["time"];
    EXPECT_EQ(time.m_strValue,
              vorn::TimeFace(std::int64_t{4000}).FormatPattern("%Y-%M-%D %H:%m:%S"));
    EXPECT_EQ(time.m_strText, time.m_strValue);

    // A reply that does not parse changes nothing.
    const std::string broken = Reply(a, "<mondyn t=\"5000\" s=\"2\"/>").substr(0, 30);
    // Thirty characters end inside the id attribute, so the XML is broken. The 4000 and the state
    // 1 from step four must survive.
    EXPECT_EQ(doc_->GetStates().ApplyDynamicReply(broken.data(), broken.size()), 0);
    EXPECT_EQ(monitor_->m_nState, 1);
    EXPECT_EQ(monitor_->PartsView().m_lastCheck.GetTime(), 4000);
}

TEST_F(DynamicDataTest, VADariFourIsStoredAsZeroAndValueListsAreReplaced) {
    const std::string v = "1.SG.7.SD.1.SubMonitor.V_1";
    // The translation from 4 to 0 comes before the comparison with the stored state: with 0
    // stored, a reported 4 is no change and posts nothing, while a 3 is stored as it is.
    struct Step {
        int before;
        const char* reported;
        int after;
        bool posted;
    } steps[] = {{1, "4", 0, true}, {0, "4", 0, false}, {0, "3", 3, true}};
    for (const Step& s : steps) {
        vadari_->m_nState = s.before;
        const std::string reply =
            Reply(v, std::string("<mondyn t=\"1\" s=\"") + s.reported + "\"/>");
        EXPECT_EQ(doc_->GetStates().ApplyDynamicReply(reply.data(), reply.size()), 1);
        EXPECT_EQ(vadari_->m_nState, s.after) << s.reported;
        EXPECT_EQ(Pump().size(), s.posted ? 1u : 0u) << s.reported;
    }

    // An earlier value is planted so that a list which appended instead of replacing would be
    // noticed.
    vadari_->Parts().m_values.emplace_back("old");
    std::string reply = Reply(v, "<monlist a=\"x%20y\" b=\"2\"/>");
    doc_->GetStates().ApplyDynamicReply(reply.data(), reply.size());
    std::vector<std::string> values;
    for (const auto& value : vadari_->Parts().m_values) values.push_back(value.GetString());
    EXPECT_EQ(values, (std::vector<std::string>{"x y", "2"}));
    // A list without values is still an instruction: it empties the object's values. This depends
    // on the parser keeping the empty monlist as an item.
    reply = Reply(v, "<monlist/>");
    doc_->GetStates().ApplyDynamicReply(reply.data(), reply.size());
    EXPECT_TRUE(vadari_->PartsView().m_values.empty());
}

// The monitor stream's objects hold only their record: the stamp of a reply goes with the
// object's dynamic values, so the object stays in record form and still answers its plug-in name
// and its name from the record (a panel's walk groups its monitors by plug-in).
TEST_F(DynamicDataTest, AStampLeavesAnObjectInRecordFormAsItWas) {
    const std::string id = "1.SG.7.SD.1.SubMonitor.R_1";
    CCommObj* streamed = Add(id, 1, Node("1.SG.7.SD.1"));
    auto* record = new MonitorTaskRecord;
    record->m_strId = id;
    record->m_strName = "vm-web";
    record->SetPluginName("VMwareEsxVirtualMachine");
    streamed->SetRecord(record);
    ASSERT_TRUE(streamed->InRecordForm());
    const std::string reply = Reply(id, "<mondyn t=\"4000\" s=\"1\" z=\"3900\" c=\"17\"/>");
    EXPECT_EQ(doc_->GetStates().ApplyDynamicReply(reply.data(), reply.size()), 1);
    Pump();
    EXPECT_TRUE(streamed->InRecordForm());
    // The property map must stay empty, since the stamp belongs with the dynamic values checked
    // below.
    EXPECT_TRUE(streamed->m_props.empty());
    EXPECT_EQ(streamed->m_nState, 1);
    EXPECT_EQ(streamed->PartsView().m_nDynamicCount, 17);
    // This has to be fatal: at() in the next check throws when the key is missing.
    ASSERT_EQ(streamed->PartsView().m_dynamic.View().count("time"), 1u);
    EXPECT_EQ(streamed->PartsView().m_dynamic.View().at("time").m_strValue,
              vorn::TimeFace(std::int64_t{4000}).FormatPattern("%Y-%M-%D %H:%m:%S"));
    std::string plugin;
    EXPECT_TRUE(streamed->GetPluginName(plugin));
    EXPECT_EQ(plugin, "VMwareEsxVirtualMachine");
    EXPECT_EQ(std::string(streamed->GetPropText("zqname").GetString()), "vm-web");
    // An object with loaded properties shows the stamp among them, as before.
    EXPECT_EQ(monitor_->m_props.count("time"), 0u);
    const std::string loaded =
        Reply("1.SG.7.SD.1.SubMonitor.A_1", "<mondyn t=\"4000\" s=\"1\" z=\"3900\" c=\"17\"/>");
    doc_->GetStates().ApplyDynamicReply(loaded.data(), loaded.size());
    Pump();
    EXPECT_EQ(monitor_->m_props.count("time"), 1u);
}

TEST_F(DynamicDataTest, TheConsolesWebServiceAnswersInSingleServerMode) {
    host_.single = true;
    // Two states are stored so that the answer can be told apart: the newest one, 3, becomes the
    // state, and the number of records, 2, becomes the counter.
    SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 2);
    SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 3);
    monitor_->m_nState = 1;
    // The device is asked for, yet it is the monitor below it that changes: one device reply
    // carries its monitors.
    EXPECT_EQ(doc_->FetchDynamicData("1.SG.7.SD.1", FALSE), 1);
    EXPECT_EQ(monitor_->m_nState, 3);
    EXPECT_EQ(monitor_->PartsView().m_nDynamicCount, 2);  // the table's record count
    EXPECT_GT(monitor_->PartsView().m_lastCheck.GetTime(), 1700000000);
    std::vector<std::string> values;
    for (const auto& value : monitor_->Parts().m_values) values.push_back(value.GetString());
    EXPECT_EQ(values, (std::vector<std::string>{"3", "v1=12"}));
    EXPECT_EQ(Pump(), (std::vector<PostedState>{{"1.SG.7.SD.1.SubMonitor.A_1", 3, -1}}));

    // A monitor asks for itself; its device must be known.
    SetStoredState("1.SG.7.SD.1.SubMonitor.A_1", 1);
    EXPECT_EQ(doc_->FetchDynamicData("1.SG.7.SD.1.SubMonitor.A_1", TRUE), 1);
    EXPECT_EQ(monitor_->m_nState, 1);
    EXPECT_EQ(WebRequests("getMonitordyn.out", 1), 1u);
    EXPECT_EQ(doc_->FetchDynamicData("1.SG.9.SD.1.SubMonitor.A_1", TRUE), 0);
    EXPECT_EQ(doc_->FetchDynamicData("1.SG.9.SD.1", FALSE), 0);

    // Nodes and objects: groups and strays ask nothing.
    CCommObj stray(server, web_->port(), "guid");
    stray.m_strId = "1.SG.7.SD.5";
    EXPECT_EQ(doc_->FetchNodeDynamicData(nullptr), 0);
    EXPECT_EQ(doc_->FetchNodeDynamicData(Node("1.SG.7")), 0);
    EXPECT_EQ(doc_->FetchNodeDynamicData(Node("1")), 0);
    EXPECT_EQ(doc_->FetchObjectDynamicData(nullptr), 0);
    EXPECT_EQ(doc_->FetchObjectDynamicData(&stray), 0);
    // The counts are running totals. They still stand at one each, which proves that the refused
    // calls above sent no request at all.
    EXPECT_EQ(WebRequests("getMonitordyn.out", 1), 1u);
    EXPECT_EQ(WebRequests("getDevicedyn.out", 1), 1u);
    EXPECT_EQ(doc_->FetchObjectDynamicData(monitor_), 1);
    EXPECT_EQ(WebRequests("getMonitordyn.out", 2), 2u);
    EXPECT_EQ(doc_->FetchNodeDynamicData(Node("1.SG.7.SD.1")), 1);
    EXPECT_EQ(WebRequests("getDevicedyn.out", 2), 2u);

    // A service that cannot be reached, or an answer that is not XML, gives 0.
    host_.webPort = 1;
    EXPECT_EQ(doc_->FetchDynamicData("1.SG.7.SD.1", FALSE), 0);
}

TEST_F(DynamicDataTest, TheDevicesLogServerIsAskedByItsNameThroughTheHqU) {
    // A device without a log server: nothing to ask, and that is no failure.
    EXPECT_EQ(doc_->FetchDynamicData("1.SG.7.SD.1", FALSE), 1);
    EXPECT_EQ(WebRequests("getDevicedyn.out", 0), 0u);

    // The sample switch names DB1, which the HqU places on this machine.
    CCommObj* sw = Add("1.SD.4", 2, nullptr);
    // Loading from the tree brings in the zq_logdbserver property. Without it the switch would be
    // like the device above, and the fetch would succeed without asking anyone.
    ASSERT_EQ(sw->LoadFromTree(server.c_str(), "1.SD.4", 0), 1);
    ASSERT_EQ(sw->GetPropText("zq_logdbserver"), "DB1");
    CCommObj* ping = Add("1.SD.4.SubMonitor.Ping_1", 1, Node("1.SD.4"));
    ping->m_nState = 1;
    // The monitor was added without a server name; the one used is that of its device, 1.SD.4.
    EXPECT_EQ(doc_->FetchDynamicData("1.SD.4.SubMonitor.Ping_1", TRUE), 1);
    EXPECT_EQ(WebRequests("getMonitordyn.out", 1), 1u);
    EXPECT_EQ(ping->m_nState, 5);  // the sample's newest Ping record: stopped
}

TEST_F(DynamicDataTest, ASilentServerEndsTheFetchAtTheTimeOut) {
    const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    // From here the kernel completes connections by itself, so the client connects and sends, and
    // it is the wait for the answer that must end.
    ASSERT_EQ(::listen(listener, 4), 0);
    socklen_t length = sizeof(address);
    // The bind left the port at zero, which lets the system choose a free one, so the real number
    // has to be read back.
    ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
    // Connections wait in the backlog; nobody ever answers them.
    host_.single = true;
    host_.webPort = ntohs(address.sin_port);
    EXPECT_EQ(doc_->GetStates().GetDynamicTimeout(), CDocumentStates::kDefaultDynamicTimeout);
    doc_->GetStates().SetDynamicTimeout(1);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(doc_->FetchDynamicData("1.SG.7.SD.1", FALSE), 0);
    // The bound is deliberately wide: it shows that the wait ends without failing on a slow
    // machine.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    ::close(listener);
}

}  // namespace
