// The Visio drawing list over the sample's drawings on the stand-in data server: the rows of a
// collection, renaming (nothing written for an unchanged label), deleting several drawings with
// one confirmation (the last selected first), a double click that opens the viewer, a reload
// after which no entry of the freed collection is reached (AddressSanitizer), and pictures of
// the page (<build>/artefacts/console-maps/visio_list_{en,zh}.png).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/core/resource_ini.h"
#include "console/core/view_codes.h"
#include "console/core/view_event_bus.h"
#include "console/maps/hq_viso_manage_view.h"
#include "console/maps/visio_collection.h"
#include "foundation/containers/ptr_array.h"
#include "maps_fixture.h"
#include "platform/message_box.h"
#include "skin/controls/ds_menu_item.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace hq_viso_manage_view_test {

// Texts of the text pack, as the console's data host gives them.
class VisoTextHost : public TestDataHost {
public:
    CResourceIni texts;
    // A negative id is answered here with an empty string, because the cast would turn -1 into
    // 4294967295 and look that up in the text table.
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// What the page fires on the view bus and posts to the viewer.
struct VisoEvents {
    std::vector<std::string> fired;
};
// The bus handler is a plain function without a context argument, so it reaches the running test's
// records through this pointer. SetUp points it at the fixture's events_ and TearDown clears it;
// while it is null the handler records nothing.
VisoEvents* g_visoEvents = nullptr;

// The event code decides which struct `data` is cast to, so a further event needs its own branch.
// Fields are copied into one string per event: sourceCode 7, pageCode 58, title "Network floor"
// and senderCode 6 become "show 7 58 Network floor from 6".
int RecordVisoEvent(HWND, int senderCode, int event, int, void* data) {
    if (g_visoEvents == nullptr) return 1;
    if (event == kViewEventShowPage) {
        const auto* page = static_cast<const ShowPageData*>(data);
        g_visoEvents->fired.push_back("show " + std::to_string(page->sourceCode) + " " +
                                      std::to_string(page->pageCode) + " " + page->title +
                                      " from " + std::to_string(senderCode));
    } else if (event == kViewEventToolBar) {
        const auto* bar = static_cast<const ToolBarData*>(data);
        g_visoEvents->fired.push_back("bar " + std::to_string(bar->sourceCode) + " " + bar->barKey +
                                      " from " + std::to_string(senderCode));
    }
    return 1;
}

// Stands where the viewer page would be on the bus. It keeps the raw LPARAM and never dereferences
// it, so a test can compare the pointer itself with a collection entry.
class ViewerRecorder : public CWnd {
public:
    std::vector<LPARAM> shown;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == HqVisoManageView::kShowCollectionMessage) {
            shown.push_back(lParam);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class VisoManageViewTest : public SkinDialogFixture<MapsFixture> {
protected:
    // The same 760 x 420 as the rectangle given to CreateEx in Page(), so the page fills the
    // picture.
    VisoManageViewTest() : SkinDialogFixture(760, 420, "artefacts/console-maps") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        texts_.texts.UseTextModule(textModule_);
        UseLanguage(1033);
        InitViewEventBus();
        g_visoEvents = &events_;
        // The handlers are set after InitViewEventBus and after g_visoEvents points at this
        // fixture's records, so no event arrives before there is somewhere to put it.
        SetViewEventHandler(kViewEventShowPage, &RecordVisoEvent);
        SetViewEventHandler(kViewEventToolBar, &RecordVisoEvent);
        collection_ = Load();
    }
    // The page goes first: its callbacks capture this fixture and it works on entries owned by
    // collection_. The viewer has a window only in the test that creates one, hence the check. The
    // base fixture is torn down last, when no window of the test is left.
    void TearDown() override {
        page_.reset();
        if (viewer_.m_hWnd != nullptr) viewer_.DestroyWindow();
        g_visoEvents = nullptr;
        InitViewEventBus();
        SkinDialogFixture::TearDown();
    }
    // Switches both the thread locale and the language of the text table: 1033 selects table
    // language 1, any other locale (2052 here) selects 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        texts_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Reads a fresh collection from the data server on each call, so its entries never share
    // objects with an earlier one. EXPECT is used because gtest's ASSERT macros need a function
    // returning void. The key is closed before returning; only the collection survives.
    static std::unique_ptr<CVisioCollection> Load() {
        auto collection = std::make_unique<CVisioCollection>();
        void* key = reinterpret_cast<void*>(-1);
        EXPECT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key, 8), 1);
        LoadVisioTopoList(*collection, "127.0.0.1", key);
        CloseCTHandle(key);
        return collection;
    }
    // Builds a page with its outside calls replaced by recorders and shows collection_ in it. A
    // second call destroys the previous page, so references from the earlier call are then dead,
    // while collection_, the recorded vectors and the server's data carry over.
    HqVisoManageView& Page() {
        page_ = std::make_unique<HqVisoManageView>();
        page_->m_server = [] { return std::string("127.0.0.1"); };
        page_->m_notice = [this](const std::string& text, const std::string&, int type) {
            questions_.push_back(text);
            EXPECT_EQ(type, MB_YESNO);
            return answer_;
        };
        // A null typed_ plays the operator cancelling. The offered name is recorded before it is
        // overwritten, so asked_ holds what the dialog was opened with.
        page_->m_askName = [this](const std::string& title, std::string& name) {
            asked_.push_back(title + ": " + name);
            if (typed_ == nullptr) return false;
            name = typed_;
            return true;
        };
        // Records the call and then does the real write, so Stored() can check the server too. The
        // entry already carries the new label at this point, which is why the record reads "label
        // net.zip Second floor".
        page_->m_storeLabel = [this](const CVisioTopo& topo, const std::string& server) {
            calls_.push_back("label " + topo.m_strName + " " + topo.m_strLabel);
            return topo.StoreLabel(server);
        };
        page_->m_removeFromServer = [this](const CVisioTopo& topo, const std::string& server) {
            calls_.push_back("remove " + topo.m_strName);
            return topo.RemoveFromServer(server);
        };
        // Tells the two kinds of rebuild apart: "tree new" when a collection is passed, as after a
        // reload, and "tree" when null is passed, as after a rename or a delete.
        page_->m_rebuildTree = [this](CVisioCollection* collection) {
            calls_.push_back(collection != nullptr ? "tree new" : "tree");
        };
        page_->m_hasTree = [] { return true; };
        page_->m_reloadCollection = [this] {
            // Load() finishes before the assignment frees the old collection. Both are alive for a
            // moment, so no new entry can get the address of an old one and a stale pointer cannot
            // match by chance.
            collection_ = Load();  // the old collection and its entries are freed here
            return collection_.get();
        };
        EXPECT_TRUE(page_->CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 760, 420),
                                    nullptr, 0));
        EXPECT_EQ(page_->SendMessage(HqVisoManageView::kShowCollectionMessage, 0,
                                     reinterpret_cast<LPARAM>(collection_.get())),
                  0);
        display_->PumpUntilIdle();
        return *page_;
    }
    static std::vector<std::string> Labels(CDSListCtrl& list) {
        std::vector<std::string> cells;
        for (int row = 0; row < list.GetItemCount(); ++row)
            cells.push_back(list.GetItemText(row, 0).GetString());
        return cells;
    }
    // Clears the selection before setting it, so the rows given are the whole selection and an
    // empty list means none.
    static void Select(CDSListCtrl& list, std::vector<int> rows) {
        for (int row = 0; row < list.GetItemCount(); ++row)
            list.SetItemState(row, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Sends the list's notification to the page synchronously. The row is taken from the current
    // selection, so call Select first.
    void Notify(UINT code) {
        NMLISTVIEW item{};
        item.hdr.hwndFrom = page_->List().m_hWnd;
        item.hdr.idFrom = HqVisoManageView::kListId;
        item.hdr.code = code;
        item.iItem = page_->List().GetSelectedIndex();
        page_->SendMessage(WM_NOTIFY, HqVisoManageView::kListId, reinterpret_cast<LPARAM>(&item));
    }
    // Reads the server again instead of looking at collection_, so it shows what was really
    // written, not what the page changed in memory.
    static std::vector<std::string> Stored() {
        std::vector<std::string> out;
        const std::unique_ptr<CVisioCollection> stored = Load();
        for (const auto& [name, topo] : stored->m_topos)
            out.push_back(name + "=" + topo->m_strLabel);
        return out;
    }
    std::string Text(unsigned id) { return texts_.LoadText(static_cast<int>(id)); }

    VisoTextHost texts_;
    VisoEvents events_;
    ViewerRecorder viewer_;
    std::unique_ptr<CVisioCollection> collection_;
    std::unique_ptr<HqVisoManageView> page_;
    std::vector<std::string> questions_, asked_, calls_;
    unsigned answer_ = IDYES;
    const char* typed_ = nullptr;
};

using Names = std::vector<std::string>;
// Ordered by name, not by label: "Network floor" stands fourth because its drawing is named
// net.zip, between core and plant.b.zip. That makes it row 3 in the tests below.
const Names kSampleLabels{"a", "b", "core", "Network floor", "plant"};
const Names kSampleStored{"a=a", "b=b", "core=core", "net.zip=Network floor", "plant.b.zip=plant"};

TEST_F(VisoManageViewTest, EveryDrawingOfTheCollectionIsARowInNameOrder) {
    HqVisoManageView& page = Page();
    EXPECT_EQ(Labels(page.List()), kSampleLabels);
    for (int row = 0; row < page.List().GetItemCount(); ++row) {
        EXPECT_EQ(page.List().GetItemText(row, 1), "");
        // The row's item data is the collection's own entry, not a copy, which the pointer
        // comparison with Find checks.
        auto* topo = reinterpret_cast<CVisioTopo*>(page.List().GetItemData(row));
        ASSERT_NE(topo, nullptr);
        EXPECT_EQ(collection_->Find(topo->m_strName), topo);
    }
    // No collection: 1, and the rows stay as they were.
    EXPECT_EQ(page.SendMessage(HqVisoManageView::kShowCollectionMessage, 0, 0), 1);
    EXPECT_EQ(page.List().GetItemCount(), 5);
    EXPECT_EQ(page.Collection(), nullptr);
}

TEST_F(VisoManageViewTest, RenameWritesOnlyAChangedLabel) {
    struct Case {
        const char* typed;  // null: the dialog cancelled
        Names calls;
        const char* rowText;
    };
    const Case cases[] = {
        {nullptr, {}, "Network floor"},
        {"Network floor", {}, "Network floor"},
        {"Second floor", {"label net.zip Second floor", "tree"}, "Second floor"},
    };
    // The cases share collection_ and the server, so their order matters: only the last one
    // changes the label, and each expects the dialog to open with "Network floor".
    for (const Case& c : cases) {
        HqVisoManageView& page = Page();
        calls_.clear();
        asked_.clear();
        typed_ = c.typed;
        Select(page.List(), {3});
        page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kRenameCommand, 0);
        EXPECT_EQ(asked_, Names{Text(HqVisoManageView::kRenameText) + ": Network floor"});
        EXPECT_EQ(calls_, c.calls) << (c.typed ? c.typed : "cancel");
        EXPECT_EQ(page.List().GetItemText(3, 0), c.rowText);
    }
    EXPECT_EQ(Stored()[3], "net.zip=Second floor");
    // The tree's command names its drawing: that row, whatever is selected.
    HqVisoManageView& page = Page();
    // Row 0 is selected while the command names "core", which is row 2; only row 2 may change.
    Select(page.List(), {0});
    typed_ = "Core switch";
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kRenameCommand,
                     reinterpret_cast<LPARAM>(collection_->Find("core")));
    EXPECT_EQ(Labels(page.List())[2], "Core switch");
    EXPECT_EQ(Labels(page.List())[0], "a");
}

TEST_F(VisoManageViewTest, DeleteTakesTheSelectedDrawingsLastSelectedFirstAfterOneQuestion) {
    HqVisoManageView& page = Page();
    Select(page.List(), {0, 2, 4});
    answer_ = IDNO;
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kDeleteCommand, 0);
    EXPECT_EQ(questions_, Names{Text(HqVisoManageView::kDeleteQuestion)});
    EXPECT_TRUE(calls_.empty());
    EXPECT_EQ(page.List().GetItemCount(), 5);

    answer_ = IDYES;
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kDeleteCommand, 0);
    EXPECT_EQ(questions_.size(), 2u);
    // Rows 4, 2, 0 in that order: removing a row leaves the indices of the rows above it
    // unchanged. The tree is rebuilt once, after the last removal.
    EXPECT_EQ(calls_, (Names{"remove plant.b.zip", "remove core", "remove a", "tree"}));
    EXPECT_EQ(Labels(page.List()), (Names{"b", "Network floor"}));
    EXPECT_EQ(collection_->m_topos.size(), 2u);
    EXPECT_EQ(collection_->Find("core"), nullptr);
    EXPECT_EQ(Stored(), (Names{"b=b", "net.zip=Network floor"}));

    // The tree's delete names one drawing; nothing selected and none named: no question.
    calls_.clear();
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kDeleteCommand,
                     reinterpret_cast<LPARAM>(collection_->Find("b")));
    EXPECT_EQ(calls_, (Names{"remove b", "tree"}));
    Select(page.List(), {});
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kDeleteCommand, 0);
    // Three questions so far: the one answered No, the one answered Yes and the one for "b". The
    // command with nothing to delete adds none.
    EXPECT_EQ(questions_.size(), 3u);
    EXPECT_EQ(Labels(page.List()), Names{"Network floor"});
}

TEST_F(VisoManageViewTest, ADoubleClickShowsTheViewerWithThatDrawing) {
    // The viewer needs a window and its place on the bus before the double click, or there would
    // be nothing to receive the drawing.
    ASSERT_TRUE(viewer_.CreateEx(0, nullptr, "", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    RegisterViewWindow(HqVisoManageView::kViewerPage, viewer_.m_hWnd);
    HqVisoManageView& page = Page();
    Select(page.List(), {});
    Notify(NM_DBLCLK);  // no row: nothing
    display_->PumpUntilIdle();
    EXPECT_TRUE(events_.fired.empty());
    Select(page.List(), {3});
    Notify(NM_DBLCLK);
    display_->PumpUntilIdle();
    EXPECT_EQ(events_.fired,
              (Names{"show 7 58 Network floor from 6", "bar 58 TOOL_VISIOSHOW from 7"}));
    EXPECT_EQ(viewer_.shown,
              std::vector<LPARAM>{reinterpret_cast<LPARAM>(collection_->Find("net.zip"))});
    EXPECT_EQ(page.LastDrawing(), collection_->Find("net.zip"));
}

TEST_F(VisoManageViewTest, AfterAReloadNoEntryOfTheOldCollectionIsReached) {
    HqVisoManageView& page = Page();
    Select(page.List(), {1});
    Notify(DSLN_LBUTTONDOWN);
    ASSERT_NE(page.LastDrawing(), nullptr);
    // Taken before the reload frees the entry; afterwards it is only a number to send and must not
    // be dereferenced.
    const LPARAM stale = reinterpret_cast<LPARAM>(collection_->Find("b"));
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kReloadCommand, 0);
    EXPECT_EQ(calls_, Names{"tree new"});
    EXPECT_EQ(page.Collection(), collection_.get());
    EXPECT_EQ(Labels(page.List()), kSampleLabels);
    // The drawing remembered by name is the new collection's entry.
    EXPECT_EQ(page.LastDrawing(), collection_->Find("b"));
    // A command naming an entry of the freed collection reaches nothing of it (the selection,
    // cleared by the refill, names no row either).
    typed_ = "renamed";
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kRenameCommand, stale);
    page.SendMessage(HqVisoManageView::kCommandBarMessage, HqVisoManageView::kDeleteCommand, stale);
    // With typed_ set and answer_ still IDYES, a rename or delete that found a drawing would have
    // added a call here.
    EXPECT_EQ(calls_, Names{"tree new"});
    EXPECT_EQ(Stored(), kSampleStored);
}

TEST_F(VisoManageViewTest, TheRowMenuOffersRenameAndDelete) {
    DSMenuItem* menu = HqVisoManageView::BuildRowMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(vorn::PtrArrayGetCount(menu->pSubItems), 2);
    const unsigned texts[] = {HqVisoManageView::kRenameText, HqVisoManageView::kDeleteText};
    const int commands[] = {HqVisoManageView::kRenameCommand, HqVisoManageView::kDeleteCommand};
    for (int i = 0; i < 2; ++i) {
        const auto* item = static_cast<const DSMenuItem*>(vorn::PtrArrayGet(menu->pSubItems, i));
        EXPECT_EQ(item->nCommandId, commands[i]);
        EXPECT_EQ(std::string(item->szCaption), Text(texts[i]));
    }
    // The caller owns the menu that BuildRowMenu returns.
    FreeDSMenuItem(menu);
    // The menu's commands act on the drawing of the row right-clicked.
    HqVisoManageView& page = Page();
    Select(page.List(), {4});
    Notify(DSLN_LBUTTONDOWN);
    // With the selection cleared, only the drawing remembered from the press can tell the command
    // what to rename.
    Select(page.List(), {});
    typed_ = "Plant";
    page.SendMessage(WM_COMMAND, HqVisoManageView::kRenameCommand, 0);
    EXPECT_EQ(calls_, (Names{"label plant.b.zip Plant", "tree"}));
}

TEST_F(VisoManageViewTest, PicturesInEnglishAndChinese) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        HqVisoManageView& page = Page();
        page.SetTitleText(Text(33256).c_str());
        RECT row{};
        ASSERT_TRUE(page.List().GetItemRect(3, row));
        // For a row from 0 to 760 this gives x = 190, well inside it, at half its height. The
        // rectangle is in client coordinates and Click takes desktop ones, hence the conversion.
        POINT at{(row.left + row.right) / 4, (row.top + row.bottom) / 2};
        ::ClientToScreen(page.List().m_hWnd, &at);
        display_->Click(at.x, at.y);  // the operator presses the row
        display_->PumpUntilIdle();
        EXPECT_EQ(page.LastDrawing(), collection_->Find("net.zip"));
        Shot(std::string("visio_list_") + (locale == 1033 ? "en" : "zh"));
        // Destroyed before the next round, since Page() constructs the new page before it releases
        // the old one.
        page_.reset();
    }
}

}  // namespace hq_viso_manage_view_test
