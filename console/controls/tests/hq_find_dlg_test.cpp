// The find dialog over a small document tree: the order of hits press after press (collected,
// then stepped through), the wrap-round to the top, mode 1 by address, case and mode changes,
// a stopped walk; the dialog itself: the more/less row, the answers to an empty text and to a
// missing start, a hit told to the monitor tree and the group page's lists, a close while a walk
// runs, and a walk while another thread inserts nodes (bounded).
#include "console/controls/hq_find_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "console/controls/tree_find_search.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "controls_fixture.h"

namespace find_dlg_test {
namespace {

// A document of monitored objects as the loader files them.
class FindDocument {
public:
    // Builds the object, lets the document keep it and then files it. Id "1" takes the root path;
    // every other id is registered as an ordinary object. The fill helpers add a parent before its
    // children, starting with "1".
    CCommObj* Add(const std::string& id, int kind, const std::string& name,
                  const std::string& address = {}) {
        auto made = std::make_unique<CCommObj>("127.0.0.1", 0, "");
        made->m_strId = id.c_str();
        made->m_strName = name.c_str();
        made->m_nType = kind;
        // An object given no address has no "_target_ip" property at all, rather than an empty
        // one, so a mode 1 search has nothing to match on it.
        if (!address.empty()) made->m_props["_target_ip"] = PropertyValue(address);
        // Ownership passes to the document here. The raw pointer that comes back is what gets
        // filed and returned, so callers must not delete it.
        CCommObj* object = document.KeepCommObj(std::move(made));
        if (id == "1") {
            document.SetCommObj(id, object);
            document.SetRootObject(*object);
        } else {
            document.RegisterCommObj(*object);
        }
        return object;
    }
    TreeData* Node(const std::string& id) { return document.LookupTreeData(id.c_str()); }
    CHqDataDocoment document;
};

void FillSample(FindDocument& d) {
    d.Add("1", TreeData::kKindTopGroup, "All");
    d.Add("1.1", TreeData::kKindGroup, "Alpha group");
    d.Add("1.1.1", TreeData::kKindDevice, "alpha-sw", "10.0.0.1");
    d.Add("1.1.1.1", TreeData::kKindMonitor, "ping");
    d.Add("1.1.1.2", TreeData::kKindMonitor, "alpha-cpu");
    d.Add("1.2", TreeData::kKindGroup, "Beta");
    d.Add("1.2.1", TreeData::kKindDevice, "edge", "10.0.0.2");
    d.Add("1.2.1.1", TreeData::kKindMonitor, "latency alpha");
}

// One press as the dialog makes it: the hit becomes the last one shown.
std::string Press(CTreeFindSearch& search) {
    // FindNext returns the hit without making it the current one. Without the SetCurrent that
    // follows, the next press would not go on from this hit.
    TreeData* hit = search.FindNext();
    if (hit != nullptr) search.SetCurrent(hit);
    return hit != nullptr ? hit->GetId().str() : "none";
}

// Each test gets its own sample tree and a search over it, so hits collected in one test cannot
// reach the next.
class TreeFindSearchTest : public ::testing::Test {
protected:
    void SetUp() override { FillSample(doc); }
    // Sets root, start and query in that order and hands back the fixture's own search, which
    // later Presses calls then continue. The defaults are the top node, mode 0 and case ignored.
    CTreeFindSearch& Search(const std::string& text, const char* start = "1", int mode = 0,
                            int matchCase = 0) {
        search.SetRoot(doc.Node("1"));
        search.SetStartNode(doc.Node(start), false);
        search.SetQuery(text, mode, matchCase);
        return search;
    }
    std::vector<std::string> Presses(int count) {
        std::vector<std::string> out;
        for (int i = 0; i < count; ++i) out.push_back(Press(search));
        return out;
    }
    FindDocument doc;
    // Declared after doc because it holds a pointer to that document: members are destroyed in
    // reverse order, so the search goes first.
    CTreeFindSearch search{&doc.document};
};

TEST_F(TreeFindSearchTest, PressesCollectTheHitsThenStepThroughThem) {
    // The last hit ends the tree: the collection ends at once, the next press shows the first.
    Search("alpha");
    // Seven presses over four hits: presses 1 to 4 collect them, and presses 5 to 7 show hits 1 to
    // 3 again.
    EXPECT_EQ(Presses(7), (std::vector<std::string>{"1.1", "1.1.1", "1.1.1.2", "1.2.1.1", "1.1",
                                                    "1.1.1", "1.1.1.2"}));
    ASSERT_NE(search.FindEntry("alpha"), nullptr);
    EXPECT_EQ(search.FindEntry("alpha")->complete, 1);
    EXPECT_EQ(search.FindEntry("alpha")->hits.size(), 4u);
}

TEST_F(TreeFindSearchTest, AfterTheLastHitTheWalkFindsTheFirstAgainAndIsComplete) {
    // Zulu does not match but comes after the last hit, so the fourth hit no longer ends the tree
    // and the walk cannot yet know that it was the last.
    doc.Add("1.3", TreeData::kKindGroup, "Zulu");
    Search("alpha");
    EXPECT_EQ(Presses(4), (std::vector<std::string>{"1.1", "1.1.1", "1.1.1.2", "1.2.1.1"}));
    EXPECT_EQ(search.FindEntry("alpha")->complete, 0);
    // The fifth press passes Zulu, wraps to the top and meets 1.1, which is already collected.
    // That closes the collection, and the next two presses step through it.
    EXPECT_EQ(Presses(3), (std::vector<std::string>{"1.1", "1.1.1", "1.1.1.2"}));
    EXPECT_EQ(search.FindEntry("alpha")->complete, 1);
}

TEST_F(TreeFindSearchTest, SearchesFindWhatTheirSettingsAsk) {
    // The length of presses also sets how often a row presses. Rows that list the same answer
    // twice check that a repeated press stays on the only hit, or still finds nothing.
    const struct {
        const char* what;
        const char* text;
        const char* start;
        int mode, matchCase;
        std::vector<std::string> presses;
    } cases[] = {
        {"only before the start: found by the wrap-round",
         "alpha-sw",
         "1.2",
         0,
         0,
         {"1.1.1", "1.1.1"}},
        {"case ignored", "ALPHA-SW", "1", 0, 0, {"1.1.1"}},
        {"case kept", "ALPHA-SW", "1", 0, 1, {"none", "none"}},
        {"an address by name", "10.0.0.2", "1", 0, 0, {"none"}},
        {"an address in mode 1", "10.0.0.2", "1", 1, 0, {"1.2.1", "1.2.1"}},
        {"a monitor's children are not looked at", "latency", "1.2.1.1", 0, 0, {"1.2.1.1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A new search for each row keeps the cached hits, mode and case setting of the row before
        // out of the result.
        CTreeFindSearch fresh(&doc.document);
        fresh.SetRoot(doc.Node("1"));
        fresh.SetStartNode(doc.Node(c.start), false);
        fresh.SetQuery(c.text, c.mode, c.matchCase);
        std::vector<std::string> got;
        for (std::size_t i = 0; i < c.presses.size(); ++i) got.push_back(Press(fresh));
        EXPECT_EQ(got, c.presses);
    }
}

TEST_F(TreeFindSearchTest, ChangingTheModeOrTheCaseCollectsAnew) {
    Search("alpha");
    // Four presses collect and two more step through 1.1 and 1.1.1, so the current node is 1.1.1
    // when the case setting changes below.
    Presses(6);
    EXPECT_EQ(search.FindEntry("alpha")->complete, 1);
    // The walk goes on after the last hit shown (alpha-sw): alpha-cpu is the first new hit.
    search.SetQuery("alpha", 0, 1);
    EXPECT_EQ(Press(search), "1.1.1.2");
    EXPECT_EQ(search.FindEntry("alpha")->complete, 0);
    // The four hits collected with case ignored are gone: the entry is kept per text, and a
    // changed setting starts it afresh.
    EXPECT_EQ(search.FindEntry("alpha")->hits.size(), 1u);
    // A new text starts at the home node again.
    search.SetQuery("edge", 0, 0);
    EXPECT_EQ(search.GetStart(), doc.Node("1"));
    EXPECT_EQ(search.GetCurrent(), nullptr);
    EXPECT_EQ(Press(search), "1.2.1");
}

TEST_F(TreeFindSearchTest, AStoppedWalkReportsNothingAndKeepsTheHits) {
    Search("alpha");
    EXPECT_EQ(Press(search), "1.1");
    // The stop is given before the walk begins and still holds for it. It stays in force until
    // ClearStop, so a search that is to be used again must clear it.
    search.Stop();
    bool stopped = false;
    // A null result alone could also mean that nothing was found; the flag tells a stopped walk
    // from one that ended without a hit.
    EXPECT_EQ(search.FindNext(&stopped), nullptr);
    EXPECT_TRUE(stopped);
    EXPECT_EQ(search.FindEntry("alpha")->hits.size(), 1u);
    EXPECT_EQ(search.FindEntry("alpha")->complete, 0);
    search.ClearStop();
    // The stopped walk did not move the current node, so the search goes on from 1.1 to its next
    // hit.
    EXPECT_EQ(Press(search), "1.1.1");
}

// A window at a view code noting the messages it gets.
class CodeRecorder : public CWnd {
public:
    struct Got {
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        // Compares all three fields, which lets whole lists of messages be checked with one
        // EXPECT_EQ, covering their number and order as well as their content.
        bool operator==(const Got&) const = default;
    };
    std::vector<Got> got;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Only messages from 2000 to 2399 are noted, so ordinary window messages such as those of
        // creation do not get into the expected lists. Noted messages still go on to the base
        // class.
        if (message >= 2000 && message < 2400) got.push_back({message, wParam, lParam});
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Stands a recording window at each view code the dialog reports to and collects notices in a
// list, so a test can see both what was told to the views and what was answered to the user.
class FindDialogTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        FillSample(doc);
        // The bus is set up before the windows register with it; a later initialisation could lose
        // the registrations.
        InitViewEventBus();
        for (int i = 0; i < 3; ++i) {
            ASSERT_TRUE(
                windows[i].CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0));
            RegisterViewWindow(kCodes[i], windows[i].m_hWnd);
        }
        dialog = std::make_unique<HqFindDlg>(&doc.document);
        // Takes the place of a shown notice, so no test waits for somebody to answer one. Only the
        // first text is kept. The setting belongs to this one dialog, so a test that makes a new
        // dialog and checks notices must set it again.
        dialog->SetNoticeShower([this](const std::string& text, const std::string&) {
            notices.push_back(text);
            return 1u;
        });
        ASSERT_TRUE(dialog->CreateFind(&parent));
    }
    void TearDown() override {
        // SetUp can end early on a failed assertion, so the dialog may not exist or may have no
        // window. It is taken down before the recording windows it reports to.
        if (dialog && dialog->m_hWnd != nullptr) dialog->DestroyWindow();
        dialog.reset();
        for (CodeRecorder& window : windows) window.DestroyWindow();
        InitViewEventBus();
        ControlsTest::TearDown();
    }
    // Types `text` into the edit and presses Find; waits (bounded) for the result.
    void FindText(const std::string& text) {
        dialog->SetDlgItemText(HqFindDlg::kTextEdit, text.c_str());
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (dialog->IsSearching() && std::chrono::steady_clock::now() < deadline) {
            display->PumpUntilIdle();
            std::this_thread::yield();
        }
        // One more pump handles what is still queued after the search has ended, so messages and
        // notices have arrived before the caller checks them.
        display->PumpUntilIdle();
        // A failed ASSERT leaves only this helper; the calling test goes on with its next line.
        ASSERT_FALSE(dialog->IsSearching());
    }
    // Loads the expected wording from the same string resources by id, so the checks hold in
    // whichever language is in use.
    std::string Text(unsigned id) { return host_.LoadText(static_cast<int>(id)); }
    // The position is relative to the dialog's client area, so it does not change when the dialog
    // itself is moved.
    CRect Rect(int id) {
        CRect r;
        dialog->GetDlgItem(id)->GetWindowRect(&r);
        dialog->ScreenToClient(&r);
        return r;
    }

    FindDocument doc;
    std::unique_ptr<HqFindDlg> dialog;
    std::vector<std::string> notices;
    // The monitor tree and the group page's two lists.
    static constexpr int kCodes[3] = {6, 94, 85};
    CodeRecorder windows[3];
};

TEST_F(FindDialogTest, OpensCollapsedAndTheMoreButtonShowsTheOptionRow) {
    for (LCID language : {1033, 2052}) {
        SCOPED_TRACE(language);
        UseLanguage(language);
        // The dialog from SetUp was created before the language was chosen, so it is replaced to
        // get its texts in this one.
        dialog->DestroyWindow();
        dialog = std::make_unique<HqFindDlg>(&doc.document);
        ASSERT_TRUE(dialog->CreateFind(&parent));
        // IsWindowVisible is false for any control of a hidden dialog. Without this call the
        // checks for hidden options would prove nothing, and those for shown ones would fail.
        dialog->ShowWindow(SW_SHOW);
        CString caption;
        dialog->GetDlgItemText(HqFindDlg::kMoreButton, caption);
        EXPECT_TRUE(std::string(caption.GetString()).ends_with(" >>")) << caption.GetString();
        EXPECT_FALSE(dialog->IsExpanded());
        EXPECT_FALSE(dialog->GetDlgItem(HqFindDlg::kModeCombo)->IsWindowVisible());
        EXPECT_FALSE(dialog->GetDlgItem(HqFindDlg::kCaseCheck)->IsWindowVisible());
        Shot(language == 1033 ? "find_dialog_en" : "find_dialog_zh");
        CRect before, find = Rect(IDOK);
        dialog->GetWindowRect(&before);
        dialog->SendMessage(WM_COMMAND, HqFindDlg::kMoreButton, 0);
        CRect after;
        dialog->GetWindowRect(&after);
        // The window grows by exactly the step that the Find button moves down, so the button
        // keeps its distance from the bottom edge.
        EXPECT_EQ(after.Height(), before.Height() + HqFindDlg::kMoreStep);
        EXPECT_EQ(Rect(IDOK).top, find.top + HqFindDlg::kMoreStep);
        EXPECT_TRUE(dialog->IsExpanded());
        EXPECT_TRUE(dialog->GetDlgItem(HqFindDlg::kModeCombo)->IsWindowVisible());
        EXPECT_TRUE(dialog->GetDlgItem(HqFindDlg::kOptionLabel)->IsWindowVisible());
        dialog->GetDlgItemText(HqFindDlg::kMoreButton, caption);
        EXPECT_TRUE(std::string(caption.GetString()).ends_with(" <<"));
        Shot(language == 1033 ? "find_dialog_more_en" : "find_dialog_more_zh");
    }
}

TEST_F(FindDialogTest, AnEmptyTextOrNoStartIsAnsweredAndNothingIsSearched) {
    dialog->ShowWindow(SW_SHOW);
    // Blanks alone count as an empty text. This answer leaves the dialog open, unlike the missing
    // start below.
    FindText("   ");
    EXPECT_EQ(notices, std::vector<std::string>{Text(HqFindDlg::kTextEmpty)});
    EXPECT_TRUE(dialog->IsWindowVisible());
    // No start and no right-clicked node: the answer, and the dialog goes.
    notices.clear();
    FindText("alpha");
    EXPECT_EQ(notices, std::vector<std::string>{Text(HqFindDlg::kTextNoStart)});
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_TRUE(windows[0].got.empty());
    // With a right-clicked node it starts there.
    dialog->SetContextNodeSource([this] { return doc.Node("1.2"); });
    dialog->ShowWindow(SW_SHOW);
    notices.clear();
    FindText("edge");
    EXPECT_TRUE(notices.empty());
    // "edge" matches only 1.2.1, which lies below the supplied node, so the tree gets a single
    // message.
    ASSERT_EQ(windows[0].got.size(), 1u);
}

TEST_F(FindDialogTest, AHitIsSelectedInTheTreeAndToldToTheLists) {
    dialog->SetStartNode(doc.Node("1"));
    dialog->ShowWindow(SW_SHOW);
    FindText("alpha");
    // The messages carry the node's address itself: the tree gets it in wParam of 2060, the lists
    // in lParam of 2075. The comparison therefore checks for the same node, not just an equal id.
    const auto node = reinterpret_cast<WPARAM>(doc.Node("1.1"));
    EXPECT_EQ(windows[0].got, (std::vector<CodeRecorder::Got>{{2060, node, 0}}));
    for (int i : {1, 2})
        EXPECT_EQ(windows[i].got,
                  (std::vector<CodeRecorder::Got>{{2075, 0, static_cast<LPARAM>(node)}}));
    EXPECT_EQ(dialog->GetSearch().GetCurrent(), doc.Node("1.1"));
    EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
    // Nothing anywhere: the answer, and the text is known to have no hits.
    FindText("zzz");
    EXPECT_EQ(notices, std::vector<std::string>{Text(HqFindDlg::kTextNotFound)});
    ASSERT_NE(dialog->GetSearch().FindEntry("zzz"), nullptr);
    // Complete with no hits is a result of its own: the whole tree was walked and nothing matched.
    EXPECT_EQ(dialog->GetSearch().FindEntry("zzz")->complete, 1);
    // Close empties the text and the start, keeps the hits.
    dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
    EXPECT_FALSE(dialog->IsWindowVisible());
    EXPECT_EQ(dialog->GetSearch().GetStart(), nullptr);
    EXPECT_NE(dialog->GetSearch().FindEntry("alpha"), nullptr);
}

// Everything through the dialog's own controls, as a hand works it: the text typed, Find, the
// more button, the match-case box and the mode combo clicked, keys in the combo's list.
class FindDialogScriptTest : public FindDialogTest {
protected:
    // Clicks the middle of the control's client area through the display, so the control must be
    // visible and large enough there for the click to reach it.
    void Click(int id) {
        CWnd* control = dialog->GetDlgItem(id);
        ASSERT_NE(control, nullptr) << id;
        CRect r;
        control->GetClientRect(&r);
        ClickAt(control->m_hWnd, r.Width() / 2, r.Height() / 2);
    }
    // Find clicked; waits (bounded) for the walk's result. The hit shown, or "none".
    std::string ClickFind() {
        Click(IDOK);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (dialog->IsSearching() && std::chrono::steady_clock::now() < deadline) {
            display->PumpUntilIdle();
            std::this_thread::yield();
        }
        display->PumpUntilIdle();
        // EXPECT is used because a fatal ASSERT needs a function returning void, and this one
        // returns a string.
        EXPECT_FALSE(dialog->IsSearching());
        TreeData* hit = dialog->GetSearch().GetCurrent();
        return hit != nullptr ? hit->GetId().str() : "none";
    }
    void Key(int vkey) {
        display->PressKey(vkey);
        display->PumpUntilIdle();
    }
};

TEST_F(FindDialogScriptTest, ChangingTheCaseOrTheModeInTheDialogCollectsTheHitsAnew) {
    for (LCID language : {1033, 2052}) {
        SCOPED_TRACE(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        UseLanguage(language);
        dialog->DestroyWindow();
        dialog = std::make_unique<HqFindDlg>(&doc.document);
        dialog->SetNoticeShower([this](const std::string& text, const std::string&) {
            notices.push_back(text);
            return 1u;
        });
        ASSERT_TRUE(dialog->CreateFind(&parent));
        // The list outlives the dialog: the first language leaves a not-found notice in it, which
        // would spoil the comparison in the second.
        notices.clear();
        dialog->SetStartNode(doc.Node("1"));
        dialog->ShowWindow(SW_SHOW);
        display->PumpUntilIdle();
        // The click gives the edit the keyboard focus; typed text goes to whichever control has
        // it.
        Click(HqFindDlg::kTextEdit);
        display->TypeText("alpha");
        display->PumpUntilIdle();
        EXPECT_EQ(ClickFind(), "1.1");
        EXPECT_EQ(ClickFind(), "1.1.1");
        // The option row opened, the case kept: the walk goes on after alpha-sw with a fresh
        // collection, alpha-cpu its first hit.
        Click(HqFindDlg::kMoreButton);
        ASSERT_TRUE(dialog->IsExpanded());
        Click(HqFindDlg::kCaseCheck);
        EXPECT_EQ(::IsDlgButtonChecked(dialog->m_hWnd, HqFindDlg::kCaseCheck), BST_CHECKED);
        EXPECT_EQ(ClickFind(), "1.1.1.2");
        const FindCacheEntry* entry = dialog->GetSearch().FindEntry("alpha");
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->complete, 0);
        EXPECT_EQ(entry->hits.size(), 1u);
        Shot("find_dialog_script_case" + suffix);
        // An address is nothing by name; the combo's second entry (by name or address) finds
        // it.
        Click(HqFindDlg::kTextEdit);
        // Five backspaces would remove "alpha"; eight leave some to spare. They delete only to the
        // left of the caret, so the click above has to land behind the text.
        for (int i = 0; i < 8; ++i) Key(VK_BACK);
        display->TypeText("10.0.0.2");
        display->PumpUntilIdle();
        // The match-case box is still checked here, which makes no difference to an address of
        // digits and dots.
        EXPECT_EQ(ClickFind(), "none");
        EXPECT_EQ(notices, std::vector<std::string>{Text(HqFindDlg::kTextNotFound)});
        Click(HqFindDlg::kModeCombo);
        Key(VK_DOWN);
        Key(VK_RETURN);
        auto* mode = static_cast<CDSComboBox*>(dialog->GetDlgItem(HqFindDlg::kModeCombo));
        // Confirms that the keys really changed the selection, so a failure of the combo is not
        // mistaken for a failure of the search.
        ASSERT_EQ(mode->GetCurSel(), 1);
        // The text is the same one that has just found nothing. The changed mode makes the search
        // walk again instead of relying on that finished, empty collection.
        EXPECT_EQ(ClickFind(), "1.2.1");
        EXPECT_EQ(dialog->m_nMode, 1);
        Shot("find_dialog_script_mode" + suffix);
    }
}

// A document large enough that a walk takes a while: groups of devices of monitors.
void FillLarge(FindDocument& d, int groups, int devices, int monitors) {
    d.Add("1", TreeData::kKindTopGroup, "All");
    for (int g = 1; g <= groups; ++g) {
        const std::string group = "1." + std::to_string(g);
        d.Add(group, TreeData::kKindGroup, "group " + std::to_string(g));
        for (int v = 1; v <= devices; ++v) {
            const std::string device = group + "." + std::to_string(v);
            d.Add(device, TreeData::kKindDevice, "device " + std::to_string(v));
            for (int m = 1; m <= monitors; ++m)
                d.Add(device + "." + std::to_string(m), TreeData::kKindMonitor, "monitor");
        }
    }
}

TEST_F(FindDialogTest, CloseDuringAWalkStopsItAndDropsItsResult) {
    FindDocument large;
    // 1 + 20 + 2000 + 20000 = 22021 nodes, so that a walk is likely to be still under way when the
    // close command arrives.
    FillLarge(large, 20, 100, 10);
    dialog->DestroyWindow();
    dialog = std::make_unique<HqFindDlg>(&large.document);
    dialog->SetNoticeShower([this](const std::string& text, const std::string&) {
        notices.push_back(text);
        return 1u;
    });
    ASSERT_TRUE(dialog->CreateFind(&parent));
    dialog->SetStartNode(large.Node("1"));
    dialog->ShowWindow(SW_SHOW);
    for (int round = 0; round < 5; ++round) {
        // No name in this tree contains "nowhere", so no early hit can end the walk and it has all
        // the nodes to go through.
        dialog->SetDlgItemText(HqFindDlg::kTextEdit, "nowhere");
        dialog->SendMessage(WM_COMMAND, IDOK, 0);
        // Sent straight after Find with no pumping between, so no result can have been handled
        // through the test's message loop yet. The search must be over by the time this call
        // returns.
        dialog->SendMessage(WM_COMMAND, IDCANCEL, 0);
        EXPECT_FALSE(dialog->IsSearching());
        // Gives a late result the chance to arrive. If one were still acted on, it would show up
        // in the recorded messages or the notices checked after the loop.
        display->PumpUntilIdle();
        dialog->ShowWindow(SW_SHOW);
        // Closing cleared the start, and without a new one the next round would be answered with a
        // notice instead of a walk.
        dialog->SetStartNode(large.Node("1"));
    }
    EXPECT_TRUE(windows[0].got.empty()) << "no stale hit";
    EXPECT_TRUE(notices.empty()) << "no stale answer";
    EXPECT_TRUE(dialog->GetDlgItem(IDOK)->IsWindowEnabled());
}

TEST(FindStressTest, WalksWhileAnotherThreadInsertsNodes) {
    FindDocument d;
    FillLarge(d, 10, 100, 10);
    std::atomic<bool> done{false};
    std::thread loader([&] {
        // The new ids run from 1.5.1001 to 1.5.3000, clear of the devices 1 to 100 that group 5
        // already has, so no id is added twice. The flag lets the loader end early.
        for (int i = 1; i <= 2000 && !done.load(); ++i)
            d.Add("1.5." + std::to_string(1000 + i), TreeData::kKindDevice, "late device");
    });
    CTreeFindSearch search(&d.document);
    search.SetRoot(d.Node("1"));
    search.SetStartNode(d.Node("1"), false);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int found = 0;
    for (int i = 0; i < 40 && std::chrono::steady_clock::now() < deadline; ++i) {
        // Alternating the texts makes each round a new query that starts from the home node.
        // "device 99" is in the tree before the loader starts; "late" may have no match yet, so a
        // null result is allowed.
        search.SetQuery(i % 2 ? "late" : "device 99", 0, 0);
        if (TreeData* hit = search.FindNext()) {
            search.SetCurrent(hit);
            ++found;
        }
    }
    // Set before the join, so that the loader stops at its next check instead of inserting the
    // rest. The join has to come before the document and the flag go out of scope, since the
    // thread uses both.
    done = true;
    loader.join();
    // The number of hits depends on how the two threads interleave, so only a lower bound is
    // checked; "device 99" is there from the first round.
    EXPECT_GT(found, 0);
}

}  // namespace
}  // namespace find_dlg_test
