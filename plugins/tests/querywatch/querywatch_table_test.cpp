// The result page's counters as an operator works them: two cells set as counters through the
// cell's menu and the output column editor, the second moved up, Next: the return set lists
// the outputs in the counters' order. Back and a new test run (message 0x414 again) empty the
// counters, so Next then says that none is set. A counter's cell offers its menu item grayed;
// a counter is edited and deleted from the counters' menu (deletion asks first); the editor
// preselects the stored type, ties the chart box to it and refuses an empty title or name.
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/dialog_manager.h"
#include "platform/menu.h"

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
    // Right-click on a cell of the result table or a line of the counters, nothing typed ahead
    // (the menu is left to a MenuEscaper) or the menu's item `item` (from 1) chosen by keys.
    ScriptStep RightClickCell(int row, int column, int item = 0) {
        return [this, row, column, item] {
            HWND results = Control(1002);
            ASSERT_NE(results, nullptr);
            RECT r;
            ::GetWindowRect(results, &r);
            display_->Click(r.left + 40 + 100 * (column - 1) + 20, r.top + 22 + 10 + 20 * row, 1);
            ChooseByKeys(item);
        };
    }
    ScriptStep RightClickCounter(int line, int item) {
        return [this, line, item] {
            HWND counters = Control(1006);
            ASSERT_NE(counters, nullptr);
            RECT r;
            ::GetWindowRect(counters, &r);
            display_->Click(r.left + 30, r.top + 22 + 10 + 20 * line, 1);
            ChooseByKeys(item);
        };
    }
    void ChooseByKeys(int item) {
        if (item <= 0) return;
        for (int i = 0; i < item; ++i) display_->PressKey(VK_DOWN);
        display_->PressKey(VK_RETURN);
    }
};

// The output column editor as it opens, one handler per editor in the order they open, run from
// the thread's timer inside the editor's own modal loop. A handler ends the editor itself.
class EditorHandlers {
public:
    using Handler = std::function<void(HWND editor)>;
    explicit EditorHandlers(std::deque<Handler> handlers)
        : handlers_(std::move(handlers)), ticker_([this] { return Look(); }) {}
    int handled = 0;

private:
    bool Look() {
        if (handling_ != nullptr && ::IsWindow(handling_)) return false;
        handling_ = nullptr;
        const int chart = 1158;
        HWND box = tarvex::user::FindWindowBy(nullptr, &chart, nullptr);
        if (box == nullptr) return false;
        HWND editor = ::GetAncestor(box, GA_ROOT);
        if (!::IsWindowVisible(editor) || handlers_.empty()) return false;
        handling_ = editor;
        Handler next = std::move(handlers_.front());
        handlers_.pop_front();
        ++handled;
        next(editor);
        return false;
    }
    std::deque<Handler> handlers_;
    HWND handling_ = nullptr;
    ThreadTicker ticker_;
};

// Closes every pop-up menu that stays open (nothing typed ahead for it) with Escape, keeping the
// state of its first item.
class MenuEscaper {
public:
    explicit MenuEscaper(tarvex::display::HeadlessDisplay& display)
        : display_(display), ticker_([this] { return Look(); }) {}
    std::vector<UINT> firstItemStates;

private:
    bool Look() {
        HWND popup = tarvex::user::FindWindowBy(tarvex::user::kPopupMenuClass, nullptr, nullptr);
        if (popup == nullptr || !::IsWindowVisible(popup) || popup == escaped_) return false;
        HMENU menu = reinterpret_cast<HMENU>(::SendMessage(popup, MN_GETHMENU, 0, 0));
        firstItemStates.push_back(::GetMenuState(menu, 0, MF_BYPOSITION));
        escaped_ = popup;
        display_.PressKey(VK_ESCAPE);
        return false;
    }
    tarvex::display::HeadlessDisplay& display_;
    HWND escaped_ = nullptr;
    ThreadTicker ticker_;
};

namespace {

std::string EditorText(HWND editor, int id) {
    char text[256] = {};
    ::GetWindowText(::GetDlgItem(editor, id), text, sizeof text);
    return text;
}

int EditorType(HWND editor) {
    return static_cast<int>(::SendMessage(::GetDlgItem(editor, 1180), CB_GETCURSEL, 0, 0));
}

void ChooseEditorType(HWND editor, int type) {
    ::SendMessage(::GetDlgItem(editor, 1180), CB_SETCURSEL, type, 0);
    ::SendMessage(editor, WM_COMMAND, MAKEWPARAM(1180, CBN_SELCHANGE),
                  reinterpret_cast<LPARAM>(::GetDlgItem(editor, 1180)));
}

// The chart box as the operator sees it: checked, and whether it can be changed.
struct ChartBox {
    bool checked;
    bool enabled;
    bool operator==(const ChartBox&) const = default;
};
ChartBox Chart(HWND editor) {
    return {::IsDlgButtonChecked(editor, 1158) == BST_CHECKED,
            ::IsWindowEnabled(::GetDlgItem(editor, 1158)) != FALSE};
}

const char* const kTitleEmpty = "Title can not be empty";
const char* const kNameEmpty = "The name can not be empty";
const char* const kSureToRemove = "Sure you want to remove the monitoring indicators?";

}  // namespace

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

TEST_F(QueryWatchTableTest, ACounterIsSetGrayedEditedAndDeleted) {
    BoxAnswerer boxes(*display_, {kTitleEmpty, kNameEmpty, kSureToRemove});
    MenuEscaper menus(*display_);
    std::vector<ChartBox> charts;
    std::vector<int> types;
    std::vector<bool> focusedEmptyField;
    std::string editCaption, editTitle, editName;
    EditorHandlers editors({
        // Set as Counter on "10" (row 1, column "size"): a new cell opens as Integer, charted;
        // String clears and locks the chart box, Integer gives it back. Floating point; OK with
        // an empty title, then with an empty name: each refused with its field focused.
        [&](HWND editor) {
            types.push_back(EditorType(editor));
            charts.push_back(Chart(editor));
            ChooseEditorType(editor, 2);
            charts.push_back(Chart(editor));
            ChooseEditorType(editor, 0);
            charts.push_back(Chart(editor));
            ChooseEditorType(editor, 1);
            ::SendMessage(editor, WM_COMMAND, IDOK, 0);
            focusedEmptyField.push_back(::GetFocus() == ::GetDlgItem(editor, 1179));
            ::SetWindowText(::GetDlgItem(editor, 1179), "Size");
            ::SendMessage(editor, WM_COMMAND, IDOK, 0);
            focusedEmptyField.push_back(::GetFocus() == ::GetDlgItem(editor, 1072));
            ::SetWindowText(::GetDlgItem(editor, 1072), "size");
            ::SendMessage(editor, WM_COMMAND, IDOK, 0);
        },
        // Edit: the stored values back in the fields, Floating point for "double"; the title
        // and unit changed, String chosen.
        [&](HWND editor) {
            char caption[256] = {};
            ::GetWindowText(editor, caption, sizeof caption);
            editCaption = caption;
            editTitle = EditorText(editor, 1179);
            editName = EditorText(editor, 1072);
            types.push_back(EditorType(editor));
            ::SetWindowText(::GetDlgItem(editor, 1179), "Size in KB");
            ::SetWindowText(::GetDlgItem(editor, 1096), "KB");
            ChooseEditorType(editor, 2);
            ::SendMessage(editor, WM_COMMAND, IDOK, 0);
        },
        // Edit again: stored as "text", the chart box unchecked and locked; Cancel.
        [&](HWND editor) {
            types.push_back(EditorType(editor));
            charts.push_back(Chart(editor));
            ::SetWindowText(::GetDlgItem(editor, 1179), "not kept");
            ::SendMessage(editor, WM_COMMAND, IDCANCEL, 0);
        },
        // A second counter on "a" (row 1, column "name").
        [&](HWND editor) {
            ::SetWindowText(::GetDlgItem(editor, 1179), "Name");
            ::SetWindowText(::GetDlgItem(editor, 1072), "name");
            ::SendMessage(editor, WM_COMMAND, IDOK, 0);
        },
    });
    std::vector<ScriptStep> steps = ToTheTable("edited");
    steps.push_back(RightClickCell(0, 2, 1));  // Set as Counter
    steps.push_back(RightClickCell(0, 2));     // again: the item grayed
    steps.push_back(RightClickCounter(0, 1));  // Edit
    steps.push_back(RightClickCounter(0, 1));  // Edit, cancelled
    steps.push_back(RightClickCell(0, 1, 1));  // the second counter
    steps.push_back(Shot("qw-table-two-counters-en"));
    steps.push_back(RightClickCounter(1, 2));  // Delete, confirmed
    steps.push_back(RightClickCell(0, 1));     // its cell offers the item again
    steps.push_back(Shot("qw-table-counter-deleted-en"));
    steps.push_back([] { ::PostMessage(TablePage(), WM_COMMAND, 1010, 0); });  // Next
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);

    EXPECT_EQ(editors.handled, 4);
    EXPECT_EQ(types, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(charts,
              (std::vector<ChartBox>{{true, true}, {false, false}, {true, true}, {false, false}}));
    EXPECT_EQ(focusedEmptyField, (std::vector<bool>{true, true}));
    EXPECT_EQ(boxes.seen, (std::vector<std::string>{kTitleEmpty, kNameEmpty, kSureToRemove}));
    EXPECT_NE(editCaption.find("Row:1 Column:3"), std::string::npos) << editCaption;
    EXPECT_EQ(editTitle, "Size");
    EXPECT_EQ(editName, "size");
    ASSERT_EQ(menus.firstItemStates.size(), 2u);
    EXPECT_NE(menus.firstItemStates[0] & MF_GRAYED, 0u);
    EXPECT_EQ(menus.firstItemStates[1] & MF_GRAYED, 0u);
    // The edited counter alone, as edited; the cancelled edit changed nothing.
    EXPECT_EQ(TreeProp(server, "PluginData", "edited\\Input\\page1\\_retrunSet", "zqdefault"),
              "<List>\n    <ret name=\"size\" row=\"1\" column=\"3\" />\n</List>\n");
    EXPECT_EQ(TreeProp(server, "PluginData", "edited\\Output\\size", "zqlabel"), "Size in KB");
    EXPECT_EQ(TreeProp(server, "PluginData", "edited\\Output\\size", "zqunit"), "KB");
    EXPECT_EQ(TreeProp(server, "PluginData", "edited\\Output\\size", "zqdatatype"), "text");
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "edited\\Output\\name"));
}

}  // namespace querywatch_windows_test
