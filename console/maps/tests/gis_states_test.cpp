// The GIS items' live states and link figures over the sample's switch, whose first two
// interfaces carry monitors and speeds: point pictures by
// the greatest state of a map's objects, link colours by the worse end, the eight figures and
// the pop-up's lines. States and values come from a table the test's fetch applies; the device
// data (speeds, interface labels) from the stand-in servers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/core/base_app_helpers.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/key_handle_pool.h"
#include "console/maps/d_gis_item.h"
#include "console/maps/gis_item_states.h"
#include "console/maps/gis_link_figures.h"
#include "console/maps/topoly.h"
#include "maps_fixture.h"
#include "standins/web_service.h"

namespace {

// The ids double as keys of live_ and fetches_ and begin the entries of reads_, so they must match
// the monitors' m_strId to the letter. Both monitors belong to device 1.SD.4.
constexpr const char* kPort1 = "1.SD.4.SubMonitor.networkinterface_1";
constexpr const char* kPort2 = "1.SD.4.SubMonitor.networkinterface_2";

// Texts that show which id formatted what.
class GisTextHost : public TestDataHost {
public:
    // An id without a pattern comes back as itself in angle brackets, so a test can name the exact
    // text that was asked for: 34670 gives "<34670>".
    std::string LoadText(int id) override {
        static const std::map<int, const char*> patterns = {
            {34428, "B %s"},     {34059, "BI %s"},     {33762, "BI #%d"},   {33909, "E %s"},
            {34669, "EI %s"},    {34427, "EI #%d"},    {33908, "rx %.2f"},  {33510, "tx %.2f"},
            {34797, "uc %.0f"},  {33147, "loss %.2f"}, {33630, "err %.2f"}, {33146, "rxu %.2f"},
            {34668, "txu %.2f"}, {34426, "speed %.2f"}};
        const auto found = patterns.find(id);
        return found != patterns.end() ? found->second : "<" + std::to_string(id) + ">";
    }
};

class GisStatesTest : public MapsFixture {
protected:
    // The order matters: the base fixture starts the data server whose port the web service needs,
    // the web service must run before objects load through it, and the access is taken from a
    // document that is already filled.
    void SetUp() override {
        MapsFixture::SetUp();
        std::string error;
        standins::WebServiceOptions web;
        web.data_port = server_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        TreeData* root = document_.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        document_.SetTreeData("1", root);
        for (const char* id : {"1.SD.1", "1.SD.2", "1.SD.4", kPort1, kPort2}) {
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", web_->port(), "guid"));
            ASSERT_EQ(objects_.back()->LoadFromTree("127.0.0.1", id, 0), 1) << id;
            document_.SetCommObj(id, objects_.back().get());
        }
        // Runs after the loop, so the five objects are registered when the tree is built from
        // them.
        document_.BuildObjectTree();
        access_ = DocumentGisAccess(document_);
        // Stands in for a live fetch: it counts the call, then copies the monitor's row of live_
        // into the object. A monitor without a row keeps the state and values it had.
        access_.fetch = [this](CCommObj& monitor) {
            ++fetches_[std::string(monitor.m_strId.GetString())];
            const auto found = live_.find(std::string(monitor.m_strId.GetString()));
            if (found == live_.end()) return;
            monitor.m_nState = found->second.state;
            // Values are found by position, so the old ones must go first; appending to them would
            // leave a second fetch reading the first one's figures.
            monitor.Parts().m_values.Get().clear();
            for (const std::string& value : found->second.values)
                monitor.Parts().m_values.Get().emplace_back(value.c_str());
        };
        // Each direction read on its own through latestValue, which the test answers.
        access_.latestTraffic = nullptr;
        // Records who was asked for what, in call order, before answering. An output other than
        // "recivetraffic" is answered with the send value at index 2, so a row of live_ needs at
        // least three values.
        access_.latestValue = [this](CCommObj& monitor, CCommObj& device,
                                     const std::string& output) {
            reads_.push_back(std::string(monitor.m_strId.GetString()) + " " + output + " of " +
                             std::string(device.m_strId.GetString()));
            const auto found = live_.find(std::string(monitor.m_strId.GetString()));
            if (found == live_.end()) return std::string();
            return output == "recivetraffic" ? found->second.values[1] : found->second.values[2];
        };
        // Both lambdas read the members when called, so a test can change positions_ or lease_
        // between two calls without building access_ again.
        access_.positions = [this] { return positions_; };
        access_.canLeaseZqse = [this] { return lease_; };
    }
    // Reverse of SetUp: the web service, which was given the data server's port, goes before the
    // base fixture is torn down.
    void TearDown() override {
        web_.reset();
        DestroyKeyPoolRegistry();
        MapsFixture::TearDown();
    }
    // Gives the document's own object, so a state written through it is seen by the code under
    // test. Callers here use the pointer unchecked and pass ids that SetUp registered.
    CCommObj* Object(const std::string& id) { return access_.findObject(id); }
    // A monitor's state both as the document holds it and as the next fetch gives it, with its
    // values in the default output order (1 receive, 2 send, 6..9 the rates, 11 unicast).
    void Live(const char* id, int state, std::string receive = "", std::string send = "",
              std::string sendError = "", std::string receiveError = "") {
        // Twelve values, indexes 0 to 11. The unicast value is fixed at 17, which is why 17 turns
        // up in the expected figures whatever traffic a test passes.
        live_[id] = {state,
                     {"x", receive, send, "", "", "", sendError, receiveError, "", "", "", "17"}};
        // The state takes effect at once, whereas the values reach the object with the next fetch.
        Object(id)->m_nState = state;
    }
    // Device and interface number together select the monitor of an end: 1.SD.4 with 1 leads to
    // kPort1, with 2 to kPort2. 1.SD.1 and 1.SD.2 have no monitors here, so they serve as ends
    // without one.
    static CDGisItem Link(const char* begin, int beginIf, const char* end, int endIf) {
        CDGisItem link;
        link.m_nType = CDGisItem::kLink;
        link.m_nId = 9;
        link.m_strDeviceId = begin;
        link.m_nBPos = beginIf;
        link.m_strEndDeviceId = end;
        link.m_nEPos = endIf;
        return link;
    }

    // One row of the table that fetch and latestValue answer from; values are in output order,
    // counted from 0.
    struct LiveData {
        int state = 0;
        std::vector<std::string> values;
    };
    GisTextHost texts_;
    std::unique_ptr<standins::WebService> web_;
    CHqDataDocoment document_;
    // Owner of the objects that document_ refers to by raw pointer.
    std::vector<std::unique_ptr<CCommObj>> objects_;
    GisMonitorAccess access_;
    std::map<std::string, LiveData> live_;
    // Number of fetches by monitor id; it shows whether a result took one fetch or several.
    std::map<std::string, int> fetches_;
    // Reads made through latestValue, in order, as "monitor output of device".
    std::vector<std::string> reads_;
    TrafficPositions positions_;
    bool lease_ = true;
};

// States 1, 2 and 3 have a look of their own; 0, 4, 5 and negative values share the gray one.
TEST(GisPictureTest, PicturesAndColoursByState) {
    const struct {
        int state;
        const char* picture;
        COLORREF colour;
    } cases[] = {
        {1, "Grn.png", 3518534},  {2, "Yellow.png", 4050674}, {3, "Red.png", 2698711},
        {0, "Gray.png", 9923861}, {5, "Gray.png", 9923861},   {-1, "Gray.png", 9923861},
        {4, "Gray.png", 9923861},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GisPointImageName(c.state), c.picture) << c.state;
        // Starts at 0, which is no expected colour, so a call that left the output unset would
        // fail the comparison.
        COLORREF colour = 0;
        GetGisLinkColor(c.state, colour);
        EXPECT_EQ(colour, c.colour) << c.state;
    }
    const std::string path = GetGisPointImagePath(3);
    // "topo/img/Red.png" has 16 characters; comparing the tail alone leaves the leading directory
    // free.
    EXPECT_EQ(path.substr(path.size() - 16), "topo/img/Red.png");
}

TEST_F(GisStatesTest, APointShowsTheGreatestStateOfItsMapsObjects) {
    CTopoly map;
    map.m_strId = "Topo.1";
    // Hub1 is not among the objects SetUp registers. The row of three zeros still expects 0, so an
    // entry that cannot be found must add no state.
    map.m_objects = {{1, "1.SD.4"}, {2, "1.SD.1"}, {3, "1.SD.2"}, {4, "Hub1"}};
    const struct {
        std::vector<int> states;  // of 1.SD.4, 1.SD.1, 1.SD.2
        int stored;               // before
        int expected;
        const char* picture;
        bool changed;
    } cases[] = {
        {{1, 3, 2}, 0, 3, "Red.png", true},     {{5, 0, 0}, 0, 5, "Gray.png", true},
        {{1, 1, 2}, 2, 2, "Yellow.png", false}, {{0, 0, 0}, 1, 0, "Gray.png", true},
        {{1, 0, 0}, 0, 1, "Grn.png", true},
    };
    // With states 1, 3, 2 and 0 stored, the greatest is 3 and the store reports a change. With 1,
    // 1, 2 and 2 stored, the result equals the old state, so the store returns false.
    for (const auto& c : cases) {
        const char* ids[] = {"1.SD.4", "1.SD.1", "1.SD.2"};
        // The state is set on the tree node that findNode returns, as that is where the map's
        // state is computed from.
        for (int i = 0; i < 3; ++i) access_.findNode(ids[i])->m_nState = c.states[i];
        CDGisItem point;
        point.m_nState = c.stored;
        const int state = ComputeGisMapState(map, access_);
        EXPECT_EQ(state, c.expected);
        EXPECT_EQ(StoreGisPointState(point, state), c.changed);
        EXPECT_EQ(point.m_nState, c.expected) << "stored as found, 5 included";
        EXPECT_STREQ(GisPointImageName(point.m_nState), c.picture);
    }
    CTopoly empty;
    // Without objects there is nothing to compare, and the result is 0, the gray state.
    EXPECT_EQ(ComputeGisMapState(empty, access_), 0);
}

// The state looks at both ends, the traffic at one: the begin if it has a monitor, otherwise the
// end. A begin with a monitor in state 4 or 5 leaves the traffic unread, and the end does not step
// in for it.
TEST_F(GisStatesTest, ALinkTakesTheWorseEndAndTheTrafficOfTheEndItRead) {
    const struct {
        const char* what;
        CDGisItem link;
        // The states belong to the ports, not to the link's ends. In "begin alone, yellow" the
        // link begins at interface 2, so its begin takes endState, 2, and the traffic is port 2's
        // 250.
        int beginState;  // of port 1 (-1: not set)
        int endState;    // of port 2
        int expected;
        double receive;  // -1: untouched
        std::vector<std::string> reads;
    } cases[] = {
        {"begin missing, end yellow: the end's traffic",
         Link("1.SD.2", 1, "1.SD.4", 2),
         -1,
         2,
         2,
         250,
         {std::string(kPort2) + " recivetraffic of 1.SD.4",
          std::string(kPort2) + " sendtraffic of 1.SD.4"}},
        {"red and green: red, the begin's traffic",
         Link("1.SD.4", 1, "1.SD.4", 2),
         3,
         1,
         3,
         100,
         {std::string(kPort1) + " recivetraffic of 1.SD.4",
          std::string(kPort1) + " sendtraffic of 1.SD.4"}},
        {"a begin above 3 counts as none: green", Link("1.SD.4", 1, "1.SD.4", 2), 5, 1, 1, -1, {}},
        {"begin 4 reads nothing, end unread", Link("1.SD.4", 1, "1.SD.4", 2), 4, 3, 3, -1, {}},
        {"neither end has a monitor", Link("1.SD.1", 1, "1.SD.2", 1), -1, -1, 0, -1, {}},
        {"begin alone, yellow",
         Link("1.SD.4", 2, "1.SD.2", 1),
         -1,
         2,
         2,
         250,
         {std::string(kPort2) + " recivetraffic of 1.SD.4",
          std::string(kPort2) + " sendtraffic of 1.SD.4"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        live_.clear();
        reads_.clear();
        // "Not set" becomes state 0, because the port's object exists in any case. The two ports
        // carry different traffic, 100 and 250, so the received value tells which one was read.
        Live(kPort1, c.beginState < 0 ? 0 : c.beginState, "100", "10");
        Live(kPort2, c.endState < 0 ? 0 : c.endState, "250", "25");
        // -1 marks an output nobody wrote; a real reading of 0 could not be told apart from a
        // start value of 0.
        double receive = -1;
        double send = -1;
        EXPECT_EQ(GetGisLinkState(c.link, access_, receive, send), c.expected);
        EXPECT_EQ(receive, c.receive);
        // The whole list is compared, so a second read, a read of the other end or a changed order
        // fails as well.
        EXPECT_EQ(reads_, c.reads);
    }
}

TEST_F(GisStatesTest, AMonitorWithoutItsDeviceGivesNoState) {
    // The monitor's node hangs below no device object: state 0, the traffic untouched.
    GisMonitorAccess orphaned = access_;
    // Replaced in a copy, so access_ keeps its own look-up. The copied lambdas still hold this
    // fixture, which is why a read through the copy would show up in reads_.
    orphaned.findNode = [](const std::string&) -> TreeData* { return nullptr; };
    Live(kPort1, 3, "100", "10");
    double receive = -1;
    double send = -1;
    // Port 1 is red with traffic at hand, so the 0 can come only from the device that findNode
    // does not give.
    EXPECT_EQ(GetGisLinkState(Link("1.SD.4", 1, "1.SD.2", 1), orphaned, receive, send), 0);
    EXPECT_EQ(receive, -1);
    EXPECT_TRUE(reads_.empty());
}

// A speed of 0 means unknown and must not win: for 0 and 1000000000 a plain minimum would give 0,
// where the link's speed is 1000000000. The result is 0 only if neither end has a speed. Both
// orders of the ends are tried.
TEST_F(GisStatesTest, TheLinkSpeedIsTheSmallerPositiveOfItsEnds) {
    const struct {
        CDGisItem link;
        std::int64_t speed;
    } cases[] = {
        {Link("1.SD.4", 9, "1.SD.2", 1), 1000000000},  // no such interface (0) and 1e9
        {Link("1.SD.2", 1, "1.SD.4", 9), 1000000000},  // 1e9 and 0
        {Link("1.SD.4", 2, "1.SD.4", 1), 100000000},   // 1e8 and 1e9
        {Link("1.SD.4", 1, "1.SD.4", 2), 100000000},
        {Link("1.SD.4", 3, "1.SD.1", 1), 100000000},   // devices apart
        {Link("1.SD.4", 9, "1.SD.2", 8), 0},           // neither interface exists
        {Link("1.SD.77", 1, "1.SD.1", 2), 100000000},  // an unknown device counts as 0
        {Link("1.SD.77", 1, "1.SD.78", 1), 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetGisLinkSpeed(c.link, access_), c.speed)
            << c.link.m_strDeviceId << " " << c.link.m_nBPos << " " << c.link.m_nEPos;
}

// Over the document's access, with one data server, a link's traffic comes from one read of its
// begin monitor's newest record (the sample's: 52,000 received, 13,000 sent on the switch's
// first interface): one GetRecorde.dyn request a link for both directions.
TEST_F(GisStatesTest, TheDocumentsAccessReadsBothDirectionsOfALinkInOneRequest) {
    // Adds to the texts the address and port at which the document's own access finds the web
    // service, and reports a single server, the condition for reading both directions at once.
    struct WebHost : GisTextHost {
        int port = 0;
        std::string GetServerAddress() override { return "127.0.0.1"; }
        int GetWebPort() override { return port; }
        bool IsSingleServer() override { return true; }
    } host;
    host.port = web_->port();
    // The host is a local of this test, so the previous one is kept and put back before the test
    // returns; otherwise the global pointer would outlive the object.
    CDataHost* before = &GetDataHost();
    SetDataHost(&host);
    // Atomic because the sink may run on a thread of the service while the test polls the count.
    std::atomic<int> reads{0};
    web_->log().SetSink([&reads](const std::string& line) {
        if (line.find("GetRecorde.dyn") != std::string::npos) ++reads;
    });
    // The service logs a request after answering it: wait for the count, with a bound.
    const auto readsReach = [&reads](int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (reads.load() < count && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        return reads.load();
    };
    // A new access instead of access_, because SetUp cleared latestTraffic there and answers
    // latestValue from the table. This one reads through the web service.
    GisMonitorAccess access = DocumentGisAccess(document_);
    access.fetch = nullptr;  // the states as the document holds them
    // With no fetch the state must be set by hand; it has to lie in 1 to 3 for the traffic to be
    // read.
    Object(kPort1)->m_nState = 1;
    // The second round shows that each call makes its own request: the totals are 1 and 2. Reading
    // the directions separately would give 2 and 4.
    for (int n = 1; n <= 2; ++n) {
        SCOPED_TRACE(n);
        double receive = -1, send = -1;
        EXPECT_EQ(GetGisLinkState(Link("1.SD.4", 1, "1.SD.2", 1), access, receive, send), 1);
        EXPECT_EQ(receive, 52000);
        EXPECT_EQ(send, 13000);
        EXPECT_EQ(readsReach(n), n);
    }
    // The sink refers to the local counter, so it is taken out before the counter goes.
    web_->log().SetSink(nullptr);
    SetDataHost(before);
}

// Worked for the first row: receive 25000 * 1000 / 1e8 * 100 = 25 percent, send 5000 gives 5. With
// 1024 in place of 1000 they are 25.6 and 5.12. The last figure is the link speed in millions, 1e8
// giving 100.
TEST_F(GisStatesTest, FiguresFromTheBeginEndWithTheScaleOfTheEndsThatExist) {
    const struct {
        const char* what;
        CDGisItem link;
        int beginState;
        std::vector<std::string> errors;  // send and receive error rates of port 2
        // Index 3 is the mean of the two error rates, (3 + 1) / 2 = 2, or 0 when the mean exceeds
        // 100, as (150 + 70) / 2 = 110 does. Indexes 5 and 6 are the receive and send utilisation.
        // In the unread row they are worked out from the start value -1, hence the small negative
        // numbers.
        std::vector<double> figures;      // the eight, in record order
    } cases[] = {
        {"an end monitor exists: utilisation in 1000s",
         Link("1.SD.4", 2, "1.SD.4", 1),
         2,
         {"3", "1"},
         {25000, 5000, 17, 2, 0, 25, 5, 100}},
        {"the begin alone: in 1024s",
         Link("1.SD.4", 2, "1.SD.2", 1),
         2,
         {"3", "1"},
         {25000, 5000, 17, 2, 0, 25.6, 5.12, 100}},
        {"error rates 150 and 70: their mean above 100 shows 0",
         Link("1.SD.4", 2, "1.SD.2", 1),
         2,
         {"150", "70"},
         {25000, 5000, 17, 0, 0, 25.6, 5.12, 100}},
        {"a begin outside 1 to 4 leaves the figures unread",
         Link("1.SD.4", 2, "1.SD.2", 1),
         5,
         {"3", "1"},
         {-1, -1, -1, 0, 0, -1024e-8 * 100, -1024e-8 * 100, 100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        live_.clear();
        // Each link in the table begins at interface 2, so port 2 is the begin. Port 1 carries
        // traffic of 1, which would show in the figures if the wrong end were read.
        Live(kPort2, c.beginState, "25000", "5000", c.errors[0], c.errors[1]);
        Live(kPort1, 1, "1", "1");
        BandwidthText record;
        GetGisLinkFigures(c.link, access_, record);
        for (int i = 0; i < 8; ++i) EXPECT_NEAR(record.m_values[i], c.figures[i], 1e-9) << i;
    }
}

// 1.SD.2 has no monitor, so the figures come from port 2 at the far end. As an end monitor exists,
// the scale is 1000: 640 * 1000 / 1e8 * 100 = 0.64.
TEST_F(GisStatesTest, TheEndIsReadWhenTheBeginHasNoMonitor) {
    Live(kPort2, 2, "640", "320");
    BandwidthText record;
    GetGisLinkFigures(Link("1.SD.2", 1, "1.SD.4", 2), access_, record);
    EXPECT_EQ(record.m_values[0], 640);
    EXPECT_EQ(record.m_values[1], 320);
    EXPECT_NEAR(record.m_values[5], 640 * 1000.0 / 1e8 * 100, 1e-9);
    EXPECT_EQ(record.m_values[7], 100);
    // One fetch serves the whole record; the figures are taken from the values it left on the
    // monitor.
    EXPECT_EQ(fetches_[kPort2], 1);
}

TEST_F(GisStatesTest, OutputDefinitionsMovePositionsCountedFromOne) {
    // Written straight into the table, since Live would make a row of twelve values and this one
    // has just three, with no rates or unicast value.
    live_[kPort1] = {1, {"a", "b", "c"}};
    Object(kPort1)->m_nState = 1;
    const struct {
        std::list<std::string> names;
        double receive;
        double send;
    } cases[] = {
        {{}, 98, 97},                                // defaults: receive at 1, send at 2
        {{"sendtraffic", "recivetraffic"}, 97, 98},  // swapped
        {{"sendtraffic"}, 98, -1},                   // both at 1: receive takes it
    };
    for (const auto& c : cases) {
        live_[kPort1].values = {"99", "98", "97"};
        // Counting starts at 1, so index 0 (99) is passed over. Swapped names put send at 1 (98)
        // and receive at 2 (97). With "sendtraffic" alone, send moves to 1 where receive stands by
        // default; receive takes the value and send keeps its -1.
        positions_ = TrafficPositions::FromOutputNames(c.names, 1);
        BandwidthText record;
        GetGisLinkFigures(Link("1.SD.4", 1, "1.SD.2", 1), access_, record);
        EXPECT_EQ(record.m_values[0], c.receive);
        EXPECT_EQ(record.m_values[1], c.send);
    }
}

// The pop-up puts the loss line before the error line, whereas the record holds the error mean at
// index 3 and the loss at 4. The same input gives 2 and 0 in the record, and "loss 0.00", "err
// 2.00" here.
TEST_F(GisStatesTest, ThePopUpNamesBothEndsThenTheEightFigures) {
    Live(kPort2, 2, "25000", "5000", "3", "1");
    Live(kPort1, 1, "1", "1");
    EXPECT_EQ(GisLinkInfoLines(Link("1.SD.4", 2, "1.SD.4", 1), access_),
              (std::vector<std::string>{"B core-sw01", "BI GigabitEthernet1/0/2", "E core-sw01",
                                        "EI GigabitEthernet1/0/1", "rx 25000.00", "tx 5000.00",
                                        "uc 17", "loss 0.00", "err 2.00", "rxu 25.00", "txu 5.00",
                                        "speed 100.00"}));
    // Unknown devices and no monitors: the texts for missing values, the speed 0.
    EXPECT_EQ(GisLinkInfoLines(Link("1.SD.77", 1, "1.SD.78", 2), access_),
              (std::vector<std::string>{"<34670>", "<34798>", "<32889>", "<32889>", "<33009>",
                                        "<33148>", "<32888>", "<33907>", "<34547>", "<33509>",
                                        "<34546>", "speed 0.00"}));
    // Without a ZQSE lease the interface lines are left out; an interface without a label
    // shows its index.
    lease_ = false;
    const std::vector<std::string> leaseless =
        GisLinkInfoLines(Link("1.SD.2", 4, "1.SD.4", 2), access_);
    // Stops the test before the indexing below if the list is too short.
    ASSERT_GE(leaseless.size(), 2u);
    // With the begin's interface line gone, the end device moves up from index 2 to 1.
    EXPECT_EQ(leaseless[1], "E core-sw01");
    lease_ = true;
    const std::vector<std::string> unlabelled =
        GisLinkInfoLines(Link("1.SD.2", 4, "1.SD.4", 7), access_);
    ASSERT_GE(unlabelled.size(), 4u);
    EXPECT_EQ(unlabelled[1], "BI #4");
    EXPECT_EQ(unlabelled[3], "EI #7");
}

}  // namespace
