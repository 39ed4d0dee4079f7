// The interface pop-up of the sample switch core-sw01 (1.SD.4) against the stand-in data server
// and web service, with its third interface's monitor (given thresholds over the sample) and
// the IP-MAC rows of the sample: the interface's lines by index and port map, the first IP-MAC
// record of a port winning, the monitor's group with its thresholds, the two commands, the
// place of the pop-up and its end with the focus; pictures at the bottom right corner
// (<build>/artefacts/console/controls/interface-pop-<language>.png).
#include "console/controls/if_tree_ctrl.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/controls/interface_popup_record.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "controls_fixture.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace if_tree_ctrl_test {

using Node = CDSTreeCtrl::Node;
using PortMap = std::map<std::string, std::string>;

// The loopback address returned here is the one SetUp passes to LoadFromTree, so the code under
// test and the fixture reach the same local data server.
class ServerTextHost : public controls_test::TextHost {
public:
    std::string GetServerAddress() override { return "127.0.0.1"; }
};

// The folder, the data server and the web service are static and last for the whole suite; the
// document, its objects and the pop-up are built afresh for each test. A test may therefore change
// an object's state without the next one seeing it.
class IfTreeCtrlTest : public controls_test::ControlsTest {
protected:
    static void SetUpTestSuite() {
        ControlsTest::SetUpTestSuite();
        folder_ = new tarvex_test::TempFolder("tarvex-interface-popup");
        standins::DataServerOptions options;
        options.data_dir = folder_->File("data");
        std::string error;
        // The data server works on a copy of the template in the temporary folder, so a run leaves
        // the fixtures in the source tree as they are.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = new standins::DataServer(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        ASSERT_TRUE(data_->LoadFixtures(
            tarvex_test::SourcePath("console/controls/tests/fixtures/interface_popup"), &error))
            << error;
        // The port is read after Start, when the server is running. The web service below gets the
        // same number, so both routes to the data end at one server.
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = new standins::WebService(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
    }
    static void TearDownTestSuite() {
        // Taken down in the reverse order of the start: the web service depends on the data
        // server, and the data server has its files in the folder.
        delete web_;
        web_ = nullptr;
        delete data_;
        data_ = nullptr;
        delete folder_;
        folder_ = nullptr;
        ControlsTest::TearDownTestSuite();
    }
    void SetUp() override {
        ControlsTest::SetUp();
        SetDataHost(&serverHost_);
        serverHost_.texts.UseTextModule(textModule_);
        UseLanguage(1033);
        CHqDataDocoment& document = CHqBaseApp::GetInstance()->GetDataDocument();
        document.GetLoadContext().administrator = true;
        TreeData* root = document.GetRootNode();
        root->SetId("1");
        root->m_nType = TreeData::kKindTopGroup;
        document.SetTreeData("1", root);
        // These are the switch itself, the device that the port map "1.SD.1:2" names, and the
        // monitor of interface 3. The document gets raw pointers while objects_ owns them, so the
        // objects must outlive the document.
        for (const char* id : {"1.SD.1", "1.SD.4", "1.SD.4.SubMonitor.networkinterface_3"}) {
            objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", web_->port(), "guid"));
            ASSERT_EQ(objects_.back()->LoadFromTree("127.0.0.1", id, 0), 1) << id;
            document.SetCommObj(id, objects_.back().get());
        }
        // Comes after the loop, so that all three objects are known to the document when its tree
        // is built.
        document.BuildObjectTree();
    }
    void TearDown() override {
        // A test that ends early may leave the pop-up open, so its window goes first and the tree
        // after it. The application instance is deleted before objects_ is cleared, because its
        // document still points at those objects.
        if (record_.popup != nullptr && ::IsWindow(record_.popup)) ::DestroyWindow(record_.popup);
        record_.tree.reset();
        ControlsTest::TearDown();
        CHqBaseApp::DeleteInstance();
        objects_.clear();
    }
    // Hides the base version and calls it, then switches this host's own text table as well: 1033
    // selects language 1 of the table, another locale such as 2052 selects 0.
    void UseLanguage(LCID locale) {
        ControlsTest::UseLanguage(locale);
        serverHost_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    CCommObj* Object(const char* id) {
        CCommObj* object = nullptr;
        CHqBaseApp::GetInstance()->GetDataDocument().FindCommObj(id, object);
        return object;
    }
    // Fills record_, which the other helpers read, so a second Open replaces what they see. The
    // messages are pumped before returning, and parent is the owner in which the tests look for
    // the commands.
    bool Open(int index, const PortMap& map, POINT at = {100, 100}) {
        const bool shown =
            ShowInterfaceStatePopup(at, &parent, Object("1.SD.4"), index, map, record_);
        display->PumpUntilIdle();
        return shown;
    }
    // Every item's text, depth first, children indented by two blanks.
    std::vector<std::string> Lines() {
        std::vector<std::string> out;
        // The loop follows the siblings and the recursion goes down to the children. A lambda
        // can't name itself, hence the std::function. At depth 1 a text gets two blanks in front,
        // at depth 2 four.
        std::function<void(Node*, int)> walk = [&](Node* n, int depth) {
            for (; n != nullptr; n = n->pNext) {
                out.push_back(std::string(static_cast<std::size_t>(depth) * 2, ' ') + n->szText);
                walk(n->pChild, depth + 1);
            }
        };
        walk(record_.tree->GetRootItem(), 0);
        return out;
    }
    // Searches the layout records of the tree, not the node chain that Lines walks, and gives the
    // first item with exactly this text. The result is null when there is none, which DoubleClick
    // checks.
    Node* ItemNamed(const std::string& text) {
        for (const auto& r : record_.tree->GetLayoutRecords())
            if (text == r.pItem->szText) return r.pItem;
        return nullptr;
    }
    // A failed ASSERT here leaves this helper but not the calling test, so the expectations after
    // the call still run.
    void DoubleClick(Node* item) {
        ASSERT_NE(item, nullptr);
        RECT r{};
        ASSERT_TRUE(record_.tree->LookupItemRect(item, &r));
        const POINT o = record_.tree->GetOrigin();
        // The item's rectangle doesn't include the tree's origin, so the origin is added to get
        // client coordinates. The click lands 30 to the right of and 5 below the item's top left
        // corner.
        record_.tree->SendMessage(WM_LBUTTONDBLCLK, 0,
                                  MAKELPARAM(r.left + o.x + 30, r.top + o.y + 5));
        display->PumpUntilIdle();
    }

    static inline tarvex_test::TempFolder* folder_ = nullptr;
    static inline standins::DataServer* data_ = nullptr;
    static inline standins::WebService* web_ = nullptr;
    ServerTextHost serverHost_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    InterfacePopupRecord record_;
};

TEST_F(IfTreeCtrlTest, TheInterfaceGroupNamesWhatIsConnectedByPortMapOrIpMacTable) {
    const struct {
        const char* what;
        int index;
        PortMap map;
        std::vector<std::string> interfaceLines;
    } cases[] = {
        {"two hosts seen on port 3: the first record wins",
         3,
         {},
         {"Index: 3", "Label: GigabitEthernet1/0/3", "Speed: 100 Mbit/s",
          "Connected device: 10.10.1.31(print-host)", "Connected port: "}},
        {"a bare MAC address",
         2,
         {},
         {"Index: 2", "Label: GigabitEthernet1/0/2", "Speed: 100 Mbit/s",
          "Connected device: 00:1a:2b:3c:4d:41", "Connected port: "}},
        {"the port map names a device and its interface",
         1,
         {{"1", "1.SD.1:2"}},
         {"Index: 1", "Label: GigabitEthernet1/0/1", "Speed: 1000 Mbit/s",
          "Connected device: app-win01", "Connected port: Ethernet1"}},
        {"a map value without a colon",
         1,
         {{"1", "1.SD.1"}},
         {"Index: 1", "Label: GigabitEthernet1/0/1", "Speed: 1000 Mbit/s",
          "Connected device: ", "Connected port: "}},
        {"a map value starting with the colon",
         1,
         {{"1", ":2"}},
         {"Index: 1", "Label: GigabitEthernet1/0/1", "Speed: 1000 Mbit/s",
          "Connected device: ", "Connected port: "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Open(c.index, c.map));
        const std::vector<std::string> lines = Lines();
        // One heading and five lines below it are read, so six entries must exist before they are
        // indexed.
        ASSERT_GE(lines.size(), 6u);
        EXPECT_EQ(lines[0], "Interface");
        std::vector<std::string> group;
        // Drops the two blanks that Lines puts before a child: "  Index: 3" becomes "Index: 3".
        for (std::size_t i = 1; i < 6; ++i) group.push_back(lines[i].substr(2));
        EXPECT_EQ(group, c.interfaceLines);
        EXPECT_EQ(record_.device, Object("1.SD.4"));
        EXPECT_EQ(record_.index, c.index);
        ::DestroyWindow(record_.popup);
    }
    // An interface the device does not have: nothing to show.
    ASSERT_TRUE(Open(9, {}));
    // Open still succeeds for index 9; the pop-up comes up with an empty tree.
    EXPECT_TRUE(Lines().empty());
}

TEST_F(IfTreeCtrlTest, TheMonitorGroupShowsThresholdsOnlyOutsideTheQuietStates) {
    CCommObj* monitor = Object("1.SD.4.SubMonitor.networkinterface_3");
    ASSERT_NE(monitor, nullptr);
    for (int state : {1, 2}) {
        SCOPED_TRACE(state);
        // The state is set before Open, and each state gets a new pop-up, so the lines read below
        // belong to this state.
        monitor->m_nState = state;
        ASSERT_TRUE(Open(3, {}));
        const std::vector<std::string> lines = Lines();
        std::vector<std::string> tail;
        // Once the heading is met the flag stays set, so tail holds the heading and all lines
        // after it.
        bool in = false;
        for (const std::string& line : lines) {
            if (line == "Interface monitor") in = true;
            if (in) tail.push_back(line);
        }
        ASSERT_GE(tail.size(), 2u);
        EXPECT_EQ(tail[1], "  Gi1/0/3 traffic");
        // The group is open, and so is the monitor's item when it holds lines.
        EXPECT_TRUE(ItemNamed("Interface monitor")->dwState & DSTIS_EXPANDED);
        if (state == 2) {
            EXPECT_TRUE(ItemNamed("Gi1/0/3 traffic")->dwState & DSTIS_EXPANDED);
        }
        std::size_t thresholds = 0;
        for (const std::string& line : tail)
            if (line.find("threshold: ") != std::string::npos) ++thresholds;
        // State 2 gives the two threshold lines, state 1 none, while the monitor's own item is
        // there in both.
        EXPECT_EQ(thresholds, state == 2 ? 2u : 0u);
        ::DestroyWindow(record_.popup);
    }
    // Another interface's monitor is none of the console's objects: the group stays empty.
    ASSERT_TRUE(Open(2, {}));
    // The heading being the last line shows two things: the monitor group ends the tree, and it
    // has no children for interface 2.
    EXPECT_EQ(Lines().back(), "Interface monitor");
}

TEST_F(IfTreeCtrlTest, ACommandDoubleClickClosesThePopupAndTellsTheOwner) {
    ASSERT_TRUE(Open(3, {}));
    // A group item carries no command.
    DoubleClick(ItemNamed("Commands"));
    EXPECT_TRUE(::IsWindow(record_.popup));
    EXPECT_TRUE(parent.Of(CIfTreeCtrl::kFirstCommandMessage).empty());
    DoubleClick(ItemNamed("Enable the interface"));
    EXPECT_FALSE(::IsWindow(record_.popup));
    // The message carries the interface's index in lParam, 3 here, so the owner learns which
    // interface is meant after the pop-up is gone.
    auto sent = parent.Of(CIfTreeCtrl::kFirstCommandMessage);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].lParam, 3);
    ASSERT_TRUE(Open(2, {}));
    DoubleClick(ItemNamed("Disable the interface"));
    sent = parent.Of(CIfTreeCtrl::kSecondCommandMessage);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].lParam, 2);
    // Losing the focus closes it too.
    ASSERT_TRUE(Open(1, {}));
    // The handle is copied, so the check below is about this window whatever record_ holds after
    // the close.
    const HWND popup = record_.popup;
    parent.SetFocus();
    display->PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(popup));
}

// Needs no fixture, since the desktop is passed in. Width is the text's plus 100, at least 200: 80
// gives 180, so 200, and 260 gives 360. Height is six lines plus 50, at least 300: 16 gives 146,
// so 300, and 50 gives 350. From x = 300 a width of 550 would end at 850, beyond 800, and left of
// the point would start at -250, so it starts at 1.
TEST(InterfacePopupPlaceTest, ThePopupFitsItsLongestTextAndStaysOnTheScreen) {
    const RECT desktop{0, 0, 800, 600};
    const struct {
        POINT at;
        SIZE text;
        RECT place;
    } cases[] = {
        {{100, 100}, {80, 16}, {100, 100, 300, 400}},   // small: 200 x 300
        {{100, 100}, {260, 16}, {100, 100, 460, 400}},  // a long label: wider than 200
        {{100, 100}, {260, 50}, {100, 100, 460, 450}},  // 6 lines + 50
        {{700, 100}, {260, 16}, {340, 100, 700, 400}},  // near the right edge: left of it
        {{300, 100}, {450, 16}, {1, 100, 551, 400}},    // left of it would be off: at 1
        {{100, 500}, {80, 16}, {100, 500, 300, 800}},   // raised to 300 from the top
        {{100, 500}, {80, 40}, {100, 500, 300, 800}},
    };
    for (const auto& c : cases) {
        const RECT got = PlaceInterfacePopup(c.at, c.text, desktop);
        EXPECT_EQ(CRect(got), CRect(c.place)) << c.at.x << "," << c.at.y << " " << c.text.cx;
    }
}

TEST_F(IfTreeCtrlTest, PictureNearTheBottomRightCorner) {
    // State 2 brings the threshold lines into the picture, as the monitor test above shows.
    Object("1.SD.4.SubMonitor.networkinterface_3")->m_nState = 2;
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        ASSERT_TRUE(Open(3, {}, POINT{790, 300}));
        CRect r;
        ::GetWindowRect(record_.popup, &r);
        // The pop-up opens to the left of the point here, so its right edge lies on the point's x.
        EXPECT_EQ(r.right, 790);
        Shot(std::string("interface-pop-") + tag);
        ::DestroyWindow(record_.popup);
    }
}

}  // namespace if_tree_ctrl_test
