// The pictures of libQueryWatch.so's windows that are held against kept references
// (shot_reference.h), and the output column editor's in both languages: the editor runs a loop
// of its own, so it is pictured and filled in from the thread's timer (thread_ticker.h).
#include <filesystem>
#include <string>
#include <vector>

#include "querywatch_windows_fixture.h"
#include "shot_reference.h"
#include "thread_ticker.h"

namespace querywatch_windows_test {

class QueryWatchPicturesTest : public QueryWatchWindowsTest,
                               public ::testing::WithParamInterface<LCID> {
protected:
    std::string Suffix() const { return GetParam() == 1033 ? "en" : "zh"; }
    std::string Kept(const std::string& name) { return ShotFolder() + "/" + name + ".png"; }
};

TEST_P(QueryWatchPicturesTest, TheListAndTheDeleteDialogMatchTheirReferences) {
    SetThreadLocale(GetParam());
    const std::string list = "qw-reference-list-" + Suffix();
    const std::string remove = "qw-reference-delete-" + Suffix();
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.5", server, webPort_, {Shot(list)}), 1);
    host_->CallDelSqlDefine("1.SD.5", server, webPort_, {Shot(remove)});
    EXPECT_EQ(DiffersFromReference(Kept(list), list), "");
    EXPECT_EQ(DiffersFromReference(Kept(remove), remove), "");
}

TEST_P(QueryWatchPicturesTest, TheOutputColumnEditor) {
    SetThreadLocale(GetParam());
    const std::string name = "qw-editor-" + Suffix();
    // Once the editor shows: its picture, then its fields typed and OK.
    bool pictured = false;
    ThreadTicker editor([&] {
        const int unit = 1096;
        HWND field = tarvex::user::FindWindowBy(nullptr, &unit, nullptr);
        if (field == nullptr || !::IsWindowVisible(field)) return false;
        display_->PumpUntilIdle();
        std::filesystem::create_directories(ShotFolder());
        pictured = display_->Capture(Kept(name));
        display_->TypeText("Size");
        display_->PressKey(VK_TAB);
        display_->TypeText("size");
        display_->PressKey(VK_TAB);
        display_->TypeText("KB");
        display_->PressKey(VK_RETURN);
        return true;
    });
    const std::vector<ScriptStep> steps = {
        [this] { ::SendMessage(::GetParent(Control(1008)), WM_COMMAND, 1001, 0); },  // Add
        [this] {
            ::SetWindowText(Control(1179), "billing_files");
            ::SetWindowText(Control(1107), "select name, size from files");
        },
        [this] { ::PostMessage(::GetAncestor(Control(1107), GA_ROOT), WM_COMMAND, IDOK, 0); },
        [this] {
            HWND results = Control(1002);
            ASSERT_NE(results, nullptr);
            RECT r;
            ::GetWindowRect(results, &r);
            display_->Click(r.left + 40 + 100 + 20, r.top + 22 + 10, 1);
            display_->PressKey(VK_DOWN);
            display_->PressKey(VK_RETURN);
        },
        Shot("qw-table-counter-set-" + Suffix()),
    };
    EXPECT_EQ(host_->CallAddSqlDefine("1.SD.6", server, webPort_, steps), 1);
    EXPECT_TRUE(editor.Done());
    EXPECT_TRUE(pictured);
}

INSTANTIATE_TEST_SUITE_P(Languages, QueryWatchPicturesTest, ::testing::Values(1033u, 2052u),
                         [](const ::testing::TestParamInfo<LCID>& info) {
                             return std::string(info.param == 1033 ? "en" : "zh");
                         });

}  // namespace querywatch_windows_test
