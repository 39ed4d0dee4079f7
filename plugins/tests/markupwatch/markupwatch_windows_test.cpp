// libMarkupWatch.so as the console calls it, on the headless screen: the list of a web device's
// definitions, the create page with its encoding, a test run whose rows become counters through
// the counter dialog (no name edit: the page names them ret_0, ret_1), the save, Copy of a
// stored definition, and the texts of both languages. Pictures under
// <build>/artefacts/plugins/markupwatch/.
#include <dirent.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/list_controls.h"
#include "querywatch_windows_fixture.h"
#include "shot_reference.h"
#include "thread_ticker.h"
#include "tree_reads.h"

namespace markupwatch_windows_test {

using plugins_test::ScriptStep;
using plugins_test::TreeProp;
using querywatch_windows_test::BoxAnswerer;
using querywatch_windows_test::ThreadTicker;

constexpr const char* kProduct = "MarkupWatch.dll";

class MarkupWatchWindowsTest : public querywatch_windows_test::QueryWatchWindowsTest,
                               public ::testing::WithParamInterface<LCID> {
public:
    bool Capture(const std::string& name) {
        display_->PumpUntilIdle();
        std::filesystem::create_directories(Folder());
        return display_->Capture(Folder() + "/" + name + "-" + Suffix() + ".png");
    }

protected:
    std::string Suffix() const { return GetParam() == 1033 ? "en" : "zh"; }
    static std::string Folder() { return tarvex_test::BuildPath("artefacts/plugins/markupwatch"); }
    ScriptStep Picture(const std::string& name) {
        return [this, name] { EXPECT_TRUE(Capture(name)); };
    }
    // "" when the kept picture matches its reference in plugins/tests/markupwatch/reference.
    std::string DiffersFromKept(const std::string& name) const {
        const std::string shot = name + "-" + Suffix();
        return querywatch_windows_test::DiffersFromReference(Folder() + "/" + shot + ".png", shot,
                                                             "plugins/tests/markupwatch/reference");
    }
    int Add(std::vector<ScriptStep> steps) {
        return host_->CallAddExport(kProduct, "AddCustomXml", "1.SD.9", server, webPort_,
                                    std::move(steps));
    }
    // Right-click on row `row` of the result table (No. 50 pixels, rows of 20 under a 22-pixel
    // header) and its menu's first item.
    ScriptStep SetCounterOnRow(int row) {
        return [this, row] {
            HWND results = ::GetDlgItem(TablePage(), 1002);
            ASSERT_NE(results, nullptr);
            RECT r;
            ::GetWindowRect(results, &r);
            display_->Click(r.left + 50 + 20, r.top + 22 + 10 + 20 * row, 1);
            display_->PressKey(VK_DOWN);
            display_->PressKey(VK_RETURN);
        };
    }
    // The result page, by its counters list (1006 is its own).
    static HWND TablePage() { return ::GetAncestor(Control(1006), GA_ROOT); }
    // The create page's encoding combo (the threshold page has a 1017 of its own).
    static HWND EncodingCombo() {
        return ::GetDlgItem(::GetAncestor(Control(1107), GA_ROOT), 1017);
    }
    static std::string TextOf(int id) {
        char text[256] = {};
        ::GetWindowText(Control(id), text, sizeof text);
        return text;
    }
};

// The counter dialog runs a loop of its own: each one that opens gets its title typed and OK,
// the first one pictured.
class CounterDialogs {
public:
    CounterDialogs(MarkupWatchWindowsTest& test, tarvex::display::HeadlessDisplay& display,
                   std::vector<std::string> titles)
        : titles_(std::move(titles)), ticker_([this, &test, &display] {
              const int unit = 1096;
              HWND field = tarvex::user::FindWindowBy(nullptr, &unit, nullptr);
              if (field == nullptr || !::IsWindowVisible(field)) return false;
              HWND dialog = ::GetAncestor(field, GA_ROOT);
              if (dialog == handled_ && ::IsWindow(dialog)) return false;
              handled_ = dialog;
              char caption[256] = {};
              ::GetWindowText(dialog, caption, sizeof caption);
              captions.push_back(caption);
              const int name = 1072;
              nameEditShown =
                  nameEditShown || tarvex::user::FindWindowBy(nullptr, &name, nullptr) != nullptr;
              if (captions.size() == 1) pictured = test.Capture("mw-counter");
              if (next_ >= titles_.size()) {
                  display.PressKey(VK_ESCAPE);
                  return false;
              }
              display.TypeText(titles_[next_++].c_str());
              display.PressKey(VK_RETURN);
              return false;
          }) {}
    std::vector<std::string> captions;
    bool pictured = false;
    bool nameEditShown = false;

private:
    std::vector<std::string> titles_;
    std::size_t next_ = 0;
    HWND handled_ = nullptr;
    ThreadTicker ticker_;
};

TEST_P(MarkupWatchWindowsTest, RowsBecomeCountersAndTheDefinitionIsSaved) {
    SetThreadLocale(GetParam());
    CounterDialogs counters(*this, *display_, {"CPU", "Disk"});
    bool encodingFirst = false;
    const std::vector<ScriptStep> steps = {
        Picture("mw-list"),
        [] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1001, 0); },  // Add
        [&] {
            encodingFirst = ::SendMessage(EncodingCombo(), CB_GETCURSEL, 0, 0) == 0;
            ::SetWindowText(Control(1179), "status_page");
            ::SetWindowText(Control(1107), "http://10.0.0.5/status.xml");
        },
        Picture("mw-create"),
        [] { ::PostMessage(::GetAncestor(Control(1107), GA_ROOT), WM_COMMAND, IDOK, 0); },
        SetCounterOnRow(0),
        SetCounterOnRow(2),
        Picture("mw-rows-counters"),
        [] { ::SendMessage(TablePage(), WM_COMMAND, IDOK, 0); },
    };
    EXPECT_EQ(Add(steps), 1);
    EXPECT_TRUE(encodingFirst);
    EXPECT_TRUE(counters.pictured);
    // The create page with its encoding, and the rows with two counters, as kept.
    EXPECT_EQ(DiffersFromKept("mw-create"), "");
    EXPECT_EQ(DiffersFromKept("mw-rows-counters"), "");
    EXPECT_FALSE(counters.nameEditShown);
    ASSERT_EQ(counters.captions.size(), 2u);
    if (GetParam() == 1033) {
        EXPECT_EQ(counters.captions[0], "Add Counter (Node cpu, ID 1 )");
    }
    const std::string page = "status_page\\Input\\page1\\";
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page", "zqxmltitle"),
              "http://10.0.0.5/status.xml");
    // The first line (automatic identification, in either language) stores 1.
    EXPECT_EQ(TreeProp(server, "PluginData", page + "_encoding", "zqdefault"), "1");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_0", "zqlabel"), "CPU");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_0", "zqrow"), "0");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_1", "zqlabel"), "Disk");
    EXPECT_EQ(TreeProp(server, "PluginData", "status_page\\Output\\ret_1", "zqrow"), "2");
    EXPECT_EQ(TreeProp(server, "PluginData", page + "_retrunSet", "zqdefault"),
              "<List>\n    <ret name=\"ret_0\" node=\"cpu\" id=\"1\" />\n"
              "    <ret name=\"ret_1\" node=\"disk\" id=\"3\" />\n</List>\n");
    ASSERT_FALSE(host_->Console().notes.empty());
    EXPECT_EQ(host_->Console().notes[0].second, "Web\\Status\\MonitorEx\\status_page");
    // Queue form (SingleDataServer 0): the test run went to the device's task server.
    const auto calls = taskServer_->Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].parameters.at("_url"), "http://10.0.0.5/status.xml");
}

TEST_P(MarkupWatchWindowsTest, CopyProposesTheKeyWithOneAndTheStoredEncoding) {
    SetThreadLocale(GetParam());
    BoxAnswerer boxes(*display_, {"Task Server is not available."});
    std::string name, url;
    LRESULT line = -1;
    const std::vector<ScriptStep> steps = {
        [this] { ClickLine(1008, 0); },
        [] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1002, 0); },  // Copy
        [&] {
            name = TextOf(1179);
            url = TextOf(1107);
            line = ::SendMessage(EncodingCombo(), CB_GETCURSEL, 0, 0);
        },
        Picture("mw-copy"),
    };
    EXPECT_EQ(Add(steps), 1);
    EXPECT_EQ(name, "abc_1");
    EXPECT_EQ(url, "http://10.0.0.5/status.xml");
    EXPECT_EQ(line, 2);  // UTF-8
    // The device's task server was found: no 417.
    EXPECT_TRUE(boxes.seen.empty());
}

TEST_P(MarkupWatchWindowsTest, RepliesThatGiveNoTableKeepTheCreatePage) {
    if (GetParam() != 1033) GTEST_SKIP() << "the boxes' texts are matched in English";
    const struct {
        const char* url;
        const char* box;
        bool tableShown;
    } cases[] = {
        {"http://10.0.0.5/large.xml", "Connection failed ", false},  // larger than the buffer
        {"http://10.0.0.5/missing.xml", "HTTP 404", false},          // "error=" of the page
        {"http://10.0.0.5/empty.xml", "Do not set any monitoring indicators", true},
    };
    for (const auto& c : cases) {
        BoxAnswerer boxes(
            *display_, {"Connection failed ", "HTTP 404", "Do not set any monitoring indicators"});
        bool createShown = false, tableShown = false;
        const std::vector<ScriptStep> steps = {
            [] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1001, 0); },
            [&] {
                ::SetWindowText(Control(1179), "refused_page");
                ::SetWindowText(Control(1107), c.url);
            },
            [] { ::PostMessage(::GetAncestor(Control(1107), GA_ROOT), WM_COMMAND, IDOK, 0); },
            [&] {
                tableShown = ::IsWindowVisible(TablePage()) != FALSE;
                // An empty table: Next tells that no counter is set.
                if (tableShown) ::SendMessage(TablePage(), WM_COMMAND, 1010, 0);
            },
            [&] {
                createShown = ::IsWindowVisible(::GetAncestor(Control(1107), GA_ROOT)) != FALSE;
            },
        };
        EXPECT_EQ(Add(steps), 1);
        EXPECT_EQ(boxes.seen, std::vector<std::string>{c.box}) << c.url;
        EXPECT_EQ(tableShown, c.tableShown) << c.url;
        if (!c.tableShown) {
            EXPECT_TRUE(createShown) << c.url;
        }
    }
    EXPECT_FALSE(plugins_test::TreeKeyExists(server, "PluginData", "refused_page"));
}

int MwDescriptors() {
    int count = 0;
    if (DIR* dir = ::opendir("/proc/self/fd")) {
        while (::readdir(dir) != nullptr) ++count;
        ::closedir(dir);
    }
    return count;
}

TEST_P(MarkupWatchWindowsTest, LoadCallUnloadCyclesLeaveNoDescriptorBehind) {
    if (GetParam() != 1033) GTEST_SKIP() << "one language is enough";
    EXPECT_EQ(Add({[] {}}), 1);
    const int before = MwDescriptors();
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(Add({[] {}}), 1);
        ASSERT_TRUE(host_->UnloadedAfterCall()) << "cycle " << i;
    }
    EXPECT_EQ(MwDescriptors(), before);
}

INSTANTIATE_TEST_SUITE_P(Languages, MarkupWatchWindowsTest, ::testing::Values(1033u, 2052u),
                         [](const ::testing::TestParamInfo<LCID>& info) {
                             return std::string(info.param == 1033 ? "en" : "zh");
                         });

}  // namespace markupwatch_windows_test
