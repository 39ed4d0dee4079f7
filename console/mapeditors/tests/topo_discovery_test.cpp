// A discovery started from the editor: the task server it runs on, the device list and the
// listener's start block, the command record and the list as the data server's queues hold
// them, and the editor's answers to a device found, the discovery's end and a replaced node.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/common/requests/scan_method_request.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "console/mapeditors/discovery_request.h"
#include "console/maps/ip_line.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "topo_editor_fixture.h"

namespace topo_editor_test {
namespace {

std::string Area(const std::vector<std::uint8_t>& bytes, std::size_t at) {
    return std::string(reinterpret_cast<const char*>(bytes.data() + at));
}

TEST(DiscoveryRequestTest, TheTaskServerIsTheConsolesForTheLoopbackNames) {
    const std::pair<const char*, const char*> cases[] = {
        {"", "10.1.1.1"},
        {"127.0.0.1", "10.1.1.1"},
        {"localhost", "10.1.1.1"},
        {"LOCALHOST", "10.1.1.1"},
        {"LocalHost", "10.1.1.1"},
        {"127.0.0.1 ", "127.0.0.1 "},
        {"localhost.", "localhost."},
        {"10.2.2.2", "10.2.2.2"},
    };
    for (const auto& [chosen, used] : cases)
        EXPECT_EQ(discovery::ResolveTaskServer(chosen, "10.1.1.1"), used) << '"' << chosen << '"';
}

TEST(DiscoveryRequestTest, TheDeviceListHoldsTheKeysThenTwoZeroBytes) {
    const std::vector<char> three =
        discovery::BuildDeviceList({"1.SD.10001", "", "1.SD.10002", "1.SD.10003", ""});
    ASSERT_EQ(three.size(), 35u);
    EXPECT_EQ(std::string(three.data(), three.size()), std::string("1.SD.10001\0"
                                                                   "1.SD.10002\0"
                                                                   "1.SD.10003\0\0\0",
                                                                   35));
    EXPECT_EQ(discovery::BuildDeviceList({}), (std::vector<char>{'\0', '\0'}));
    EXPECT_EQ(discovery::BuildDeviceList({"", ""}), (std::vector<char>{'\0', '\0'}));
}

TEST(DiscoveryRequestTest, TheListenerBlockKeepsItsThreeTexts) {
    std::vector<char> block = discovery::BuildListenerStart("10.2.2.2", "admin_SearchDeviceMq_x");
    ASSERT_EQ(block.size(), discovery::kListenerStartSize);
    EXPECT_EQ(std::string(block.data(), 34), std::string("2\0"
                                                         "10.2.2.2\0"
                                                         "admin_SearchDeviceMq_x\0",
                                                         34));
    for (std::size_t i = 34; i < block.size(); ++i) ASSERT_EQ(block[i], '\0') << i;
    // Texts too long for the block are cut, never past its end, and all three stay ended.
    block = discovery::BuildListenerStart(std::string(600, 's'), std::string(600, 'q'));
    ASSERT_EQ(block.size(), discovery::kListenerStartSize);
    EXPECT_EQ(std::string(block.data()), "2");
    EXPECT_EQ(std::strlen(block.data() + 2), 600u);
    EXPECT_EQ(std::strlen(block.data() + 603), 1000u - 603 - 1);
    EXPECT_EQ(block.back(), '\0');
}

class DiscoveryHost : public TopoTextHost {
public:
    bool single = false;
    std::string GetServerAddress() override { return "127.0.0.1"; }
    std::string GetUserId() override { return "admin"; }
    bool IsSingleServer() override { return single; }
};

// The views pane: what each start block it was sent says.
class ViewsPane : public CWnd {
public:
    std::vector<std::vector<std::string>> starts;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CTopoFormView::kStartListenerMessage) {
            const char* block = reinterpret_cast<const char*>(lParam);
            std::vector<std::string> texts;
            for (std::size_t at = 0; texts.size() < 3; at += texts.back().size() + 1)
                texts.emplace_back(block + at);
            starts.push_back(texts);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class TopoDiscoveryTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        if (HasFatalFailure()) return;
        discoveryHost_.texts.UseTextModule(textModule_);
        discoveryHost_.texts.m_pTable->SetLanguage(1);
        SetDataHost(&discoveryHost_);
        ASSERT_TRUE(
            views_.CreateEx(0, nullptr, "views", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
        RegisterViewWindow(CTopoFormView::kViewTreeCode, views_.m_hWnd);
        view_->m_runDiscoveryDialog = [this](ScanMethodRequest& request) {
            asked_.push_back(true);
            if (!answerOk_) return static_cast<INT_PTR>(IDCANCEL);
            request.methods = methods_;
            request.taskServer = chosen_;
            return static_cast<INT_PTR>(IDOK);
        };
    }
    void TearDown() override {
        RegisterViewWindow(CTopoFormView::kViewTreeCode, nullptr);
        if (::IsWindow(views_.m_hWnd)) views_.DestroyWindow();
        SetDataHost(&host_);
        TopoEditorFixture::TearDown();
    }
    // The messages of a queue of the data server: (label, bytes), the queue emptied.
    static std::vector<std::pair<std::string, std::vector<std::uint8_t>>> Drain(
        const std::string& queue) {
        std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
        void* handle = nullptr;
        if (OpenMQ("127.0.0.1", queue, "", handle, 1, 4) != 1) return out;
        for (;;) {
            vorn::VariableData message;
            std::string label;
            std::int64_t time = 0;
            if (PopMQMessage(handle, message, label, time, 0) != 1) break;
            const std::uint8_t* bytes = message.GetBinaryData();
            out.emplace_back(label,
                             std::vector<std::uint8_t>(bytes, bytes + message.GetBinaryLength()));
        }
        CloseZQHandle(handle);
        return out;
    }
    void SelectBoxes(const std::vector<std::string>& keys) {
        ChartCall(Chart(), 56, {});
        for (long i = 0; i < Boxes(); ++i) {
            const COleDispatchDriver box = ChartItem(Chart(), 15, i);
            for (const std::string& key : keys)
                if (ChartText(box, 61) == key)
                    ChartCall(Chart(), 54, {COleVariant(box.m_lpDispatch)});
        }
    }

    DiscoveryHost discoveryHost_;
    ViewsPane views_;
    std::vector<bool> asked_;
    bool answerOk_ = true;
    NnmLongCommand::Methods methods_;
    std::string chosen_ = "LOCALHOST";
};

TEST_F(TopoDiscoveryTest, TheCommandSendsTheOptionsTheSelectionAndStartsTheListener) {
    view_->ShowTopology(&MainMap());
    Drain(kNnmCommandQueue);
    SelectBoxes({"1.SD.1", "1.SD.4"});
    methods_.mgline = -1;  // both line boxes cleared
    methods_.comm = true;
    methods_.arp = true;
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdDiscover, 0);
    EXPECT_EQ(asked_, (std::vector<bool>{true}));

    const auto commands = Drain(kNnmCommandQueue);
    ASSERT_EQ(commands.size(), 1u);
    EXPECT_EQ(commands[0].first, "4");
    const std::vector<std::uint8_t>& record = commands[0].second;
    ASSERT_EQ(record.size(), 3272u);
    const std::string reply = Area(record, 0);
    EXPECT_EQ(reply.rfind("admin_SearchDeviceMq_", 0), 0u) << reply;
    // No line option: the list starts with an empty text, COMM right after it.
    EXPECT_EQ(record[1024], 0);
    std::vector<std::string> options;
    for (std::size_t at = 1025; record[at] != 0; at += options.back().size() + 1)
        options.push_back(Area(record, at));
    ASSERT_EQ(options.size(), 8u);
    EXPECT_EQ(std::vector<std::string>(options.begin(), options.begin() + 7),
              (std::vector<std::string>{"COMM=1", "CDP=0", "NDP=0", "Router=0", "CalHub=0",
                                        "SpoofPing=0", "ARP=1"}));
    const std::string prefix = "devices=searchdevice-";
    ASSERT_EQ(options[7].rfind(prefix, 0), 0u) << options[7];
    EXPECT_EQ(Area(record, 3072), "127.0.0.1");
    EXPECT_EQ(Area(record, 3172), "");  // not single-server mode

    // The listener: kind 2, the server used (LOCALHOST stood for the console's), the queue.
    EXPECT_EQ(views_.starts, (std::vector<std::vector<std::string>>{{"2", "127.0.0.1", reply}}));
    // The selected devices wait in the list queue for the service.
    const auto lists = Drain(options[7].substr(std::string("devices=").size()));
    ASSERT_EQ(lists.size(), 1u);
    EXPECT_EQ(lists[0].first, "devices");
    const std::string bytes(lists[0].second.begin(), lists[0].second.end());
    const bool firstFour = bytes == std::string(
                                        "1.SD.4\0"
                                        "1.SD.1\0\0\0",
                                        16);
    EXPECT_TRUE(firstFour || bytes == std::string("1.SD.1\0"
                                                  "1.SD.4\0\0\0",
                                                  16))
        << bytes.size();

    // Single-server mode: the console's server takes the command, the chosen one is named.
    discoveryHost_.single = true;
    chosen_ = "10.9.9.9";
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdDiscover, 0);
    const auto single = Drain(kNnmCommandQueue);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(Area(single[0].second, 3072), "127.0.0.1");
    EXPECT_EQ(Area(single[0].second, 3172), "10.9.9.9");
    EXPECT_EQ(views_.starts.back()[1], "10.9.9.9");

    // Cancel: nothing is sent.
    answerOk_ = false;
    view_->SendMessage(WM_COMMAND, CTopoFormView::kCmdDiscover, 0);
    EXPECT_TRUE(Drain(kNnmCommandQueue).empty());
    EXPECT_EQ(views_.starts.size(), 2u);
}

TEST_F(TopoDiscoveryTest, AFoundDeviceGetsABoxOnlyOnTheShownMainMap) {
    Device("1.SD.7", 1);
    const auto send = [this](const char* id) {
        return view_->SendMessage(CTopoFormView::kDeviceDiscoveredMessage, 0,
                                  reinterpret_cast<LPARAM>(id));
    };
    // Another map than the main one: nothing.
    view_->ShowTopology(&ChildMap());
    ASSERT_EQ(ChildMap().m_bMainTopo, 0);
    const long childBoxes = Boxes();
    EXPECT_EQ(send("1.SD.7"), 1);
    EXPECT_EQ(Boxes(), childBoxes);

    view_->ShowTopology(&MainMap());
    ASSERT_NE(MainMap().m_bMainTopo, 0);
    view_->m_bModified = 0;
    const long boxes = Boxes();
    const int x = view_->m_nPlaceX;
    EXPECT_EQ(send("9.SD.9"), 1);  // unknown to the document
    EXPECT_EQ(Boxes(), boxes);
    EXPECT_EQ(send("1.SD.7"), 1);
    EXPECT_EQ(Boxes(), boxes + 1);
    ASSERT_NE(view_->FindNodeByKey("1.SD.7"), nullptr);
    EXPECT_EQ(view_->m_bModified, 1);
    EXPECT_TRUE(view_->m_nPlaceX == x + CTopoFormView::kPlaceStep || view_->m_nPlaceY > 0)
        << view_->m_nPlaceX;
    // A hidden view places nothing.
    view_->ShowWindow(SW_HIDE);
    EXPECT_EQ(send("1.SD.7"), 1);
    EXPECT_EQ(Boxes(), boxes + 1);
}

TEST_F(TopoDiscoveryTest, TheEndReloadsTheLinesAndAReplacedNodeTakesTheLinesOver) {
    view_->ShowTopology(&MainMap());
    const std::size_t lines = view_->IpLines().m_lines.size();
    ASSERT_GT(lines, 0u);
    view_->IpLines().RemoveAll();
    EXPECT_EQ(view_->SendMessage(CTopoFormView::kDiscoveryEndedMessage, 0, 0), 1);
    EXPECT_EQ(view_->IpLines().m_lines.size(), lines);

    std::size_t atOld = 0;
    for (const auto& line : view_->IpLines().m_lines)
        atOld += (line->m_strSrcId == "1.SD.2") + (line->m_strDestId == "1.SD.2");
    ASSERT_GT(atOld, 0u);
    TreeData before, after;
    before.SetId("1.SD.2");
    after.SetId("1.SD.9");
    EXPECT_EQ(view_->SendMessage(CTopoFormView::kDeviceIdChangedMessage, 0,
                                 reinterpret_cast<LPARAM>(&after)),
              0);
    EXPECT_EQ(
        view_->SendMessage(CTopoFormView::kDeviceIdChangedMessage,
                           reinterpret_cast<WPARAM>(&before), reinterpret_cast<LPARAM>(&after)),
        1);
    std::size_t atNew = 0;
    for (const auto& line : view_->IpLines().m_lines) {
        EXPECT_NE(line->m_strSrcId, "1.SD.2");
        EXPECT_NE(line->m_strDestId, "1.SD.2");
        atNew += (line->m_strSrcId == "1.SD.9") + (line->m_strDestId == "1.SD.9");
    }
    EXPECT_EQ(atNew, atOld);
    // Without lines held, they are read from the server first.
    view_->IpLines().RemoveAll();
    EXPECT_EQ(
        view_->SendMessage(CTopoFormView::kDeviceIdChangedMessage,
                           reinterpret_cast<WPARAM>(&before), reinterpret_cast<LPARAM>(&after)),
        1);
    EXPECT_EQ(view_->IpLines().m_lines.size(), lines);
}

}  // namespace
}  // namespace topo_editor_test
