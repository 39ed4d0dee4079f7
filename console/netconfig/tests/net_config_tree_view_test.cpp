// The configuration-file tree over the stand-in web service on the headless desktop: the load
// (day folders by the view's clock, versions under their files, kinds it does not know counted
// and skipped, the pane's counters), a failed load, imports (the size cap, the text up to its
// first NUL, deferred imports of a batch put in once), versions, deletes, the device download,
// the clear stopped by the pane and the reload that follows, reloads while the workers run, and
// the tree's picture in both languages.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "console/netconfig/net_config_file_plan.h"
#include "console/netconfig/net_config_stamp.h"
#include "net_config_files_fixture.h"
#include "platform/threads.h"

namespace left_test {
namespace {

using CounterList = std::vector<RecordingImportPane::Counter>;

class NetConfigTreeViewTest : public NetConfigFilesTest {
protected:
    // The sample's three files and six more: today, yesterday, the day before, ten days back,
    // a version of a version, and a kind the tree does not know.
    void PutDays() {
        PutFile("1.SD.4.NetProperty", "today.cfg", "import", "2026-12-31 09-00-00");
        PutFile("1.SD.4.NetProperty", "20261230080000", "download", "2026-12-30 08-00-00");
        PutFile("1.SD.4.NetProperty", "daybefore.cfg", "import", "2026-12-29 10-00-00");
        PutFile("1.SD.4.NetProperty", "tendays.cfg", "import", "2026-12-21 10-00-00");
        PutFile("1.SD.4.NetProperty.2.1", "v of v", "import", "2026-12-31 10-00-00");
        PutFile("1.SD.4.NetProperty", "odd", "backup", "2026-12-31 11-00-00");
    }
    static vorn::TimeFace Noon() { return vorn::TimeFace(2026, 12, 31, 12, 0, 0); }

    // 48 files over eight days (24th to 31st, jumbled) of both kinds, versions of every seventh,
    // a version of a version and a version added last, beside the sample's three keys.
    void PutInterleaved() {
        std::vector<std::string> files;
        std::string version;
        for (int n = 0; n < 48; ++n) {
            const std::string day = std::to_string(24 + (n * 5) % 8);
            files.push_back(PutFile("1.SD.4.NetProperty", "f" + std::to_string(n),
                                    n % 3 == 0 ? "download" : "import",
                                    "2026-12-" + day + " 1" + std::to_string(n % 10) + "-00-00"));
            if (n % 7 == 3) version = PutFile(files.back(), "v" + std::to_string(n), "import", "");
        }
        PutFile(version, "v of v", "import", "");
        PutFile(files[2], "late version", "import", "");
    }
    // The lines of an outline that hold a key (files and versions).
    static std::size_t KeyedLines(const std::vector<std::string>& lines) {
        return static_cast<std::size_t>(std::count_if(
            lines.begin(), lines.end(),
            [](const std::string& line) { return line.find(" [") != std::string::npos; }));
    }
    // The outline the plan gives for the stored list (at noon), as Outline() writes the tree.
    std::vector<std::string> PlannedOutline() {
        CCommObj request(SharedText("127.0.0.1"), web_->port(), SharedText("{other}"));
        ClearTaskRecord(request);
        request.m_strId = "1.SD.4.NetProperty";
        request.m_strServer = "127.0.0.1";
        std::vector<std::string> lines{deviceName};
        if (!CCommObj::SendMonitorCommand(request, "", kGetAllFileDataCommand)) return lines;
        auto& sections = request.Parts().m_commandTexts->m_fileSections;
        NetConfigFilePlan plan(DateOf(Noon()));
        for (const auto& [key, name] : sections[0])
            if (!plan.AddEntry(key, name, sections[1][key], sections[2][key])) break;
        const auto& items = plan.Items();
        auto walk = [&](auto&& self, int parent, const std::string& indent) -> void {
            for (std::size_t i = 0; i < items.size(); ++i) {
                if (items[i].parent != parent) continue;
                lines.push_back(indent + items[i].text +
                                (items[i].key.empty() ? "" : " [" + items[i].key + "]"));
                self(self, static_cast<int>(i), indent + "  ");
            }
        };
        walk(walk, NetConfigFilePlan::kUnderRoot, "  ");
        return lines;
    }
};

TEST_F(NetConfigTreeViewTest, TheLoadFilesEachFileUnderItsDayAndOrigin) {
    PutDays();
    MakeTree(Noon());
    Load();
    const std::string r = "1.SD.4.NetProperty.";
    EXPECT_EQ(Outline(), (std::vector<std::string>{
                             "Core switch",
                             "  2026年12月01日",
                             "    下载",
                             "      2026-12-01 08:00:00 [" + r + "1]",
                             "    导入",
                             "  2026年12月02日",
                             "    下载",
                             "    导入",
                             "      baseline.cfg [" + r + "2]",
                             "        baseline with NTP [" + r + "2.1]",
                             "          v of v [" + r + "2.1.1]",
                             "  今天",
                             "    下载",
                             "    导入",
                             "      today.cfg [" + r + "3]",
                             "  昨天",
                             "    下载",
                             "      2026-12-30 08:00:00 [" + r + "4]",
                             "    导入",
                             "  前天",
                             "    下载",
                             "    导入",
                             "      daybefore.cfg [" + r + "5]",
                             "  2026年12月21日",
                             "    下载",
                             "    导入",
                             "      tendays.cfg [" + r + "6]",
                         }));
    // Every entry counted, the unknown kind too; the pane hides itself at the end.
    EXPECT_EQ(pane->Last(40), "9");
    EXPECT_EQ(pane->Last(41), "9");
    EXPECT_EQ(pane->Last(42), "9");
    EXPECT_EQ(pane->Last(44), "正在载入数据，请耐心等待....!");
    EXPECT_EQ(pane->m_nTotal, 9);
    EXPECT_FALSE(pane->IsWindowVisible());
    EXPECT_TRUE(tree->IsWindowEnabled());
    EXPECT_EQ(tree->GetFileCount(), 9);
    // The day folder placed last is selected; folders, the root and plain items are told apart.
    ASSERT_NE(tree->GetSelectedItem(), nullptr);
    EXPECT_STREQ(tree->GetSelectedItem()->szText, "今天") << "the unknown kind's day, placed last";
    struct Case {
        const char* text;
        bool folder;
        std::string key;
    };
    const Case cases[] = {{"Core switch", false, ""},
                          {"今天", true, ""},
                          {"下载", true, ""},
                          {"导入", true, ""},
                          {"today.cfg", false, r + "3"},
                          {"v of v", false, r + "2.1.1"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        CDSTreeCtrl::Node* item =
            std::string(c.text) == "Core switch" ? tree->GetRootNodeItem() : Find(c.text);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(tree->IsFolderItem(item), c.folder);
        EXPECT_EQ(tree->GetConfigItemKey(item), c.key);
    }
    EXPECT_FALSE(tree->IsFolderItem(nullptr));
    EXPECT_EQ(tree->GetConfigItemKey(nullptr), "");
}

// A long list tells the pane no more often than its figures change (a new percent at most, and
// no more than every tenth of a second), not once per file, and still ends on the full count:
// every message is a round trip to the user-interface thread that the loader waits on.
TEST_F(NetConfigTreeViewTest, ALongListTellsThePaneAtMostAtEachPercentAndEndsOnItsCount) {
    constexpr int kFiles = 250;
    for (int n = 0; n < kFiles; ++n)
        PutFile("1.SD.4.NetProperty", "f" + std::to_string(n) + ".cfg",
                n % 2 ? "import" : "download", "2026-12-31 0" + std::to_string(n % 10) + "-00-00");
    MakeTree(Noon());
    Load();
    const int total = tree->GetFileCount();
    ASSERT_GE(total, kFiles);
    std::vector<int> current;
    for (const auto& c : pane->counters)
        if (c.code == 41) current.push_back(std::stoi(c.text));
    EXPECT_LE(current.size(), 101u) << "told once per file";
    EXPECT_TRUE(std::is_sorted(current.begin(), current.end()));
    EXPECT_EQ(pane->Last(40), std::to_string(total));
    EXPECT_EQ(pane->Last(41), std::to_string(total));
    EXPECT_EQ(pane->Last(42), std::to_string(total));
    EXPECT_FALSE(pane->IsWindowVisible());
}
// Files of many days and both kinds interleaved in key order, versions among them: the tree
// holds every item under its parent in the order of the list, as the plan works it out (each
// parent's children in the order they were made), whether the files come in one slice or many.
TEST_F(NetConfigTreeViewTest, AnInterleavedListEndsInListOrderUnderEveryParent) {
    PutInterleaved();
    const std::vector<std::string> expected = PlannedOutline();
    ASSERT_GT(expected.size(), 48u + 8 * 3);
    for (std::size_t slice : {CNetConfigTreeView::kDefaultSliceItems, std::size_t{3}}) {
        SCOPED_TRACE(slice);
        MakeTree(Noon());
        tree->SetSliceItems(slice);
        Load();
        EXPECT_EQ(tree->PendingItems(), 0u);
        EXPECT_EQ(Outline(), expected);
        EXPECT_EQ(tree->GetFileCount(), static_cast<int>(KeyedLines(expected)));
    }
}

// The plan's first frame holds the root, the day folders and their origin folders, the selected
// day and the root open; the files and versions follow in slices of the set size, each of its
// own message, and end as the plan's outline.
TEST_F(NetConfigTreeViewTest, TheFirstFrameHoldsTheFoldersAndTheFilesFollowInSlices) {
    PutInterleaved();
    const std::vector<std::string> expected = PlannedOutline();
    MakeTree(Noon());
    tree->SetSliceItems(4);
    ASSERT_TRUE(tree->LoadNetConfigTree());
    WaitFor(tree->Loader());
    const std::size_t files = KeyedLines(expected);
    for (const std::string& line : Outline())
        EXPECT_LE(line.find_first_not_of(' '), 4u) << "below an origin folder at first: " << line;
    EXPECT_EQ(Outline().size(), expected.size() - files);
    EXPECT_EQ(tree->PendingItems(), files);
    EXPECT_TRUE(tree->GetRootNodeItem()->dwState & DSTIS_EXPANDED);
    ASSERT_NE(tree->GetSelectedItem(), nullptr);
    EXPECT_EQ(tree->GetSelectedItem()->pParent, tree->GetRootNodeItem());
    int slices = 0;
    for (int guard = 0; guard < 10000 && tree->PendingItems() > 0; ++guard) {
        const std::size_t before = tree->PendingItems();
        MSG message;
        if (!::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE)) continue;
        ::DispatchMessage(&message);
        if (tree->PendingItems() != before) {
            ++slices;
            EXPECT_LE(before - tree->PendingItems(), 4u);
        }
    }
    EXPECT_EQ(slices, static_cast<int>((files + 3) / 4));
    EXPECT_EQ(Outline(), expected);
}

// While files are still to come, whatever changes the items makes them first (an import lands
// after the listed files of today), and a reload or the tree's end drops them (under the
// sanitizers, a slice left touching freed items fails here).
TEST_F(NetConfigTreeViewTest, ChangesDuringTheSlicesComeAfterTheListAndReloadsOrTheEndDropThem) {
    PutInterleaved();
    const std::vector<std::string> expected = PlannedOutline();
    const auto startSliced = [&] {
        MakeTree(Noon());
        tree->SetSliceItems(4);
        ASSERT_TRUE(tree->LoadNetConfigTree());
        WaitFor(tree->Loader());
        MSG message;
        const std::size_t files = tree->PendingItems();
        ASSERT_GT(files, 8u);
        while (tree->PendingItems() == files && ::PeekMessage(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessage(&message);
        ASSERT_GT(tree->PendingItems(), 0u);
        ASSERT_LT(tree->PendingItems(), files);
    };

    startSliced();
    tree->m_nKindFlag = 1;
    ASSERT_TRUE(tree->ImportConfigFile("late.cfg", WriteDiskFile("late.txt", "hostname late\r\n")));
    EXPECT_EQ(tree->PendingItems(), 0u);
    CDSTreeCtrl::Node* late = Find("late.cfg");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->pNext, nullptr) << "the import goes after the listed files";
    EXPECT_STREQ(late->pParent->szText, "导入");
    EXPECT_STREQ(late->pParent->pParent->szText, "今天");
    std::vector<std::string> withoutImport = Outline();
    withoutImport.erase(std::remove_if(withoutImport.begin(), withoutImport.end(),
                                       [](const std::string& line) {
                                           return line.find("late.cfg") != std::string::npos;
                                       }),
                        withoutImport.end());
    EXPECT_EQ(withoutImport, expected);
    const std::vector<std::string> withImport = PlannedOutline();

    startSliced();
    ASSERT_TRUE(tree->LoadNetConfigTree());
    display->PumpUntilIdle();  // the slice posted before the reload comes first
    WaitFor(tree->Loader());
    display->PumpUntilIdle();
    EXPECT_EQ(Outline(), withImport) << "a reload during the slices";

    startSliced();
    tree.reset();
    pane.reset();
    display->PumpUntilIdle();
    MakeTree(Noon());
    Load();
    EXPECT_EQ(Outline(), withImport) << "a new tree after one ended during its slices";
}

TEST_F(NetConfigTreeViewTest, WithoutANodeOrAListTheTreeStaysOrShowsItsRootAlone) {
    MakeTree(Noon());
    Load();
    const std::vector<std::string> loaded = Outline();
    device.clear();
    EXPECT_FALSE(tree->LoadNetConfigTree());
    EXPECT_EQ(Outline(), loaded) << "no current node: the tree as it was";

    device = "1.SG.9";  // not a device: the store refuses the list
    deviceName = "Nowhere";
    EXPECT_FALSE(tree->LoadNetConfigTree());
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Nowhere"}));
    EXPECT_TRUE(tree->IsWindowEnabled());
    EXPECT_TRUE(notices.empty());

    // A device without files: the root alone, a total of 0, the pane hidden again.
    device = "1.SD.3";
    deviceName = "Access switch";
    pane->counters.clear();
    Load();
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Access switch"}));
    EXPECT_EQ(pane->Last(40), "0");
    EXPECT_FALSE(pane->IsWindowVisible());
}

TEST_F(NetConfigTreeViewTest, ImportsVersionsAndDeletesChangeTheStoreAndTheTree) {
    MakeTree(Noon());
    Load();
    tree->m_nKindFlag = 1;
    // The text ends at its first NUL; a long name is cut by the tree.
    const std::string longName = std::string(127, 'n');
    const std::string path = WriteDiskFile("a.txt", std::string("hostname a\r\nend\r\n\0tail", 22));
    ASSERT_TRUE(tree->ImportConfigFile(longName, path));
    CDSTreeCtrl::Node* today = Find("今天");
    ASSERT_NE(today, nullptr);
    CDSTreeCtrl::Node* imported = Find(std::string(120, 'n') + "....", today);
    ASSERT_NE(imported, nullptr);
    EXPECT_STREQ(imported->pParent->szText, "导入");
    const std::string key = tree->GetConfigItemKey(imported);
    EXPECT_EQ(key, "1.SD.4.NetProperty.3");
    tree->SelectItem(imported);
    EXPECT_EQ(tree->FetchSelectedFileText(), "hostname a\r\nend\r\n");

    // Too large, missing: told, nothing added.
    tree->SetImportLimit(8);
    const std::string big = WriteDiskFile("big.txt", "0123456789");
    struct Refused {
        const char* what;
        std::string path;
    };
    for (const Refused& c : {Refused{"over the limit", big},
                             Refused{"no such file", (dir_ / "missing.txt").string()}}) {
        SCOPED_TRACE(c.what);
        notices.clear();
        EXPECT_FALSE(tree->ImportConfigFile("x.txt", c.path));
        EXPECT_EQ(notices, (std::vector<std::string>{"打开文件失败"}));
    }
    EXPECT_EQ(StoredKeys().size(), 4u);

    // A version under the file; under a folder the store refuses it.
    tree->SaveVersionUnder(imported, "edited", "hostname b\r\n");
    CDSTreeCtrl::Node* version = Find("edited", imported);
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(tree->GetConfigItemKey(version), key + ".1");
    notices.clear();
    tree->SaveVersionUnder(today, "nowhere", "x");
    EXPECT_EQ(notices, (std::vector<std::string>{"创建节点失败"}));
    tree->SaveVersionUnder(nullptr, "nothing", "x");
    EXPECT_EQ(notices.size(), 1u);

    // Deleting the file takes its version along, in the store and in the tree; the panel's
    // remembered items below it are forgotten.
    tree->SelectItem(imported);
    tree->m_pLastSelItem = version;
    tree->m_pEditItem = imported;
    ASSERT_TRUE(tree->DeleteSelectedConfigFile());
    EXPECT_EQ(Find(std::string(120, 'n') + "....", today), nullptr);
    EXPECT_EQ(tree->m_pLastSelItem, nullptr);
    EXPECT_EQ(tree->m_pEditItem, nullptr);
    EXPECT_EQ(StoredKeys(),
              (std::vector<std::string>{"1.SD.4.NetProperty.1", "1.SD.4.NetProperty.2",
                                        "1.SD.4.NetProperty.2.1"}));
    notices.clear();
    tree->SelectItem(today);
    EXPECT_FALSE(tree->DeleteSelectedConfigFile());
    EXPECT_EQ(notices, (std::vector<std::string>{"请选择一个配置文件进行操作!"}));
}

TEST_F(NetConfigTreeViewTest, TheDownloadIsFiledUnderItsDayAndABatchDefersItsImports) {
    // The store stamps a download with its own clock: the view's is the real one here.
    MakeTree(vorn::TimeFace::GetNowTime());
    tree->m_now = nullptr;
    Load();
    tree->DownloadDeviceConfig();
    EXPECT_EQ(notices, (std::vector<std::string>{"配置文件下载成功!"}));
    CDSTreeCtrl::Node* today = Find("今天");
    ASSERT_NE(today, nullptr);
    CDSTreeCtrl::Node* downloads = Find("下载", today);
    ASSERT_NE(downloads, nullptr);
    ASSERT_NE(downloads->pChild, nullptr);
    EXPECT_EQ(tree->GetConfigItemKey(downloads->pChild), "1.SD.4.NetProperty.3");
    tree->SelectItem(downloads->pChild);
    EXPECT_EQ(tree->FetchSelectedFileText(),
              "hostname core-sw01\r\n!\r\ninterface GigabitEthernet1/0/1\r\n description "
              "uplink\r\n!\r\nend\r\n");

    // A device the store cannot download from.
    notices.clear();
    device = "1.SD.3";
    Load();
    tree->DownloadDeviceConfig();
    EXPECT_EQ(notices, (std::vector<std::string>{"配置文件下载失败!"}));

    // A batch: the items wait for the end and go in once, under today's imports.
    device = "1.SD.4";
    Load();
    tree->m_nKindFlag = 1;
    tree->m_bBatch = 1;
    tree->ClearDeferredImports();
    for (const char* name : {"b1.txt", "b2.txt"})
        ASSERT_TRUE(tree->ImportConfigFile(name, WriteDiskFile(name, name)));
    EXPECT_EQ(tree->DeferredImports().size(), 2u);
    EXPECT_EQ(Find("b1.txt"), nullptr);
    tree->m_bBatch = 0;
    tree->InsertDeferredImports();
    CDSTreeCtrl::Node* imports = Find("导入", Find("今天"));
    ASSERT_NE(imports, nullptr);
    std::vector<std::string> names;
    for (CDSTreeCtrl::Node* item = imports->pChild; item != nullptr; item = item->pNext)
        names.push_back(item->szText);
    EXPECT_EQ(names, (std::vector<std::string>{"b1.txt", "b2.txt"}));
    // A single Add after the batch shows at once.
    ASSERT_TRUE(tree->ImportConfigFile("single.txt", WriteDiskFile("single.txt", "s")));
    EXPECT_NE(Find("single.txt", imports), nullptr);
    // A reload forgets what a batch had deferred (the store lists it).
    tree->m_bBatch = 1;
    ASSERT_TRUE(tree->ImportConfigFile("b3.txt", WriteDiskFile("b3.txt", "3")));
    Load();
    EXPECT_TRUE(tree->DeferredImports().empty());
    EXPECT_NE(Find("b3.txt"), nullptr);
}

TEST_F(NetConfigTreeViewTest, AClearStoppedAtTheThirdFileCountsTheRestAndReloads) {
    for (int i = 1; i <= 5; ++i)
        PutFile("1.SD.4.NetProperty", "f" + std::to_string(i) + ".cfg", "import",
                "2026-12-31 0" + std::to_string(i) + "-00-00");
    MakeTree(Noon());
    Load();
    CDSTreeCtrl::Node* today = Find("今天");
    ASSERT_NE(today, nullptr);
    tree->SelectItem(today);
    // The pane's stop button, pressed while the third file is current.
    pane->onCounter = [this](const RecordingImportPane::Counter& c) {
        if (c.code == 41 && c.text == "3")
            pane->SendMessage(WM_COMMAND, CBatchImportDlg::kStopButton);
    };
    pane->counters.clear();
    tree->ClearConfigFiles();
    WaitFor(tree->Clearer());
    for (int turn = 0; turn < 100 && pane->reloads == 0; ++turn) display->PumpUntilIdle();
    EXPECT_EQ(pane->reloads, 1);
    WaitFor(tree->Loader());
    display->PumpUntilIdle();
    EXPECT_EQ(pane->Last(40), "6") << "the load's total after the clear's";
    bool sawStop = false;
    for (const auto& c : pane->counters) {
        if (c.code == 44 && c.text == "清空文件进度被暂停!") sawStop = true;
    }
    EXPECT_TRUE(sawStop);
    const CounterList clear(pane->counters.begin(), pane->counters.end());
    auto last = [&](int code) {
        std::string found;
        for (const auto& c : clear) {
            if (c.code == 44 && c.text == "正在载入数据，请耐心等待....!") break;
            if (c.code == code) found = c.text;
        }
        return found;
    };
    EXPECT_EQ(last(42), "2");
    EXPECT_EQ(last(43), "3");
    EXPECT_EQ(StoredKeys(),
              (std::vector<std::string>{"1.SD.4.NetProperty.1", "1.SD.4.NetProperty.2",
                                        "1.SD.4.NetProperty.2.1", "1.SD.4.NetProperty.5",
                                        "1.SD.4.NetProperty.6", "1.SD.4.NetProperty.7"}));
    EXPECT_NE(Find("f3.cfg"), nullptr);
    EXPECT_EQ(Find("f1.cfg"), nullptr);
    EXPECT_TRUE(tree->IsWindowEnabled());

    // Clearing the root takes every file and version; the reload shows the root alone.
    pane->onCounter = nullptr;
    pane->counters.clear();
    tree->SelectItem(tree->GetRootNodeItem());
    tree->ClearConfigFiles();
    WaitFor(tree->Clearer());
    for (int turn = 0; turn < 100 && pane->reloads == 1; ++turn) display->PumpUntilIdle();
    WaitFor(tree->Loader());
    display->PumpUntilIdle();
    EXPECT_TRUE(StoredKeys().empty());
    EXPECT_EQ(Outline(), (std::vector<std::string>{"Core switch"}));

    // Nothing selected, nothing below.
    notices.clear();
    tree->SelectItem(nullptr);
    tree->ClearConfigFiles();
    tree->SelectItem(tree->GetRootNodeItem());
    tree->ClearConfigFiles();
    EXPECT_EQ(notices, (std::vector<std::string>{"请选择一个项目进行删除!",
                                                 "配置文件列表为空,请先添加配置文件!"}));
}

// Reloads that come while the loader files its items or a clear deletes: each stops and joins
// the running worker before an item goes. Fixed iterations and a deadline; run under the
// sanitizers, a worker left touching freed items fails here.
TEST_F(NetConfigTreeViewTest, ReloadsDuringTheWorkersStopAndJoinThemFirst) {
    for (int i = 0; i < 40; ++i)
        PutFile("1.SD.4.NetProperty", "s" + std::to_string(i), "import",
                "2026-12-" + std::to_string(10 + i % 20) + " 10-00-00");
    MakeTree(Noon());
    std::mt19937 random(81);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    for (int round = 0; round < 30 && std::chrono::steady_clock::now() < deadline; ++round) {
        ASSERT_TRUE(tree->LoadNetConfigTree());
        for (int n = static_cast<int>(random() % 30); n > 0; --n) {
            MSG message;
            ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
        }
        if (round % 5 == 4) {
            // A clear of one day, broken into by the next reload.
            WaitFor(tree->Loader());
            CDSTreeCtrl::Node* day = Find("2026年12月10日");
            if (day != nullptr) {
                tree->SelectItem(day);
                tree->ClearConfigFiles();
                for (int n = static_cast<int>(random() % 10); n > 0; --n) {
                    MSG message;
                    ::PeekMessage(&message, nullptr, 0, 0, PM_NOREMOVE);
                }
            }
        }
    }
    Load();
    display->PumpUntilIdle();
    EXPECT_TRUE(tree->WorkersIdle() || tree->Loader().Finished());
    // The last load shows every stored file once.
    int files = 0;
    auto walk = [&](auto&& self, CDSTreeCtrl::Node* item) -> void {
        for (; item != nullptr; item = item->pNext) {
            if (!tree->GetConfigItemKey(item).empty()) ++files;
            self(self, item->pChild);
        }
    };
    walk(walk, tree->GetRootItem());
    EXPECT_EQ(files, static_cast<int>(StoredKeys().size()));
}

TEST_F(NetConfigTreeViewTest, ExpandTogglesTheLevelBelowAndFoldClosesTheItem) {
    PutDays();
    MakeTree(Noon());
    Load();
    CDSTreeCtrl::Node* today = Find("今天");
    ASSERT_NE(today, nullptr);
    tree->SelectItem(today);
    tree->ExpandItemLevel();
    EXPECT_TRUE(today->dwState & DSTIS_EXPANDED);
    CDSTreeCtrl::Node* imports = Find("导入", today);
    ASSERT_NE(imports, nullptr);
    EXPECT_TRUE(imports->dwState & DSTIS_EXPANDED);
    tree->ExpandItemLevel();
    EXPECT_FALSE(imports->dwState & DSTIS_EXPANDED) << "a second Expand toggles back";
    tree->FoldSelectedItem();
    EXPECT_FALSE(today->dwState & DSTIS_EXPANDED);
}

TEST_F(NetConfigTreeViewTest, Screenshots) {
    PutDays();
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        host.MoveWindow(20, 20, 360, 640);
        MakeTree(Noon());
        tree->MoveWindow(0, 0, 340, 620);
        Load();
        tree->Expand(tree->GetRootNodeItem(), 3);
        tree->SelectItem(Find("today.cfg"));
        Screenshot(std::string("netconfig_file_tree_") + (language == 1 ? "en" : "zh"));
        tree.reset();
        pane.reset();
    }
}

}  // namespace
}  // namespace left_test
