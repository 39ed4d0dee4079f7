// The drawing viewer on the headless screen, driven as a host drives the web browser control:
// made by class id, Navigate and Document by dispatch id, the frame reload through execScript,
// BeforeNavigate2 to the host's sink with its cancel answer, and the page strip.
#include "browser/vml_viewer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/control_factory.h"
#include "platform/display.h"
#include "platform/header_controls.h"
#include "platform/image_codecs.h"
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
    // The seven arguments are indexed in declared order, not reversed as in a raw DISPPARAMS: 1 is
    // the URL, 3 the target frame name, 6 the cancel flag. Any other event id or argument count is
    // turned away before anything is recorded, so the sizes of `urls` and `frames` count genuine
    // BeforeNavigate2 calls.
    HRESULT Invoke(DISPID id, WORD, std::span<const COleVariant> args,
                   COleVariant* result) override {
        if (id != kVmlDispidBeforeNavigate2 || args.size() != 7) return DISP_E_MEMBERNOTFOUND;
        std::string url;
        std::string frame;
        args[1].ToText(&url);
        args[3].ToText(&frame);
        urls.push_back(url);
        frames.push_back(frame);
        // Starts true so that the expectation below also fails when the argument cannot be read as
        // a bool and leaves the variable as it was.
        bool cancelIn = true;
        args[6].ToBool(&cancelIn);
        EXPECT_FALSE(cancelIn);
        // The cancel answer travels back through the call's result, not by writing to the
        // argument.
        if (result != nullptr) *result = COleVariant::Bool(cancel);
        // Runs last, after the target is recorded and the answer is written, because the callback
        // may reload the page or destroy the viewer that is making this call.
        if (onEvent) onEvent();
        return S_OK;
    }
    std::function<void()> onEvent;  // what the host does while it answers
    std::vector<std::string> urls;
    std::vector<std::string> frames;
    // Stays as set for every later event, so a test that wants links followed again has to set it
    // back.
    bool cancel = false;
};

// Gives each test its own drawings folder, headless screen, host window and viewer with a
// connected sink. Nothing is navigated yet, so a test starts without a page and calls Navigate
// itself.
class VmlViewerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare shown file names as plain strings, so links in the temporary folder's
        // path are resolved once here and every expected path is built from the result.
        program_ = fs::canonical(folder_.Path()).string();
        tarvex::set_program_folder(program_);
        vio_ = program_ + "/vio";
        SetVmlDrawingsFolder(vio_);
        fs::create_directories(vio_ + "/net/net.files");
        // The frameset names only vml_1.htm for the drawing frame, yet the page count expected
        // later is 2, because vml_2.htm lies beside it in net.files. Nothing here writes
        // toolbar.htm, and navigating to this page must succeed all the same.
        Write("net/net.htm",
              "<html><frameset rows='30,*'><frame name=frmToolbar src=toolbar.htm>"
              "<frame name=frmDrawing src=net.files/vml_1.htm></frameset></html>");
        Write("net/net.files/vml_1.htm", "<html><body><p>first</p></body></html>");
        Write("net/net.files/vml_2.htm", "<html><body><p>second</p></body></html>");

        display_ = std::make_unique<tarvex::display::HeadlessDisplay>(640, 480);
        // The class has to be registered before the control can be made from its class id further
        // down.
        ASSERT_TRUE(RegisterVmlViewerClass());
        // The host covers 620 x 460 of the 640 x 480 screen. The uncovered margin at the right and
        // bottom lets a test move the mouse off the window.
        parent_ = CreateWindowEx(0, "Static", "host", WS_POPUP | WS_VISIBLE, 0, 0, 620, 460,
                                 nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent_, nullptr);
        CLSID id{};
        ASSERT_TRUE(ClsidFromString(kWebBrowserClassId, &id));
        // The rectangle is left, top, right, bottom, so the viewer is 600 x 440; the sizes and
        // scroll positions expected in the tests rest on that.
        viewer_ =
            AfxCreateControlWindow(id, "NULL", WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL,
                                   RECT{10, 10, 610, 450}, parent_, kViewerId);
        ASSERT_NE(viewer_, nullptr);
        control_ = COleDispatchDriver(AfxGetControlDispatch(viewer_));
        ASSERT_TRUE(control_.IsAttached());
        sink_ = std::make_shared<RecordingSink>();
        ASSERT_TRUE(AfxConnectControlSink(viewer_, sink_));
        display_->PumpUntilIdle();
    }
    void TearDown() override {
        // Some tests destroy the host themselves, hence the check. The windows go and their last
        // messages are pumped while the screen still exists; `control_` and `sink_` are released
        // only later, with the fixture, so they outlive the viewer.
        if (IsWindow(parent_)) DestroyWindow(parent_);
        display_->PumpUntilIdle();
        display_.reset();
        tarvex::set_program_folder("");
        SetVmlDrawingsFolder("");
    }
    // Replaces the whole file, with binary mode keeping the bytes as given. The stream is a
    // temporary that closes at the end of the statement, so the text is on disk before the next
    // Navigate or reload reads it.
    void Write(const std::string& name, const std::string& text) {
        std::ofstream(vio_ + "/" + name, std::ios::binary | std::ios::trunc) << text;
    }
    // Passes the full argument list: address, flags, target frame, post data and headers. A
    // shorter list is accepted too, as the type mismatch test with a single argument shows.
    HRESULT Navigate(const std::string& address) {
        return control_.InvokeMethod(
            kVmlDispidNavigate, {COleVariant(address), COleVariant(1024), COleVariant::Omitted(),
                                 COleVariant(), COleVariant()});
    }
    HRESULT Script(const std::string& script, const char* language = "JavaScript") {
        // Fetches the document and its window afresh on each call, so the script runs against the
        // page shown now. If either step fails, the driver is unattached and the error kept from
        // the path is returned in place of a script result.
        COleDispatchDriver window = control_.Get(kVmlDispidDocument).Get(kVmlDispidParentWindow);
        if (!window.IsAttached()) return window.PathResult();
        return window.InvokeMethod(kVmlDispidExecScript,
                                   {COleVariant(script), COleVariant(language)});
    }

    // Declared first and therefore destroyed last, after every member that may still refer to
    // files in it.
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
    // The page outside the drawings folder really exists, so its refusal comes from where it lies
    // and not from a failed open.
    fs::create_directories(program_ + "/other");
    std::ofstream(program_ + "/other/o.htm") << "<p>o</p>";
    EXPECT_FALSE(AutomationSucceeded(Navigate(program_ + "/other/o.htm")));
    EXPECT_FALSE(AutomationSucceeded(Navigate("http://example.com/net.htm")));
    EXPECT_TRUE(VmlViewerShownFile(viewer_).empty());
    COleDispatchDriver none = control_.Get(kVmlDispidDocument);
    EXPECT_FALSE(none.IsAttached()) << "no document before the first page";

    // Navigating to the frameset page shows the drawing frame's source, so the file reported is
    // vml_1.htm and not net.htm.
    EXPECT_EQ(Navigate("file://" + vio_ + "/net/net.htm"), S_OK);
    EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_1.htm");
    EXPECT_EQ(VmlViewerPageCount(viewer_), 2);
    // This address begins with the drawings folder's own path and leaves it through "..", so
    // comparing the start of the string alone would let it in.
    EXPECT_FALSE(AutomationSucceeded(Navigate(vio_ + "/../other/o.htm")));
    EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_1.htm")
        << "a refused address leaves the page";
    // One argument is an acceptable count, so the number 3 fails on its type; only the empty list
    // fails on its count.
    EXPECT_EQ(control_.InvokeMethod(kVmlDispidNavigate, {COleVariant(3)}), DISP_E_TYPEMISMATCH);
    EXPECT_EQ(control_.InvokeMethod(kVmlDispidNavigate, {}), DISP_E_BADPARAMCOUNT);
}

TEST_F(VmlViewerTest, TheDocumentsWindowRunsOnlyTheFrameReload) {
    ASSERT_EQ(Navigate(vio_ + "/net/net.htm"), S_OK);
    Write("net/net.files/vml_1.htm", "<html><body><h1>changed</h1></body></html>");
    EXPECT_FALSE(AutomationSucceeded(Script("alert(1);")));
    // The script is the accepted one; the language alone makes it refused.
    EXPECT_FALSE(AutomationSucceeded(
        Script("window.parent.frames[\"frmDrawing\"].location.reload();", "VBScript")));
    EXPECT_FALSE(
        AutomationSucceeded(Script("window.parent.frames[\"frmToolbar\"].location.reload();")))
        << "only the drawing frame is shown";
    // The leading space is deliberate: it must be tolerated, and other tests send the same script
    // without it.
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
    // The fixture's own driver has outlived its window as well, and must answer the same error as
    // the kept document window.
    EXPECT_EQ(Navigate(vio_ + "/net/net.htm"), DISP_E_EXCEPTION);
}

TEST_F(VmlViewerTest, BeforeNavigate2CarriesTheRawTargetAndItsCancelStops) {
    ASSERT_EQ(Navigate(vio_ + "/net/net.htm"), S_OK);
    sink_->cancel = true;
    // The target is no page at all, yet the host must receive it unchanged, inner quotes included.
    // Hosts act on such text themselves and cancel.
    EXPECT_FALSE(VmlViewerFollowLink(viewer_, "ZQ_MAP=\"Net 1\""));
    EXPECT_FALSE(VmlViewerFollowLink(viewer_, "vml_2.htm"));
    EXPECT_EQ(VmlViewerCurrentPage(viewer_), 0) << "a cancelled link is not followed";
    ASSERT_EQ(sink_->urls, (std::vector<std::string>{"ZQ_MAP=\"Net 1\"", "vml_2.htm"}));
    EXPECT_EQ(sink_->frames[0], "frmDrawing");

    sink_->cancel = false;
    EXPECT_TRUE(VmlViewerFollowLink(viewer_, "vml_2.htm"));
    EXPECT_EQ(VmlViewerCurrentPage(viewer_), 1);
    // The host allows these, so the refusal is the viewer's own. Relative targets start at the
    // shown page's folder: from vio/net/net.files the three ".." steps lead to the program folder,
    // above the drawings.
    for (const char* target :
         {"http://example.com/", "javascript:alert(1)", "ZQ_IP=\"a b\"", "../../../other/o.htm"}) {
        EXPECT_FALSE(VmlViewerFollowLink(viewer_, target)) << target;
        EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_2.htm") << target;
    }
    EXPECT_EQ(sink_->urls.back(), "../../../other/o.htm") << "every target is asked first";
}

TEST_F(VmlViewerTest, AClickOnTheStripShowsThatPage) {
    ASSERT_EQ(Navigate(vio_ + "/net/net.htm"), S_OK);
    display_->PumpUntilIdle();
    // 2 + 40 + 20 = 62 client pixels across lands on the second tab of the strip, hence page index
    // 1 below. Changing the strip's layout means changing this point.
    POINT tab{2 + 40 + 20, 12};
    ClientToScreen(viewer_, &tab);
    display_->Click(tab.x, tab.y);
    display_->PumpUntilIdle();
    EXPECT_EQ(VmlViewerCurrentPage(viewer_), 1);
    EXPECT_EQ(VmlViewerShownFile(viewer_), vio_ + "/net/net.files/vml_2.htm");
}

// A hand-written export of a small network: a core switch in error (red outline, 1 pt), a
// server in warning (yellow), a router whose fill is still a state marker (white), a link to
// another drawing, a picture and a label, as the console's pages leave them after colouring.
std::string NetworkPage(bool chinese) {
    // The Chinese texts are UTF-8 bytes, matching the charset the page declares. A hex escape
    // takes in every hex digit that follows it, so plain text added after one needs a separate
    // string literal.
    const char* title =
        chinese ? "\xE6\xA0\xB8\xE5\xBF\x83\xE7\xBD\x91\xE7\xBB\x9C" : "Core network";
    const char* core =
        chinese ? "\xE6\xA0\xB8\xE5\xBF\x83\xE4\xBA\xA4\xE6\x8D\xA2\xE6\x9C\xBA" : "Core switch";
    const char* server = chinese ? "\xE6\x9C\x8D\xE5\x8A\xA1\xE5\x99\xA8" : "Server";
    const char* router = chinese ? "\xE8\xB7\xAF\xE7\x94\xB1\xE5\x99\xA8" : "Router";
    const char* link =
        chinese ? "\xE5\x88\x86\xE6\x94\xAF\xE7\xBD\x91\xE7\xBB\x9C" : "Branch network";
    // The group's 560 x 330 units span 560 x 330 pt, so one unit is 1 pt, or 4/3 px, and the pixel
    // positions in the tests follow from that. The href values contain double quotes, which is why
    // those attributes are enclosed in single ones.
    return std::string(
               "<html xmlns:v='urn:schemas-microsoft-com:vml'><head><meta charset='utf-8'>"
               "<title>net</title></head><body>"
               "<v:group style='position:absolute;left:0;top:0;width:560pt;height:330pt' "
               "coordsize='560,330'>"
               "<v:rect style='left:0;top:0;width:560;height:330' fillcolor='#f4f6fa' "
               "strokecolor='#b8c2d0'/>"
               "<v:rect style='left:10;top:8;width:300;height:28' stroked='f' filled='f'>"
               "<v:textbox inset='0,0,0,0'><b><font size=4 color='#203040'>") +
           title +
           "</font></b></v:textbox></v:rect>"
           "<v:line from='200,110' to='270,110' strokecolor='#607080' strokeweight='2pt'/>"
           "<v:line from='130,140' to='130,230' strokecolor='#607080' strokeweight='2pt'>"
           "<v:stroke endarrow='block'/></v:line>"
           "<v:roundrect href='ZQ_IP=\"10.1.1.1\"' arcsize='0.2' "
           "style='left:60;top:80;width:140;height:60' filled=\"f\" stroked=\"t\" "
           "strokecolor=\"Red\" fillcolor=\"Red\" strokeweight=\"%1pt\">"
           "<v:textbox style='v-text-anchor:middle' inset='0,0,0,0'><div align=center>" +
           core +
           "<br>10.1.1.1</div></v:textbox></v:roundrect>"
           "<v:rect href='ZQ_DEVICE=\"12\"' style='left:270;top:80;width:120;height:60' "
           "filled=\"f\" stroked=\"t\" strokecolor=\"Yellow\" fillcolor=\"Yellow\" "
           "strokeweight=\"%1pt\"><v:textbox style='v-text-anchor:middle' inset='0,0,0,0'>"
           "<div align=center>" +
           server +
           "<br>10.1.1.20</div></v:textbox></v:rect>"
           "<v:oval href='ZQ_IP=\"10.1.1.30\"' style='left:80;top:230;width:100;height:60' "
           "fillcolor='30ZQ_IP:%xx10.1.1.30%yy' strokecolor='#4f81bd' strokeweight='1.5pt'>"
           "<v:textbox style='v-text-anchor:middle' inset='0,0,0,0'><div align=center>" +
           router +
           "</div></v:textbox></v:oval>"
           "<v:shape href='ZQ_MAP=\"Net 1\"' title='Net 1' coordsize='100,60' "
           "style='left:400;top:220;width:130;height:80' fillcolor='#dbe5f1' "
           "strokecolor='#4f81bd' path='m10,0l90,0qx100,10l100,50qy90,60l10,60qx0,50l0,10qy10,0xe'>"
           "<v:textbox style='v-text-anchor:middle' inset='0,0,0,0'><div align=center><i>" +
           link +
           "</i></div></v:textbox></v:shape>"
           "<v:image src='mark.png' style='left:440;top:90;width:40;height:40'/>"
           "</v:group></body></html>";
}

class VmlDrawingTest : public VmlViewerTest {
protected:
    // Writes picture and page before navigating, so both are on disk when the page is loaded. A
    // second call replaces the page and navigates again.
    void WriteNetwork(bool chinese) {
        tarvex::DecodedImage mark;
        mark.width = mark.height = 16;
        mark.pixels.assign(256, 0xFF2E9E44);
        // Draws a white plus on the 16 x 16 picture, a pixel's index being row * 16 + column. For
        // i = 4 it sets 72 (row 4, column 8) and 132 (row 8, column 4).
        for (int i = 4; i < 12; ++i) mark.pixels[i * 16 + 8] = mark.pixels[8 * 16 + i] = 0xFFFFFFFF;
        ASSERT_EQ(tarvex::SaveImageFile(vio_ + "/net/net.files/mark.png", mark),
                  tarvex::ImageError::None);
        Write("net/net.files/vml_1.htm", NetworkPage(chinese));
        ASSERT_EQ(Navigate(vio_ + "/net/net.htm"), S_OK);
    }
    // Keeps a picture for people to look at. Only the writing is checked; the image is compared
    // with nothing.
    void Shot(const std::string& name) {
        display_->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/outside-browser");
        fs::create_directories(folder);
        EXPECT_TRUE(display_->Capture(folder + "/" + name + ".png"));
    }
    // The viewer (its strip included) as it stands equals the viewer painted whole again; an
    // edge's antialiasing may differ by a step or two of a channel (the rasteriser's fixed
    // point meets other coordinates in a band).
    void ExpectAsWholeRepaint() {
        display_->PumpUntilIdle();
        POINT corner{0, 0};
        ClientToScreen(viewer_, &corner);
        std::vector<COLORREF> before;
        display_->Compose();
        // 584 x 424 is the 600 x 440 viewer less 16 px at the right and bottom, where the scroll
        // bars run. Every second pixel each way gives 292 x 212 = 61904 samples.
        for (int y = 0; y < 424; y += 2)
            for (int x = 0; x < 584; x += 2)
                before.push_back(display_->ComposedPixel(corner.x + x, corner.y + y));
        InvalidateRect(viewer_, nullptr, FALSE);
        display_->PumpUntilIdle();
        display_->Compose();
        std::size_t same = 0;
        std::size_t at = 0;
        // Must walk the pixels in the same order as the first pass, because `at` simply counts
        // through `before`.
        for (int y = 0; y < 424; y += 2)
            for (int x = 0; x < 584; x += 2) {
                const COLORREF a = before[at++];
                const COLORREF b = display_->ComposedPixel(corner.x + x, corner.y + y);
                bool close = true;
                // Compares red, green and blue separately: 0x10 against 0x12 passes, 0x10 against
                // 0x13 does not.
                for (int shift : {0, 8, 16})
                    close = close && std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                              static_cast<int>((b >> shift) & 0xFF)) <= 2;
                same += close ? 1 : 0;
            }
        // One comparison of totals gives a single message with the number of matching samples, not
        // one for each differing pixel.
        EXPECT_EQ(same, before.size());
    }
    // Finds the link's point in viewer coordinates and clicks it on the screen, so the shape must
    // be scrolled into view first. The pump delivers the click before returning, so callers can
    // check the sink at once.
    void ClickLink(const std::string& target) {
        POINT at{};
        ASSERT_TRUE(VmlViewerFindLink(viewer_, target, &at)) << target;
        ClientToScreen(viewer_, &at);
        display_->Click(at.x, at.y);
        display_->PumpUntilIdle();
    }
};

TEST_F(VmlDrawingTest, TheColouredNetworkIsDrawnAndItsShapesAnswerClicks) {
    // The Chinese page comes last and stays shown for the rest of the test. Both pages carry the
    // same link targets, so the lookups below fit either.
    for (bool chinese : {false, true}) {
        WriteNetwork(chinese);
        Shot(chinese ? "vml-net-zh" : "vml-net-en");
    }
    // The core switch's red outline, the server's yellow one, the router's marker fill white.
    POINT core{};
    ASSERT_TRUE(VmlViewerFindLink(viewer_, "ZQ_IP=\"10.1.1.1\"", &core));
    ClientToScreen(viewer_, &core);
    const int coreTop = core.y - 40;  // the outline runs 40 px (30 pt) above the centre
    bool red = false;
    // The 1 pt outline is only 1.33 px thick and may fall on either side of the computed row, so
    // pure red in any of seven rows is enough.
    for (int dy = -3; dy <= 3 && !red; ++dy)
        red = display_->ReadPixel(core.x, coreTop + dy) == RGB(0xFF, 0, 0);
    EXPECT_TRUE(red);
    POINT router{};
    ASSERT_TRUE(VmlViewerFindLink(viewer_, "ZQ_IP=\"10.1.1.30\"", &router));
    ClientToScreen(viewer_, &router);
    // The oval is 100 pt, about 133 px, wide, so 50 px left of its centre is still inside the fill
    // and clear of the centred label.
    EXPECT_EQ(display_->ReadPixel(router.x - 50, router.y), RGB(0xFF, 0xFF, 0xFF));

    sink_->cancel = true;
    ClickLink("ZQ_IP=\"10.1.1.1\"");
    // The linked drawing lies right of the window: scrolled to, it answers too.
    SendMessage(viewer_, WM_HSCROLL, SB_BOTTOM, 0);
    ClickLink("ZQ_MAP=\"Net 1\"");
    EXPECT_EQ(sink_->urls, (std::vector<std::string>{"ZQ_IP=\"10.1.1.1\"", "ZQ_MAP=\"Net 1\""}));
    // Outside every shape nothing is asked.
    POINT empty{5, 430};
    ClientToScreen(viewer_, &empty);
    display_->Click(empty.x, empty.y);
    display_->PumpUntilIdle();
    EXPECT_EQ(sink_->urls.size(), 2u);
    // The SVG form holds the recoloured outlines as drawn.
    const std::string svg = VmlViewerSvg(viewer_);
    // 1 pt is 4/3 px, written as 1.33. The fill is "none" although the shape names a red fill
    // colour, because its filled attribute is off.
    EXPECT_NE(svg.find("fill=\"none\" stroke=\"#ff0000\" stroke-width=\"1.33\""),
              std::string::npos);
    EXPECT_NE(svg.find("fill=\"none\" stroke=\"#ffff00\""), std::string::npos);
}

TEST_F(VmlDrawingTest, AShapesTitleShowsBesideTheMouse) {
    WriteNetwork(false);
    // The titled shape is off the window until the page is scrolled to its right end.
    SendMessage(viewer_, WM_HSCROLL, SB_BOTTOM, 0);
    ExpectAsWholeRepaint();
    POINT at{};
    ASSERT_TRUE(VmlViewerFindLink(viewer_, "ZQ_MAP=\"Net 1\"", &at));
    ClientToScreen(viewer_, &at);
    display_->MoveMouse(at.x, at.y);
    display_->PumpUntilIdle();
    HWND tip = display_->FindByClass(TOOLTIPS_CLASS);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(IsWindowVisible(tip));
    char text[64] = {};
    // A tip finds its tool by owner window and id together, so both must match what the viewer
    // registered. The text is copied into the buffer that `lpszText` points to.
    TOOLINFO tool{};
    tool.cbSize = sizeof tool;
    tool.hwnd = viewer_;
    tool.uId = 1;
    tool.lpszText = text;
    SendMessage(tip, TTM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(&tool));
    EXPECT_STREQ(text, "Net 1");
    RECT where{};
    GetWindowRect(tip, &where);
    EXPECT_GT(where.left, at.x);
    EXPECT_GT(where.top, at.y);
    Shot("vml-net-title");
    // A shape without a title, then the window left: no tip.
    POINT core{};
    ASSERT_TRUE(VmlViewerFindLink(viewer_, "ZQ_DEVICE=\"12\"", &core));
    ClientToScreen(viewer_, &core);
    display_->MoveMouse(core.x, core.y);
    display_->PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tip));
    // Brings the tip back first, so that leaving the window is seen to hide a visible tip.
    display_->MoveMouse(at.x, at.y);
    display_->PumpUntilIdle();
    EXPECT_TRUE(IsWindowVisible(tip));
    // Lies on the 640 x 480 screen but outside the 620 x 460 host.
    display_->MoveMouse(635, 475);
    display_->PumpUntilIdle();
    EXPECT_FALSE(IsWindowVisible(tip));
    DestroyWindow(parent_);
    display_->PumpUntilIdle();
    EXPECT_FALSE(IsWindow(tip)) << "the tip goes with the viewer";
}

TEST_F(VmlDrawingTest, AHostThatReloadsOrClosesWhileAskedLeavesNothingDangling) {
    WriteNetwork(false);
    // The host reloads the drawing (a new list) while it answers the click, then lets it go.
    sink_->onEvent = [this] {
        EXPECT_EQ(Script("window.parent.frames[\"frmDrawing\"].location.reload();"), S_OK);
    };
    ClickLink("ZQ_IP=\"10.1.1.1\"");
    EXPECT_EQ(sink_->urls.size(), 1u);
    // The host closes the page while it answers: the click ends there.
    sink_->onEvent = [this] { DestroyWindow(parent_); };
    ClickLink("ZQ_DEVICE=\"12\"");
    EXPECT_FALSE(IsWindow(viewer_));
    EXPECT_EQ(sink_->urls.size(), 2u);
}

TEST_F(VmlDrawingTest, ALargerPageScrollsAndAReloadShowsTheChangedFile) {
    WriteNetwork(false);
    // 560 x 330 pt is 747 x 440 px: wider and taller than the 600 x 440 window.
    SCROLLINFO h{};
    h.cbSize = sizeof h;
    h.fMask = SIF_ALL;
    ASSERT_TRUE(GetScrollInfo(viewer_, SB_HORZ, &h));
    // A scroll range includes its last position, so a 747 px wide page ends at 746. The upper
    // bound leaves a few pixels for rounding.
    EXPECT_GE(h.nMax, 746);
    EXPECT_LE(h.nMax, 749);
    POINT before{};
    ASSERT_TRUE(VmlViewerFindLink(viewer_, "ZQ_MAP=\"Net 1\"", &before));
    // Both scrolls are sent without pumping in between, so they add up before anything is
    // repainted.
    SendMessage(viewer_, WM_HSCROLL, SB_PAGEDOWN, 0);
    SendMessage(viewer_, WM_KEYDOWN, VK_END, 0);
    POINT after{};
    ASSERT_TRUE(VmlViewerFindLink(viewer_, "ZQ_MAP=\"Net 1\"", &after));
    EXPECT_LT(after.x, before.x);
    EXPECT_LT(after.y, before.y);
    Shot("vml-net-scrolled");

    // Scrolled a step at a time (each paints only the band it uncovers, some before the page
    // was first painted), the window shows what a whole repaint at that place shows.
    ExpectAsWholeRepaint();
    SendMessage(viewer_, WM_KEYDOWN, VK_HOME, 0);
    SendMessage(viewer_, WM_HSCROLL, SB_TOP, 0);
    display_->PumpUntilIdle();
    // Mixes both directions and pumps after each key, so each step paints its own uncovered band
    // over what the previous one left.
    for (int key : {VK_DOWN, VK_RIGHT, VK_RIGHT, VK_DOWN, VK_RIGHT}) {
        SendMessage(viewer_, WM_KEYDOWN, key, 0);
        display_->PumpUntilIdle();
    }
    ExpectAsWholeRepaint();

    // The new page is one bare shape without any html around it. The view is scrolled right and
    // down at this point, which gives the reload a position to reset.
    Write("net/net.files/vml_1.htm",
          "<v:rect href='new' style='position:absolute;left:0;top:0;width:50px;height:50px'/>");
    EXPECT_EQ(Script("window.parent.frames[\"frmDrawing\"].location.reload();"), S_OK);
    POINT fresh{};
    EXPECT_TRUE(VmlViewerFindLink(viewer_, "new", &fresh));
    EXPECT_FALSE(VmlViewerFindLink(viewer_, "ZQ_MAP=\"Net 1\"", &fresh));
    // The centre of the 50 px shape is at 25 only when the view is not scrolled. The value comes
    // from the successful search, so the failed one in between must leave the point alone.
    EXPECT_EQ(fresh.x, 25) << "a reload starts at the top left again";
}

}  // namespace vml_viewer_test
