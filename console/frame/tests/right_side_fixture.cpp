/*
 * Sets up the right-side windows in a docking frame and gives tests the means to drive them: tool
 * bars made to measure, recorder windows, clicks, row positions and screenshots. SetUp installs
 * the texts and registers the command bars, and MakeRightSide then creates the full pane and the
 * mini bar and docks them. ShowBar goes through the view event bus, and clicks go through the
 * display at screen positions. Helpers that use the tool bar view need MakeRightSide to have run.
 * Changing the language rewrites captions inside the registered bars, so pointers to their items
 * stay valid.
 */
#include "right_side_fixture.h"

#include <filesystem>

#include "console/core/view_event_bus.h"
#include "console/frame/command_bar_catalogue.h"
#include "console/frame/command_bar_registry.h"
#include "console/frame/hq_right_mini_view.h"
#include "console/frame/hq_right_view.h"
#include "console/frame/hq_tool_bar_view.h"
#include "console/frame/tool_bar_rows.h"
#include "console/frame/tool_window_switch.h"
#include "platform/bar_styles.h"
#include "platform/threads.h"
#include "skin/bars/ds_container_wnd.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/test_paths.h"

namespace right_test {

namespace {

// CatalogueText is passed as a plain function and can carry no state, so it reaches the suite's
// table through this pointer.
CResourceIni* g_textTable = nullptr;

std::string CatalogueText(unsigned id) { return CResourceIni::LoadText(g_textTable, id); }

// Copies the captions and tips of `from` over those of `to`, item by item (same shape).
void CopyTexts(const DSMenuItem* from, DSMenuItem* to) {
    // Also covers a catalogue key with no registered bar: there is then nothing to update.
    if (from == nullptr || to == nullptr) return;
    skin::CopyWholeCharacters(to->szCaption, sizeof(to->szCaption), from->szCaption);
    skin::CopyWholeCharacters(to->szTip, sizeof(to->szTip), from->szTip);
    // Stops at the shorter list, so items that exist on one side only are left alone.
    const int count = std::min(GetDSMenuSubItemCount(from), GetDSMenuSubItemCount(to));
    for (int i = 0; i < count; ++i) CopyTexts(GetDSMenuSubItem(from, i), GetDSMenuSubItem(to, i));
}

// The registry is filled before the texts can be chosen: each language's captions are put into
// the registered bars afterwards, as a start-up in that language would have made them.
void RetextCatalogue() {
    for (const CommandBarRow& row : CommandBarCatalogue()) {
        // A throwaway bar is built in the current language, its texts are copied over and it is
        // freed. The registered items stay in place and keep their state.
        DSMenuItem* built = BuildCommandBar(row, &CatalogueText);
        CopyTexts(built, FindCommandBar(row.key));
        FreeDSMenuItem(built);
    }
}

}  // namespace

LRESULT Recorder::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // A watch value of 0 means no extra message is recorded; without that test, message 0 would
    // match.
    const bool command = message == WM_COMMAND || message == 2045 || message == 2069 ||
                         (m_watch != 0 && message == static_cast<UINT>(m_watch));
    if (command && m_log != nullptr) {
        // Logged before the hook runs, so the hook already finds this message in the log. The
        // message then goes on to the normal handling as well.
        m_log->push_back(Received{m_code, message, wParam, lParam});
        // A copy: the hook may replace itself.
        const std::function<void()> hook = onMessage;
        if (hook) hook();
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

void RightSideTest::SetUpTestSuite() {
    LayoutFrameTest::SetUpTestSuite();
    table_ = new CResourceIni;
    ASSERT_TRUE(table_->LoadTextModule());
    // Set only once the module has loaded, since the assertion above leaves the function on
    // failure.
    g_textTable = table_;
}

void RightSideTest::TearDownTestSuite() {
    g_textTable = nullptr;
    delete table_;
    table_ = nullptr;
    AfxSetResourceHandle(nullptr);
    LayoutFrameTest::TearDownTestSuite();
}

void RightSideTest::SetUp() {
    LayoutFrameTest::SetUp();
    savedLocale_ = GetThreadLocale();
    texts.table = table_;
    SetDataHost(&texts);
    // The data host is in place before the bars are registered, and the language is chosen after,
    // because choosing it rewrites the captions of registered bars.
    ASSERT_EQ(RegisterCommandBars(), 1);
    UseLanguage(1);
}

void RightSideTest::TearDown() {
    // The manager was handed over in MakeRightSide and belongs to the frame fixture, so the shared
    // pointer is cleared before that fixture is torn down.
    SetToolWindowManager(nullptr);
    // The windows are destroyed while their C++ objects still exist; the objects go afterwards
    // with clear().
    for (auto& r : recorders)
        if (r->m_hWnd != nullptr) r->DestroyWindow();
    recorders.clear();
    for (auto& h : hosts)
        if (h->m_hWnd != nullptr) h->DestroyWindow();
    hosts.clear();
    // These three only point at windows owned elsewhere, so they are cleared and not deleted.
    right = nullptr;
    rightMini = nullptr;
    view = nullptr;
    LayoutFrameTest::TearDown();
    ReleaseCommandBars();
    SetDataHost(nullptr);
    SetThreadLocale(savedLocale_);
}

void RightSideTest::UseLanguage(int language) {
    // The table's language is switched first, because the retexting at the end reads the captions
    // through it. Language 1 goes with the US English locale, any other value with simplified
    // Chinese.
    table_->m_pTable->SetLanguage(language);
    SetThreadLocale(language == 1 ? 1033 : 2052);
    AfxSetResourceHandle(table_->m_hTextModule);
    RetextCatalogue();
}

void RightSideTest::MakeRightSide() {
    MakeFrame();
    if (frame == nullptr) return;
    SetToolWindowManager(manager.get());
    auto pane = std::make_unique<CHqRightView>();
    ASSERT_TRUE(pane->Create(nullptr, texts.LoadText(CHqRightView::kTextWindow).c_str(),
                             WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 200, 200), frame, 0));
    int minimum = 0, maximum = 0;
    CHqRightView::GetDefaultWidthRange(true, minimum, maximum);
    pane->SetWidthRange(minimum, maximum);
    RegisterViewWindow(kViewCodeRightView, pane->m_hWnd);
    // Saved before release() below empties the unique_ptr. From there on the fixture only refers
    // to the pane.
    right = pane.get();
    ASSERT_EQ(manager->AddView(-1, pane.release(), 14, 14, 0x23010), 0);

    auto bar = std::make_unique<CHqRightMiniView>();
    ASSERT_TRUE(bar->Create(nullptr, texts.LoadText(CHqRightMiniView::kTextWindow).c_str(),
                            WS_CHILD | WS_CLIPCHILDREN, CRect(0, 0, 200, 200), frame, 0));
    // The same value as minimum and maximum gives the mini bar a fixed width.
    bar->SetWidthRange(CHqRightMiniView::kWidth, CHqRightMiniView::kWidth);
    RegisterViewWindow(kViewCodeRightMiniBar, bar->m_hWnd);
    rightMini = bar.get();
    // The results 0 and 1 of the two AddView calls are the container indexes used for docking
    // below, so the order of the calls matters.
    ASSERT_EQ(manager->AddView(-1, bar.release(), 15, 15, 0x23000), 1);

    frame->DockControlBar(manager->GetContainer(0), AFX_IDW_DOCKBAR_RIGHT);
    // The bar docks on the other side here: the side windows are the subject, not how a dock
    // bar shares a row between two containers.
    frame->DockControlBar(manager->GetContainer(1), AFX_IDW_DOCKBAR_LEFT);
    // Tests start with the full pane showing and the mini bar hidden.
    manager->ShowView(kViewCodeRightMiniBar, FALSE);
    Settle();
    view = right->GetToolBarView();
    ASSERT_NE(view, nullptr);
}

void RightSideTest::Settle() {
    // The first pump handles what is already waiting, the layout then works on the settled state,
    // and the second pump handles what the layout itself caused.
    display->PumpUntilIdle();
    if (frame != nullptr) frame->RecalcLayout();
    display->PumpUntilIdle();
}

void RightSideTest::ShowBar(const char* key, int sender) {
    // A null key is sent as an empty one. The data lives on this stack frame, which lasts until
    // Settle has finished.
    ToolBarData data{sender, key != nullptr ? key : ""};
    FireViewEvent(&data, kViewEventToolBar, nullptr, sender);
    Settle();
}

DSMenuItem* RightSideTest::RegisterTestBar(const char* key, int groups, int perGroup, bool open) {
    DSMenuItem* bar = CreateDSMenuItem(0, 1, 0, key, nullptr, nullptr);
    for (int g = 0; g < groups; ++g) {
        const std::string name = "Group " + std::to_string(g);
        DSMenuItem* group = CreateDSMenuItem(10000 + g, 1, open ? toolbar_rows::kStateOpen : 0,
                                             name.c_str(), nullptr, nullptr);
        for (int i = 0; i < perGroup; ++i) {
            const std::string caption = "Row " + std::to_string(g) + "." + std::to_string(i);
            // Multiplying by perGroup keeps the ids of different groups apart: with three rows per
            // group, row 2 of group 1 is 20000 + 1 * 3 + 2 = 20005 and reads "Row 1.2".
            AppendDSMenuSubItem(group, CreateDSMenuItem(20000 + g * perGroup + i, 16, 0,
                                                        caption.c_str(), nullptr, nullptr));
        }
        AppendDSMenuSubItem(bar, group);
    }
    RegisterCommandBar(key, bar);
    return FindCommandBar(key);
}

CWnd* RightSideTest::MakeHost(const CRect& rect) {
    auto host = std::make_unique<CWnd>();
    EXPECT_TRUE(host->CreateEx(0, nullptr, "host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                               rect.left, rect.top, rect.Width(), rect.Height(), nullptr, nullptr));
    hosts.push_back(std::move(host));
    // The fixture keeps ownership. The returned pointer stays good when more hosts are added, but
    // not past TearDown.
    return hosts.back().get();
}

Recorder* RightSideTest::AddRecorder(int code, bool visible) {
    // All recorders write to the one log, so the order of messages across different windows can be
    // checked.
    auto recorder = std::make_unique<Recorder>(code, &log);
    EXPECT_TRUE(recorder->CreateEx(0, nullptr, "recorder", WS_POPUP | (visible ? WS_VISIBLE : 0), 0,
                                   0, 10, 10, nullptr, nullptr));
    RegisterViewWindow(code, recorder->m_hWnd);
    recorders.push_back(std::move(recorder));
    return recorders.back().get();
}

POINT RightSideTest::ViewToScreen(int x, int y) const {
    POINT p{x, y};
    ::ClientToScreen(view->m_hWnd, &p);
    return p;
}

void RightSideTest::ClickView(int x, int y) {
    const POINT p = ViewToScreen(x, y);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
}

// Gives the row's middle in view coordinates, ready for ClickView. The scroll offset is added to
// the starting top, so the result follows scrolling and may lie outside the visible part. A row
// with top 40 and height 25 gives 40 + 12 = 52; an item the walk does not reach gives -1.
int RightSideTest::RowMiddle(const DSMenuItem* item) const {
    int middle = -1;
    toolbar_rows::WalkRows(FindCommandBar(view->GetShownKey()),
                           toolbar_rows::kFirstRowTop + view->GetScrollOffset(),
                           [&](const toolbar_rows::Row& row) {
                               if (row.item != item) return true;
                               middle = row.top + row.height / 2;
                               return false;
                           });
    return middle;
}

bool RightSideTest::IsShown(CWnd* wnd) const {
    // IsWindowVisible is also false when a parent is hidden, so a window in a hidden container
    // counts as not shown.
    return wnd != nullptr && wnd->m_hWnd != nullptr && ::IsWindowVisible(wnd->m_hWnd);
}

COLORREF RightSideTest::ViewPixel(int x, int y) {
    // The colour is read from the screen and not from the view's own drawing, so a window lying
    // over that point would be read instead.
    const POINT p = ViewToScreen(x, y);
    return display->ReadPixel(p.x, p.y);
}

void RightSideTest::Shot(const std::string& name) {
    // Settling first makes the picture show the finished layout.
    Settle();
    const std::string out = tarvex_test::BuildPath("artefacts/console/frame");
    std::filesystem::create_directories(out);
    EXPECT_TRUE(display->Capture(out + "/" + name + ".png"));
}

}  // namespace right_test
