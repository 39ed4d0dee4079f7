// What libQueryWatch.so refuses and how it says so, driven as the console drives it on the
// headless screen: the create page's checks before any request (420, 455, 421, 422), test-run
// replies that fill no table ("error=", 430, a reply too large for the wizard's buffer: 423), the
// result page's Next without outputs (439), Cancel during the test run's wait, the list's
// selection rules (418, 415), devices it cannot use (413; no device type, no task server: 417
// once), NoticeBox or Skinpack missing, the pages gone with the list, and load-call-unload
// cycles that leave no descriptor behind. NoticeBox's boxes are answered from the thread's
// timer (thread_ticker.h), the texts they showed recorded.
#include <dirent.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/dialog_manager.h"
#include "querywatch_windows_fixture.h"
#include "thread_ticker.h"

namespace querywatch_windows_test {

namespace {

const char* const kNameEmpty = "Monitoring Point Name can not be empty.";
const char* const kNameRule =
    "The name must have 1 to 200 characters, without \\, /, .. or control characters.";
const char* const kNameTaken = "Name already exists monitoring points";
const char* const kSqlEmpty = "The SQL statement can not be empty.";
const char* const kConnectionFailed = "Connection failed ";
const char* const kParseFailed = "Parse failed";
const char* const kNoOutputs = "Do not set any monitoring indicators";
const char* const kSelectOne = "Please select a monitoring point";
const char* const kSelectToConfigure = "Please select a need to configure the monitoring points";
const char* const kOpenFailed = "Open database failed. ";
const char* const kNoTaskServer = "Task Server is not available.";
const char* const kSkinpackMissing = "The resource file failed to load!";
const char* const kFailed = "Operation failed";
const char* const kNoDefaultThreshold =
    "You can also set the default threshold, the operation may lead to add monitoring points not "
    "work correctly, confirm whether or not set?";
const char* const kSureToDelete = "Are you sure you want to delete the selected monitoring points?";

int OpenDescriptors() {
    int n = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++n;
        ::closedir(dir);
    }
    return n;
}

bool ShownById(int id) {
    HWND w = tarvex::user::FindWindowBy(nullptr, &id, nullptr);
    return w != nullptr && ::IsWindowVisible(w) && ::IsWindowVisible(::GetAncestor(w, GA_ROOT));
}

}  // namespace

class QueryWatchCasesTest : public QueryWatchWindowsTest {
protected:
    // Add, the name and the statement typed, Next.
    std::vector<ScriptStep> AddAndNext(const std::string& name, const std::string& sql) {
        return {ClickText("Add"),
                [name, sql] {
                    ::SetWindowText(Control(1179), name.c_str());
                    ::SetWindowText(Control(1107), sql.c_str());
                },
                ClickText("Next")};
    }
    std::vector<std::string> AllTexts() const {
        return {kNameEmpty,
                kNameRule,
                kNameTaken,
                kSqlEmpty,
                kConnectionFailed,
                kParseFailed,
                kNoOutputs,
                kSelectOne,
                kSelectToConfigure,
                kOpenFailed,
                kNoTaskServer,
                kSkinpackMissing,
                kFailed,
                "x"};
    }
};

TEST_F(QueryWatchCasesTest, TheCreatePageRefusesNamesAndStatementsBeforeAnyRequest) {
    struct Case {
        std::string name, sql;
        const char* box;
    };
    const std::vector<Case> cases = {
        {"", "select 1", kNameEmpty},
        {"..\\x", "select 1", kNameRule},
        {"a\\b", "select 1", kNameRule},
        {"a/b", "select 1", kNameRule},
        {std::string(201, 'k'), "select 1", kNameRule},
        {std::string("tab\tname"), "select 1", kNameRule},
        {"sessions", "select 1", kNameTaken},
        {"fresh_name", "", kSqlEmpty},
    };
    for (const Case& c : cases) {
        BoxAnswerer boxes(*display_, AllTexts());
        std::vector<ScriptStep> steps = AddAndNext(c.name, c.sql);
        bool createShown = false;
        steps.push_back([&] { createShown = ShownById(1107); });
        EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
        EXPECT_EQ(boxes.seen, std::vector<std::string>{c.box}) << c.name;
        EXPECT_TRUE(createShown) << "the page stays: " << c.name;
    }
    // No request reached the task side, no key and no local file was made.
    EXPECT_TRUE(taskServer_->Calls().empty());
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "fresh_name"));
    EXPECT_TRUE(std::filesystem::is_empty(ConfFolder()));
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "sessions"));
}

TEST_F(QueryWatchCasesTest, RepliesThatFillNoTableKeepTheCreatePage) {
    struct Case {
        const char* sql;
        const char* box;
    };
    // Database\Mssql: the stored replies of Rowsieve.dll, chosen by the statement.
    const std::vector<Case> cases = {
        {"select broken", "x"},
        {"select bad rows", kParseFailed},
        {"select everything", kConnectionFailed},  // 600,000 bytes: over the buffer
    };
    for (const Case& c : cases) {
        BoxAnswerer boxes(*display_, AllTexts());
        std::vector<ScriptStep> steps = AddAndNext("reply_case", c.sql);
        bool createShown = false, tableShown = true;
        steps.push_back([&] {
            createShown = ShownById(1107);
            tableShown = ShownById(1002);
        });
        EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
        EXPECT_EQ(boxes.seen, std::vector<std::string>{c.box}) << c.sql;
        EXPECT_TRUE(createShown) << c.sql;
        EXPECT_FALSE(tableShown) << c.sql;
    }
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "reply_case"));
}

TEST_F(QueryWatchCasesTest, ADeclarationFirstShowsAnEmptyTableAndNextWithoutOutputsIsRefused) {
    BoxAnswerer boxes(*display_, AllTexts());
    std::vector<ScriptStep> steps = AddAndNext("declared", "select declared");
    bool tableOpened = false;
    steps.push_back([&] { tableOpened = ShownById(1002); });
    steps.push_back(Shot("qw-table-declaration-en"));
    steps.push_back(ClickText("Next"));
    bool tableShown = false;
    steps.push_back([&] { tableShown = ShownById(1002); });
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    EXPECT_TRUE(tableOpened) << "an empty table, not a failed parse";
    EXPECT_EQ(boxes.seen, std::vector<std::string>{kNoOutputs});
    EXPECT_TRUE(tableShown);
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "declared"));
}

TEST_F(QueryWatchCasesTest, CancelEndsTheTestRunWaitWithoutASecondAttempt) {
    BoxAnswerer boxes(*display_, AllTexts());
    taskServer_->Hold();
    // The page's own loop runs while the worker waits: Cancel is pressed there, once the task
    // server has the request.
    ThreadTicker cancel([this] {
        if (taskServer_->Calls().empty()) return false;
        HWND button = display_->FindByText("Cancel");
        if (button == nullptr) return false;
        ClickWindow(button);
        return true;
    });
    std::vector<ScriptStep> steps = AddAndNext("cancelled", "select name, size from files");
    bool createShown = false, tableShown = true;
    steps.push_back([&] {
        createShown = ShownById(1107);
        tableShown = ShownById(1002);
    });
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    taskServer_->Release();
    EXPECT_TRUE(cancel.Done());
    EXPECT_EQ(boxes.seen, std::vector<std::string>{});
    EXPECT_EQ(taskServer_->Calls().size(), 1u) << "no second attempt after Cancel";
    EXPECT_TRUE(createShown);
    EXPECT_FALSE(tableShown);
}

TEST_F(QueryWatchCasesTest, SelectionRulesOfCopyAndDefaultThreshold) {
    BoxAnswerer boxes(*display_, AllTexts());
    const std::vector<ScriptStep> steps = {
        [this] { ::PostMessage(::GetParent(Control(1008)), WM_COMMAND, 1005, 0); },  // none
        [this] {
            ClickLine(1008, 0);
            ClickLine(1008, 1);
        },
        ClickText("Copy"),  // two selected
        [this] { ::PostMessage(::GetParent(Control(1008)), WM_COMMAND, 1005, 0); },
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
    EXPECT_EQ(boxes.seen,
              (std::vector<std::string>{kSelectToConfigure, kSelectOne, kSelectToConfigure}));
}

TEST_F(QueryWatchCasesTest, DevicesItCannotUse) {
    {
        // No server: the device cannot be opened.
        BoxAnswerer boxes(*display_, AllTexts());
        EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", "", webPort_, {[] {}}), 1);
        EXPECT_EQ(boxes.seen, std::vector<std::string>{kOpenFailed});
    }
    {
        // A device without a type lists nothing; with no task server placing it, Add says so
        // once and the wizard goes on through the data server.
        BoxAnswerer boxes(*display_, AllTexts());
        LRESULT listed = -1;
        bool createShown = false;
        const std::vector<ScriptStep> steps = {
            [&] { listed = ::SendMessage(Control(1008), LB_GETCOUNT, 0, 0); },
            ClickText("Add"),
            [&] { createShown = ShownById(1107); },
        };
        EXPECT_EQ(host_->CallAddSqlDefine("1.SD.8", server, webPort_, steps), 1);
        EXPECT_EQ(listed, 0);
        EXPECT_EQ(boxes.seen, std::vector<std::string>{kNoTaskServer});
        EXPECT_TRUE(createShown);
    }
}

TEST_F(QueryWatchCasesTest, AFailedThresholdWriteIsReportedKeepsThePageAndTellsNobody) {
    BoxAnswerer boxes(*display_, AllTexts());
    bool pageShown = false;
    const std::vector<ScriptStep> steps = {
        [this] { ClickLine(1008, 0); },  // sessions
        [this] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1005, 0); },
        [this] {
            ::SendMessage(Control(1017), CB_SETCURSEL, 2, 0);
            ::SendMessage(Control(1021), CB_SETCURSEL, 2, 0);
            // The data server refuses the level's first property.
            standins::Fault refuse;
            refuse.kind = standins::FaultKind::ForceStatus;
            refuse.status = 105;
            refuse.service = 3;
            refuse.operation = 7;
            data_->InjectFault(refuse);
        },
        ClickText("Filish"),
        [&] { pageShown = ShownById(1017); },
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
    EXPECT_EQ(boxes.seen, std::vector<std::string>{kFailed});
    EXPECT_TRUE(pageShown);
    EXPECT_TRUE(host_->Console().notes.empty());
}

TEST_F(QueryWatchCasesTest, TheCloseBoxWithYesOnADefinitionWithoutOutputsWritesNoThreshold) {
    // "used_def" has no outputs: the threshold page offers no parameter, the close box asks
    // and Yes closes the page. Its levels are left as they are; the console still hears of it.
    BoxAnswerer boxes(*display_, {kNoDefaultThreshold, kFailed});
    bool shownBefore = false, shownAfter = true;
    const std::vector<ScriptStep> steps = {
        [this] { ClickLine(1008, 1); },  // used_def
        [this] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1005, 0); },
        [&] {
            shownBefore = ShownById(1017);
            ::PostMessage(::GetAncestor(Control(1017), GA_ROOT), WM_SYSCOMMAND, SC_CLOSE, 0);
        },
        [&] { shownAfter = ShownById(1017); },
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
    EXPECT_TRUE(shownBefore);
    EXPECT_FALSE(shownAfter);
    EXPECT_EQ(boxes.seen, std::vector<std::string>{kNoDefaultThreshold});
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "used_def\\Threshold"));
    ASSERT_EQ(host_->Console().notes.size(), 1u);
    EXPECT_EQ(host_->Console().notes[0].first, 0x81Cu);
    EXPECT_EQ(host_->Console().notes[0].second, "Larkfen_db\\MonitorEx\\used_def");
}

TEST_F(QueryWatchCasesTest, ThePagesGoWithTheList) {
    std::vector<ScriptStep> steps = AddAndNext("pages", "select name, size from files");
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    for (int id : {1008, 1107, 1002, 1017})
        EXPECT_EQ(tarvex::user::FindWindowBy(nullptr, &id, nullptr), nullptr) << id;
}

TEST_F(QueryWatchCasesTest, LoadCallUnloadCyclesLeaveNoDescriptorBehind) {
    host_->CallAddSqlDefine("1.SD.5", server, webPort_, {[] {}});
    const int before = OpenDescriptors();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, {[] {}}), 1);
        ASSERT_TRUE(host_->UnloadedAfterCall()) << "cycle " << i;
    }
    EXPECT_EQ(OpenDescriptors(), before);
}

// A program folder of the test's own, without Skinpack and NoticeBox: the start-up says so once
// (text 1) and the dialogs still open, unskinned; without NoticeBox every question is refused.
class QueryWatchBareProgramTest : public QueryWatchCasesTest {
protected:
    bool TempProgramFolder() const override { return true; }
    // A plug-in folder holding QueryWatch alone.
    void SetUp() override {
        QueryWatchCasesTest::SetUp();
        const std::filesystem::path folder = dir_ / "plugins-alone";
        std::filesystem::create_directories(folder);
        std::filesystem::create_symlink(tarvex_test::BuildPath("bin/libQueryWatch.so"),
                                        folder / "libQueryWatch.so");
        tarvex::set_plugin_folder(folder.string());
    }
    // The start-up's plain message box: a box of the platform (its text drawn, its caption the
    // program's name) with an OK button and no owner, none of the plug-in's dialogs. Closed
    // with OK and counted from the thread's timer.
    int plainBoxes_ = 0;
    ThreadTicker plain_{[this] {
        HWND box = ::GetActiveWindow();
        if (box == nullptr || box == closed_ || !::IsWindowVisible(box)) return false;
        char caption[64] = {};
        ::GetWindowText(box, caption, sizeof caption);
        for (const char* ours :
             {"console", "Custom SQL Query Template", "Delete custom SQL monitors",
              "Custom SQL Monitor", "Edit target:", "Threshold Settings"})
            if (std::string(caption) == ours) return false;
        closed_ = box;
        ++plainBoxes_;
        display_->PressKey(VK_RETURN);
        return false;
    }};
    HWND closed_ = nullptr;
};

TEST_F(QueryWatchBareProgramTest, TheStartUpSaysSoAndTheListStillOpens) {
    bool listShown = false;
    const std::vector<ScriptStep> steps = {
        [&] { listShown = ShownById(1008); },
        Shot("qw-list-no-skinpack-en"),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
    EXPECT_EQ(plainBoxes_, 1);
    EXPECT_TRUE(listShown);
}

TEST_F(QueryWatchBareProgramTest, WithoutNoticeBoxNothingIsDeleted) {
    BoxAnswerer boxes(*display_, AllTexts());
    const std::vector<ScriptStep> steps = {
        [this] { ClickLine(1008, 2); },  // spare_def
        ClickText("Delete"),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, steps), 1);
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "spare_def"));
    EXPECT_TRUE(host_->Console().notes.empty());
    host_->CallDelSqlDefine("1.SD.5", server, webPort_,
                            {[this] { ClickLine(1005, 2); }, ClickText("Delete")});
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "spare_def"));
    EXPECT_TRUE(host_->Console().notes.empty());
    // Each load said that Skinpack is missing; no question was asked.
    EXPECT_EQ(plainBoxes_, 2);
    EXPECT_TRUE(boxes.seen.empty());
}

}  // namespace querywatch_windows_test
