// The form's event controls and the task-server picker on a headless screen: where the focus
// message goes (owner, third ancestor, none, 1224 silent), the combo's choice messages, the
// button's posted 2112 without a BN_CLICKED for the parent; the picker's lists of names as a
// table (separators of unmatched names, comma as semicolon), "Auto" for no tick, a failed
// request without drop-down, opening on a click and closing with 2117; the stand-in HqU's task
// servers as the choices; screenshots of the open picker in English and Chinese.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/controls/dyn_combo_box.h"
#include "console/controls/dyn_evt_button.h"
#include "console/controls/dyn_evt_combo_box.h"
#include "console/controls/dyn_evt_edit.h"
#include "console/controls/dyn_tree_ctrl.h"
#include "controls_fixture.h"
#include "hubclient/hubclient.h"
#include "standin_servers.h"

namespace dyn_controls_test {

using controls_test::RecordingParent;
using controls_test::Seen;

int ThreeServers(const char*, TSInfoList** out) {
    const char* const records[][3] = {
        {"ts1", "North", "10.0.0.1"}, {"ts2", "South", "10.0.0.2"}, {"ts3", "East", "10.0.0.3"}};
    TSInfoList* head = nullptr;
    // tail points at the pointer to be filled next, first head and then each node's next, so the
    // list keeps the table's order and the first node needs no special case.
    TSInfoList** tail = &head;
    for (const auto& r : records) {
        *tail = new TSInfoList{r[0], r[1], r[2], nullptr};
        tail = &(*tail)->next;
    }
    *out = head;
    return 0;
}

// A failure is a non-zero result together with a null list, so the picker is given no servers at
// all.
int Unreachable(const char*, TSInfoList** out) {
    *out = nullptr;
    return 105;
}

class DynControlsTest : public controls_test::ControlsTest {
protected:
    // Two panels between the parent and the controls, as a page's panel in a dialog.
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_TRUE(outer_.CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 700,
                                    500, parent.m_hWnd, nullptr));
        // Counted from a control inside inner_, the ancestors are inner_, outer_ and then parent,
        // which makes the recording window the third.
        ASSERT_TRUE(inner_.CreateEx(0, AfxDefaultWndClass(), "", WS_CHILD | WS_VISIBLE, 0, 0, 700,
                                    500, outer_.m_hWnd, nullptr));
    }
    // These messages carry the address of the sending C++ object in lParam, not its window handle,
    // so several controls can share one parent and still be told apart.
    std::vector<Seen> OfAt(UINT msg, const CWnd& sender) const {
        std::vector<Seen> out;
        for (const Seen& s : parent.Of(msg))
            if (s.lParam == reinterpret_cast<LPARAM>(&sender)) out.push_back(s);
        return out;
    }
    // Pumping until idle lets posted messages arrive before a test counts them.
    void Focus(CWnd& wnd) {
        wnd.SetFocus();
        display->PumpUntilIdle();
    }
    // The panel holding the controls: counts the button clicks its command handling sees.
    class Panel : public CWnd {
    public:
        int clicks = 0;

    protected:
        // The base class runs first, as it offers the command back to the button itself; a click
        // counts here if it was still unhandled after that.
        BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
            const BOOL handled = CWnd::OnCommand(wParam, lParam);
            if (!handled && HIWORD(wParam) == BN_CLICKED) ++clicks;
            return handled;
        }
    };
    CWnd outer_;
    Panel inner_;
};

TEST_F(DynControlsTest, FocusMessagesGoToTheOwnerOrTheThirdAncestor) {
    CDynEvtEdit withOwner, viaAncestors, silent, shallow;
    ASSERT_TRUE(withOwner.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 32), &inner_, 1));
    ASSERT_TRUE(viaAncestors.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 40, 200, 62), &inner_, 2));
    ASSERT_TRUE(silent.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 70, 200, 92), &inner_, 3));
    ASSERT_TRUE(shallow.Create("", WS_CHILD | WS_VISIBLE, CRect(10, 10, 200, 32), &parent, 4));
    withOwner.m_pOwner = &parent;
    // This edit sits in inner_ like the one before it, so its message would reach the parent too;
    // the number alone keeps it silent.
    silent.m_nFocusMessage = 1224;
    // The casts give the braced list one element type, which the range-for needs.
    for (CWnd* edit : {static_cast<CWnd*>(&withOwner), static_cast<CWnd*>(&viaAncestors),
                       static_cast<CWnd*>(&silent), static_cast<CWnd*>(&shallow)})
        Focus(*edit);
    EXPECT_EQ(OfAt(2110, withOwner).size(), 1u);
    EXPECT_EQ(OfAt(2110, viaAncestors).size(), 1u) << "the parent of its parent's parent";
    EXPECT_TRUE(OfAt(2110, silent).empty()) << "1224 sends nothing";
    EXPECT_TRUE(OfAt(2110, shallow).empty()) << "no third ancestor";

    CDynEvtButton button(&parent);
    ASSERT_TRUE(button.Create("Fetch", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW,
                              CRect(220, 10, 300, 30), &inner_, 915));
    Focus(button);
    EXPECT_EQ(OfAt(2110, button).size(), 1u);
    ClickAt(button.m_hWnd, 20, 10);
    EXPECT_EQ(OfAt(2112, button).size(), 1u) << "posted on the release";
    EXPECT_EQ(inner_.clicks, 0) << "the click is the owner's alone";
}

TEST_F(DynControlsTest, ComboTellsItsFocusAndItsChoices) {
    CDynEvtComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 10, 200, 130),
                             &parent, 21));
    combo.AddString("one");
    combo.AddString("two");
    combo.m_pOwner = &parent;
    Focus(combo);
    const std::vector<Seen> commands = parent.Of(WM_COMMAND);
    ASSERT_FALSE(commands.empty());
    // The ordinary notification still arrives, with the code in the high word and control id 21 in
    // the low one: telling the owner does not replace it.
    EXPECT_EQ(commands.back().wParam, static_cast<WPARAM>((CBN_SETFOCUS << 16) | 21));
    EXPECT_EQ(OfAt(2110, combo).size(), 1u);

    // SetCurSel raises no CBN_SELCHANGE, so the notification a user's choice would bring is sent
    // by hand, through the parent as the real one would go.
    const auto choose = [&] {
        combo.SetCurSel(1);
        parent.SendMessage(WM_COMMAND, MAKEWPARAM(21, CBN_SELCHANGE),
                           reinterpret_cast<LPARAM>(combo.m_hWnd));
    };
    // The alternate flag wins over the message number: with it set, both 1224 and 2150 lead to
    // 2187. Without it, 2150 is sent as it stands and 1224 means silence.
    const struct {
        UINT selectMessage;
        int alternate;
        UINT expected;  // 0: nothing sent
    } cases[] = {{1224, 0, 0}, {2150, 0, 2150}, {2150, 1, 2187}, {1224, 1, 2187}};
    for (const auto& c : cases) {
        parent.seen.clear();
        combo.m_nSelectMessage = c.selectMessage;
        combo.m_bAlternateSelect = c.alternate;
        choose();
        const std::size_t sent = c.expected ? OfAt(c.expected, combo).size() : 0;
        EXPECT_EQ(sent, c.expected ? 1u : 0u) << c.selectMessage << "/" << c.alternate;
        // 1224 is a mark for "send nothing" and must not go out as a message itself.
        EXPECT_TRUE(OfAt(1224, combo).empty());
        bool parentSaw = false;
        for (const Seen& s : parent.Of(WM_COMMAND)) parentSaw |= HIWORD(s.wParam) == CBN_SELCHANGE;
        EXPECT_TRUE(parentSaw) << "the parent still hears of the change";
    }
}

class TaskServerPickerTest : public controls_test::ControlsTest {
protected:
    // The source has to be in place before LoadTaskServers, which fetches the servers through it,
    // and the drop tree has to exist to take their rows.
    void Make(CDynComboBox::TaskServerSource source) {
        ASSERT_TRUE(
            picker_.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_HASSTRINGS | CBS_DROPDOWNLIST,
                           CRect(40, 40, 300, 64), &parent, 30));
        ASSERT_TRUE(picker_.CreateDropTree());
        picker_.m_pOwner = &parent;
        picker_.m_pSource = source;
        picker_.LoadTaskServers();
    }
    std::string Shown() { return picker_.GetText().GetString(); }
    void Focus(CWnd& wnd) {
        wnd.SetFocus();
        display->PumpUntilIdle();
    }
    // Names come from the server records behind the rows, in tree order, so neither the order nor
    // the letter case of the selected list shows here.
    std::vector<std::string> Ticked() {
        std::vector<std::string> names;
        for (CDSTreeCtrl::Node* item = picker_.GetDropTree()->GetRootItem(); item != nullptr;
             item = item->pNext)
            if (item->dwState & DSTIS_CHECKED)
                names.push_back(static_cast<const TSInfoList*>(item->pData)->name);
        return names;
    }
    CDynComboBox picker_;
};

TEST_F(TaskServerPickerTest, ListsOfNamesTickServersAndShowTheirLabels) {
    Make(&ThreeServers);
    EXPECT_EQ(Shown(), "Auto");
    EXPECT_EQ(picker_.GetDropTree()->GetRootItem()->szText, std::string("North(10.0.0.1)"));
    // An unmatched name at the front leaves no trace in the shown text, but between two others it
    // leaves its separator: "ts1;x;ts2" gives "North;;South". The selection keeps unmatched names
    // and the typed letter case, with commas turned into semicolons; "nowhere" shows an empty
    // text, not "Auto".
    const struct {
        const char* list;
        const char* shown;
        const char* selection;
        std::vector<std::string> ticked;
    } cases[] = {
        {"x;ts1;ts2", "North;South", "x;ts1;ts2", {"ts1", "ts2"}},
        {"ts1;x;ts2", "North;;South", "ts1;x;ts2", {"ts1", "ts2"}},
        {"TS1,ts3", "North;East", "TS1;ts3", {"ts1", "ts3"}},
        {"ts1;ts3", "North;East", "ts1;ts3", {"ts1", "ts3"}},
        {"nowhere", "", "nowhere", {}},
    };
    for (const auto& c : cases) {
        // The cases share one picker, so each call also has to clear the ticks of the last one:
        // the third expects ts2 to be off again.
        picker_.SelectByList(c.list);
        EXPECT_EQ(Shown(), c.shown) << c.list;
        EXPECT_EQ(std::string(picker_.m_strSelection.GetString()), c.selection) << c.list;
        EXPECT_EQ(Ticked(), c.ticked) << c.list;
        EXPECT_EQ(picker_.GetCount(), 1) << "one summary row";
    }
    picker_.SelectFirstServer();
    EXPECT_EQ(Shown(), "North");
    EXPECT_EQ(picker_.FindServer("TS2"), CString("South"));
    picker_.UncheckAll();
    // The ticks are turned into text here; with none left the picker shows "Auto" and its
    // selection is empty, unlike the unmatched list above.
    picker_.UpdateFromChecks();
    EXPECT_EQ(Shown(), "Auto");
    EXPECT_TRUE(picker_.m_strSelection.IsEmpty());
}

TEST_F(TaskServerPickerTest, OpensOnAClickAndClosesWith2117WhenTheTreeLosesTheFocus) {
    Make(&ThreeServers);
    ClickAt(picker_.m_hWnd, 100, 12);
    ASSERT_TRUE(::IsWindowVisible(picker_.GetPopup()));
    CRect popup, combo;
    ::GetWindowRect(picker_.GetPopup(), &popup);
    picker_.GetWindowRect(&combo);
    EXPECT_EQ(popup.TopLeft(), CPoint(combo.left, combo.bottom));
    EXPECT_EQ(popup.Size(), CSize(combo.Width(), 200));
    // The focus has to move into the tree, because it is the loss of that focus which closes the
    // popup.
    EXPECT_EQ(::GetFocus(), picker_.GetDropTree()->m_hWnd);
    CDSTreeCtrl::Node* second = picker_.GetDropTree()->GetRootItem()->pNext;
    picker_.GetDropTree()->SetCheck(second, TRUE);
    picker_.GetDropTree()->Invalidate(FALSE);
    Shot("task-server-picker-open-en");
    // The language changes while the popup is open, so the second picture shows the same window
    // and tick under the other language.
    UseLanguage(2052);
    Shot("task-server-picker-open-zh");
    // Cleared so that the single 2117 counted below belongs to this closing.
    parent.seen.clear();
    Focus(parent);
    EXPECT_FALSE(::IsWindowVisible(picker_.GetPopup()));
    // The tick was set directly in the tree; closing is what carries it into the text and the
    // selection.
    EXPECT_EQ(Shown(), "South");
    EXPECT_EQ(std::string(picker_.m_strSelection.GetString()), "ts2");
    EXPECT_EQ(parent.Of(2117).size(), 1u) << "the owner hears the picker closed";
}

// The picker as a form builds it, asking the HqU of the console's server: the sample registry's
// three task servers, each ticked by its name in any case.
TEST_F(TaskServerPickerTest, TheHqUsTaskServersAreTheChoices) {
    controls_test::StandinServers servers;
    ASSERT_TRUE(servers.Start(""));
    ASSERT_TRUE(servers.StartHqU());
    // Set before Make, which sends the request at once, and emptied at the end of the test.
    host_.serverAddress = "127.0.0.1";
    Make(&GetTaskServerListEx);
    std::vector<std::string> rows;
    for (CDSTreeCtrl::Node* item = picker_.GetDropTree()->GetRootItem(); item != nullptr;
         item = item->pNext)
        rows.push_back(item->szText);
    EXPECT_EQ(rows,
              (std::vector<std::string>{"Task server 1(127.0.0.1)", "Task server 2(127.0.0.1)",
                                        "Task server 3(127.0.0.1)"}));
    EXPECT_EQ(Shown(), "Auto");
    // The text and the selection follow the order of the list, ts3 first, while Ticked follows the
    // tree and gives TS2 first.
    picker_.SelectByList("ts3,TS2");
    EXPECT_EQ(Shown(), "Task server 3;Task server 2");
    EXPECT_EQ(std::string(picker_.m_strSelection.GetString()), "ts3;TS2");
    EXPECT_EQ(Ticked(), (std::vector<std::string>{"TS2", "TS3"}));
    EXPECT_EQ(picker_.FindServer("ts1"), CString("Task server 1"));
    host_.serverAddress.clear();
}

TEST_F(TaskServerPickerTest, AFailedRequestShowsAutoAndNeverOpens) {
    Make(&Unreachable);
    EXPECT_EQ(Shown(), "Auto");
    EXPECT_EQ(picker_.GetDropTree()->GetRootItem(), nullptr);
    // The same click opens the picker when it has servers, so staying closed is due to the failed
    // request.
    ClickAt(picker_.m_hWnd, 100, 12);
    EXPECT_FALSE(::IsWindowVisible(picker_.GetPopup()));
    picker_.SelectFirstServer();
    EXPECT_EQ(Shown(), "Auto") << "no servers: nothing to choose";
    EXPECT_TRUE(picker_.FindServer("ts1").IsEmpty());
}

}  // namespace dyn_controls_test
