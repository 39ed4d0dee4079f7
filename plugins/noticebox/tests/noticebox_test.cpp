// NoticeBox as its callers use it: loaded by name, boxes answered by key and by button, texts by
// the thread's locale, placement, the error report, loading per box, and a missing skin.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "noticebox_ids.h"
#include "platform/common_controls.h"
#include "platform/dialog.h"
#include "platform/display.h"
#include "platform/modules.h"
#include "platform/paths.h"
#include "platform/threads.h"
#include "platform/wnd.h"
#include "testing/test_paths.h"

namespace {

using ZqMessageBoxFn = int (*)(const char*, const char*, int, CWnd*);
using ZqErrorBoxFn = int (*)();

// What a running box showed.
struct Seen {
    // Read through a 256 byte buffer, so a longer caption would be cut.
    std::string caption;
    // In the order Tick asks for them (IDOK, IDCANCEL, the single button), not by their place on
    // the screen.
    std::vector<int> visibleButtons;
    // Runs parallel to visibleButtons: entry i is the text of button i.
    std::vector<std::string> buttonTexts;
    RECT rect{};
    // Stays all zero when the box has no control with the text's id.
    RECT text{};         // the text's window
    RECT firstButton{};  // the first visible button
};

// Runs `run` while a timer inspects the first box that comes up and then acts on it.
class BoxDriver {
public:
    // A timer callback gets no pointer of its own, so Tick finds its driver here. One driver can
    // run at a time.
    static BoxDriver*& Current() {
        static BoxDriver* current = nullptr;
        return current;
    }
    // Must be set before Run and must lead to the box closing; otherwise the modal call inside Run
    // does not return.
    std::function<void(HWND)> act;
    Seen seen;
    // File name without folder or extension; empty means no picture is taken.
    std::string screenshot;
    tarvex::display::HeadlessDisplay* display = nullptr;
    // Set once a box has been inspected. If it is still false after Run, no visible box was ever
    // caught.
    bool done = false;

    // Blocks until the box closes. The ticks arrive through the box's own modal message loop, so
    // no second thread is needed.
    int Run(const std::function<int()>& run) {
        Current() = this;
        // A timer without a window gets a fresh id, which KillTimer needs afterwards.
        UINT_PTR timer = SetTimer(nullptr, 0, 1, &Tick);
        int result = run();
        KillTimer(nullptr, timer);
        // Cleared after the timer is killed, so a tick still under way finds no driver and
        // returns.
        Current() = nullptr;
        return result;
    }

private:
    static void Tick(HWND, UINT, UINT_PTR, DWORD) {
        BoxDriver* self = Current();
        if (self == nullptr || self->done) return;
        HWND box = ::GetActiveWindow();
        // The box may not be up yet; done stays false and the next tick tries again.
        if (box == nullptr || !::IsWindowVisible(box)) return;
        // Set before the work below, so that a tick arriving while messages are handled there
        // can't act on the box twice.
        self->done = true;
        char text[256] = {};
        ::GetWindowText(box, text, sizeof text);
        self->seen.caption = text;
        // Both pairs of buttons exist in the template, so visibility and not existence shows what
        // the type chose.
        for (int id : {IDOK, IDCANCEL, IDC_NOTICE_SINGLE}) {
            HWND b = ::GetDlgItem(box, id);
            if (b && ::IsWindowVisible(b)) {
                self->seen.visibleButtons.push_back(id);
                ::GetWindowText(b, text, sizeof text);
                self->seen.buttonTexts.push_back(text);
            }
        }
        ::GetWindowRect(box, &self->seen.rect);
        // HqMsgBox creates its text with the id 0xFFFF; the error report need not have such a
        // control.
        if (HWND t = ::GetDlgItem(box, 0xFFFF)) ::GetWindowRect(t, &self->seen.text);
        // front() on an empty vector is undefined, so a box without these buttons leaves
        // firstButton zero.
        if (!self->seen.visibleButtons.empty())
            ::GetWindowRect(::GetDlgItem(box, self->seen.visibleButtons.front()),
                            &self->seen.firstButton);
        // Taken before act runs, while the box is certainly still there.
        if (!self->screenshot.empty() && self->display) {
            std::string folder = tarvex_test::BuildPath("artefacts/noticebox");
            std::filesystem::create_directories(folder);
            self->display->Capture(folder + "/" + self->screenshot + ".png");
        }
        self->act(box);
    }
};

// Posted and not sent, so Tick returns before the box handles the command. The button itself is
// not asked, so even a hidden one can be answered.
std::function<void(HWND)> Command(int id) {
    return [id](HWND box) { ::PostMessage(box, WM_COMMAND, id, 0); };
}

// Goes through the input queue as a real key would, so it also covers how the dialog turns Enter
// and Escape into commands. The window argument is unused: the key goes wherever the focus is.
std::function<void(HWND)> Key(int vkey) {
    return [vkey](HWND) {
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vkey;
            tarvex::user::InjectInput(e);
        }
    };
}

// Loads the library anew for each test and drives boxes through its two exports. SetUp and
// TearDown mirror each other: display, then library on the way in, library, then display on the
// way out.
class NoticeBoxTest : public ::testing::Test {
protected:
    void SetUp() override {
        saved = GetThreadLocale();
        // Made before the load, because the library's start-up registers window classes and may
        // show a message box.
        display = std::make_unique<tarvex::display::HeadlessDisplay>(1024, 768);
        module = LoadLibraryA("NoticeBox.dll");
        // A failed assertion ends SetUp, but TearDown still runs, which is why it checks module
        // before freeing it.
        ASSERT_NE(module, nullptr) << tarvex::last_load_error();
        // The plain name works because the export is extern "C"; the cast must match its signature
        // by hand, as nothing checks it.
        box = reinterpret_cast<ZqMessageBoxFn>(GetProcAddress(module, "ZqMessageBox"));
        error = reinterpret_cast<ZqErrorBoxFn>(GetProcAddress(module, "ZqErrorBox"));
        ASSERT_NE(box, nullptr);
        ASSERT_NE(error, nullptr);
    }
    void TearDown() override {
        // Unloading takes the skin and its window classes down, which has to happen while the
        // display still exists.
        if (module) FreeLibrary(module);
        // The tests change the thread's locale, which would otherwise carry over into the next
        // one.
        SetThreadLocale(saved);
        display->PumpUntilIdle();
        // Drops the temporary CWnd wrappers made for handles during the test, before the display
        // goes.
        AfxDeleteTempMap();
        display.reset();
    }
    // Shows one box, lets act answer it and returns the export's result. What the box showed is
    // copied out only when seen is given.
    int Show(const std::function<void(HWND)>& act, const char* text, const char* caption, int type,
             CWnd* owner = nullptr, Seen* seen = nullptr, const std::string& screenshot = {}) {
        BoxDriver driver;
        driver.act = act;
        driver.display = display.get();
        driver.screenshot = screenshot;
        int result = driver.Run([&] { return box(text, caption, type, owner); });
        if (seen) *seen = driver.seen;
        // Catches a box that returned without ever being visible, for example through the -1 of a
        // caught exception.
        EXPECT_TRUE(driver.done);
        return result;
    }

    LCID saved = 0;
    std::unique_ptr<tarvex::display::HeadlessDisplay> display;
    HMODULE module = nullptr;
    ZqMessageBoxFn box = nullptr;
    ZqErrorBoxFn error = nullptr;
};

// Checks the number returned for each type and way of closing. Escape on type 4 runs OnCancel and
// gives 7, while on type 0 the initial 1 stays. The hidden single button on type 4 still gives 1,
// since OnSingle does not look at the type.
TEST_F(NoticeBoxTest, AnswersByTypeAndWayOfClosing) {
    SetThreadLocale(1033);
    struct Case {
        int type;
        const char* how;
        std::function<void(HWND)> act;
        int want;
    } cases[] = {
        {0, "OK button", Command(IDC_NOTICE_SINGLE), 1},
        {0, "Enter", Key(VK_RETURN), 1},
        {0, "Escape", Key(VK_ESCAPE), 1},
        {1, "button 1", Command(IDOK), 1},
        {1, "button 2", Command(IDCANCEL), 2},
        {1, "Escape", Key(VK_ESCAPE), 2},
        {4, "button 1", Command(IDOK), 6},
        {4, "button 2", Command(IDCANCEL), 7},
        {4, "Enter", Key(VK_RETURN), 6},
        {4, "Escape", Key(VK_ESCAPE), 7},
        {4, "button 2000", Command(IDC_NOTICE_SINGLE), 1},
        {0x30, "OK button", Command(IDC_NOTICE_SINGLE), 1},
        {0x30, "Escape", Key(VK_ESCAPE), 1},
    };
    for (const Case& c : cases) {
        // Names the row in a failure message, as the loop's line number is the same for all of
        // them.
        SCOPED_TRACE(::testing::Message() << "type " << c.type << " by " << c.how);
        EXPECT_EQ(Show(c.act, "Delete the monitor?", "", c.type), c.want);
    }
}

// Locale 1041 is neither English nor Chinese and must get the Chinese texts, as anything but 1033
// does.
TEST_F(NoticeBoxTest, ButtonsAndCaptionsFollowTheThreadLocale) {
    struct Case {
        LCID locale;
        int type;
        const char* caption;
        std::vector<int> buttons;
        std::vector<std::string> texts;
        // Empty for type 0x30, because ZqMessageBox has default captions for 0, 0x40, 1 and 4
        // only.
        const char* wantCaption;
    } cases[] = {
        {1033, 0, "", {IDC_NOTICE_SINGLE}, {"OK"}, "Information"},
        {1033, 4, "", {IDOK, IDCANCEL}, {"Yes", "No"}, "Please select"},
        {1033, 1, "", {IDOK, IDCANCEL}, {"OK", "Cancel"}, "Please select"},
        {1033, 1, "Tarvex", {IDOK, IDCANCEL}, {"OK", "Cancel"}, "Tarvex"},
        {2052,
         0,
         "",
         {IDC_NOTICE_SINGLE},
         {"\xe7\xa1\xae\xe5\xae\x9a"},
         "\xe6\x8f\x90\xe7\xa4\xba"},
        {2052,
         4,
         "",
         {IDOK, IDCANCEL},
         {"\xe6\x98\xaf", "\xe5\x90\xa6"},
         "\xe8\xaf\xb7\xe9\x80\x89\xe6\x8b\xa9"},
        {1041,
         0,
         "",
         {IDC_NOTICE_SINGLE},
         {"\xe7\xa1\xae\xe5\xae\x9a"},
         "\xe6\x8f\x90\xe7\xa4\xba"},
        {1033, 0x30, "", {IDC_NOTICE_SINGLE}, {"OK"}, ""},
        // A success message: the information icon, the single OK and the default caption.
        {1033, 0x40, "", {IDC_NOTICE_SINGLE}, {"OK"}, "Information"},
        {2052,
         0x40,
         "",
         {IDC_NOTICE_SINGLE},
         {"\xe7\xa1\xae\xe5\xae\x9a"},
         "\xe6\x8f\x90\xe7\xa4\xba"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.locale << " type " << c.type);
        // Set before the box is shown, as the texts are picked by the calling thread's locale at
        // that moment.
        SetThreadLocale(c.locale);
        Seen seen;
        // The type goes in as a decimal number, so 0x40 gives "box_1033_type64".
        std::string shot = "box_" + std::to_string(c.locale) + "_type" + std::to_string(c.type);
        // Escape closes every type used here; the answer is left to the test above.
        Show(Key(VK_ESCAPE), "The monitor will be deleted.", c.caption, c.type, nullptr, &seen,
             shot);
        // The expected lists follow the driver's order, IDOK before IDCANCEL.
        EXPECT_EQ(seen.visibleButtons, c.buttons);
        EXPECT_EQ(seen.buttonTexts, c.texts);
        EXPECT_EQ(seen.caption, c.wantCaption);
    }
}

TEST_F(NoticeBoxTest, BoxesAre284By160CentredOnTheirOwner) {
    SetThreadLocale(1033);
    CWnd owner;
    // The odd size is deliberate input for the halving: the edges 100 and 501 add up to 601, which
    // gives 300 and not 300.5.
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 100, 100, 401, 301,
                               nullptr, nullptr));
    Seen seen;
    Show(Key(VK_RETURN), "Saved.", "", 0, &owner, &seen);
    // centre (300, 250): integer halves of the owner's rectangle
    EXPECT_EQ(std::vector<LONG>({seen.rect.left, seen.rect.top, seen.rect.right, seen.rect.bottom}),
              std::vector<LONG>({300 - 142, 250 - 80, 300 + 142, 250 + 80}));
    // Without an owner: the top-level window at the top of the z-order.
    CWnd top;
    // Created after the owner, so it lies above it. The box must land on this window's centre,
    // (500 + 700) / 2 = 600 and (300 + 400) / 2 = 350, although the first window is still visible.
    ASSERT_TRUE(top.CreateEx(0, nullptr, "top", WS_POPUP | WS_VISIBLE, 500, 300, 200, 100, nullptr,
                             nullptr));
    Show(Key(VK_RETURN), "Saved.", "", 0, nullptr, &seen);
    EXPECT_EQ(std::vector<LONG>({seen.rect.left, seen.rect.top, seen.rect.right - seen.rect.left,
                                 seen.rect.bottom - seen.rect.top}),
              std::vector<LONG>({600 - 142, 350 - 80, 284, 160}));
    // Both windows must be gone before the fixture takes the display down.
    top.DestroyWindow();
    owner.DestroyWindow();
}

// A text longer than the box's least room makes the box taller by what the text needs, wrapped
// to the box's width in its font: the text's window holds it whole and the buttons stay below it.
// Lines of their own measure the font's line height; the long questions wrap.
TEST_F(NoticeBoxTest, ALongTextMakesTheBoxTallEnoughToShowItWhole) {
    // Shared by both questions, so they differ in language but wrap around the same long middle
    // part.
    const std::string name =
        "Sample switch 10.0.0.1 (disabled from 2026-12-19 08:00 to 2026-12-21 "
        "18:00) in the group Headquarters / Second floor / Server room";
    const std::string english = "Are you sure you want to delete Delete device " + name +
                                "? Everything below it is deleted as well.";
    const std::string chinese =
        "\xe7\xa1\xae\xe5\xae\x9a\xe8\xa6\x81\xe5\x88\xa0\xe9\x99\xa4"  // 确定要删除
        "\xe5\x88\xa0\xe9\x99\xa4\xe8\xae\xbe\xe5\xa4\x87 " +           // 删除设备
        name +
        "\xe5\x90\x97\xef\xbc\x9f";  // 吗？
    auto lines = [](int n) {
        std::string text = "line 1";
        for (int i = 2; i <= n; ++i) text += "\nline " + std::to_string(i);
        return text;
    };
    struct Case {
        const char* what;
        LCID locale;
        std::string text;
        // Null for cases that need no picture; it is turned into an empty string before it reaches
        // Show.
        const char* shot;
    };
    const Case cases[] = {
        {"one line", 1033, "Saved.", nullptr},
        {"six lines", 1033, lines(6), nullptr},
        {"ten lines", 1033, lines(10), nullptr},
        {"fourteen lines", 1033, lines(14), nullptr},
        {"delete question, English", 1033, english, "box_long_question_1033"},
        {"delete question, Chinese", 2052, chinese, "box_long_question_2052"},
    };
    // Results are gathered first because the checks compare boxes with one another; the indexes
    // below are positions in cases.
    std::vector<Seen> seen(std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        SetThreadLocale(cases[i].locale);
        // Type 4 has two buttons, both of which must have moved down with the text.
        Show(Key(VK_RETURN), cases[i].text.c_str(), "", 4, nullptr, &seen[i],
             cases[i].shot ? cases[i].shot : "");
    }
    auto height = [](const RECT& r) { return r.bottom - r.top; };
    // One line fits the least box; lines of their own grow it by one line height each.
    EXPECT_EQ(height(seen[0].rect), 160);
    // Fourteen lines less ten leaves four, and the fixed parts of the box cancel out. At 16 a line
    // the boxes are 160 - 60 + 224 = 324 and 260 high, and 64 / 4 gives 16 back.
    const int line = (height(seen[3].rect) - height(seen[2].rect)) / 4;
    // Guards the checks below, which would also hold if the box did not grow and the line height
    // came out as 0.
    EXPECT_GT(line, 8);
    // Holds only if six lines already need more than the 60 of room; at 16 a line they need 96, so
    // the box is 196 and the step to 260 is again 64.
    EXPECT_EQ(height(seen[2].rect) - height(seen[1].rect), 4 * line);
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const Seen& s = seen[i];
        // 60 and 160 are the least heights of text and box; both grow by the same m_nExtraHeight,
        // so the differences must agree.
        EXPECT_EQ(height(s.text) - 60, height(s.rect) - 160) << "the text grows with the box";
        // Both rectangles are in screen coordinates, so they compare directly; touching edges are
        // allowed.
        EXPECT_LE(s.text.bottom, s.firstButton.top) << "the buttons stay below the text";
        EXPECT_LT(s.firstButton.bottom, s.rect.bottom) << "and inside the box";
    }
    // Fourteen lines of their own need fourteen line heights.
    EXPECT_GE(height(seen[3].text), 14 * line);
    // The long questions wrap to more lines than the least box holds.
    EXPECT_GT(height(seen[4].rect), 160);
    EXPECT_GT(height(seen[5].rect), 160);
}

// Three outcomes: 1 when the send button closed it, 2 for a plain OK, 0 for a cancel of any kind.
// The ticked box must make no difference to the 0.
TEST_F(NoticeBoxTest, ErrorReportAnswersByItsButtons) {
    struct Case {
        const char* how;
        std::function<void(HWND)> act;
        int want;
    } cases[] = {
        {"send", Command(IDC_ERROR_SEND), 1},
        {"don't send", Command(IDOK), 2},
        {"close", Command(IDCANCEL), 0},
        {"close with a box ticked",
         [](HWND dlg) {
             ::SendMessage(::GetDlgItem(dlg, IDC_ERROR_DONT_SHOW), BM_SETCHECK, 1, 0);
             ::PostMessage(dlg, WM_COMMAND, IDCANCEL, 0);
         },
         0},
        {"Escape", Key(VK_ESCAPE), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Show is tied to the message box's arguments, so the driver is used directly here.
        BoxDriver driver;
        driver.act = c.act;
        EXPECT_EQ(driver.Run([&] { return error(); }), c.want);
    }
}

// The loaders of the small plug-ins load NoticeBox for each box and free it afterwards.
TEST(NoticeBoxLoadingTest, LoadingPerBoxLeavesNothingBehind) {
    // Outside the fixture, because loading and freeing are what is tested and a library held open
    // by SetUp would hide leftovers.
    auto display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 600);
    SetThreadLocale(1033);
    // The second round shows that start-up works again after a complete unload.
    for (int round = 0; round < 2; ++round) {
        HMODULE module = LoadLibraryA("NoticeBox.dll");
        ASSERT_NE(module, nullptr) << tarvex::last_load_error();
        auto show = reinterpret_cast<ZqMessageBoxFn>(GetProcAddress(module, "ZqMessageBox"));
        ASSERT_NE(show, nullptr);
        BoxDriver driver;
        driver.act = Key(VK_RETURN);
        EXPECT_EQ(driver.Run([&] { return show("Done.", "", 0, nullptr); }), 1);
        EXPECT_TRUE(FreeLibrary(module));
        // A null handle means the last reference is gone, so the next load runs the start-up
        // afresh.
        EXPECT_EQ(GetModuleHandleA("NoticeBox.dll"), nullptr);
        EXPECT_EQ(GetModuleHandleA("Skinpack.dll"), nullptr);  // its exit freed the skin library
    }
    display->PumpUntilIdle();
}

// Loads the library from a folder that holds nothing else, so StartSkin fails at the skin library
// and NoticeBoxEntry returns FALSE.
TEST(NoticeBoxLoadingTest, WithoutTheSkinLibraryTheLoadFailsAndCallersGetMinusOne) {
    auto display = std::make_unique<tarvex::display::HeadlessDisplay>(800, 600);
    // The process id keeps test runs going on at the same time out of each other's folder.
    std::string folder =
        (std::filesystem::temp_directory_path() / ("tarvex-noticebox-" + std::to_string(getpid())))
            .string();
    std::filesystem::create_directories(folder);
    std::string program = tarvex::program_folder();
    std::filesystem::copy_file(program + "/libNoticeBox.so", folder + "/libNoticeBox.so",
                               std::filesystem::copy_options::overwrite_existing);
    // Start-up takes the skin from the program folder, so pointing it at the copy is what makes
    // the skin library missing.
    tarvex::set_program_folder(folder);
    // The plain message box that reports the missing library is answered with Enter.
    for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
        tarvex::user::InputEvent e;
        e.kind = kind;
        e.vkey = VK_RETURN;
        // Queued before the load, because LoadLibraryA does not return until the message box shown
        // during start-up has been answered.
        tarvex::user::InjectInput(e);
    }
    testing::internal::CaptureStderr();
    HMODULE module = LoadLibraryA("NoticeBox.dll");
    std::string errors = testing::internal::GetCapturedStderr();
    // Put back before the checks, since the folder belongs to the whole process and later tests
    // load from it.
    tarvex::set_program_folder(program);
    std::filesystem::remove_all(folder);
    EXPECT_EQ(module, nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
    // Only the start of the message is looked for, enough to tell that the skin library's absence
    // was reported.
    EXPECT_NE(errors.find("\xe8\xb5\x84\xe6\xba\x90"
                          "DLL"),
              std::string::npos)
        << errors;
    // What a caller's loader answers then.
    int answer = module ? 0 : -1;
    EXPECT_EQ(answer, -1);
    display->PumpUntilIdle();
}

}  // namespace
