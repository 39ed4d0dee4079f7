// The scripted definition run of libMarkupWatch.so once on a real X server (x11_plugin_fixture.h:
// the program's only Xvfb, XTest input, steps waiting for what the last one showed): Add, the
// name and the XML address typed, Next (the test run), the first row set as a counter through
// its menu and the counter dialog, OK (the definition written). The result page as the X server
// shows it is kept (<build>/artefacts/plugins/markupwatch/mw-x11-rows-en.png).
#include "thread_ticker.h"
#include "tree_reads.h"
#include "x11_plugin_fixture.h"

namespace markupwatch_x11_test {

using plugins_test::ScriptStep;
using plugins_test::TreeProp;

class MarkupWatchX11Test : public plugins_test::X11PluginFixture {
protected:
    std::string PictureFolder() const override { return "markupwatch"; }
};

TEST_F(MarkupWatchX11Test, ScriptedDefinitionFromAddToOk) {
    // The counter dialog runs a loop of its own, where no step runs: the thread's timer types
    // its title and OK on the X server once the dialog shows there.
    bool editorSeen = false;
    querywatch_windows_test::ThreadTicker editor([&] {
        HWND title = Shown(1179);
        if (Shown(1096) == nullptr || title == nullptr || !OnServer(title)) return false;
        editorSeen = true;
        ClickWindow(title);
        Type("CPU");
        Key(XK_Return);
        return true;
    });
    auto table = [this] {
        HWND counters = Shown(1006);
        return counters != nullptr ? ::GetAncestor(counters, GA_ROOT) : nullptr;
    };
    const std::vector<ScriptStep> steps = {
        When([this] { return OnServer(ShownText("Add")); },
             [this] { ClickWindow(ShownText("Add")); }, "the list"),
        When([this] { return OnServer(Shown(1179)); },
             [this] {
                 // The page's default name selected and typed over.
                 ClickWindow(Shown(1179));
                 Key(XK_End);
                 const KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
                 XTestFakeKeyEvent(x_, shift, True, CurrentTime);
                 Key(XK_Home);
                 XTestFakeKeyEvent(x_, shift, False, CurrentTime);
                 XFlush(x_);
                 Type("x11_page");
                 // The address as the edit would hold it typed (its "/" and ":" need a layout).
                 ::SetWindowText(Shown(1107), "http://10.0.0.5/status.xml");
             },
             "the create page"),
        When([this] { return Text(Shown(1179)) == "x11_page"; },
             [this] { ClickWindow(ShownText("Next")); }, "the typed name"),
        When([&] { return OnServer(table()) && Text(table()) == "Custom XML Monitor"; },
             [&] {
                 EXPECT_TRUE(KeepServerPicture("mw-x11-rows-en"));
                 // Right-click row 1 (cpu) and the menu's item, queued on the X server.
                 RECT r;
                 ::GetWindowRect(::GetDlgItem(table(), 1002), &r);
                 Click(r.left + 50 + 20, r.top + 22 + 10, 3);
                 Key(XK_Down);
                 Key(XK_Return);
             },
             "the result rows"),
        When([&] { return editorSeen && Shown(1096) == nullptr; },
             [&] { ::SendMessage(table(), WM_COMMAND, IDOK, 0); }, "the counter dialog"),
        When([this] { return host_->Console().notes.size() == 1; },
             [this] { ClickWindow(ShownText("OK")); }, "the definition's notification"),
    };
    EXPECT_EQ(
        host_->CallAddExport("MarkupWatch.dll", "AddCustomXml", "1.SD.9", server, webPort_, steps),
        1);
    EXPECT_EQ(host_->Console().next, steps.size());
    EXPECT_TRUE(host_->UnloadedAfterCall());
    EXPECT_EQ(TreeProp(server, "PluginData", "x11_page\\Output\\ret_0", "zqlabel"), "CPU");
    EXPECT_EQ(TreeProp(server, "PluginData", "x11_page\\Output\\ret_0", "zqrow"), "0");
    ASSERT_EQ(host_->Console().notes.size(), 1u);
    EXPECT_EQ(host_->Console().notes[0].second, "Web\\Status\\MonitorEx\\x11_page");
}

}  // namespace markupwatch_x11_test
