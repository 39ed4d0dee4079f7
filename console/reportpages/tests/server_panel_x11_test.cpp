// The server total report panel on a real X server: an Xvfb of the headless screen's size (one
// for the whole binary) shows the panel through the X11 display, its gauges, disk bars and
// interface rows filled from a table of records, then scrolled by the wheel so its child charts
// move under the panel's clip. At each look the X server's screen is, pixel for pixel, what the
// headless desktop composes of the same windows; the X server's pictures are kept as
// <build>/artefacts/console/reportpages/server-panel-x11-*.png. A unit of its own: Xlib's macros
// (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <poll.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "chart/chart.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/frame/command_bar_registry.h"
#include "console/pages/node/node_page_context.h"
#include "console/pages/node/node_rights.h"
#include "console/reportpages/total/hq_total_report_view.h"
#include "console/reportpages/total/server_record_source.h"
#include "controls_fixture.h"
#include "object_document.h"
#include "testing/test_paths.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

namespace server_panel_x11_test {

constexpr int kScreenWidth = 800, kScreenHeight = 600;
constexpr const char* kServer = "1.SG.1.SD.2";

std::string Sub(const std::string& key) { return std::string(kServer) + ".SubMonitor." + key; }

Xvfb* SharedXvfb() {
    static std::unique_ptr<Xvfb> server = [] {
        auto started = std::make_unique<Xvfb>();
        if (!started->Start("800x600x24")) started.reset();
        return started;
    }();
    return server.get();
}

// Every monitor's newest record from a table.
class TableSource : public ServerRecordSource {
public:
    std::map<std::string, RecordRows> records;
    bool OpenForDevice(CCommObj&) override { return true; }
    bool ReadNewestRecord(const std::string& id, RecordRows* out) override {
        out->clear();
        const auto found = records.find(id);
        if (found == records.end()) return false;
        *out = found->second;
        return true;
    }
};

RecordRows One(RecordRow row) { return RecordRows{std::move(row)}; }

class ServerPanelX11Test : public controls_test::ControlsTest {
protected:
    int ScreenWidth() const override { return kScreenWidth; }
    int ScreenHeight() const override { return kScreenHeight; }

    void SetUp() override {
        ControlsTest::SetUp();
        if (HasFatalFailure()) return;
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        Xvfb* server = SharedXvfb();
        ASSERT_NE(server, nullptr) << "the X server did not start";
        x_ = XOpenDisplay(server->name().c_str());
        ASSERT_NE(x_, nullptr);
        // The X desktop in the headless desktop's colour, so that whole screens compare.
        XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
        XClearWindow(x_, DefaultRootWindow(x_));
        XSync(x_, False);
        x11_ = tarvex::display::X11Display::Open(server->name().c_str());
        ASSERT_NE(x11_, nullptr);
        InitViewEventBus();
        ASSERT_TRUE(chart::RegisterChartWindowClass());
        ASSERT_EQ(RegisterCommandBars(), 1);
        NodeRights rights;
        rights.operateGroup = rights.operateObject = rights.viewGroup =
            rights.viewObject = [](const std::string&) { return true; };
        SetNodeRights(std::move(rights));
        objects_ = std::make_unique<controls_test::ObjectDocument>();
        objects_->Fill({{"1.SG.1", 3, "Branch office", 1},
                        {kServer, 2, "mail-server", 1},
                        {Sub("Ping_").c_str(), 1, "Ping", 1},
                        {Sub("CPU_").c_str(), 1, "CPU", 1},
                        {Sub("PhysicalMemory_").c_str(), 1, "Physical memory", 1},
                        {Sub("MemoryInfo_").c_str(), 1, "Memory", 1},
                        {Sub("DiskInfo_1").c_str(), 1, "Disk C", 1},
                        {Sub("DiskInfo_2").c_str(), 1, "Disk D", 1},
                        {Sub("Interface_1").c_str(), 1, "eth0", 1},
                        {Sub("Interface_2").c_str(), 1, "eth1", 1},
                        {Sub("Interface_3").c_str(), 1, "eth2", 1}});
        Property(kServer, "zqdevicetype", "Server\\Windows\\Windows 2019");
        Property(kServer, "_target_ip", "192.168.10.20");
        Property(Sub("DiskInfo_1"), "_disk_Label", "C:");
        Property(Sub("DiskInfo_2"), "_disk_Label", "D:");
        auto* source = new TableSource;
        auto& r = source->records;
        r[Sub("Ping_")] = One({{"responsetime", vorn::VariableData(2.5)},
                               {"successrate", vorn::VariableData(100.0)}});
        r[Sub("CPU_")] = One({{"usage", vorn::VariableData(35.5)}});
        r[Sub("PhysicalMemory_")] = One({{"usage", vorn::VariableData(61.25)}});
        r[Sub("MemoryInfo_")] = One({{"usedpercent", vorn::VariableData(42.0)}});
        r[Sub("DiskInfo_1")] = One({{"usage", vorn::VariableData(70.0)}});
        r[Sub("DiskInfo_2")] = One({{"usage", vorn::VariableData(20.0)}});
        for (int i = 1; i <= 3; ++i) {
            const std::string id = Sub("Interface_" + std::to_string(i));
            Property(id, "zqpluginname", "networkinterface");
            r[id] = One({{"recivetraffic", vorn::VariableData(1200.5 * i)},
                         {"sendtraffic", vorn::VariableData(800.0 * i)},
                         {"InPks", vorn::VariableData(15 * i)}});
        }
        panel_.SetRecordSource(std::unique_ptr<ServerRecordSource>(source));
        panel_.Hooks().askYesNo = [](const std::string&, const std::string&) { return false; };
        panel_.Hooks().disableForATime = [](TreeData*) { return false; };
        SetCurrentNode(controls_test::ObjectDocument::Node(kServer));
    }
    void TearDown() override {
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        SetCurrentNode(nullptr);
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        x_ = nullptr;
        // What the X display left queued for this thread is not the next test's (bounded: a
        // timer of the skin's keeps answering).
        MSG left;
        for (int i = 0; i < 10000 && ::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE); ++i) {
        }
        ControlsTest::TearDown();
        SetNodeRights({});
        ReleaseCommandBars();
        InitViewEventBus();
        objects_.reset();
    }
    static void Property(const std::string& id, const char* name, const char* value) {
        CCommObj* object = nullptr;
        controls_test::ObjectDocument::Document().FindCommObj(id, object);
        ASSERT_NE(object, nullptr) << id;
        object->SetProp("", name, false, PropertyValue(value));
    }
    // Runs the thread's messages and waits on the X connection until the X server shows every
    // change (a few quiet rounds).
    void Settle() {
        for (int quiet = 0; quiet < 5; ++quiet) {
            display->PumpUntilIdle();
            x11_->Flush(5000);
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
    }
    int CompareScreens(const std::string& name) {
        Settle();
        return CompareXScreen(
            x_, *x11_, *display, kScreenWidth, kScreenHeight,
            tarvex_test::BuildPath("artefacts/console/reportpages") + "/" + name + ".png");
    }

    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
    std::unique_ptr<controls_test::ObjectDocument> objects_;
    CHqTotalReportView panel_;
};

TEST_F(ServerPanelX11Test, TheFilledAndScrolledPanelIsTheHeadlessPicture) {
    for (LCID language : {LCID{1033}, LCID{2052}}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        const std::string suffix = language == 1033 ? "en" : "zh";
        if (panel_.m_hWnd != nullptr) panel_.DestroyWindow();
        // Smaller than its content: both bars show and the children scroll under the clip.
        ASSERT_TRUE(panel_.Create(nullptr, "server", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 640, 480), &parent, 0xE900));
        RegisterViewWindow(CHqTotalReportView::kWindowCode, panel_.m_hWnd);
        panel_.SendMessage(2039, 0, 0);
        Settle();
        ASSERT_TRUE(panel_.CpuLoaded() && panel_.DisksLoaded() && panel_.InterfacesListed());
        ASSERT_TRUE(panel_.VerticalBarShown());
        EXPECT_EQ(CompareScreens("server-panel-x11-" + suffix), 0)
            << "pixels where the X server differs from the headless screen";
        // Three wheel notches down: the gauges and bars move up under the panel's clip.
        panel_.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-360)), 0);
        EXPECT_LT(panel_.VerticalOffset(), 0);
        EXPECT_EQ(CompareScreens("server-panel-x11-scrolled-" + suffix), 0)
            << "pixels where the X server differs from the headless screen, scrolled";
        RegisterViewWindow(CHqTotalReportView::kWindowCode, nullptr);
    }
}

}  // namespace server_panel_x11_test
