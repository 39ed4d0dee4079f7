// The docking layout in the application profile: a layout saved and loaded back puts the bars
// where they were (docked rows, floating places, hidden bars); values from the profile stay in
// their bounds; and the status bar's indicators and height, in a frame and outside one.
#include <gtest/gtest.h>

#include <string>

#include "docking_fixture.h"
#include "platform/dock_state.h"
#include "platform/registry.h"
#include "platform/status_bar.h"
#include "platform/win_app.h"
#include "testing/temp_folder.h"

namespace {

using docking_test::DockingFixture;
using docking_test::placed;
using docking_test::rows;
using docking_test::screen_rect;
using docking_test::str;
using docking_test::TestBar;

// Setting a registry key makes the profile calls use the registry instead of an INI file, which is
// what lets the fixture redirect them to a folder.
class ProfileApp : public CWinApp {
public:
    ProfileApp() : CWinApp("Docker") { SetRegistryKey("Tarvex Tests"); }
};

// Gives each test a docking frame plus a profile of its own in a temporary folder, so saved
// layouts do not carry over between tests.
class DockStateTest : public DockingFixture {
protected:
    tarvex_test::TempFolder registry_{"tarvex-dockstate"};
    ProfileApp app_;

    void SetUp() override {
        // Redirected before the frame is built and, in TearDown, released only after it is gone,
        // so the frame's whole life falls within the temporary profile.
        tarvex::set_registry_folder(registry_.Path());
        DockingFixture::SetUp();
    }
    void TearDown() override {
        DockingFixture::TearDown();
        tarvex::set_registry_folder("");
    }
};

TEST_F(DockStateTest, ProfileCallsKeepIntegersAndTextsPerSection) {
    EXPECT_EQ(app_.GetProfileInt("Sizes", "Width", 7), 7u) << "missing: the default";
    EXPECT_TRUE(app_.WriteProfileInt("Sizes", "Width", -5));
    EXPECT_TRUE(app_.WriteProfileString("Sizes", "Name", "left bar"));
    // GetProfileInt returns an unsigned value, so the stored -5 comes back as a huge number until
    // it is cast.
    EXPECT_EQ(static_cast<int>(app_.GetProfileInt("Sizes", "Width", 7)), -5);
    EXPECT_EQ(std::string(app_.GetProfileString("Sizes", "Name")), "left bar");
    // An integer is not a text, and the other way round.
    EXPECT_EQ(std::string(app_.GetProfileString("Sizes", "Width", "none")), "none");
    // Asking for a text as a number gives the default, 3, not a conversion of the text.
    EXPECT_EQ(app_.GetProfileInt("Sizes", "Name", 3), 3u);
    // A null entry deletes the section.
    EXPECT_TRUE(app_.WriteProfileString("Sizes", nullptr, nullptr));
    EXPECT_EQ(app_.GetProfileInt("Sizes", "Width", 9), 9u);
    // Kept under the registry key and the application's name.
    tarvex::RegistryProfile direct("Tarvex Tests", "Docker");
    app_.WriteProfileInt("Other", "One", 1);
    EXPECT_EQ(direct.GetProfileInt("Other", "One", 0), 1u);
}

TEST_F(DockStateTest, SavedLayoutLoadsBackAndPutsTheBarsWhereTheyWere) {
    TestBar* a = MakeBar(101);
    TestBar* b = MakeBar(102);
    TestBar* c = MakeBar(103);
    TestBar* d = MakeBar(104);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    // Starts at x 200 on the first row, so the bar docks next to the first one instead of opening
    // a row of its own.
    CRect beside(200, 0, 300, 20);
    frame->DockControlBar(d, AFX_IDW_DOCKBAR_TOP, &beside);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_LEFT);
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_TOP);
    frame->RecalcLayout();
    // Floated after having been docked, so the top dock bar still remembers a place for it; the
    // expected rows below depend on this order.
    frame->FloatControlBar(c, CPoint(300, 200));
    frame->ShowControlBar(d, FALSE, FALSE);
    const std::vector<int> topRows = rows(Dock(AFX_IDW_DOCKBAR_TOP));
    // Zeros separate the rows. Bars 101 and 104, both docked, share the first and are listed with
    // 1000 added; 103 floats and appears as its bare id, holding its place in the second.
    ASSERT_EQ(topRows, (std::vector<int>{0, 1101, 1104, 0, 103, 0}));
    frame->SaveBarState("Layout");

    // One state is read from the profile and the other straight from the live frame; both list the
    // bars in the same order, so they are compared entry by entry.
    CDockState loaded;
    ASSERT_TRUE(loaded.LoadState("Layout"));
    CDockState now;
    frame->GetDockState(now);
    // Must stop the test on a mismatch, because the loop uses one index for both arrays.
    ASSERT_EQ(loaded.m_arrBarInfo.GetSize(), now.m_arrBarInfo.GetSize());
    for (int i = 0; i < now.m_arrBarInfo.GetSize(); ++i) {
        auto* x = static_cast<CControlBarInfo*>(now.m_arrBarInfo[i]);
        auto* y = static_cast<CControlBarInfo*>(loaded.m_arrBarInfo[i]);
        SCOPED_TRACE(x->m_nBarID);
        EXPECT_EQ(y->m_nBarID, x->m_nBarID);
        EXPECT_EQ(y->m_bVisible, x->m_bVisible);
        EXPECT_EQ(y->m_bFloating, x->m_bFloating);
        EXPECT_EQ(y->m_bHorz, x->m_bHorz);
        EXPECT_EQ(y->m_pointPos, x->m_pointPos);
        EXPECT_EQ(y->m_rectMRUDockPos, x->m_rectMRUDockPos);
        EXPECT_EQ(y->m_ptMRUFloatPos, x->m_ptMRUFloatPos);
        ASSERT_EQ(y->m_arrBarID.GetSize(), x->m_arrBarID.GetSize());
        for (int j = 0; j < x->m_arrBarID.GetSize(); ++j)
            EXPECT_EQ(y->m_arrBarID[j], x->m_arrBarID[j]);
    }

    // Everything moved elsewhere, then the stored layout put back.
    frame->DockControlBar(c, AFX_IDW_DOCKBAR_BOTTOM);
    frame->DockControlBar(b, AFX_IDW_DOCKBAR_BOTTOM);
    // Shown with no delay, so that the hidden state seen after loading can only come from the
    // stored layout.
    frame->ShowControlBar(d, TRUE, FALSE);
    frame->RecalcLayout();
    Idle();
    frame->LoadBarState("Layout");
    Idle();
    EXPECT_EQ(b->m_pDockBar, Dock(AFX_IDW_DOCKBAR_LEFT));
    EXPECT_EQ(a->m_pDockBar, Dock(AFX_IDW_DOCKBAR_TOP));
    // This is the left edge of the rectangle it was docked with; a hidden bar keeps its position
    // in the row.
    EXPECT_EQ(placed(d->m_hWnd).left, 200) << str(placed(d->m_hWnd));
    EXPECT_FALSE(d->GetStyle() & WS_VISIBLE);
    ASSERT_TRUE(c->IsFloating());
    // The bar sits inside a small frame of its own while floating, and it is that frame's corner
    // that was given to FloatControlBar.
    EXPECT_EQ(screen_rect(c->GetParentFrame()->m_hWnd).TopLeft(), CPoint(300, 200));
}

TEST_F(DockStateTest, ProfileValuesStayInTheirBounds) {
    // Written by hand, as a damaged or hostile profile would be.
    app_.WriteProfileInt("Bad-Summary", "Bars", 2);
    app_.WriteProfileInt("Bad-Bar0", "BarID", 0xE81B);
    app_.WriteProfileInt("Bad-Bar0", "Bars", 3);
    app_.WriteProfileInt("Bad-Bar0", "Bar#0", 0x12345678);  // would read as an address
    app_.WriteProfileInt("Bad-Bar0", "Bar#1", 0);
    // Refers to the bar described by the next section, so this list mixes a bad entry, a separator
    // and a good one.
    app_.WriteProfileInt("Bad-Bar0", "Bar#2", 101);
    app_.WriteProfileInt("Bad-Bar1", "BarID", 101);
    app_.WriteProfileInt("Bad-Bar1", "XPos", static_cast<int>(0x80000000));
    app_.WriteProfileInt("Bad-Bar1", "YPos", 0x7FFFFFFF);
    app_.WriteProfileInt("Bad-Bar1", "MRUWidth", -1);
    CDockState state;
    ASSERT_TRUE(state.LoadState("Bad"));
    ASSERT_EQ(state.m_arrBarInfo.GetSize(), 2);
    auto* dock = static_cast<CControlBarInfo*>(state.m_arrBarInfo[0]);
    ASSERT_EQ(dock->m_arrBarID.GetSize(), 3);
    // The bad entry becomes null but keeps its slot: the list still has three elements, so the
    // later ones do not shift.
    EXPECT_EQ(dock->m_arrBarID[0], nullptr);
    auto* bar = static_cast<CControlBarInfo*>(state.m_arrBarInfo[1]);
    // Both extremes are cut to 32767 in their own direction, so the smallest int becomes -32767
    // and the largest 32767.
    EXPECT_EQ(bar->m_pointPos, CPoint(-32767, 32767));
    // The stored -1 ends at the upper bound, not at zero.
    EXPECT_EQ(bar->m_nMRUWidth, 32767u);

    // Counts nobody can believe load nothing of that list.
    struct Case {
        const char* name;
        int summary;
        int ids;
        int entries;
        int idsLoaded;
    };
    // The first two rows spoil the number of bars, so nothing is loaded. The next two spoil only
    // the id count, so the bar is kept with an empty list. The last sits exactly on the limit and
    // is accepted in full.
    const Case cases[] = {
        {"negative entries", -1, 1, 0, 0},
        {"too many entries", CDockState::kMaxBars + 1, 1, 0, 0},
        {"negative ids", 1, -5, 1, 0},
        {"too many ids", 1, CControlBarInfo::kMaxBarIds + 1, 1, 0},
        {"at the bound", 1, CControlBarInfo::kMaxBarIds, 1, CControlBarInfo::kMaxBarIds},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears both sections first, so that no value from the previous case takes part in this
        // one.
        app_.WriteProfileString("Count-Summary", nullptr, nullptr);
        app_.WriteProfileString("Count-Bar0", nullptr, nullptr);
        app_.WriteProfileInt("Count-Summary", "Bars", c.summary);
        app_.WriteProfileInt("Count-Bar0", "BarID", 0xE81C);
        // Only the count is written, without any ids to go with it; the size of the loaded list
        // therefore follows from this number alone.
        app_.WriteProfileInt("Count-Bar0", "Bars", c.ids);
        CDockState counted;
        counted.LoadState("Count");
        ASSERT_EQ(counted.m_arrBarInfo.GetSize(), c.entries);
        // With no entries there is no element 0 to look at.
        if (c.entries > 0) {
            EXPECT_EQ(static_cast<CControlBarInfo*>(counted.m_arrBarInfo[0])->m_arrBarID.GetSize(),
                      c.idsLoaded);
        }
    }
}

TEST_F(DockingFixture, StatusBarIndicatorsComeFromTheStringTables) {
    auto* status = new CStatusBar;
    // The bar deletes itself when its window is destroyed, so it must come from new and must not
    // be deleted here.
    status->m_bAutoDelete = TRUE;
    ASSERT_TRUE(status->Create(frame));
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM,
                               ID_INDICATOR_SCRL};
    // ID_SEPARATOR takes no string and makes pane 0 the message line; the other three ids are
    // looked up in the string tables.
    ASSERT_TRUE(status->SetIndicators(indicators, 4));
    EXPECT_EQ(status->GetCount(), 4);
    EXPECT_EQ(std::string(status->GetPaneText(1)), "CAP");
    EXPECT_EQ(std::string(status->GetPaneText(2)), "NUM");
    EXPECT_EQ(std::string(status->GetPaneText(3)), "SCRL");
    EXPECT_EQ(status->CommandToIndex(ID_INDICATOR_NUM), 2);
    // The message line is pane 0: the frame's texts reach it.
    frame->SetMessageText("Ready to dock");
    EXPECT_EQ(std::string(status->GetPaneText(0)), "Ready to dock");
    // Panes lie left to right without overlap, the message line taking what is left.
    frame->RecalcLayout();
    CRect previous;
    for (int i = 0; i < 4; ++i) {
        CRect r;
        status->GetItemRect(i, &r);
        EXPECT_GT(r.Width(), 0) << i;
        if (i > 0) {
            EXPECT_GE(r.left, previous.right) << i;
        }
        // Remembered for the next round, where a pane's left edge may touch this right edge but
        // not lie before it.
        previous = r;
    }
    // An id without a string fails, and the panes stay as they were.
    const UINT unknown[] = {ID_SEPARATOR, 0x7777};
    EXPECT_FALSE(status->SetIndicators(unknown, 2));
    EXPECT_EQ(status->GetCount(), 4);
}

TEST_F(DockingFixture, StatusBarHeightIsTheMinimumOrTheFontsHeightPlusBorders) {
    auto* status = new CStatusBar;
    status->m_bAutoDelete = TRUE;
    ASSERT_TRUE(status->Create(frame));
    // Measured before any minimum is set, so this is the height that the font and borders alone
    // ask for.
    const int natural = status->CalcFixedLayout(TRUE, TRUE).cy;
    EXPECT_GT(natural, 10);
    // When stretched, the bar asks for this very large width and leaves it to the frame to cut it
    // to the space there is.
    EXPECT_EQ(status->CalcFixedLayout(TRUE, TRUE).cx, 32767);
    struct Case {
        int minimum;
        int height;
    };
    // The larger of the two heights wins. Because 25 comes first, the later, smaller minimums also
    // show that the bar shrinks back to its natural height.
    const Case cases[] = {{25, std::max(25, natural)}, {natural - 5, natural}, {0, natural}};
    for (const Case& c : cases) {
        status->SendMessage(SB_SETMINHEIGHT, static_cast<WPARAM>(c.minimum));
        frame->RecalcLayout();
        EXPECT_EQ(placed(status->m_hWnd).Height(), c.height) << c.minimum;
        // The bar hangs from the bottom of the frame, so a change of height moves its top edge
        // only.
        EXPECT_EQ(placed(status->m_hWnd).bottom, 600);
    }
}

TEST_F(DockingFixture, StatusBarOutsideAFrameHasNoDockSite) {
    // A dialog's status bar: laid out by its owner's RepositionBars, never docked.
    CWnd host;
    ASSERT_TRUE(host.CreateEx(0, AfxDefaultWndClass(), "Dialog", WS_POPUP | WS_VISIBLE, 100, 100,
                              300, 200, nullptr, nullptr));
    auto* status = new CStatusBar;
    status->m_bAutoDelete = TRUE;
    ASSERT_TRUE(status->Create(&host));
    // Docking needs a frame window as its site; with a plain window as parent there is none, and
    // the pointer stays null.
    EXPECT_EQ(status->m_pDockSite, nullptr);
    status->SendMessage(SB_SETMINHEIGHT, 25);
    const UINT indicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS};
    ASSERT_TRUE(status->SetIndicators(indicators, 2));
    // Lays out the child windows whose ids lie in the control bar range, which takes the place of
    // the frame's RecalcLayout here.
    host.RepositionBars(AFX_IDW_CONTROLBAR_FIRST, AFX_IDW_CONTROLBAR_LAST, 0);
    // The popup has no border, so its client area is the full 300 by 200; a bar of height 25 at
    // the bottom starts at 175.
    EXPECT_EQ(placed(status->m_hWnd), CRect(0, 175, 300, 200)) << str(placed(status->m_hWnd));
    // Takes the status bar down with it, and that bar then deletes itself.
    host.DestroyWindow();
}

}  // namespace
