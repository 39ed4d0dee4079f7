// Menu entries configured under ZQ_INI "MainMenu": where they appear in the menu tree and which
// command ids they get (from a tree of keys in memory, and from the stand-in data server), and
// what choosing one starts: the program spawned directly in the configured folder with its
// parameters as arguments, the console's own folder untouched.
#include "console/frame/configured_menus.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "console/core/notice_box.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/frame/main_menu_tree.h"
#include "data_server_fixture.h"
#include "fake_menu_key_tree.h"
#include "platform/codepage.h"
#include "skin/controls/ds_menu_item.h"

namespace {

// Each test builds the fixed menu tree, lets LoadConfiguredMenus add the configured entries and
// compares what was added as text, so that one string shows order, ids, captions and icons
// together. The load also fills a map from command id to key path; RunConfiguredEntry takes that
// map and reads the key again when an entry is chosen. The first tests pass a FakeMenuKeyTree, the
// fixture's tests leave it out and so go to the data server. There a started probe reports through
// a FIFO, which has to be open for reading before the start.
std::string IdText(unsigned id) { return "T" + std::to_string(id); }

// Menu items are released through FreeDSMenuItem, not delete, so the smart pointer needs a deleter
// of its own. The load adds its items to this tree, so they are reached from the same root.
struct RootDeleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using Root = std::unique_ptr<DSMenuItem, RootDeleter>;

// Builds the tree without configured entries and hands its ownership to the caller. The
// expectation does not stop the function, so a failed build shows up as a test failure here and
// whatever root was set is still returned.
Root FixedTree() {
    DSMenuItem* root = nullptr;
    DSMenuItem* help = nullptr;
    EXPECT_EQ(BuildMenuTree(root, help, {true, true, false}, &IdText), 1);
    return Root(root);
}

// The items a configured load added to each top-level menu (past the fixed ones), as
// "<id>:<caption>:<icon>", a pop-up as "[<caption> ...]".
std::string Added(const DSMenuItem* root, int menu) {
    // Number of fixed items in each top-level menu of the tree FixedTree builds. They have to
    // follow that tree: a count too low reports a fixed item as added, one too high hides a
    // configured one. For menu 6 the count is 3, so the first configured item there has index 3.
    static const int kFixed[kMainMenuCount] = {3, 2, 4, 6, 6, 8, 3};
    const DSMenuItem* top = GetDSMenuSubItem(root, menu);
    std::string out;
    const auto describe = [](const DSMenuItem* item) {
        return std::to_string(item->nCommandId) + ":" + item->szCaption + ":" + item->szIconKey;
    };
    for (int i = kFixed[menu]; i < GetDSMenuSubItemCount(top); ++i) {
        const DSMenuItem* item = GetDSMenuSubItem(top, i);
        if (!out.empty()) out += " ";
        // Kind 1 is a pop-up: its own id is left out of the text and its items follow the caption.
        // A pop-up without items gives "[caption]", an item without an icon ends in a bare colon.
        if (item->nKind == 1) {
            out += "[" + std::string(item->szCaption);
            for (int j = 0; j < GetDSMenuSubItemCount(item); ++j)
                out += " " + describe(GetDSMenuSubItem(item, j));
            out += "]";
        } else {
            out += describe(item);
        }
    }
    return out;
}

// Makes one entry key under MainMenu. An index of INT32_MIN or a null label or icon leaves that
// property out altogether, which is a different case from a property that is there and empty.
void Entry(FakeMenuKeyTree& tree, const std::string& name, int index, const char* label,
           const char* icon = nullptr) {
    const std::string path = "MainMenu\\" + name;
    tree.Add(path);
    if (index != INT32_MIN) tree.Set(path, "Index", index);
    if (label != nullptr) tree.Set(path, "Label", label);
    if (icon != nullptr) tree.Set(path, "Icon", icon);
}

// Ids count up from 10000 in the order the keys were made, not by name or by menu: Zeta gets 10000
// before Alpha, and NoIndex in menu 0 gets 10002 after both. Only entries that become a command
// use up an id; TooFar, Negative, Unlabelled and the pop-ups leave no gap.
TEST(ConfiguredMenusTest, EntriesJoinTheirMenuInTheServersOrder) {
    FakeMenuKeyTree keys;
    Entry(keys, "Zeta", 5, "Notepad", "ICON_NOTE");
    Entry(keys, "Alpha", 5, "Calculator");
    Entry(keys, "TooFar", 7, "Beyond the menus");
    Entry(keys, "Negative", -1, "Before the menus");
    Entry(keys, "Unlabelled", 2, nullptr);
    Entry(keys, "NoIndex", INT32_MIN, "Into the first menu");
    Entry(keys, "Textual", 0, "Index as text");
    // Replaces the number 0 set just above by the text "3". The entry is expected in menu 3, so an
    // index stored as text counts by its value and does not fall back to the first menu.
    keys.Set("MainMenu\\Textual", "Index", "3");
    Entry(keys, "Group", 6, "Outside tools", "ICON_GROUP");
    // Sub-keys turn an entry into a pop-up with one command for each labelled sub-key. Two has an
    // icon but no label, so it is skipped and Three follows One directly with 10005.
    keys.Set("MainMenu\\Group\\One", "Label", "First tool");
    keys.Set("MainMenu\\Group\\Two", "Icon", "ICON_NO_LABEL");
    keys.Set("MainMenu\\Group\\Three", "Label", "Third tool");
    keys.Set("MainMenu\\Group\\Three", "Icon", "ICON_THIRD");
    Entry(keys, "EmptyGroup", 1, "Nothing inside");
    // The only sub-key has no label. The entry still becomes a pop-up, an empty one, and not a
    // command, because having sub-keys decides the kind before their labels are looked at.
    keys.Set("MainMenu\\EmptyGroup\\Bare", "File", "x");

    Root root = FixedTree();
    // The map starts with a foreign id, so the exact comparison below also shows that a load
    // replaces the old contents instead of adding to them.
    ConfiguredMenuMap entries{{42, "stale"}};
    ASSERT_EQ(LoadConfiguredMenus(root.get(), entries, keys), 1);

    EXPECT_EQ(Added(root.get(), 5), "10000:Notepad:ICON_NOTE 10001:Calculator:");
    EXPECT_EQ(Added(root.get(), 0), "10002:Into the first menu:");
    EXPECT_EQ(Added(root.get(), 3), "10003:Index as text:");
    EXPECT_EQ(Added(root.get(), 6),
              "[Outside tools 10004:First tool: 10005:Third tool:ICON_THIRD]");
    EXPECT_EQ(Added(root.get(), 1), "[Nothing inside]");
    EXPECT_EQ(Added(root.get(), 2), "");
    EXPECT_EQ(Added(root.get(), 4), "");
    const ConfiguredMenuMap expected = {
        {10000, "MainMenu\\Zeta"},       {10001, "MainMenu\\Alpha"},
        {10002, "MainMenu\\NoIndex"},    {10003, "MainMenu\\Textual"},
        {10004, "MainMenu\\Group\\One"}, {10005, "MainMenu\\Group\\Three"},
    };
    EXPECT_EQ(entries, expected);
    // The pop-up carries its label as text and tip and no command.
    const DSMenuItem* group = GetDSMenuSubItem(GetDSMenuSubItem(root.get(), 6), 3);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->nKind, 1);
    EXPECT_EQ(group->nCommandId, 0);
    EXPECT_STREQ(group->szTip, "Outside tools");
    EXPECT_STREQ(group->szIconKey, "ICON_GROUP");
}

// One unreadable key costs only itself: its neighbours still load and the ids stay without gaps.
// If B cannot be opened, C takes 10001. If B opens but its sub-keys cannot be listed, B counts as
// having none and becomes the plain command 10001. Only a MainMenu that cannot be opened or listed
// makes the load answer 0.
TEST(ConfiguredMenusTest, KeysThatCannotBeReadAreLeftOut) {
    struct Case {
        const char* name;
        const char* unopenable;
        const char* unlistable;
        int answer;
        const char* tools;
    } cases[] = {
        {"no MainMenu", "MainMenu", nullptr, 0, ""},
        {"MainMenu not listed", nullptr, "MainMenu", 0, ""},
        {"an entry that cannot be opened", "MainMenu\\B", nullptr, 1, "10000:A: 10001:C:"},
        {"an entry whose items cannot be listed", nullptr, "MainMenu\\B", 1,
         "10000:A: 10001:B: 10002:C:"},
        {"an item that cannot be opened", "MainMenu\\B\\X", nullptr, 1,
         "10000:A: [B 10001:Y:] 10002:C:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeMenuKeyTree keys;
        Entry(keys, "A", 5, "A");
        Entry(keys, "B", 5, "B");
        keys.Set("MainMenu\\B\\X", "Label", "X");
        keys.Set("MainMenu\\B\\Y", "Label", "Y");
        Entry(keys, "C", 5, "C");
        if (c.unopenable != nullptr) keys.unopenable.insert(c.unopenable);
        if (c.unlistable != nullptr) keys.unlistable.insert(c.unlistable);
        Root root = FixedTree();
        ConfiguredMenuMap entries{{7, "stale"}};
        EXPECT_EQ(LoadConfiguredMenus(root.get(), entries, keys), c.answer);
        EXPECT_EQ(Added(root.get(), 5), c.tools);
        // The old entry has to go in the failing cases too, otherwise a command id from an earlier
        // load could still start a program.
        EXPECT_EQ(entries.count(7), 0u);
        int menus = 0;
        for (int i = 0; i < kMainMenuCount; ++i) menus += Added(root.get(), i).empty() ? 0 : 1;
        // Where menu 5 received entries, it is the one menu allowed here, so nothing may have
        // landed in another one.
        EXPECT_LE(menus, 1);
    }
}

// A program is read from the key that the map names for the id. Missing properties read as empty
// text or 0, and only an unknown id or a key that is gone makes the read fail.
TEST(ConfiguredMenusTest, ReadingAnEntrysProgram) {
    FakeMenuKeyTree keys;
    keys.Set("MainMenu\\Full", "File", "editor");
    keys.Set("MainMenu\\Full", "Path", "C:\\tools");
    keys.Set("MainMenu\\Full", "Parameter", "-n \"a b\"");
    keys.Set("MainMenu\\Full", "Hide", 1);
    keys.Set("MainMenu\\Bare", "File", "editor");
    keys.Set("MainMenu\\HideText", "File", "editor");
    keys.Set("MainMenu\\HideText", "Hide", "0");
    const ConfiguredMenuMap entries = {{10000, "MainMenu\\Full"},
                                       {10001, "MainMenu\\Bare"},
                                       {10002, "MainMenu\\HideText"},
                                       {10003, "MainMenu\\Gone"}};
    ConfiguredProgram p;
    ASSERT_TRUE(ReadConfiguredProgram(entries, 10000, keys, p));
    EXPECT_EQ(p.file, "editor");
    EXPECT_EQ(p.path, "C:\\tools");
    EXPECT_EQ(p.parameter, "-n \"a b\"");
    EXPECT_EQ(p.hide, 1);
    // Cleared so that values left from the full entry cannot pass for what the bare entry gives.
    p = {};
    ASSERT_TRUE(ReadConfiguredProgram(entries, 10001, keys, p));
    EXPECT_EQ(p.file, "editor");
    EXPECT_EQ(p.path, "");
    EXPECT_EQ(p.parameter, "");
    EXPECT_EQ(p.hide, 0);
    ASSERT_TRUE(ReadConfiguredProgram(entries, 10002, keys, p));
    EXPECT_EQ(p.hide, 0);
    EXPECT_FALSE(ReadConfiguredProgram(entries, 10003, keys, p));
    EXPECT_FALSE(ReadConfiguredProgram(entries, 9999, keys, p));
    // Reading fails alike for both ids, but running tells them apart: 9999 is not in the map,
    // while 10003 is in it and its key does not exist.
    EXPECT_EQ(RunConfiguredEntry(entries, 9999, keys), ConfiguredRun::NoEntry);
    EXPECT_EQ(RunConfiguredEntry(entries, 10003, keys), ConfiguredRun::KeyGone);
}

// ---- Against the stand-in data server, starting a probe program ----

// A program that reports its folder and arguments, one per line, into a FIFO the test reads.
constexpr char kProbeScript[] =
    "#!/bin/sh\n"
    "{ pwd; for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done; } > \"$MENU_PROBE_FIFO\"\n";

// Runs the load and the start against the data server, with a probe script as the program and
// standard error as the place where notices go.
class ConfiguredMenusServerTest : public DataServerFixture {
protected:
    void SetUp() override {
        DataServerFixture::SetUp();
        SetDataHost(&host_);
        // The blank in the folder name would show a start that splits the path at blanks.
        tools_ = dir_ / "tools with blank";
        std::filesystem::create_directories(tools_);
        probe_ = tools_ / "probe.sh";
        // The temporary stream is closed at the end of this statement, so the script is completely
        // written before it is made executable and run.
        std::ofstream(probe_) << kProbeScript;
        std::filesystem::permissions(probe_, std::filesystem::perms::owner_all);
        fifo_ = dir_ / "probe.fifo";
        ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
        ::setenv("MENU_PROBE_FIFO", fifo_.c_str(), 1);
        // The mode is saved only after the FIFO is made. If SetUp stops earlier, TearDown still
        // runs and restores the member's initial value, kShow.
        savedMode_ = GetNoticeBoxMode();
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    }
    void TearDown() override {
        SetNoticeBoxMode(savedMode_);
        if (reader_ >= 0) ::close(reader_);
        ::unsetenv("MENU_PROBE_FIFO");
        // The pooled key handles are given up before the base fixture is torn down.
        DestroyKeyPoolRegistry();
        DataServerFixture::TearDown();
    }
    // A handle at `path` of ZQ_INI, each missing key on the way made.
    void OpenMaking(const std::string& path, void*& key) {
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
        std::string reached;
        std::size_t start = 0;
        while (start <= path.size()) {
            const std::size_t end = std::min(path.find('\\', start), path.size());
            const std::string name = path.substr(start, end - start);
            const std::string next = reached.empty() ? name : reached + "\\" + name;
            if (ReopenSubKey(key, next, 8) != 1) {
                // The handle goes back to the parent first, since the missing key is appended
                // below the key the handle stands at. For the first name the parent is the empty
                // path, the root.
                ASSERT_EQ(ReopenSubKey(key, reached, 8), 1) << reached;
                std::string made = name;
                ASSERT_EQ(AppendSubKey(key, made), 1) << next;
                ASSERT_EQ(ReopenSubKey(key, next, 8), 1) << next;
            }
            reached = next;
            start = end + 1;
        }
    }
    void Put(const std::string& path, const std::string& name, const std::string& value) {
        void* key = reinterpret_cast<void*>(-1);
        OpenMaking(path, key);
        EXPECT_TRUE(PutKeyPropertyString(name, value, key));
        CloseCTHandle(key);
    }
    void PutInt(const std::string& path, const std::string& name, int value) {
        void* key = reinterpret_cast<void*>(-1);
        OpenMaking(path, key);
        EXPECT_TRUE(PutKeyPropertyInt(name, value, key));
        CloseCTHandle(key);
    }
    // Opened before a probe starts, so that its write finds a reader.
    void ListenForProbe() {
        if (reader_ >= 0) ::close(reader_);
        // Without O_NONBLOCK this open would wait for a writer, and the probe is started only
        // after it returns.
        reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader_, 0);
    }
    // What the probe wrote: its folder, then its arguments; what came within ten seconds.
    std::vector<std::string> ProbeReport() {
        std::string text;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (reader_ >= 0) {
            // Worked out afresh on each pass, so the ten seconds cover the whole report and not
            // every single read. At the deadline the text so far is returned, and the caller's
            // comparison fails instead of the test hanging.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd p{reader_, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&p, 1, static_cast<int>(left.count())) <= 0) break;
            char buffer[512];
            const ssize_t n = ::read(reader_, buffer, sizeof buffer);
            if (n <= 0) break;  // the probe closed its end (a reader sees the end only then)
            text.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(reader_);
        reader_ = -1;
        std::vector<std::string> lines;
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find('\n', start);
            // The script ends each line with a newline, so no empty line follows the last one. A
            // report cut off in the middle of a line keeps the rest as its last line.
            lines.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        return lines;
    }

    std::filesystem::path tools_, probe_, fifo_;
    int reader_ = -1;
    NoticeBoxMode savedMode_ = NoticeBoxMode::kShow;
};

// The load takes no key tree here and reads from the server. COut asks for menu 7 where the menus
// run from 0 to 6, so it gets neither an item nor an id.
TEST_F(ConfiguredMenusServerTest, EntriesFromTheServerBecomeCommands) {
    Put("MainMenu\\AProbe", "Label", "Probe");
    PutInt("MainMenu\\AProbe", "Index", 5);
    Put("MainMenu\\BSecond", "Label", "Second probe");
    PutInt("MainMenu\\BSecond", "Index", 5);
    Put("MainMenu\\COut", "Label", "Out of range");
    PutInt("MainMenu\\COut", "Index", 7);
    Root root = FixedTree();
    ConfiguredMenuMap entries;
    ASSERT_EQ(LoadConfiguredMenus(root.get(), entries), 1);
    EXPECT_EQ(Added(root.get(), 5), "10000:Probe: 10001:Second probe:");
    const ConfiguredMenuMap expected = {{10000, "MainMenu\\AProbe"}, {10001, "MainMenu\\BSecond"}};
    EXPECT_EQ(entries, expected);
}

TEST_F(ConfiguredMenusServerTest, WithoutMainMenuOnlyTheFixedTreeStays) {
    Root root = FixedTree();
    // 10000 is the first id a configured entry gets, so a map left uncleared would look like a
    // real command.
    ConfiguredMenuMap entries{{10000, "stale"}};
    EXPECT_EQ(LoadConfiguredMenus(root.get(), entries), 0);
    EXPECT_TRUE(entries.empty());
    for (int i = 0; i < kMainMenuCount; ++i) EXPECT_EQ(Added(root.get(), i), "");
    // An unreachable server: the same.
    server_.reset();
    host_.serverAddress = "127.0.0.2";
    EXPECT_EQ(LoadConfiguredMenus(root.get(), entries), 0);
}

// Covers a start with every property set and one with only a program file, and checks after each
// that the console's own current folder is the same as before.
TEST_F(ConfiguredMenusServerTest, TheProgramStartsInItsFolderWithItsArguments) {
    const std::string program = probe_.string();
    Put("MainMenu\\Probe", "Label", "Probe");
    PutInt("MainMenu\\Probe", "Index", 5);
    Put("MainMenu\\Probe", "File", program);
    Put("MainMenu\\Probe", "Path", tools_.string());
    // Quotes keep "two words" together as one argument and are themselves dropped; elsewhere
    // blanks separate. That gives six arguments, in which the semicolon, $HOME and the backquotes
    // arrive as plain characters.
    Put("MainMenu\\Probe", "Parameter", "-x \"two words\" ;rm -rf $HOME `id`");
    PutInt("MainMenu\\Probe", "Hide", 1);
    Put("MainMenu\\Plain", "Label", "Plain");
    PutInt("MainMenu\\Plain", "Index", 5);
    Put("MainMenu\\Plain", "File", program);
    Root root = FixedTree();
    ConfiguredMenuMap entries;
    ASSERT_EQ(LoadConfiguredMenus(root.get(), entries), 1);
    ASSERT_EQ(entries.size(), 2u);
    // Which of the two keys the server lists first is not assumed: the path stored in the map's
    // first entry decides who has 10000, and the other one has 10001.
    const int probe = entries.begin()->second == "MainMenu\\Probe" ? 10000 : 10001;
    const int plain = probe == 10000 ? 10001 : 10000;

    const std::filesystem::path before = std::filesystem::current_path();
    ListenForProbe();
    // A failed start ends the test here; otherwise ProbeReport would wait out its full time for a
    // probe that never writes.
    ASSERT_EQ(RunConfiguredEntry(entries, probe), ConfiguredRun::Started);
    // The parameters are arguments as written: no shell saw them.
    const std::vector<std::string> expected = {tools_.string(), "[-x]",    "[two words]", "[;rm]",
                                               "[-rf]",         "[$HOME]", "[`id`]"};
    EXPECT_EQ(ProbeReport(), expected);
    EXPECT_EQ(std::filesystem::current_path(), before);

    // Without Path the program folder is its folder; without Parameter it gets no argument.
    ListenForProbe();
    ASSERT_EQ(RunConfiguredEntry(entries, plain), ConfiguredRun::Started);
    // Symbolic links in the test folder's path are resolved, because the probe may print its
    // folder without them.
    const std::vector<std::string> alone = {std::filesystem::canonical(dir_ / "program").string()};
    EXPECT_EQ(ProbeReport(), alone);
    EXPECT_EQ(std::filesystem::current_path(), before);
}

// Each entry lacks one thing: NoFile has a folder but no program, Missing names a program that
// does not exist, and NoFolder has a working program but a folder that does not exist. The last
// must fail too, not start the program somewhere else.
TEST_F(ConfiguredMenusServerTest, WhatCannotStartSaysSoAndStartsNothing) {
    Put("MainMenu\\NoFile", "Label", "No file");
    PutInt("MainMenu\\NoFile", "Index", 5);
    Put("MainMenu\\NoFile", "Path", tools_.string());
    Put("MainMenu\\Missing", "Label", "Missing program");
    PutInt("MainMenu\\Missing", "Index", 5);
    Put("MainMenu\\Missing", "File", (tools_ / "no-such-program").string());
    Put("MainMenu\\NoFolder", "Label", "Missing folder");
    PutInt("MainMenu\\NoFolder", "Index", 5);
    Put("MainMenu\\NoFolder", "File", probe_.string());
    Put("MainMenu\\NoFolder", "Path", (dir_ / "no-such-folder").string());
    Root root = FixedTree();
    ConfiguredMenuMap entries;
    ASSERT_EQ(LoadConfiguredMenus(root.get(), entries), 1);
    std::map<std::string, int> ids;
    // Turns the map round to find ids by path, so the test does not depend on the server's order.
    // A path that was not loaded would give id 0 and so NoEntry, not the expected answer.
    for (const auto& [id, path] : entries) ids[path] = id;

    testing::internal::CaptureStderr();
    EXPECT_EQ(RunConfiguredEntry(entries, ids["MainMenu\\NoFile"]), ConfiguredRun::NoFile);
    const std::string told = testing::internal::GetCapturedStderr();
    EXPECT_NE(told.find(tarvex::from_utf8("没有可执行的文件")), std::string::npos) << told;
    EXPECT_EQ(RunConfiguredEntry(entries, ids["MainMenu\\Missing"]), ConfiguredRun::StartFailed);
    EXPECT_EQ(RunConfiguredEntry(entries, ids["MainMenu\\NoFolder"]), ConfiguredRun::StartFailed);
    EXPECT_EQ(RunConfiguredEntry(entries, 12345), ConfiguredRun::NoEntry);
    // An entry removed on the server after the menus were read does nothing.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "", key, 8), 1);
    // The same id answered NoFile while its key existed. KeyGone afterwards shows that the key is
    // read at the moment of choosing and not remembered from the load.
    ASSERT_EQ(DeleteSubKey("MainMenu\\NoFile", 8, key), 1);
    CloseCTHandle(key);
    EXPECT_EQ(RunConfiguredEntry(entries, ids["MainMenu\\NoFile"]), ConfiguredRun::KeyGone);
}

}  // namespace
