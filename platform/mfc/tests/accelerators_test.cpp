#include "platform/accelerators.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/program_ids.h"
#include "platform/wnd.h"

namespace {

class CommandSink : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        EXPECT_EQ(HIWORD(wParam), 1);  // from an accelerator
        EXPECT_EQ(lParam, 0);
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

MSG message(HWND hwnd, UINT msg, WPARAM key) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = msg;
    m.wParam = key;
    return m;
}

TEST(AcceleratorTest, TableFromResourcesTranslatesMatchingKeys) {
    HACCEL table = LoadAccelerators(nullptr, MAKEINTRESOURCE(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(CopyAcceleratorTable(table, nullptr, 0), 4);
    ACCEL first{};
    EXPECT_EQ(CopyAcceleratorTable(table, &first, 1), 1);
    EXPECT_EQ(first.cmd, ID_FILE_OPEN);

    CommandSink sink;
    ASSERT_TRUE(
        sink.CreateEx(0, nullptr, "sink", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr, nullptr));
    sink.SetFocus();
    // No modifier is down here: Ctrl+O does not match a plain O, F5 does; characters match
    // their character entries.
    struct Case {
        UINT msg;
        WPARAM key;
        int translated;
        UINT command;
    } cases[] = {
        {WM_KEYDOWN, 'O', 0, 0},        {WM_KEYDOWN, 0x74, 1, ID_VIEW_REFRESH},
        {WM_KEYUP, 0x74, 0, 0},         {WM_CHAR, 24, 1, ID_APP_EXIT},
        {WM_CHAR, 'x', 1, ID_APP_EXIT}, {WM_CHAR, 'y', 0, 0},
        {WM_SYSCHAR, 'x', 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        sink.commands.clear();
        MSG m = message(sink.m_hWnd, c.msg, c.key);
        EXPECT_EQ(TranslateAccelerator(sink.m_hWnd, table, &m), c.translated);
        if (c.translated)
            EXPECT_EQ(sink.commands, std::vector<UINT>{c.command});
        else
            EXPECT_TRUE(sink.commands.empty());
    }

    // With Ctrl held (as input, so that the key state knows it) Ctrl+O matches and F5 does not.
    auto press = [](int vkey, bool down_now) {
        tarvex::user::InputEvent e;
        e.kind = down_now ? tarvex::user::InputKind::KeyDown : tarvex::user::InputKind::KeyUp;
        e.vkey = vkey;
        tarvex::user::InjectInput(e);
        MSG drained;
        while (PeekMessage(&drained, nullptr, 0, 0, PM_REMOVE)) DispatchMessage(&drained);
    };
    press(VK_CONTROL, true);
    ASSERT_TRUE(GetKeyState(VK_CONTROL) & 0x8000);
    sink.commands.clear();
    MSG ctrl_o = message(sink.m_hWnd, WM_KEYDOWN, 'O');
    EXPECT_EQ(TranslateAccelerator(sink.m_hWnd, table, &ctrl_o), 1);
    MSG ctrl_f5 = message(sink.m_hWnd, WM_KEYDOWN, 0x74);
    EXPECT_EQ(TranslateAccelerator(sink.m_hWnd, table, &ctrl_f5), 0);
    EXPECT_EQ(sink.commands, std::vector<UINT>{ID_FILE_OPEN});
    press(VK_CONTROL, false);

    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_FALSE(DestroyAcceleratorTable(table));
    MSG m = message(sink.m_hWnd, WM_KEYDOWN, 0x74);
    EXPECT_EQ(TranslateAccelerator(sink.m_hWnd, table, &m),
              0);  // a destroyed table translates nothing
    EXPECT_EQ(LoadAccelerators(nullptr, MAKEINTRESOURCE(4242)), nullptr);
    sink.DestroyWindow();
}

}  // namespace
