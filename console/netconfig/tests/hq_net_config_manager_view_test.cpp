// The configuration manager panel over the stand-in web service on the headless desktop: its two
// menus by item and edit mode, the save offer (a version under the item that was edited), Delete
// with changes, Compare's two items, Save to file (new and existing files, one NUL at the end),
// a batch import stopped by the pane, a device change during a batch, and its picture with a
// menu in both languages.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/netconfig/hq_net_config_manager_view.h"
#include "console/netconfig/net_config_compare_dlg.h"
#include "net_config_files_fixture.h"
#include "platform/threads.h"

namespace left_test {
namespace {

// Builds the panel with its dialogs, menu and clock replaced by members, so a test sets the
// answers beforehand and reads afterwards what was asked.
class NetConfigManagerViewTest : public NetConfigFilesTest {
protected:
    // The panel goes while the servers it talks to are still there.
    void BeforeServersGo() override { panel.reset(); }

    void MakePanel(vorn::TimeFace now = vorn::TimeFace(2026, 12, 31, 12, 0, 0)) {
        now_ = now;
        panel = std::make_unique<CHqNetConfigManagerView>();
        auto recording = std::make_unique<RecordingImportPane>();
        // The raw pointer is taken before the move because the panel owns the pane from then on.
        // It is valid only as long as the panel lives.
        panelPane = recording.get();
        panel->SetPane(std::move(recording));
        CNetConfigTreeView& t = panel->Tree();
        t.SetServer("127.0.0.1", web_->port(), "{console}");
        // Reads now_ at each call, so the tree's idea of today follows the fixture and not the
        // machine's clock.
        t.m_now = [this] { return now_; };
        t.m_notice = [this](const std::string& text) { notices.push_back(text); };
        t.m_currentNode = [this](std::string& id, std::string& name) {
            // With no device set, the tree is told that no node is current.
            if (device.empty()) return false;
            id = device;
            name = deviceName;
            return true;
        };
        panel->m_notice = [this](const std::string& text, int type) {
            notices.push_back(text);
            // Boxes of type 4, Yes and No, get the test's answer; the others are closed with 1,
            // which is OK.
            return type == 4 ? yesNo : 1;
        };
        panel->m_plainBox = [this](const std::string& text) { plain.push_back(text); };
        panel->m_askName = [this](std::string& name) {
            ++namesAsked;
            // An empty nameAnswer stands for a cancelled name prompt. The counter goes up either
            // way.
            if (nameAnswer.empty()) return false;
            name = nameAnswer;
            return true;
        };
        // Records the rows instead of opening a menu, so a right click returns at once and menuIds
        // holds the rows in order.
        panel->m_showMenu = [this](int kind, const std::vector<NetConfigPanelMenuEntry>& rows,
                                   POINT) {
            menuKind = kind;
            menuIds.clear();
            for (const auto& row : rows) menuIds.push_back(row.commandId);
        };
        ASSERT_TRUE(panel->Create(nullptr, "Configuration", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(0, 0, 760, 560), &host, 1));
        view_ = &t;
        // The load runs in the background: the test waits for the loader and then pumps the
        // messages it left, so the tree is filled when MakePanel returns.
        panel->SendMessage(CHqNetConfigManagerView::kMsgShowDevice, 0, 0);
        WaitFor(t.Loader());
        display->PumpUntilIdle();
    }
    // Sends the panel the notification the tree would send for a click. The item is selected
    // first, as a real click would do, and without a list it is the only selected one.
    void Notify(UINT code, CDSTreeCtrl::Node* item, std::vector<CDSTreeCtrl::Node*> selected = {}) {
        CNetConfigTreeView& t = panel->Tree();
        t.SelectItem(item);
        NMDSTREE notice{};
        notice.hdr.hwndFrom = t.m_hWnd;
        notice.hdr.idFrom = CNetConfigTreeView::kTreeId;
        notice.hdr.code = code;
        notice.pCurItem = item;
        notice.selected = selected.empty() ? std::vector<CDSTreeCtrl::Node*>{item} : selected;
        // A fixed point: the tests that record the menu ignore its position.
        notice.pt = POINT{300, 200};
        panel->SendMessage(WM_NOTIFY, CNetConfigTreeView::kTreeId,
                           reinterpret_cast<LPARAM>(&notice));
    }
    void RightClick(CDSTreeCtrl::Node* item, std::vector<CDSTreeCtrl::Node*> selected = {}) {
        Notify(DSTN_RCLICK, item, std::move(selected));
    }
    void DoubleClick(CDSTreeCtrl::Node* item) { Notify(DSTN_DBLCLK, item); }
    // Goes through WM_COMMAND like a menu choice, so the panel's own dispatch is tested too.
    void Command(int id) { panel->SendMessage(WM_COMMAND, static_cast<WPARAM>(id), 0); }
    std::string EditorText() { return panel->Editor().GetEditorText(); }
    bool EditorReadOnly() { return (panel->Editor().m_editor.GetStyle() & ES_READONLY) != 0; }

    std::unique_ptr<CHqNetConfigManagerView> panel;
    RecordingImportPane* panelPane = nullptr;
    std::vector<std::string> plain;
    std::string nameAnswer;
    int namesAsked = 0;
    // 6 is Yes and 7 is No, as in the Win32 message box results.
    int yesNo = 6;
    int menuKind = 0;
    std::vector<int> menuIds;
};

// Stored text of baseline.cfg, compared byte for byte, line ends included.
const std::string kBase = "hostname core-sw01\r\nsnmp-server location DC1\r\nend\r\n";
const std::string kDownload = "hostname core-sw01\r\n!\r\nend\r\n";

TEST_F(NetConfigManagerViewTest, TheMenusFollowTheItemAndTheEditMode) {
    MakePanel();
    CDSTreeCtrl::Node* file = Find("baseline.cfg");
    ASSERT_NE(file, nullptr);
    struct Case {
        const char* what;
        CDSTreeCtrl::Node* item;
        bool edit;  // Edit chosen before the click
        int kind;
        std::vector<int> ids;
        std::string editor;
    };
    const Case cases[] = {
        {"the root",
         panel->Tree().GetRootNodeItem(),
         false,
         251,
         {641, 633, 644, 638, 645, 642, 643, 639},
         ""},
        {"a day folder", Find("2026年12月02日"), false, 252, {634, 642, 643, 639}, ""},
        {"an origin folder", file->pParent, false, 252, {634, 642, 643, 639}, ""},
        {"a file: its text shown first",
         file,
         false,
         252,
         {635, 634, 642, 643, 637, 0, 640},
         kBase},
        {"the file being edited", file, true, 252, {636, 634, 642, 643, 637, 0, 640}, kBase},
    };
    // The order of the rows matters. Edit acts on the selected item, and in the last row that is
    // the file the row before right-clicked. This also shows that a right click on the file being
    // edited leaves the edit mode on.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(c.item, nullptr);
        if (c.edit) Command(kNetCfgEditCommand);
        RightClick(c.item);
        EXPECT_EQ(menuKind, c.kind);
        EXPECT_EQ(menuIds, c.ids);
        // Only the file rows state a text, so the folder rows leave the editor's content
        // unchecked.
        if (!c.editor.empty()) {
            EXPECT_EQ(EditorText(), c.editor);
        }
        EXPECT_EQ(EditorReadOnly(), !c.edit);
    }
    // Edit on an item without a key is told; the edit mode stays.
    panel->Tree().SelectItem(file->pParent);
    // Ends the edit mode left on by the last row. The text is unchanged, so no name is asked for.
    Command(kNetCfgSaveCommand);
    notices.clear();
    Command(kNetCfgEditCommand);
    EXPECT_EQ(notices, (std::vector<std::string>{"请选择一个配置文件进行编辑！"}));
    EXPECT_FALSE(panel->IsEditing());
}

// Leaves an edited file by opening another one. The save offer is answered with Yes, and the new
// version has to land under the file that was edited although the other one is already being
// selected.
TEST_F(NetConfigManagerViewTest, AChangedTextIsOfferedAndSavedUnderTheItemThatWasEdited) {
    MakePanel();
    CDSTreeCtrl::Node* baseline = Find("baseline.cfg");
    CDSTreeCtrl::Node* download = Find("2026-12-01 08:00:00");
    ASSERT_NE(baseline, nullptr);
    ASSERT_NE(download, nullptr);
    DoubleClick(baseline);
    EXPECT_EQ(EditorText(), kBase);
    Command(kNetCfgEditCommand);
    EXPECT_FALSE(EditorReadOnly());
    // The added line makes the text differ from the stored one, which is what triggers the offer.
    panel->Editor().SetEditorText(kBase + "ntp server 10.0.0.1\r\n");
    nameAnswer = "with ntp";
    DoubleClick(download);
    EXPECT_EQ(notices, (std::vector<std::string>{"文本已经修改，您要保存修改吗?"}));
    EXPECT_EQ(EditorText(), kDownload) << "the newly selected file's text";
    EXPECT_TRUE(EditorReadOnly());
    EXPECT_FALSE(panel->IsEditing());
    CDSTreeCtrl::Node* version = Find("with ntp", Find("baseline.cfg"));
    ASSERT_NE(version, nullptr) << "under the edited file, not the selected one";
    // The file already has the version 2.1, so the new one takes the next number, 2.2.
    EXPECT_EQ(panel->Tree().GetConfigItemKey(version), "1.SD.4.NetProperty.2.2");
    EXPECT_EQ(Find("with ntp", Find("2026-12-01 08:00:00")), nullptr);

    // Unchanged: Save adds nothing and only ends the edit; No to the offer saves nothing.
    const std::size_t stored = StoredKeys().size();
    Command(kNetCfgEditCommand);
    Command(kNetCfgSaveCommand);
    EXPECT_TRUE(EditorReadOnly());
    // Still the one prompt from the save above: saving an unchanged text asks for no name.
    EXPECT_EQ(namesAsked, 1);
    Command(kNetCfgEditCommand);
    panel->Editor().SetEditorText("changed");
    // With No, the double click still opens the other file, but the number of stored keys stays
    // the same.
    yesNo = 7;
    DoubleClick(baseline);
    EXPECT_EQ(StoredKeys().size(), stored);
    EXPECT_EQ(EditorText(), kBase);
    // Save with a name: a version under the selected file.
    yesNo = 6;
    Command(kNetCfgEditCommand);
    panel->Editor().SetEditorText("v3");
    nameAnswer = "third";
    Command(kNetCfgSaveCommand);
    EXPECT_NE(Find("third", Find("baseline.cfg")), nullptr);
    // The refused text left nothing behind, so only this version adds to the count.
    EXPECT_EQ(StoredKeys().size(), stored + 1);
}

// Delete is chosen twice, first answered with No and then with Yes, starting from an unsaved edit.
TEST_F(NetConfigManagerViewTest, DeleteWithChangesSavesThemFirstAndAskedNoKeepsTheFile) {
    MakePanel();
    CDSTreeCtrl::Node* baseline = Find("baseline.cfg");
    ASSERT_NE(baseline, nullptr);
    DoubleClick(baseline);
    Command(kNetCfgEditCommand);
    panel->Editor().SetEditorText("edited");
    nameAnswer = "kept";
    yesNo = 7;
    Command(kNetCfgDeleteCommand);
    // The order counts: the changes are dealt with before the deletion is confirmed.
    EXPECT_EQ(notices,
              (std::vector<std::string>{"请先保存修改的配置文件!", "您确定要删除该配置文件吗？"}));
    // Three keys were there at the start. The fourth, 2.2, is the edit saved as "kept", which
    // stays although the deletion was refused.
    EXPECT_EQ(StoredKeys(),
              (std::vector<std::string>{"1.SD.4.NetProperty.1", "1.SD.4.NetProperty.2",
                                        "1.SD.4.NetProperty.2.1", "1.SD.4.NetProperty.2.2"}));
    EXPECT_EQ(EditorText(), "") << "emptied after No too";
    yesNo = 6;
    Command(kNetCfgDeleteCommand);
    // Deleting the file takes its versions 2.1 and 2.2 along; only the other file's key is left.
    EXPECT_EQ(StoredKeys(), (std::vector<std::string>{"1.SD.4.NetProperty.1"}));
    EXPECT_EQ(Find("baseline.cfg"), nullptr);
    notices.clear();
    // The root is no configuration file, so Delete answers with a notice and asks for no
    // confirmation.
    panel->Tree().SelectItem(panel->Tree().GetRootNodeItem());
    Command(kNetCfgDeleteCommand);
    EXPECT_EQ(notices, (std::vector<std::string>{"请选择一个配置文件进行删除!"}));
}

// Compare works on the items selected at the right click, and any number other than two is
// refused.
TEST_F(NetConfigManagerViewTest, CompareTakesExactlyTheTwoItemsOfTheRightClick) {
    MakePanel();
    CDSTreeCtrl::Node* a = Find("baseline.cfg");
    CDSTreeCtrl::Node* b = Find("baseline with NTP");
    CDSTreeCtrl::Node* c = Find("2026-12-01 08:00:00");
    std::vector<std::string> compared;
    // Stands in for the modal run: it notes the two keys while the dialog exists and returns at
    // once as if cancelled. An empty list therefore means that no compare dialog was started.
    panel->m_runDialog = [&](CDialog& dialog) {
        auto* compare = dynamic_cast<CNetConfigCompareDlg*>(&dialog);
        if (compare != nullptr) {
            compared.push_back(panel->GetFirstCompareKey());
            compared.push_back(panel->GetSecondCompareKey());
        }
        return static_cast<INT_PTR>(IDCANCEL);
    };
    struct Case {
        const char* what;
        std::vector<CDSTreeCtrl::Node*> selected;
        bool shown;
    };
    const Case cases[] = {{"one", {a}, false}, {"three", {a, b, c}, false}, {"two", {a, b}, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        plain.clear();
        compared.clear();
        RightClick(k.selected.front(), k.selected);
        Command(kNetCfgCompareCommand);
        if (k.shown) {
            EXPECT_TRUE(plain.empty());
            // The keys follow the order of the selection: the file first, then its version.
            EXPECT_EQ(compared,
                      (std::vector<std::string>{"1.SD.4.NetProperty.2", "1.SD.4.NetProperty.2.1"}));
        } else {
            EXPECT_EQ(plain, (std::vector<std::string>{"请选择两个配置文件进行比较!"}));
            EXPECT_TRUE(compared.empty());
        }
    }
    // The keys are copies: a reload frees the items, Compare still has its keys.
    RightClick(a, {a, c});
    // Shows the device again between the right click and the command, so the nodes behind `a` and
    // `c` are gone when Compare runs. They must not be used after this line.
    panel->SendMessage(CHqNetConfigManagerView::kMsgShowDevice, 0, 0);
    WaitFor(panel->Tree().Loader());
    compared.clear();
    Command(kNetCfgCompareCommand);
    EXPECT_EQ(compared, (std::vector<std::string>{"1.SD.4.NetProperty.2", "1.SD.4.NetProperty.1"}));
}

// Writes the same text to a new path and over an existing file of 100 bytes.
TEST_F(NetConfigManagerViewTest, SaveToFileWritesTheEditorTextAndOneNulToNewAndOldFiles) {
    MakePanel();
    DoubleClick(Find("baseline.cfg"));
    panel->Editor().SetEditorText("shown text\r\n");
    // Longer than the text to be saved, so leftover bytes would show if the old content were not
    // cut off.
    const std::string existing = WriteDiskFile("old.txt", std::string(100, 'x'));
    for (const std::string& path : {(dir_ / "new.txt").string(), existing}) {
        SCOPED_TRACE(path);
        panel->m_pickSaveFile = [&](std::string& out) {
            out = path;
            return true;
        };
        Command(kNetCfgSaveToFileCommand);
        std::ifstream in(path, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), {});
        // The text has 12 bytes and the NUL is the 13th. The length is given because a string
        // built from the literal alone would stop at the NUL.
        EXPECT_EQ(bytes, std::string("shown text\r\n\0", 13));
    }
    // Cancelled: nothing written.
    panel->m_pickSaveFile = [](std::string&) { return false; };
    Command(kNetCfgSaveToFileCommand);
    EXPECT_FALSE(std::filesystem::exists(dir_ / "other.txt"));
}

// Imports a file, then lowers the limit and adds the same file again.
TEST_F(NetConfigManagerViewTest, AddImportsOneFileAndRefusesOneTooLarge) {
    MakePanel();
    const std::string path = WriteDiskFile("add.txt", "hostname add\r\n");
    panel->m_pickOpenFile = [&](std::string& out) {
        out = path;
        return true;
    };
    Command(kNetCfgAddCommand);
    EXPECT_EQ(notices, (std::vector<std::string>{"文件导入成功!"}));
    CDSTreeCtrl::Node* added = Find("add.txt", Find("今天"));
    ASSERT_NE(added, nullptr);
    EXPECT_STREQ(added->pParent->szText, "导入");
    // The file has 14 bytes, so a limit of 4 turns it away.
    panel->Tree().SetImportLimit(4);
    Command(kNetCfgAddCommand);
    EXPECT_EQ(plain, (std::vector<std::string>{"打开文件失败"}));
    // Three keys at the start and the one import; the refused file stored nothing.
    EXPECT_EQ(StoredKeys().size(), 4u);
}

// The folder, a NUL, each name and a NUL, one more NUL.
std::vector<char> Selection(const std::string& folder, const std::vector<std::string>& names) {
    // The buffer starts as all NULs, so the closing extra NUL is already there after the copy.
    // Folder and names together must stay shorter than the buffer.
    std::vector<char> buffer(CHqNetConfigManagerView::kBatchNameBuffer, '\0');
    std::string text = folder + '\0';
    for (const std::string& name : names) text += name + '\0';
    std::copy(text.begin(), text.end(), buffer.begin());
    return buffer;
}

// Stops a batch of five from inside its own progress report and checks the counters, the tree and
// the store against each other.
TEST_F(NetConfigManagerViewTest, ABatchStoppedAfterTwoFilesCountsThreeNotDoneAndShowsTheTwoOnce) {
    MakePanel();
    std::vector<std::string> names;
    for (int i = 1; i <= 5; ++i) {
        names.push_back("batch" + std::to_string(i) + ".txt");
        WriteDiskFile(names.back(), "config " + std::to_string(i));
    }
    panel->m_pickOpenFiles = [&](std::vector<char>& buffer) {
        buffer = Selection(dir_.string(), names);
        return true;
    };
    bool disabledDuring = false;
    panelPane->onCounter = [&](const RecordingImportPane::Counter& c) {
        if (c.code == 41 && c.text == "2") disabledDuring = !panel->Tree().IsWindowEnabled();
        // Stop is pressed when the counter with code 41 reaches 3. Two files are through by then,
        // and the third counts among those not done.
        if (c.code == 41 && c.text == "3")
            panelPane->SendMessage(WM_COMMAND, CBatchImportDlg::kStopButton);
    };
    Command(kNetCfgBatchImportCommand);
    WaitFor(panel->Importer());
    display->PumpUntilIdle();
    EXPECT_TRUE(disabledDuring);
    EXPECT_TRUE(panel->Tree().IsWindowEnabled());
    EXPECT_EQ(panelPane->Last(40), "5");
    EXPECT_EQ(panelPane->Last(42), "2");
    // The unfinished are 5 - 2 = 3: the file at which the batch was stopped and the two after it.
    EXPECT_EQ(panelPane->Last(43), "3");
    EXPECT_EQ(panelPane->Last(44), "文件导入完成!");
    EXPECT_TRUE(panelPane->IsWindowVisible()) << "the pane stays until the operator closes it";
    CDSTreeCtrl::Node* imports = Find("导入", Find("今天"));
    ASSERT_NE(imports, nullptr);
    std::vector<std::string> shown;
    // Walks the siblings and compares the whole list, so a file shown twice or out of order fails
    // as well.
    for (CDSTreeCtrl::Node* item = imports->pChild; item != nullptr; item = item->pNext)
        shown.push_back(item->szText);
    EXPECT_EQ(shown, (std::vector<std::string>{"batch1.txt", "batch2.txt"}));
    // Three keys at the start plus the two imported files.
    EXPECT_EQ(StoredKeys().size(), 5u);

    // A single Add right after shows at once.
    const std::string single = WriteDiskFile("single.txt", "s");
    panel->m_pickOpenFile = [&](std::string& out) {
        out = single;
        return true;
    };
    Command(kNetCfgAddCommand);
    // Looks under the same folder node as before, so the single file joins the batch's files.
    EXPECT_NE(Find("single.txt", imports), nullptr);
}

// Starts a batch and switches the device while it may still be running, in six rounds that let it
// get to different points.
TEST_F(NetConfigManagerViewTest, ADeviceChangeDuringABatchStopsItBeforeTheTreeGoes) {
    MakePanel();
    std::vector<std::string> names;
    for (int i = 1; i <= 12; ++i) {
        names.push_back("f" + std::to_string(i) + ".txt");
        WriteDiskFile(names.back(), "c");
    }
    panel->m_pickOpenFiles = [&](std::vector<char>& buffer) {
        // The folder ends in a slash here, unlike in the test before, so both spellings of a
        // selection are covered.
        buffer = Selection(dir_.string() + "/", names);
        return true;
    };
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Command(kNetCfgBatchImportCommand);
        // From 0 peeks in the first round to 15 in the last, in steps of 3. PM_NOREMOVE leaves
        // posted messages in the queue, so the import's reports can still be waiting when the
        // device changes.
        for (int n = round * 3; n > 0; --n) {
            MSG message;
            ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
        panel->SendMessage(CHqNetConfigManagerView::kMsgShowDevice, 0, 0);
        // Checked before any waiting: the batch has to be over by the time the message returns.
        EXPECT_FALSE(panel->Importer().Running());
        WaitFor(panel->Tree().Loader());
        display->PumpUntilIdle();
        EXPECT_TRUE(panel->Tree().DeferredImports().empty());
        // Tree and store must agree, whether or not the batch got a file in: f1.txt is shown
        // exactly when there are more than the three starting keys. Keys from earlier rounds stay,
        // so this holds across rounds.
        EXPECT_EQ(Find("f1.txt") != nullptr, StoredKeys().size() > 3);
    }
}

TEST_F(NetConfigManagerViewTest, Screenshots) {
    // Stored before the panel loads, with dates on the fixture's today and on the day before, so
    // both days appear in the tree.
    PutFile("1.SD.4.NetProperty", "today.cfg", "import", "2026-12-31 09-00-00");
    PutFile("1.SD.4.NetProperty", "20261230080000", "download", "2026-12-30 08-00-00");
    for (int language : {1, 2}) {
        UseLanguage(language);
        // The Windows locale ids for US English and for simplified Chinese, switched together with
        // the console's own language.
        SetThreadLocale(language == 1 ? 1033 : 2052);
        host.MoveWindow(10, 10, 780, 600);
        MakePanel();
        panel->MoveWindow(0, 0, 770, 570);
        panel->Tree().Expand(panel->Tree().GetRootNodeItem(), 3);
        CDSTreeCtrl::Node* file = Find("baseline.cfg");
        DoubleClick(file);
        // Removes the recorder that MakePanel installed, so that a real menu opens for the
        // picture.
        panel->m_showMenu = nullptr;
        RECT rect{};
        panel->Tree().LookupItemRect(file, &rect);
        // The item's rectangle counts from the top of the tree's content, so the scroll offset is
        // taken off before converting to screen coordinates.
        const POINT at =
            ScreenPoint(panel->Tree().m_hWnd, 120, rect.bottom - panel->Tree().GetOrigin().y);
        panel->BuildNetConfigMenu(CNetConfigTreeView::kItemMenuKind, at);
        Screenshot(std::string("netconfig_manager_panel_") + (language == 1 ? "en" : "zh"));
        // Closes the menu with a click outside it. The host ends at y = 10 + 600 = 610, so 680
        // lies below the window.
        display->Click(760, 680);
        display->PumpUntilIdle();
        // Destroyed here so that the next language starts with a newly built panel.
        panel.reset();
    }
}

}  // namespace
}  // namespace left_test
