// The my-view page as the centre frame shows it (page 69 of the page table): a changed view asks
// whether to save when the operator switches to another page, and the save's outcome reaches
// the main frame's status bar; the left button updates the title and TOOL_MYVIEW for the pane
// selected before the click, the right button for the pane clicked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "centre_fixture.h"
#include "console/core/my_view.h"
#include "console/core/view_event_bus.h"
#include "console/frame/center_page_table.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_center_my_view.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/hq_empty_pane.h"
#include "console/frame/my_view_chart_pane.h"
#include "console/frame/pane_factory.h"
#include "platform/window.h"
#include "skin/controls/ds_menu_item.h"

namespace centre_test {
namespace {

// A chart pane with nothing behind it but its layout (the title names the pane by it).
class LabelChartPane : public CHqEmptyPane, public CMyViewChartPane {
public:
    void SetPaneFlag(BOOL) override {}
    CHandtaillor* GetLayout() const override { return layout_; }
    void SetLayout(CHandtaillor* layout) override { layout_ = layout; }
    void SetReloadMark() override {}
    void BuildChart() override {}
    void ShowChart() override {}
    bool StartLoad() override { return false; }
    void StopLoad() override {}
    void DestroyChart() override {}
    int SelectChart(CWnd*, int, CHandtaillor&) override { return 2; }

private:
    CHandtaillor* layout_ = nullptr;
};

// Stands in for the main frame's status bar: the texts of 2170, copied (the sender keeps them).
class StatusProbe : public CHqEmptyPane {
public:
    std::vector<std::string> texts;

protected:
    LRESULT OnStatusText(WPARAM wParam, LPARAM lParam) {
        EXPECT_EQ(wParam, 0u);
        texts.emplace_back(reinterpret_cast<const char*>(lParam));
        return 1;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(StatusProbe, CHqEmptyPane)
ON_MESSAGE(HqCenterMyView::kStatusTextMessage, OnStatusText)
END_MESSAGE_MAP()

std::unique_ptr<CWnd> MakeLabelChart(CWnd* parent, int paneId) {
    auto pane = std::make_unique<LabelChartPane>();
    if (!pane->CreatePane(parent, paneId)) return nullptr;
    return pane;
}

class CentreMyView : public HqCenterMyView {
public:
    static std::vector<std::string> questions;
    static bool answer;
    static int stores;

protected:
    bool AskYesNo(const std::string& text, const std::string&) override {
        questions.push_back(text);
        return answer;
    }
    int StoreView(HqMyView&) override {
        ++stores;
        return 4;
    }
};

std::vector<std::string> CentreMyView::questions;
bool CentreMyView::answer = true;
int CentreMyView::stores = 0;

std::unique_ptr<CHqCenterChildView> MakeCentreMyView() { return std::make_unique<CentreMyView>(); }

class MyViewCentreTest : public CentreTest {
protected:
    void SetUp() override {
        CentreTest::SetUp();
        CentreMyView::questions.clear();
        CentreMyView::stores = 0;
        ASSERT_TRUE(RegisterCenterPageConstructor(kViewCodeMyView, MakeCentreMyView));
        ASSERT_EQ(RegisterCommandBars(), 1);
        RegisterPaneMaker(PaneKind::kChartPane, &MakeLabelChart);
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "Centre", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                     0, 0, 900, 600, nullptr, nullptr));
        view_ = std::make_unique<CHqCenterView>();
        ASSERT_TRUE(view_->Create(nullptr, "centre", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 800, 500), &parent_, 0xE900));
        RegisterViewWindow(kViewCodeCenterView, view_->m_hWnd);
        display->PumpUntilIdle();
    }
    void TearDown() override {
        view_.reset();
        parent_.DestroyWindow();
        ClearPaneMakers();
        ReleaseCommandBars();
        CentreTest::TearDown();
    }
    void ShowPage(int code) {
        ShowPageData data{6, code, "", nullptr};
        FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeMonitorTree);
        display->PumpUntilIdle();
    }
    HqCenterMyView* Page() {
        return dynamic_cast<HqCenterMyView*>(view_->FindPage(kViewCodeMyView));
    }
    // The user-views tree's way in: the page shown, then the view sent.
    void Open(HqMyView& view) {
        ShowPage(kViewCodeMyView);
        ASSERT_NE(Page(), nullptr);
        ::SendMessage(Page()->m_hWnd, HqCenterMyView::kShowViewMessage, 0,
                      reinterpret_cast<LPARAM>(&view));
        display->PumpUntilIdle();
    }
    void Command(int command) {
        ::SendMessage(Page()->m_hWnd, HqCenterMyView::kCommandMessage, static_cast<WPARAM>(command),
                      0);
        display->PumpUntilIdle();
    }
    // A press and release of `down` from pane `paneId` with the cursor over its position.
    void Click(int paneId, UINT down) {
        HqCenterMyView* page = Page();
        RECT area{};
        page->GetLayoutArea(&area);
        RECT r{};
        CalcPaneRect(&r, &area, page->GetLayoutType(), page->FindPane(paneId));
        const CPoint at = CRect(r).CenterPoint();
        MoveTo(page->m_hWnd, at.x, at.y);
        ::SendMessage(page->m_hWnd, down, static_cast<WPARAM>(paneId), 0);
        if (down == WM_LBUTTONDOWN)
            ::SendMessage(page->m_hWnd, WM_LBUTTONUP, static_cast<WPARAM>(paneId), 0);
        display->PumpUntilIdle();
    }
    std::string Title() { return Page()->GetTitleText().GetString(); }

    CWnd parent_;
    std::unique_ptr<CHqCenterView> view_;
};

TEST_F(MyViewCentreTest, SwitchingAwayFromAChangedViewAsksToSave) {
    StatusProbe frame;
    ASSERT_TRUE(frame.CreatePane(&parent_, 0));
    RegisterViewWindow(kViewCodeMainFrame, frame.m_hWnd);
    std::vector<std::string>& status = frame.texts;
    HqMyView view;
    view.m_nWindowStyle = 4;
    const struct {
        const char* what;
        int change;  // a layout command, 0 for none
        bool answer;
        int stores;
    } cases[] = {
        {"layout 7, saved", 7, true, 1},
        {"layout 9, kept unsaved", 9, false, 0},
        {"nothing changed", 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CentreMyView::questions.clear();
        CentreMyView::stores = 0;
        CentreMyView::answer = c.answer;
        status.clear();
        Open(view);
        if (c.change != 0) Command(c.change);
        EXPECT_EQ(Page()->IsChanged() != FALSE, c.change != 0);
        ShowPage(19);  // another page
        EXPECT_FALSE(Page()->IsWindowVisible());
        EXPECT_EQ(CentreMyView::questions.size(), c.change != 0 ? 1u : 0u);
        EXPECT_EQ(CentreMyView::stores, c.stores);
        EXPECT_EQ(status, c.stores == 1 ? std::vector<std::string>{texts.LoadText(33018)}
                                        : std::vector<std::string>{});
        EXPECT_FALSE(Page()->IsChanged());
        EXPECT_EQ(view.m_nWindowStyle, c.stores == 1 ? c.change : 4);
        view.m_nWindowStyle = 4;
    }
}

TEST_F(MyViewCentreTest, TheLeftButtonUpdatesThePaneSelectedBeforeItAndTheRightOneThePaneClicked) {
    HqMyView view;
    view.m_nWindowStyle = 4;
    auto record = std::make_unique<MyViewWindow>();
    record->m_nViewType = 5;
    record->m_nWindowNum = 1;
    view.m_windows.push_back(std::move(record));
    auto layout = std::make_unique<CHandtaillor>();
    layout->WindowNum = 1;
    layout->ShowLabel = "CPU";
    view.m_charts[1] = std::move(layout);
    Open(view);
    Page()->SetTitleText("Mine");
    const struct {
        const char* what;
        int pane;
        UINT button;
        std::string title;
        bool popup;  // the chart-style pop-up in TOOL_MYVIEW afterwards
    } steps[] = {
        {"left on the chart: state of pane 0, selected before", 1, WM_LBUTTONDOWN, "Mine.", false},
        {"left on pane 2: state of the chart", 2, WM_LBUTTONDOWN, "Mine.CPU", true},
        {"right on pane 3: its own state", 3, WM_RBUTTONDOWN, "Mine.", false},
        {"right on the chart", 1, WM_RBUTTONDOWN, "Mine.CPU", true},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        Click(s.pane, s.button);
        EXPECT_EQ(Page()->GetSelectedPane(), s.pane);
        EXPECT_EQ(Title(), s.title);
        EXPECT_EQ(Page()->IsChartPopupInserted() != FALSE, s.popup);
        // Fill stands after the pop-up when it is in; the empty panes offer it, the chart not.
        const DSMenuItem* fill = FindCommandBarItem("TOOL_MYVIEW", s.popup ? 5 : 4);
        ASSERT_NE(fill, nullptr);
        EXPECT_EQ(fill->nCommandId, 0);  // the fill pop-up
        EXPECT_EQ((fill->nState & 3) == 0, !s.popup);
    }
}

}  // namespace
}  // namespace centre_test
