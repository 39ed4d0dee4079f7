#include "platform/message_box.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

void type_keys(const std::vector<int>& keys) {
    for (int vkey : keys) {
        for (auto kind : {tarvex::user::InputKind::KeyDown, tarvex::user::InputKind::KeyUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.vkey = vkey;
            tarvex::user::InjectInput(e);
        }
    }
}

TEST(MessageBoxTest, KeysChooseTheAnswer) {
    struct Case {
        UINT type;
        std::vector<int> keys;
        int answer;
    } cases[] = {
        {MB_YESNO, {VK_RETURN}, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, {VK_RETURN}, IDNO},
        {MB_OKCANCEL, {VK_ESCAPE}, IDCANCEL},
        {MB_OK, {VK_ESCAPE}, IDOK},
        {MB_YESNOCANCEL, {VK_RIGHT, VK_SPACE}, IDNO},
        {MB_YESNOCANCEL, {VK_TAB, VK_TAB, VK_TAB, VK_RETURN}, IDYES},  // Tab wraps round
        {MB_YESNO, {VK_ESCAPE, VK_LEFT, VK_RETURN}, IDNO},  // no Cancel: Escape does nothing
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "type " << c.type);
        type_keys(c.keys);
        EXPECT_EQ(MessageBox(nullptr, "Delete the selected monitors?", "Tarvex", c.type), c.answer);
    }
}

TEST(MessageBoxTest, BoxTextAlsoGoesToStandardError) {
    type_keys({VK_RETURN});
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(MessageBox(nullptr, "LoadResource Failed :res/x.zip", "Skin", MB_OK), IDOK);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "Skin: LoadResource Failed :res/x.zip\n");
}

// Looks at its own state when the box's loop hands it a message, then answers the box.
class Owner : public CWnd {
public:
    bool enabled_during = true;

protected:
    LRESULT OnLook(WPARAM, LPARAM) {
        enabled_during = IsWindowEnabled() != FALSE;
        type_keys({VK_RETURN});
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Owner, CWnd)
ON_MESSAGE(WM_USER + 70, OnLook)
END_MESSAGE_MAP()

TEST(MessageBoxTest, OwnerIsDisabledWhileTheBoxIsUp) {
    Owner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                               200, nullptr, nullptr));
    owner.PostMessage(WM_USER + 70);
    EXPECT_EQ(MessageBox(owner.m_hWnd, "Saved.", "", MB_OK), IDOK);
    EXPECT_FALSE(owner.enabled_during);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

// Clicks the middle of the box's bottom button row (the only button of an MB_OK box).
class Clicker : public CWnd {
protected:
    LRESULT OnClick(WPARAM, LPARAM) {
        HWND box = tarvex::user::FindWindowBy("#32770", nullptr, "Click me");
        EXPECT_NE(box, nullptr);
        if (box == nullptr) return 0;
        RECT client;
        ::GetClientRect(box, &client);
        POINT p{(client.right - client.left) / 2, client.bottom - 12 - 11};
        ::ClientToScreen(box, &p);
        for (auto kind : {tarvex::user::InputKind::MouseMove, tarvex::user::InputKind::ButtonDown,
                          tarvex::user::InputKind::ButtonUp}) {
            tarvex::user::InputEvent e;
            e.kind = kind;
            e.pt = p;
            tarvex::user::InjectInput(e);
        }
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Clicker, CWnd)
ON_MESSAGE(WM_USER + 71, OnClick)
END_MESSAGE_MAP()

TEST(MessageBoxTest, ClickOnAButtonAnswers) {
    Clicker clicker;
    ASSERT_TRUE(clicker.CreateEx(0, nullptr, "clicker", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    clicker.PostMessage(WM_USER + 71);
    EXPECT_EQ(MessageBox(nullptr, "Click the button.", "Click me", MB_OK), IDOK);
    clicker.DestroyWindow();
}

}  // namespace
