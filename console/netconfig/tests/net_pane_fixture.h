// The network-configuration pane's window-test fixture: a node document of nested groups and
// managed devices over the application's data document, stand-in pages at the codes the pane
// talks to (recording what they get), and helpers that click and expand the tree's items.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/left_pane_table.h"
#include "console/frame/net_c_menu_manage.h"
#include "console/netconfig/net_config_menus.h"
#include "console/netconfig/network_cfg_view.h"
#include "console/netconfig/node_document.h"
#include "console/netconfig/register.h"
#include "left_frame_fixture.h"
#include "local_tree.h"
#include "skin/controls/ds_menu_item.h"

namespace left_test {

struct PageMessage {
    int code;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The static lives for the whole test program and is shared by every source that includes this
// header, so entries would leak from one test into the next if SetUp did not clear it.
inline std::vector<PageMessage>& PageJournal() {
    static std::vector<PageMessage> journal;
    return journal;
}

inline std::vector<ShowPageData>& ShownPages() {
    static std::vector<ShowPageData> shown;
    return shown;
}
// Holds the title text at the same index as the entry in ShownPages. The copied ShowPageData keeps
// only the title pointer, so the text is copied while the call is running; a null title becomes an
// empty string.
inline std::vector<std::string>& ShownTitles() {
    static std::vector<std::string> titles;
    return titles;
}

// The data pointer is cast without a check, so this handler may only be registered for
// kViewEventShowPage.
inline int RecordShowPage(HWND, int, int, int, void* data) {
    const auto* page = static_cast<const ShowPageData*>(data);
    ShownPages().push_back(*page);
    ShownTitles().push_back(page->title != nullptr ? page->title : "");
    return 1;
}

// Messages from WM_USER upwards are recorded and answered with 0, so a sender that waits for a
// result gets 0 from these pages. Window management messages below that go to the default
// procedure and stay out of the journal.
inline LRESULT CALLBACK PageProc(HWND wnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER) {
        PageJournal().push_back(
            {static_cast<int>(::GetWindowLongPtr(wnd, GWLP_USERDATA)), message, wParam, lParam});
        return 0;
    }
    return ::DefWindowProc(wnd, message, wParam, lParam);
}

// SetUp builds the node document but no window; a test calls MakePane when it needs the pane, and
// pane is null until then. The helpers that touch the tree need that call first.
class NetPaneTest : public LeftFrameTest {
protected:
    struct Object {
        const char* id;
        int kind;
        const char* name;
        int order;
        int state;
        // When null, Make sets zqdevicetype to "Printer" instead, for groups as well as devices.
        const char* snmpType;
    };
    // Nested groups; a switch, a router and a switch-router managed, one device not.
    static constexpr Object kObjects[] = {
        {"1.SG.1", 3, "Head office", 1, 1, nullptr},
        {"1.SG.1.SG.2", 3, "Server room", 2, 1, nullptr},
        {"1.SG.1.SD.3", 2, "Core switch", 1, 1, "2"},
        {"1.SG.1.SG.2.SD.4", 2, "Border router", 1, 2, "4"},
        {"1.SG.1.SG.2.SD.5", 2, "Distribution", 2, 1, "3"},
        {"1.SG.6", 3, "Branch", 2, 1, nullptr},
        {"1.SG.6.SD.7", 2, "Branch switch", 1, 3, "0"},
    };

    void SetUp() override {
        LeftFrameTest::SetUp();
        RegisterNetConfig();
        RegisterCommandBars();
        CNetCMenuManage menus;
        menus.RegisterNetConfigMenus();
        PageJournal().clear();
        ShownPages().clear();
        ShownTitles().clear();
        SetViewEventHandler(kViewEventShowPage, &RecordShowPage);
        WNDCLASS page{};
        page.lpfnWndProc = &PageProc;
        page.lpszClassName = "NetPaneTestPage";
        ::RegisterClass(&page);
        for (int code : {99, 100, 101, 129, 130, 131, 132}) {
            // The page code goes into the window's user data only after creation; PageProc reads
            // it back to tell the pages apart, as they all share one window class.
            HWND wnd = ::CreateWindowEx(0, "NetPaneTestPage", "", WS_POPUP, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
            ::SetWindowLongPtr(wnd, GWLP_USERDATA, code);
            RegisterViewWindow(code, wnd);
            pages_.push_back(wnd);
        }
        for (const auto& [name, icon] :
             std::map<std::string, std::string>{{"Switch", "SWITCH"},
                                                {"Router", "ROUTER"},
                                                {"SwtichRouter", "SWITCHROUTER"},
                                                {"Group", "FOLDER"},
                                                {"Monitor", "DOT"},
                                                {"Printer", "COMMON"}})
            templates_.Put("EntityTemplate", name, {{"zqIcon", icon}});
        Document().m_hTemplateCache = templates_.File();

        nodes_ = std::make_unique<CNodeDocument>();
        nodes_->Attach(Document());
        CCommObj& root = Make("1", 4, "Headquarters", 0, 1, nullptr);
        nodes_->AddRootNode(root);
        for (const Object& o : kObjects)
            nodes_->AddNode(Make(o.id, o.kind, o.name, o.order, o.state, o.snmpType), 1);
        // A device outside network configuration management.
        nodes_->AddNode(Make("1.SG.6.SD.8", 2, "Printer", 2, 1, nullptr, 0), 1);
    }
    // Order matters: the pane's tree points to nodes_ and its callbacks capture this fixture, so
    // the pane goes first. The nodes go before the objects they were made from, and each object is
    // taken out of the application's document before it is freed, because that document was given
    // its address.
    void TearDown() override {
        pane.reset();
        for (HWND wnd : pages_) ::DestroyWindow(wnd);
        nodes_.reset();
        for (auto& object : objects_) Document().RemoveCommObj(object->m_strId.str());
        objects_.clear();
        Document().m_hTemplateCache = reinterpret_cast<void*>(-1);
        LeftFrameTest::TearDown();
    }
    static CHqDataDocoment& Document() { return CHqBaseApp::GetInstance()->GetDataDocument(); }

    // Creates an object, files it in the application's document under its id and keeps ownership
    // in objects_. Holding it by unique_ptr keeps the returned reference and the registered
    // address valid when the vector grows. With netConfig 0 the object is marked as outside
    // network configuration.
    CCommObj& Make(const char* id, int kind, const char* name, int order, int state,
                   const char* snmpType, int netConfig = 1) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 1, "{g}"));
        CCommObj& object = *objects_.back();
        object.m_strId = id;
        object.m_strName = name;
        object.m_nType = kind;
        object.m_nIndex = order;
        object.m_nState = state;
        object.SetProp("", "zq_NetConfig", false, PropertyValue(std::to_string(netConfig)));
        if (snmpType != nullptr)
            object.SetProp("", "_snmpdevicetype", false, PropertyValue(snmpType));
        else
            object.SetProp("", "zqdevicetype", false, PropertyValue("Printer"));
        Document().SetCommObj(id, &object);
        return object;
    }

    CNetworkCfgView& MakePane() {
        pane = std::make_unique<CNetworkCfgView>();
        // The node document and both callbacks are set before Create, so anything the creation
        // triggers already finds them.
        pane->GetTree().SetNodeDocument(nodes_.get());
        // A number in configCounts wins, which lets a test pretend that a device has stored
        // configurations. Otherwise devices and unknown ids count 0 and other nodes count their
        // children: 1.SG.1, holding 1.SG.1.SG.2 and 1.SG.1.SD.3, gives 2.
        pane->GetTree().SetChildCounter([this](const std::string& id, int kind) {
            auto found = configCounts.find(id);
            if (found != configCounts.end()) return found->second;
            CNetNode* node = nodes_->FindNode(id);
            return kind == 2 || node == nullptr ? 0 : static_cast<int>(node->ChildCount());
        });
        // Stands in for the message box: the text is recorded and the current value of answer is
        // returned. It is read at the time of the call, so a test sets answer before the action
        // that asks.
        pane->GetTree().SetNoticeShower([this](const std::string& text, const std::string&, int) {
            notices.push_back(text);
            return answer;
        });
        // This has to be EXPECT, since the fatal ASSERT macros cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(pane->Create(nullptr, "Network", WS_CHILD | WS_VISIBLE, CRect(0, 0, 250, 600),
                                 &host, 2));
        RegisterViewWindow(kViewCodeNetworkConfig, pane->m_hWnd);
        display->PumpUntilIdle();
        return *pane;
    }

    CNetNode* Node(const std::string& id) { return nodes_->FindNode(id); }
    // Gives the node an item (its parents expanded) and selects it, as opening it does.
    void Show(const std::string& id) {
        // An unknown id ends only this helper, not the calling test. For 1.SG.1.SG.2.SD.4 the loop
        // below expands 1.SG.1.SG.2, then 1.SG.1, then the root, skipping ancestors that have no
        // item.
        CNetNode* node = Node(id);
        ASSERT_NE(node, nullptr) << id;
        if (node->m_hTreeItem == nullptr) pane->GetTree().ExpandNode(node->m_pParent);
        for (CNetNode* up = node->m_pParent; up != nullptr; up = up->m_pParent)
            if (up->m_hTreeItem != nullptr) pane->GetTree().Expand(up->m_hTreeItem, 2);
        pane->GetTree().SelectNodeInTree(node);
        display->PumpUntilIdle();
    }
    // Null means either that the node is unknown or that the tree has not given it an item yet.
    CDSTreeCtrl::Node* Item(const std::string& id) {
        CNetNode* node = id == "1" ? nodes_->GetRoot() : Node(id);
        return node != nullptr ? node->m_hTreeItem : nullptr;
    }
    // A null item gives an empty list, just like an item without children, so an empty result
    // alone does not prove that the item exists.
    static std::vector<std::string> ChildTexts(CDSTreeCtrl::Node* item) {
        std::vector<std::string> out;
        for (CDSTreeCtrl::Node* child = item != nullptr ? item->pChild : nullptr; child != nullptr;
             child = child->pNext)
            out.push_back(child->szText);
        return out;
    }
    std::vector<PageMessage> To(int code) const {
        std::vector<PageMessage> out;
        for (const PageMessage& m : PageJournal())
            if (m.code == code) out.push_back(m);
        return out;
    }
    // A client point of the item's expand button, found by hit tests along its row.
    POINT ExpandButtonPoint(CDSTreeCtrl::Node* item) {
        CDSTreeCtrl& tree = pane->GetTree();
        RECT rect{};
        EXPECT_TRUE(tree.LookupItemRect(item, &rect));
        const POINT origin = tree.GetOrigin();
        // The item's rectangle is in scrolled content coordinates; subtracting the origin gives
        // the client row. A rectangle from 40 to 60 with the origin at 30 gives y = 50 - 30 = 20.
        const int y = (rect.top + rect.bottom) / 2 - origin.y;
        // The limit of 250 matches the pane width given in MakePane, so a wider pane needs a wider
        // scan here and in TextPoint.
        for (int x = 0; x < 250; ++x) {
            int part = -1;
            if (tree.HitTest(origin.x, origin.y, &part, x, y) == item && part == 1) return {x, y};
        }
        // The failure is not fatal: the caller goes on with the point (0, 0).
        ADD_FAILURE() << "no expand button on " << item->szText;
        return {0, 0};
    }
    // A client point on the item itself (not its button).
    POINT TextPoint(CDSTreeCtrl::Node* item) {
        CDSTreeCtrl& tree = pane->GetTree();
        RECT rect{};
        EXPECT_TRUE(tree.LookupItemRect(item, &rect));
        const POINT origin = tree.GetOrigin();
        const int y = (rect.top + rect.bottom) / 2 - origin.y;
        // Scans from the right edge, so the point found is the rightmost one that hits the item
        // itself, away from the button.
        for (int x = 249; x >= 0; --x) {
            int part = -1;
            if (tree.HitTest(origin.x, origin.y, &part, x, y) == item && part == 0) return {x, y};
        }
        ADD_FAILURE() << "no point on " << item->szText;
        return {0, 0};
    }
    // Goes through the display with screen coordinates, so the click takes the same route as a
    // user's mouse input.
    void ClickExpand(CDSTreeCtrl::Node* item) {
        const POINT at = ExpandButtonPoint(item);
        const POINT screen = ScreenPoint(pane->GetTree().m_hWnd, at.x, at.y);
        display->Click(screen.x, screen.y);
        display->PumpUntilIdle();
    }
    void DoubleClick(CDSTreeCtrl::Node* item) {
        const POINT at = TextPoint(item);
        // Sent straight to the tree in client coordinates: only the double-click message arrives,
        // without the button messages that come before it in real input.
        pane->GetTree().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(at.x, at.y));
        display->PumpUntilIdle();
    }

    std::unique_ptr<CNetworkCfgView> pane;
    std::unique_ptr<CNodeDocument> nodes_;
    std::map<std::string, int> configCounts;
    std::vector<std::string> notices;
    unsigned answer = 1;

protected:
    // Document() holds this tree's handle between SetUp and TearDown, so it must live until the
    // handle is reset there.
    LocalTree templates_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<HWND> pages_;
};

}  // namespace left_test
