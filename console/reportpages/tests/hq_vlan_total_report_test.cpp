// The PC subnet total report panel and its rules: a subnet of 20 PCs in the document (15 in
// state 1, 3 in 3, 2 in 0), its title, the four filters, the caption modes, the sort by last
// number, node events, tips and the picture of every item. Screenshots in
// <build>/artefacts/console/reportpages/.
#include "console/reportpages/total/hq_vlan_total_report.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/pages/node/tab_window_table.h"
#include "console/reportpages/register.h"
#include "console/reportpages/total/vlan_subnet_rules.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "platform/image_codecs.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace vlan_panel_view_test {

using namespace vlan_subnet;

constexpr const char* kSubnet = "1.SG.1.SD.80";
constexpr const char* kOther = "1.SG.1.SD.81";

// PCs count from 1 while list items and vectors count from 0, so PC 16 is item 15.
std::string Pc(int n) { return std::string(kSubnet) + ".SubMonitor.PC_" + std::to_string(n); }

TEST(VlanSubnetRulesTest, IconsFiltersAndNumbers) {
    // The first state is the node's, the second the object's, with -1 for a missing object. The
    // two filters that look at both treat a missing object differently: a node in 3 without an
    // object still counts as faulty, a node in 0 without one is not idle. State 2 passes no filter
    // but the one that shows all.
    const struct {
        int state, objectState;
        const char* icon;
        bool all, faulty, normal, idle;
    } cases[] = {
        {1, 1, "PC_B_GREEN", true, false, true, false},
        {2, 2, "PC_B_YELLOW", true, false, false, false},
        {3, 3, "PC_B_RED", true, true, false, false},
        {3, 4, "PC_B_GRAY", true, true, false, false},
        {3, 0, "PC_B_RED", true, false, false, false},
        {3, -1, "PC_B_RED", true, true, false, false},  // no object
        {0, 0, "PC_B_GRAY", true, false, false, true},
        {0, -1, "PC_B_GRAY", true, false, false, false},
        {5, 5, "PC_B_GRAY", true, false, false, false},
    };
    for (const auto& c : cases) {
        // The message prints both states without a gap: "3-1" is node state 3 with object state
        // -1.
        EXPECT_EQ(VaDarieIconKey(c.state, c.objectState), c.icon) << c.state << c.objectState;
        EXPECT_EQ(PassesFilter(0, c.state, c.objectState), c.all);
        EXPECT_EQ(PassesFilter(1, c.state, c.objectState), c.faulty) << c.state << c.objectState;
        EXPECT_EQ(PassesFilter(2, c.state, c.objectState), c.normal);
        EXPECT_EQ(PassesFilter(3, c.state, c.objectState), c.idle) << c.state << c.objectState;
    }
    // The text after the last dot counts. Without a dot the whole text stays, and a dot at the
    // very end leaves nothing.
    EXPECT_EQ(LastNumberText("192.168.3.77"), "77");
    EXPECT_EQ(LastNumberText("pc-without-dots"), "pc-without-dots");
    EXPECT_EQ(LastNumberText("10.0.0."), "");
    // Ties never compare 0: the first keeps its place.
    EXPECT_EQ(CompareIp("10.0.0.9", "10.0.0.10", true, true), -1);
    // The last parts compare as numbers: as text "10" would come before "9".
    EXPECT_EQ(CompareIp("10.0.0.10", "10.0.0.9", true, true), 1);
    EXPECT_EQ(CompareIp("10.0.1.5", "10.0.0.5", true, true), 1);
    EXPECT_EQ(CompareIp("10.0.1.5", "10.0.0.5", false, true), 1);
    // With the third argument false the order turns round, so 100 goes before 9 and the result is
    // -1.
    EXPECT_EQ(CompareIp("10.0.0.100", "10.0.0.9", false, true), -1);
    EXPECT_EQ(CompareIp("x", "10.0.0.1", true, true), -1) << "no digits: 0";
    // With the fourth argument false nothing is compared, and even different addresses give 0.
    EXPECT_EQ(CompareIp("10.0.0.1", "10.0.0.2", true, false), 0);
}

TEST(VlanSubnetRulesTest, ToolTipsByStateWithCommasAsLineBreaks) {
    ToolTipParts p;
    p.name = "pc-07";
    p.values = "CPU=5%,Memory=40%";
    p.thresholdLine = "[T]\r\n";
    p.timeLines = "[S][D]";
    // The name and an empty line come first, then the values with each comma turned into a line
    // break. States 2 and 3 add the threshold line and the time lines, state 1 only the time
    // lines, 0 and 5 neither. The threshold line brings its own line break; the time lines follow
    // without one.
    const struct {
        int state;
        const char* tip;
    } cases[] = {
        {0, "pc-07\r\n\r\nCPU=5%\r\nMemory=40%"},
        {1, "pc-07\r\n\r\nCPU=5%\r\nMemory=40%[S][D]"},
        {2, "pc-07\r\n\r\nCPU=5%\r\nMemory=40%[T]\r\n[S][D]"},
        {3, "pc-07\r\n\r\nCPU=5%\r\nMemory=40%[T]\r\n[S][D]"},
        {5, "pc-07\r\n\r\nCPU=5%\r\nMemory=40%"},
    };
    for (const auto& c : cases) {
        p.state = c.state;
        EXPECT_EQ(AssembleToolTip(p), c.tip) << c.state;
    }
}

// Keeps a subnet of PCs in the document and a panel that lists them. Show() and Command() send the
// panel its messages and pump the queue, after which title_, Captions() and the list items can be
// compared at once; unlike a panel with a loader, this one needs no waiting loop.
class VlanPanelTest : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return 1920; }
    int ScreenHeight() const override { return 1080; }

    void SetUp() override {
        ControlsTest::SetUp();
        InitViewEventBus();
        ASSERT_EQ(RegisterCommandBars(), 1);
        NodeRights r;
        r.operateGroup = r.operateObject = r.viewGroup =
            r.viewObject = [](const std::string&) { return true; };
        SetNodeRights(std::move(r));
        std::vector<controls_test::SampleObject> objects{{"1.SG.1", 3, "Offices", 1},
                                                         {kSubnet, 2, "office-lan", 3},
                                                         {kOther, 2, "lab-server", 1}};
        names_.clear();
        for (int n = 1; n <= 20; ++n)
            names_.push_back("pc " + std::string(n < 10 ? "0" : "") + std::to_string(n));
        // The rows below hold bare pointers into names_ and ids_. Both vectors must therefore be
        // complete before the first pointer is taken, since a later push_back could move the
        // strings and leave the pointers dangling.
        ids_.clear();
        for (int n = 1; n <= 20; ++n) ids_.push_back(Pc(n));
        for (int n = 1; n <= 20; ++n) {
            // 15 in state 1, 3 in state 3 (PCs 16-18), 2 in state 0 (PCs 19-20).
            const int state = n <= 15 ? 1 : n <= 18 ? 3 : 0;
            objects.push_back({ids_[n - 1].c_str(), 1, names_[n - 1].c_str(), state});
        }
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill(objects);
        Property(kSubnet, "zqdevicetype", "Others\\_PC\\_SubNet");
        // Gateway, mask and description are the parts of the title that do not come from counting
        // PCs.
        Property(kSubnet, "_gateway", "10.0.0.1");
        Property(kSubnet, "_ipmask", "255.255.255.0");
        Property(kSubnet, "zqdescription", "Second floor");
        Property(kOther, "zqdevicetype", "Server\\Linux");
        const int last[] = {100, 9,  10, 5,  77, 6,  7,  8,  11, 12,
                            13,  14, 15, 16, 17, 18, 19, 20, 21, 22};
        for (int n = 1; n <= 20; ++n) {
            Property(Pc(n), "_ipaddress",
                     ("10.0." + std::string(n == 4 ? "1." : "0.") + std::to_string(last[n - 1]))
                         .c_str());
            Property(Pc(n), "_user", ("user" + std::to_string(n)).c_str());
        }
        // PC 17's object is in state 0 although its node shows an error: not among the faulty.
        Object(Pc(17))->m_nState = 0;
        // The title goes into title_ and the tip values are fixed text, so both can be compared
        // exactly. The lambda keeps a pointer to the fixture, so the panel must not set a title
        // once the fixture is gone.
        panel_.setTitle = [this](const std::string& title) { title_ = title; };
        panel_.tipValues = [](TreeData&, CCommObj&) { return std::string("CPU=5%,Memory=40%"); };
        SetCurrentNode(Node(kSubnet));
    }
    void TearDown() override {
        // The registration test never creates this window, hence the check. The panel is a plain
        // member that lives on after TearDown, so its window is destroyed here, while the parent
        // and the document still exist.
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        SetCurrentNode(nullptr);
        ControlsTest::TearDown();
        SetNodeRights({});
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
    }
    static TreeData* Node(const std::string& id) { return controls_test::ObjectDocument::Node(id); }
    static CCommObj* Object(const std::string& id) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        return object;
    }
    static void Property(const std::string& id, const char* name, const char* value) {
        CCommObj* object = Object(id);
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", name, false, PropertyValue(value));
    }
    void MakePanel(int width, int height) {
        ASSERT_TRUE(panel_.Create(nullptr, "subnet", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, width, height), &parent, 0xE900));
        display->PumpUntilIdle();
    }
    // The subnet has been the current node since SetUp, so sending the message again selects the
    // same subnet afresh and puts the filter back to all.
    void Show() {
        panel_.SendMessage(2039, 0, 0);
        display->PumpUntilIdle();
    }
    void Command(UINT id) {
        panel_.SendMessage(WM_COMMAND, id, 0);
        display->PumpUntilIdle();
    }
    // Reads the captions in list order, so one comparison covers both which PCs a filter lets
    // through and how they are sorted.
    std::vector<std::string> Captions() {
        std::vector<std::string> out;
        for (int i = 0; i < panel_.List().GetItemCount(); ++i)
            out.push_back(panel_.List().GetItem(i)->strCaption);
        return out;
    }
    void PanelShot(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/reportpages");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }

    // Declared before objects_ and so destroyed after it: the strings outlast the document that
    // was filled from them.
    std::vector<std::string> names_, ids_;
    std::unique_ptr<controls_test::ObjectDocument> objects_;
    CHqVlanTotalReport panel_;
    std::string title_;
};

TEST_F(VlanPanelTest, TheSubnetsTitleAndItsItems) {
    MakePanel(1900, 1060);
    Show();
    CDataHost& host = GetDataHost();
    // The last count is everything not in state 1: 3 PCs in state 3 and 2 in state 0 make 5. The
    // words come from the host, so the test does not depend on their wording.
    EXPECT_EQ(title_, "10.0.0.1/255.255.255.0 " + host.LoadText(34388) + " 20;" +
                          host.LoadText(293) + " 15;" + host.LoadText(292) + " 5  |  Second floor");
    ASSERT_EQ(panel_.List().GetItemCount(), 20);
    // The caption is at first the user property; the object's name would be "pc 01".
    EXPECT_EQ(panel_.List().GetItem(0)->strCaption, "user1");
    EXPECT_EQ(panel_.List().GetItem(0)->strImageKey, "PC_B_GREEN");
    EXPECT_EQ(panel_.List().GetItem(15)->strImageKey, "PC_B_RED");
    EXPECT_EQ(panel_.List().GetItem(19)->strImageKey, "PC_B_GRAY");
    EXPECT_EQ(panel_.List().GetItem(0)->nValue, 2);
    PanelShot("subnet-panel-en");
    UseLanguage(2052);
    Show();
    PanelShot("subnet-panel-zh");
}

TEST_F(VlanPanelTest, FiltersLabelsAndTheSort) {
    MakePanel(1900, 1060);
    Show();
    Command(CHqVlanTotalReport::kCmdShowNormal);
    EXPECT_EQ(panel_.List().GetItemCount(), 15);
    Command(CHqVlanTotalReport::kCmdShowFaulty);
    EXPECT_EQ(Captions(), (std::vector<std::string>{"user16", "user18"})) << "17's object is idle";
    Command(CHqVlanTotalReport::kCmdShowIdle);
    // PC 17 is missing here too: its object is in 0 but its node is in 3, and idle needs both in
    // 0.
    EXPECT_EQ(Captions(), (std::vector<std::string>{"user19", "user20"}));
    Show();
    EXPECT_EQ(panel_.FilterMode(), 0) << "selecting the subnet again shows all";
    EXPECT_EQ(panel_.List().GetItemCount(), 20);
    Command(CHqVlanTotalReport::kCmdLabelAddress);
    EXPECT_EQ(panel_.List().GetItem(4)->strCaption, "77");
    // Ascending by the last number alone (PC 4 is 10.0.1.5): 5 first, 9 before 10 before 100;
    // then descending.
    Command(CHqVlanTotalReport::kCmdSort);
    // A copy of the captions, which the second sort further down does not change.
    std::vector<std::string> sorted = Captions();
    ASSERT_EQ(sorted.size(), 20u);
    EXPECT_EQ(sorted[0], "5");
    EXPECT_EQ(sorted[1], "6");
    EXPECT_EQ(sorted.back(), "100");
    const auto at = [&sorted](const char* c) {
        return std::find(sorted.begin(), sorted.end(), c) - sorted.begin();
    };
    // As text both "10" and "100" would stand before "9"; these two lines fail if the sort ever
    // compares strings.
    EXPECT_LT(at("9"), at("10"));
    EXPECT_LT(at("10"), at("100"));
    PanelShot("subnet-panel-sorted");
    // The same command again turns the direction: 1 PC with 100 moves from the end to the front.
    Command(CHqVlanTotalReport::kCmdSort);
    EXPECT_EQ(Captions().front(), "100");
    EXPECT_EQ(panel_.SortDirection(), 2);
    Command(CHqVlanTotalReport::kCmdShowNormal);
    PanelShot("subnet-panel-filtered");
}

TEST_F(VlanPanelTest, NodeEventsChangeOnlyTheirItem) {
    MakePanel(1200, 800);
    Show();
    Command(CHqVlanTotalReport::kCmdShowNormal);
    ASSERT_EQ(panel_.List().GetItemCount(), 15);
    // The event brings only the node, so the new state must be in the node before the message is
    // sent.
    Node(Pc(2))->m_nState = 3;
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Pc(2))));
    EXPECT_EQ(panel_.List().GetItem(1)->strImageKey, "PC_B_GREEN")
        << "a PC the filter refuses keeps its item as it was";
    Node(Pc(3))->m_nState = 2;
    // Changing the filter fills the list again from the nodes, which is why PC 3 needs no event
    // for its state 2. With all PCs shown, the event that follows is no longer refused and changes
    // the item's icon.
    Command(CHqVlanTotalReport::kCmdShowAll);
    Node(Pc(3))->m_nState = 3;
    panel_.SendMessage(2048, 0, reinterpret_cast<LPARAM>(Node(Pc(3))));
    EXPECT_EQ(panel_.List().GetItem(2)->strImageKey, "PC_B_RED");
    // An event changes the item in place; it neither adds nor removes one.
    EXPECT_EQ(panel_.List().GetItemCount(), 20);
}

TEST_F(VlanPanelTest, TipsReadThePcAfresh) {
    MakePanel(1200, 800);
    Show();
    int reads = 0;
    panel_.tipValues = [&reads](TreeData&, CCommObj&) {
        ++reads;
        return std::string("CPU=5%,Memory=40%");
    };
    // rfind(text, 0) == 0 means that the tip begins with this text. The end is left open because a
    // PC in state 1 also gets time lines.
    EXPECT_EQ(panel_.BuildToolTip(Node(Pc(1))).rfind("pc 01\r\n\r\nCPU=5%\r\nMemory=40%", 0), 0u);
    panel_.BuildToolTip(Node(Pc(1)));
    EXPECT_EQ(reads, 2) << "each hover reads again";
    // Hovering an item through the list's tip notification.
    RECT item{};
    ASSERT_TRUE(panel_.List().GetItemRect(0, item));
    // The pointer has to stand on the item first, as the tip is built for the item under it.
    // SendMessage then returns only when the panel has handled the notification, so the tip text
    // can be read straight away.
    MoveTo(panel_.List().m_hWnd, (item.left + item.right) / 2, (item.top + item.bottom) / 2);
    NMDSIMGLIST note{};
    note.hdr.hwndFrom = panel_.List().m_hWnd;
    note.hdr.idFrom = CHqVlanTotalReport::kListId;
    note.hdr.code = CDSImgListCtrl::kNotifyTip;
    panel_.SendMessage(WM_NOTIFY, CHqVlanTotalReport::kListId, reinterpret_cast<LPARAM>(&note));
    ASSERT_EQ(panel_.List().GetHoverItem(), 0);
    EXPECT_EQ(panel_.List().GetToolTipText().rfind("pc 01\r\n\r\nCPU=5%\r\nMemory=40%", 0), 0u);
    // Two direct calls and one notification make three reads; moving the pointer alone adds none.
    EXPECT_EQ(reads, 3);
    PanelShot("subnet-panel-hovered");
}

TEST_F(VlanPanelTest, ThePictureHoldsItemsScrolledOutOfView) {
    // Far too small for 20 items, so the list has to scroll and most rows lie outside the window.
    MakePanel(300, 150);
    Show();
    tarvex_test::TempFolder folder;
    const std::string path = folder.Path() + "/subnet.png";
    ASSERT_TRUE(panel_.WritePicture(path));
    tarvex::DecodedImage picture;
    ASSERT_EQ(tarvex::LoadImageFile(path, &picture), tarvex::ImageError::None);
    EXPECT_EQ(picture.width, 300);
    EXPECT_GT(picture.height, 150) << "taller than the window: every row";
    // A row takes 69 pixels, 64 and a gap of 5, so four rows would make a picture 276 high.
    EXPECT_EQ(picture.height, panel_.List().GetRowCount() * (64 + 5));
}

TEST_F(VlanPanelTest, TheAreaRegistersThePanelForItsTab) {
    ClearTabWindowRegistry();
    RegisterReportPages();
    std::unique_ptr<CWnd> made = MakeTabWindow(CHqVlanTotalReport::kWindowCode);
    EXPECT_NE(dynamic_cast<CHqVlanTotalReport*>(made.get()), nullptr);
    ClearTabWindowRegistry();
}

}  // namespace vlan_panel_view_test
