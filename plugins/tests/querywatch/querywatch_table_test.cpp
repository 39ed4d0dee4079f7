// The result page's counters as an operator works them: two cells set as counters through the
// cell's menu and the output column editor, the second moved up, Next: the return set lists
// the outputs in the counters' order. Back and a new test run (message 0x414 again) empty the
// counters, so Next then says that none is set.
#include <string>
#include <vector>

#include "querywatch_windows_fixture.h"
#include "thread_ticker.h"

namespace querywatch_windows_test {

class QueryWatchTableTest : public QueryWatchWindowsTest {
protected:
    // Add, the name and the statement, Next (the create page's OK).
    std::vector<ScriptStep> ToTheTable(const std::string& name) {
        return {
            [] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1001, 0); },
            [name] {
                ::SetWindowText(Control(1179), name.c_str());
                ::SetWindowText(Control(1107), "select name, size from files");
            },
            [] { ::PostMessage(::GetAncestor(Control(1107), GA_ROOT), WM_COMMAND, IDOK, 0); },
        };
    }
    // Right-click on a cell of the result table (rows of 20 pixels under a 22-pixel header;
    // columns No. 40, then 100 each), the menu's item, and the editor's fields typed ahead.
    ScriptStep SetCounter(int row, int column, const std::string& label, const std::string& name) {
        return [this, row, column, label, name] {
            HWND results = Control(1002);
            ASSERT_NE(results, nullptr);
            RECT r;
            ::GetWindowRect(results, &r);
            display_->Click(r.left + 40 + 100 * (column - 1) + 20, r.top + 22 + 10 + 20 * row, 1);
            display_->PressKey(VK_DOWN);
            display_->PressKey(VK_RETURN);
            display_->TypeText(label.c_str());
            display_->PressKey(VK_TAB);
            display_->TypeText(name.c_str());
            display_->PressKey(VK_RETURN);
        };
    }
    ScriptStep ClickCounter(int line) {
        return [this, line] {
            HWND counters = Control(1006);
            ASSERT_NE(counters, nullptr);
            RECT r;
            ::GetWindowRect(counters, &r);
            display_->Click(r.left + 30, r.top + 22 + 10 + 20 * line);
        };
    }
    static HWND TablePage() { return ::GetAncestor(Control(1002), GA_ROOT); }
};

TEST_F(QueryWatchTableTest, UpThenNextWritesTheOutputsInTheCountersOrder) {
    std::vector<ScriptStep> steps = ToTheTable("ordered");
    steps.push_back(SetCounter(0, 2, "Size", "size"));
    steps.push_back(SetCounter(1, 1, "Second", "second"));
    steps.push_back(ClickCounter(1));
    steps.push_back([] { ::SendMessage(TablePage(), WM_COMMAND, 1007, 0); });  // Up
    steps.push_back(Shot("qw-table-counters-moved-en"));
    steps.push_back([] { ::PostMessage(TablePage(), WM_COMMAND, 1010, 0); });  // Next
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    EXPECT_EQ(TreeProp(server, "PluginData", "ordered\\Input\\page1\\_retrunSet", "zqdefault"),
              "<List>\n    <ret name=\"second\" row=\"2\" column=\"2\" />\n"
              "    <ret name=\"size\" row=\"1\" column=\"3\" />\n</List>\n");
    EXPECT_EQ(TreeProp(server, "PluginData", "ordered\\Output\\second", "zqlabel"), "Second");
    EXPECT_EQ(TreeProp(server, "PluginData", "ordered\\Output\\size", "zqlabel"), "Size");
}

TEST_F(QueryWatchTableTest, ANewTestRunEmptiesTheCounters) {
    BoxAnswerer boxes(*display_, {"Do not set any monitoring indicators"});
    std::vector<ScriptStep> steps = ToTheTable("rerun");
    steps.push_back(SetCounter(0, 2, "Size", "size"));
    steps.push_back([] { ::SendMessage(TablePage(), WM_COMMAND, 1011, 0); });  // Back
    steps.push_back(
        [] { ::PostMessage(::GetAncestor(Control(1107), GA_ROOT), WM_COMMAND, IDOK, 0); });
    steps.push_back(Shot("qw-table-rerun-en"));
    steps.push_back([] { ::PostMessage(TablePage(), WM_COMMAND, 1010, 0); });  // Next
    steps.push_back([] {});
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    EXPECT_EQ(boxes.seen, std::vector<std::string>{"Do not set any monitoring indicators"});
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "rerun"));
}

}  // namespace querywatch_windows_test
