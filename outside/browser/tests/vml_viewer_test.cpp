// The drawing viewer on the headless screen, driven as a host drives the web browser control:
// made by class id, Navigate and Document by dispatch id, the frame reload through execScript,
// BeforeNavigate2 to the host's sink with its cancel answer, and the page strip.
#include "browser/vml_viewer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_factory.h"
#include "platform/display.h"
#include "platform/messages.h"
#include "platform/paths.h"
#include "platform/window.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace vml_viewer_test {

namespace fs = std::filesystem;

constexpr UINT kViewerId = 900;

// The host's event sink: records each BeforeNavigate2 and answers the cancel flag it is given.
class RecordingSink : public IDispatch {
public:
    HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args,
                   COleVariant* result) override {
        if (id != kVmlDispidBeforeNavigate2 || args.size() != 7) return DISP_E_MEMBERNOTFOUND;
        std::string url;
        std::string frame;
        args[1].ToText(&url);
        args[3].ToText(&frame);
        urls.push_back(url);
        frames.push_back(frame);
        bool cancelIn = true;
        args[6].ToBool(&cancelIn);
        EXPECT_FALSE(cancelIn);
        if (result != nullptr) *result = COleVariant::Bool(cancel);
        return S_OK;
    }
    std::vector<std::string> urls;
    std::vector<std::string> frames;
    bool cancel = false;
};

class VmlViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        program_ = fs::canonical(folder_.Path()).string();
        tarvex::set_program_folder(program_);
        vio_ = program_ + "/vio";
        fs::create_directories(vio_ + "/net/net.files");
        Write("net/net.htm",
              "<html><frameset rows='30,*'><frame name=frmToolbar src=toolbar.htm>"
              "<frame name=frmDrawing src=net.files/vml_1.htm></frameset></html>");
        Write("net/net.files/vml_1.htm", "<html><body><p>first</p></body></html>");
        Write("net/net.files/vml_2.htm", "<html><body><p>second</p></body></html>");

        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(640, 480);
        ASSERT_TRUE(RegisterVmlViewerClass());
        parent_ = CreateWindowEx(0, "Static", "host", WS_POPUP | WS_VISIBLE, 0, 0, 620, 460,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        CLSID id{};
        ASSERT_TRUE(ClsidFromString(kWebBrowserClassId, &id));
        viewer_ = AfxCreateControlWindow(id, "NULL", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                         RECT{10, 10, 610, 450}, parent_, kViewerId);
        ASSERT_NE(viewer_, nullptr);
        control_ = COleDispatchDriver(AfxGetControlDispatch(viewer_));
        ASSERT_TRUE(control_.IsAttached());
        sink_ = std::make_shared<RecordingSink>();
        ASSERT_TRUE(AfxConnectControlSink(viewer_, sink_));
        display_->PumpUntilIdle();
    }
    void TearDown() override {
        if (IsWindow(parent_)) DestroyWindow(parent_);
        display_->PumpUntilIdle();
        display_.reset();
        tarvex::set_program_folder("");
    }
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(vio_ + "/" + name, std::ios::binary | std::ios::trunc) << text;
    }
    HRESULT Navigate(const std::string& address) {
        return control_.InvokeMethod(kVmlDispidNavigate,
                                     {COleVariant(address), COleVariant(1024),
                                      COleVariant::Omitted(), COleVariant(), COleVariant()});
    }
    HRESULT Script(const std::string& script, const char* language = "JavaScript") {
        COleDispatchDriver window = control_.Get(kVmlDispidDocument).Get(kVmlDispidParentWindow);
        if (!window.IsAttached()) return window.PathResult();
        return window.InvokeMethod(kVmlDispidExecScript,
                                   {COleVariant(script), COleVariant(language)});
    }

    tarvex_test::TempFolder folder_{"tarvex-vml-viewer"};
    std::string program_;
    std::string vio_;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display_;
    HWND parent_ = nullptr;
    HWND viewer_ = nullptr;
    COleDispatchDriver control_;
    std::shared_ptr<RecordingSink> sink_;
};

TEST_F(VmlViewerTest, TheWebBrowserClassIdMakesTheViewer) {
    char name[64] = {};
    GetClassName(viewer_, name, sizeof name);
    EXPECT_STREQ(name, kVmlViewerClass);
    EXPECT_EQ(GetDlgCtrlID(viewer_), static_cast<int>(kViewerId));
}

TEST_F(VmlViewerTest, NavigateShowsOnlyPagesOfTheDrawingsFolder) {
    fs::create_directories(program_ + "/other");
    std::ofstream(program_ + "/other/o.htm") << "<p>o</p>";
    EXPECT_FALSE(AutomationSucceeded(Navigate(program_ + "/other/o.htm")));
    EXPECT_FALSE(AutomationSucceeded(Navigate("http://example.com/net.htm")));
    EXPECT_TRUE(VmlViewerShownFile(viewer_).empty());
    COleDispatchDriver none = control_.Get(kVmlDispidDocument);
    EXPECT_FALSE(none.IsAttached()) << "no document before the first page";

    EXPECT_EQ(Navigate("file://" + vio_ + "/net/net.htm"), S_OK);
    EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_1.htm");
    EXPECT_EQ(VmlViewerPageCount(viewer_), 2);
    EXPECT_FALSE(AutomationSucceeded(Navigate(vio_ + "/../other/o.htm")));
    EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_1.htm")
        << "a refused address leaves the page";
    EXPECT_EQ(control_.InvokeMethod(kVmlDispidNavigate, {COleVariant(3)}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(control_.InvokeMethod(kVmlDispidNavigate, {}), DISP_E_BADPARAMCOUNT);
}

TEST_F(VmlViewerTest, TheDocumentsWindowRunsOnlyTheFrameReload) {
    ASSERT_EQ(Navigate(vio_ + "/net/net.htm"), S_OK);
    Write("net/net.files/vml_1.htm", "<html><body><h1>changed</h1></body></html>");
    EXPECT_FALSE(AutomationSucceeded(Script("alert(1);")));
    EXPECT_FALSE(AutomationSucceeded(
        Script("window.parent.frames[\"frmDrawing\"].location.reload();", "VBScript")));
    EXPECT_FALSE(AutomationSucceeded(
        Script("window.parent.frames[\"frmToolbar\"].location.reload();")))
        << "only the drawing frame is shown";
    EXPECT_EQ(Script(" window.parent.frames[\"frmDrawing\"].location.reload();"), S_OK);

    // An object kept after the window went answers an error, touching nothing.
    COleDispatchDriver window = control_.Get(kVmlDispidDocument).Get(kVmlDispidParentWindow);
    ASSERT_TRUE(window.IsAttached());
    DestroyWindow(parent_);
    EXPECT_EQ(window.InvokeMethod(kVmlDispidExecScript,
                                  {COleVariant(" window.parent.frames[\"frmDrawing\"]"
                                               ".location.reload();"),
                                   COleVariant("JavaScript")}),
              DISP_E_EXCEPTION);
    EXPECT_EQ(Navigate(vio_ + "/net/net.htm"), DISP_E_EXCEPTION);
}

TEST_F(VmlViewerTest, BeforeNavigate2CarriesTheRawTargetAndItsCancelStops) {
    ASSERT_EQ(Navigate(vio_ + "/net/net.htm"), S_OK);
    sink_->cancel = true;
    EXPECT_FALSE(VmlViewerFollowLink(viewer_, "ZQ_MAP=\"Net 1\""));
    EXPECT_FALSE(VmlViewerFollowLink(viewer_, "vml_2.htm"));
    EXPECT_EQ(VmlViewerCurrentPage(viewer_), 0) << "a cancelled link is not followed";
    ASSERT_EQ(sink_->urls, (std::vector<std::string>{"ZQ_MAP=\"Net 1\"", "vml_2.htm"}));
    EXPECT_EQ(sink_->frames[0], "frmDrawing");

    sink_->cancel = false;
    EXPECT_TRUE(VmlViewerFollowLink(viewer_, "vml_2.htm"));
    EXPECT_EQ(VmlViewerCurrentPage(viewer_), 1);
    for (const char* target : {"http://example.com/", "javascript:alert(1)", "ZQ_IP=\"a b\"",
                               "../../../other/o.htm"}) {
        EXPECT_FALSE(VmlViewerFollowLink(viewer_, target)) << target;
        EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_2.htm") << target;
    }
    EXPECT_EQ(sink_->urls.back(), "../../../other/o.htm") << "every target is asked first";
}

TEST_F(VmlViewerTest, AClickOnTheStripShowsThatPage) {
    ASSERT_EQ(Navigate(vio_ + "/net/net.htm"), S_OK);
    display_->PumpUntilIdle();
    POINT tab{2 + 40 + 20, 12};
    ClientToScreen(viewer_, &tab);
    display_->Click(tab.x, tab.y);
    display_->PumpUntilIdle();
    EXPECT_EQ(VmlViewerCurrentPage(viewer_), 1);
    EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_2.htm");
}

}  // namespace vml_viewer_test
