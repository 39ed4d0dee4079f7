// The container manager on a frame with the skinned docking: containers made and found, tool
// windows shown and hidden by code, and the layout file restored once and kept as the backup.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>

#include "console/core/view_event_bus.h"
#include "container_layout_writer.h"
#include "layout_frame_fixture.h"
#include "platform/frame_wnd.h"
#include "skin/bars/ds_bar_layout.h"
#include "skin/bars/ds_container_wnd.h"

namespace layout_test {
namespace {

class ContainerManagerTest : public LayoutFrameTest {
protected:
    // A tool window made by the frame, not yet in any container.
    CDSChildWnd* Tool(int code) { return frame->CreateToolWindow(code, CRect(0, 0, 200, 300)); }
    UINT DockSide(const CDSContainerWnd* c) const {
        CWnd* parent = c->GetParent();
        return parent != nullptr ? static_cast<UINT>(parent->GetDlgCtrlID()) : 0;
    }
    // Delayed shows and hides take effect with the frame's next layout.
    void Settle() {
        display->PumpUntilIdle();
        frame->RecalcLayout();
        display->PumpUntilIdle();
    }
};

TEST_F(ContainerManagerTest, NewContainerTakesTheViewIdPlusOffsetAndTheGivenFlags) {
    MakeFrame();
    CDSChildWnd* nav = Tool(4);
    EXPECT_EQ(manager->AddView(-1, nav, 4, 4, 0x23010), 0);
    CDSContainerWnd* c = manager->GetContainer(0);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->GetDlgCtrlID(), 4 + 6060);
    // The container adds its own edge bits to what it is given.
    const DWORD own = skin::bars::DSCBS_SHOWEDGES | skin::bars::DSCBS_SIZECHILD;
    EXPECT_EQ(c->GetSizingStyle(), 0x23010u | own);
    EXPECT_EQ(c->GetParent(), frame);
    EXPECT_EQ(nav->GetParent(), c);
    EXPECT_EQ(c->GetCurrentView(), nav);
    CString title;
    c->GetWindowText(title);
    EXPECT_EQ(std::string(title), "");

    // A further container answers its own index; a tab added to the first answers the last.
    EXPECT_EQ(manager->AddView(-1, Tool(14), 14, 14, 0), 1);
    CDSChildWnd* menu = Tool(3);
    EXPECT_EQ(manager->AddView(0, menu, 3, 3, 0), 1);
    EXPECT_EQ(Codes(0), (std::vector<int>{4, 3}));
    EXPECT_EQ(manager->GetContainer(0)->GetCurrentView(), menu);
    EXPECT_EQ(manager->FindView(menu), 0);
    EXPECT_EQ(manager->FindView(nav), 0);
}

TEST_F(ContainerManagerTest, RefusedAddsLeaveTheViewWithTheCaller) {
    MakeFrame();
    ASSERT_EQ(manager->AddView(-1, Tool(4), 4, 4, 0), 0);
    CDSChildWnd* view = Tool(3);
    for (int index : {1, 2, -2, INT_MAX}) EXPECT_EQ(manager->AddView(index, view, 3, 3, 0), -1);
    EXPECT_EQ(manager->AddView(-1, nullptr, 3, 3, 0), -1);
    EXPECT_EQ(manager->AddView(0, nullptr, 3, 3, 0), -1);
    EXPECT_EQ(manager->GetContainerCount(), 1);
    EXPECT_EQ(manager->FindView(view), -1);
    EXPECT_EQ(manager->FindView(nullptr), -1);
    EXPECT_EQ(manager->GetContainer(1), nullptr);
    EXPECT_EQ(manager->GetContainer(-1), nullptr);
    EXPECT_EQ(view->GetParent(), frame);
    view->DestroyWindow();
    delete view;
}

TEST_F(ContainerManagerTest, ShowViewHidesAndShowsTheContainerOfItsOnlyTab) {
    MakeFrame();
    ASSERT_EQ(manager->AddView(-1, Tool(14), 14, 14, 0), 0);
    frame->DockControlBar(manager->GetContainer(0), AFX_IDW_DOCKBAR_RIGHT);
    ASSERT_EQ(manager->AddView(-1, Tool(4), 4, 4, 0), 1);
    ASSERT_EQ(manager->AddView(1, Tool(3), 3, 3, 0), 1);
    frame->DockControlBar(manager->GetContainer(1), AFX_IDW_DOCKBAR_LEFT);
    frame->RecalcLayout();
    display->PumpUntilIdle();

    EXPECT_TRUE(manager->ShowView(14, FALSE));
    Settle();
    EXPECT_FALSE(manager->GetContainer(0)->IsWindowVisible());
    EXPECT_TRUE(manager->ShowView(14, TRUE));
    Settle();
    EXPECT_TRUE(manager->GetContainer(0)->IsWindowVisible());

    // One of two tabs: the tab goes, the container stays.
    EXPECT_TRUE(manager->ShowView(3, FALSE));
    Settle();
    EXPECT_TRUE(manager->GetContainer(1)->IsWindowVisible());
    EXPECT_EQ(manager->GetContainer(1)->GetTabCtrl().GetItemCount(), 1);

    // Nothing registered at the code, or a registered window no container holds.
    EXPECT_FALSE(manager->ShowView(5, TRUE));
    CDSChildWnd* loose = Tool(15);
    EXPECT_FALSE(manager->ShowView(15, TRUE));
    loose->DestroyWindow();
    delete loose;
}

TEST_F(ContainerManagerTest, DestroyAllDeletesViewsAndContainersLastFirst) {
    MakeFrame();
    ASSERT_EQ(manager->AddView(-1, Tool(4), 4, 4, 0), 0);
    ASSERT_EQ(manager->AddView(0, Tool(3), 3, 3, 0), 0);
    ASSERT_EQ(manager->AddView(-1, Tool(14), 14, 14, 0), 1);
    const HWND first = manager->GetContainer(0)->m_hWnd;
    const HWND view = GetViewWindow(kViewCodeMainMenu);
    EXPECT_EQ(ToolView::liveCount, 3);
    manager->DestroyAll();
    EXPECT_EQ(ToolView::liveCount, 0);
    EXPECT_EQ(manager->GetContainerCount(), 0);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_FALSE(::IsWindow(view));
    // Empty already: nothing more happens.
    manager->DestroyAll();
}

TEST_F(ContainerManagerTest, LayoutPathIsInTheProgramFolder) {
    MakeFrame();
    EXPECT_EQ(manager->GetLayoutPath(), folder->Path() + "\\Container.par");
}

// ---- Restoring the layout file

struct RestoreCase {
    const char* name;
    // Files before the load; nullopt-like: not written when `hasPar` / `hasBak` is false.
    bool hasPar;
    std::string par;
    bool hasBak;
    std::string bak;
    int answer;
    // Containers restored, each its codes in tab order.
    std::vector<std::vector<int>> containers;
    // The files after the load.
    std::string parAfter;
    std::string bakAfter;
};

std::string Valid(std::vector<LayoutContainerRecord> containers) {
    LayoutFile file;
    file.containers = std::move(containers);
    return WriteLayout(file);
}

std::string Unmarked(std::string bytes) {
    bytes.back() = '\x00';
    return bytes;
}

TEST_F(ContainerManagerTest, RestoresTheLayoutFileOnceAndKeepsItAsTheBackup) {
    const std::string twoOnRight = Valid({Container({View(4), View(3)}), Container({View(14)})});
    const std::string oneOnRight = Valid({Container({View(15)})});
    const std::string none = Valid({});
    LayoutFile countOnly;
    countOnly.declaredCount = INT_MAX;
    countOnly.countGiven = true;
    LayoutFile forged;
    forged.containers = {ContainerWithCount(INT_MAX, {View(4)})};
    forged.declaredCount = INT_MAX;
    forged.countGiven = true;
    const std::string cutValid = [&] {
        std::string b = twoOnRight.substr(0, twoOnRight.size() - 1 - 40);
        b.push_back('\xFC');
        return b;
    }();
    const RestoreCase cases[] = {
        {"no files", false, "", false, "", 0, {}, "", ""},
        {"valid .par", true, twoOnRight, false, "", 1, {{4, 3}, {14}}, "", twoOnRight},
        {"valid .par replaces an older .bak",
         true,
         twoOnRight,
         true,
         oneOnRight,
         1,
         {{4, 3}, {14}},
         "",
         twoOnRight},
        {"empty .par, valid .bak", true, "", true, oneOnRight, 1, {{15}}, "", oneOnRight},
        {"unmarked .par, valid .bak",
         true,
         Unmarked(twoOnRight),
         true,
         oneOnRight,
         1,
         {{15}},
         "",
         oneOnRight},
        {"no .par, valid .bak", false, "", true, oneOnRight, 0, {}, "", oneOnRight},
        {"neither marked",
         true,
         Unmarked(twoOnRight),
         true,
         Unmarked(oneOnRight),
         0,
         {},
         Unmarked(twoOnRight),
         Unmarked(oneOnRight)},
        {"unmarked .par, no .bak",
         true,
         Unmarked(oneOnRight),
         false,
         "",
         0,
         {},
         Unmarked(oneOnRight),
         ""},
        {"no containers", true, none, false, "", 1, {}, "", none},
        {"count of 2^31-1, no record",
         true,
         WriteLayout(countOnly),
         true,
         oneOnRight,
         0,
         {},
         WriteLayout(countOnly),
         oneOnRight},
        {"counts of 2^31-1, one record",
         true,
         WriteLayout(forged),
         false,
         "",
         1,
         {{4}},
         "",
         WriteLayout(forged)},
        {"cut inside the second container", true, cutValid, false, "", 1, {{4, 3}}, "", cutValid},
    };
    for (const RestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        MakeFrame();
        std::filesystem::remove(folder->File("Container.par"));
        std::filesystem::remove(folder->File("Container.bak"));
        if (c.hasPar) WriteFile("Container.par", c.par);
        if (c.hasBak) WriteFile("Container.bak", c.bak);
        EXPECT_EQ(manager->LoadLayout(), c.answer);
        ASSERT_EQ(manager->GetContainerCount(), static_cast<int>(c.containers.size()));
        for (std::size_t i = 0; i < c.containers.size(); ++i) {
            EXPECT_EQ(Codes(static_cast<int>(i)), c.containers[i]);
            // Restored containers are given no sizing flags: only the container's own remain.
            EXPECT_EQ(
                manager->GetContainer(static_cast<int>(i))->GetSizingStyle(),
                static_cast<DWORD>(skin::bars::DSCBS_SHOWEDGES | skin::bars::DSCBS_SIZECHILD));
        }
        EXPECT_EQ(ReadFile("Container.par"), c.parAfter);
        EXPECT_EQ(ReadFile("Container.bak"), c.bakAfter);
        EXPECT_EQ(Exists("Container.par"), c.hasPar);
        EXPECT_FALSE(Exists("Container.bak.new"));
        CloseFrame();
    }
}

TEST_F(ContainerManagerTest, SecondStartRestoresTheBackupOfTheFirst) {
    const std::string layout = Valid({Container({View(4), View(14, {0, 0, 100, 100}, 1)})});
    WriteFile("Container.par", layout);
    MakeFrame();
    ASSERT_EQ(manager->LoadLayout(), 1);
    CloseFrame();

    MakeFrame();
    EXPECT_EQ(manager->LoadLayout(), 1);
    EXPECT_EQ(Codes(0), (std::vector<int>{4, 14}));
    EXPECT_EQ(ReadFile("Container.par"), "");
    EXPECT_EQ(ReadFile("Container.bak"), layout);
}

TEST_F(ContainerManagerTest, ReadOnlyLayoutFileGivesTheDefaultLayoutWithoutTheBackup) {
    const std::string layout = Valid({Container({View(4)})});
    WriteFile("Container.par", layout);
    WriteFile("Container.bak", Valid({Container({View(14)})}));
    ::chmod(folder->File("Container.par").c_str(), 0444);
    MakeFrame();
    EXPECT_EQ(manager->LoadLayout(), 0);
    EXPECT_EQ(manager->GetContainerCount(), 0);
    EXPECT_TRUE(frame->made.empty());
    EXPECT_EQ(ReadFile("Container.par"), layout);
    ::chmod(folder->File("Container.par").c_str(), 0644);
}

TEST_F(ContainerManagerTest, ActiveFlagSelectsItsTabOtherwiseTheLastStaysSelected) {
    const struct {
        const char* name;
        std::vector<int> active;  // per view
        int selected;
    } cases[] = {
        {"third view active", {0, 0, 1}, 2},
        {"first view active", {1, 0, 0}, 0},
        {"none active", {0, 0, 0}, 2},
        {"first and second active: the later wins", {1, 1, 0}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("Container.par",
                  Valid({Container({View(4, {}, c.active[0]), View(3, {}, c.active[1]),
                                    View(14, {}, c.active[2])})}));
        MakeFrame();
        ASSERT_EQ(manager->LoadLayout(), 1);
        CDSContainerWnd* container = manager->GetContainer(0);
        ASSERT_NE(container, nullptr);
        EXPECT_EQ(container->GetCurrentIndex(), c.selected);
        EXPECT_EQ(container->GetTabCtrl().m_nCurrent, c.selected);
        CloseFrame();
    }
}

TEST_F(ContainerManagerTest, UnknownOrRepeatedFurtherViewIsLeftOutAndNeverSelected) {
    WriteFile("Container.par", Valid({Container({View(4), View(99, {}, 1), View(14)}),
                                      Container({View(3), View(4, {}, 1), View(5)})}));
    MakeFrame();
    ASSERT_EQ(manager->LoadLayout(), 1);
    EXPECT_EQ(Codes(0), (std::vector<int>{4, 14}));
    EXPECT_EQ(manager->GetContainer(0)->GetCurrentIndex(), 1);
    EXPECT_EQ(Codes(1), (std::vector<int>{3, 5}));
    EXPECT_EQ(manager->GetContainer(1)->GetCurrentIndex(), 1);
    // The repeated code was never asked of the factory: one window per code.
    int asked4 = 0;
    for (const auto& m : frame->made) asked4 += m.code == 4 ? 1 : 0;
    EXPECT_EQ(asked4, 1);
    EXPECT_EQ(GetViewWindow(kViewCodeLeftView),
              manager->GetContainer(0)->GetRecord(0)->pView->m_hWnd);
}

TEST_F(ContainerManagerTest, RefusedFirstViewTearsDownWhatTheLoadMade) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"unknown first id",
         Valid({Container({View(4), View(3)}), Container({View(7)}), Container({View(14)})})},
        {"repeated first id",
         Valid({Container({View(4), View(3)}), Container({View(3)}), Container({View(14)})})},
        {"unknown id of the only container", Valid({Container({View(2), View(4)})})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile("Container.par", c.bytes);
        MakeFrame();
        // A container the frame made itself before the load stays.
        ASSERT_EQ(manager->AddView(-1, frame->CreateToolWindow(15, CRect(0, 0, 50, 50)), 15, 15, 0),
                  0);
        EXPECT_EQ(manager->LoadLayout(), 0);
        EXPECT_EQ(manager->GetContainerCount(), 1);
        EXPECT_EQ(Codes(0), (std::vector<int>{15}));
        EXPECT_EQ(ToolView::liveCount, 1);
        // The frame's default layout may now make every code again.
        EXPECT_EQ(GetViewWindow(kViewCodeLeftView) != nullptr &&
                      ::IsWindow(GetViewWindow(kViewCodeLeftView)),
                  false);
        // Not consumed: the same file is tried next time.
        EXPECT_EQ(ReadFile("Container.par"), c.bytes);
        EXPECT_FALSE(Exists("Container.bak"));
        CloseFrame();
        InitViewEventBus();
    }
}

TEST_F(ContainerManagerTest, ViewCountOfZeroOrLessUsesTheFirstViewOnly) {
    for (int m : {0, -1}) {
        SCOPED_TRACE(m);
        WriteFile("Container.par",
                  Valid({ContainerWithCount(m, {View(4, {}, 1)}), Container({View(3), View(14)})}));
        MakeFrame();
        ASSERT_EQ(manager->LoadLayout(), 1);
        ASSERT_EQ(manager->GetContainerCount(), 2);
        EXPECT_EQ(Codes(0), (std::vector<int>{4}));
        EXPECT_EQ(Codes(1), (std::vector<int>{3, 14}));
        CloseFrame();
    }
}

TEST_F(ContainerManagerTest, FloatingContainerFloatsAtItsCornerOthersDockRight) {
    LayoutContainerRecord floating =
        Container({View(14, {0, 0, 180, 300})}, {300, 150, 500, 450}, 1);
    LayoutContainerRecord docked = Container({View(4, {0, 0, 200, 500})}, {800, 40, 1000, 700});
    WriteFile("Container.par", Valid({floating, docked}));
    MakeFrame();
    ASSERT_EQ(manager->LoadLayout(), 1);
    frame->RecalcLayout();
    display->PumpUntilIdle();
    // The views were made at their records' rectangles.
    ASSERT_EQ(frame->made.size(), 2u);
    EXPECT_EQ(frame->made[0].rect, CRect(0, 0, 180, 300));
    EXPECT_EQ(frame->made[1].rect, CRect(0, 0, 200, 500));

    CDSContainerWnd* f = manager->GetContainer(0);
    EXPECT_TRUE(f->IsFloating());
    CWnd* mini = f->GetParentFrame();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(mini, frame);
    CRect at;
    mini->GetWindowRect(&at);
    EXPECT_EQ(at.TopLeft(), CPoint(300, 150));
    EXPECT_TRUE(f->IsWindowVisible());
    // The container itself has the placement's size.
    CRect own;
    f->GetWindowRect(&own);
    EXPECT_EQ(own.Size(), CSize(200, 300));

    CDSContainerWnd* d = manager->GetContainer(1);
    EXPECT_FALSE(d->IsFloating());
    EXPECT_EQ(DockSide(d), AFX_IDW_DOCKBAR_RIGHT);
    CRect placed;
    d->GetWindowRect(&placed);
    EXPECT_EQ(placed.right, 1024);
    Screenshot("container-layout-restored");
}

TEST_F(ContainerManagerTest, FailedBackupKeepsTheLayoutFileWhole) {
    const std::string layout = Valid({Container({View(4)})});
    const std::string older = Valid({Container({View(14)})});
    // The backup cannot be replaced: a folder holding a file stands where it goes.
    std::filesystem::create_directory(folder->File("Container.bak"));
    WriteFile("Container.bak/keep", "x");
    WriteFile("Container.par", layout);
    MakeFrame();
    EXPECT_EQ(manager->LoadLayout(), 1);
    EXPECT_EQ(Codes(0), (std::vector<int>{4}));
    EXPECT_EQ(ReadFile("Container.par"), layout);
    EXPECT_EQ(ReadFile("Container.bak/keep"), "x");
    EXPECT_FALSE(Exists("Container.bak.new"));
    CloseFrame();

    // Nor can the scratch file be written: the old backup stays as it was.
    std::filesystem::remove_all(folder->File("Container.bak"));
    WriteFile("Container.bak", older);
    std::filesystem::create_directory(folder->File("Container.bak.new"));
    WriteFile("Container.bak.new/keep", "x");
    MakeFrame();
    EXPECT_EQ(manager->LoadLayout(), 1);
    EXPECT_EQ(ReadFile("Container.par"), layout);
    EXPECT_EQ(ReadFile("Container.bak"), older);
}

}  // namespace
}  // namespace layout_test
