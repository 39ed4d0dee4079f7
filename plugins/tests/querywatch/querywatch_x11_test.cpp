// The scripted definition run of libQueryWatch.so once on a real X server: an Xvfb started for
// the suite (the only one of this program), every window an X window, the operator's hand XTest
// key and button events. Each step waits, bounded, for what the one before it showed, since X
// input arrives on its own time. Add, name and statement typed, Next (the test run), Set as
// Counter on a cell and the output column typed, Next (the definition written), Filish (the
// default thresholds written): the same tree keys and the same one 0x81C text as on the
// headless screen. The threshold page is kept as read back from the X server
// (<build>/artefacts/plugins/querywatch/qw-x11-threshold-en.png).
#include "scripted_definition_checks.h"
#include "x11_plugin_fixture.h"

namespace querywatch_x11_test {

using plugins_test::ScriptStep;

// The result page's caption once it shows a table.
const char* const kTableShown = "Custom SQL Query Monitor";

class QueryWatchX11Test : public plugins_test::X11PluginFixture {
protected:
    std::string PictureFolder() const override { return "querywatch"; }
    static HWND TablePage() {
        HWND results = Shown(1002);
        return results != nullptr ? ::GetAncestor(results, GA_ROOT) : nullptr;
    }
};

TEST_F(QueryWatchX11Test, ScriptedDefinitionFromAddToFilish) {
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
                 Type("billing_files");
                 ClickWindow(Shown(1107));
                 Type("select name, size from files");
             },
             "the create page"),
        When(
            [this] {
                return Text(Shown(1179)) == "billing_files" &&
                       Text(Shown(1107)) == "select name, size from files";
            },
            [this] { ClickWindow(ShownText("Next")); }, "the typed statement"),
        When([this] { return OnServer(Shown(1002)) && Text(TablePage()) == kTableShown; },
             [this] {
                 // Right-click the cell "10" (row 1, column "size"), the menu's item, the output
                 // column editor's fields, then Next: all queued on the X server, which hands
                 // them over in order, so the nested loops take them in turn.
                 RECT r;
                 ::GetWindowRect(Shown(1002), &r);
                 Click(r.left + 40 + 100 + 20, r.top + 22 + 10, 3);
                 Key(XK_Down);
                 Key(XK_Return);
                 Type("Size");
                 Key(XK_Tab);
                 Type("size");
                 Key(XK_Tab);
                 Type("KB");
                 Key(XK_Return);
                 ClickWindow(ShownText("Next"));
             },
             "the result table"),
        When([this] { return OnServer(ShownText("Filish")); },
             [this] {
                 EXPECT_TRUE(KeepServerPicture("qw-x11-threshold-en"));
                 ::SendMessage(Shown(1017), CB_SETCURSEL, 2, 0);
                 ::SendMessage(Shown(1021), CB_SETCURSEL, 2, 0);
                 ClickWindow(ShownText("Filish"));
             },
             "the threshold page"),
        When([this] { return host_->Console().notes.size() == 1; },
             [this] { ClickWindow(ShownText("OK")); }, "the definition's notification"),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    EXPECT_EQ(host_->Console().next, steps.size());
    EXPECT_TRUE(host_->UnloadedAfterCall());
    querywatch_windows_test::ExpectBillingFilesWritten(server, host_->Console().notes);
}

}  // namespace querywatch_x11_test
