// The skinned controls and the base dialog on the headless desktop.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/common_controls.h"
#include "platform/dc.h"
#include "platform/dialog.h"
#include "platform/gdi_surface.h"
#include "skin/controls/ds_button.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_edit.h"
#include "skin/controls/ds_grouop_box.h"
#include "skin/controls/ds_slider_ctrl.h"
#include "skin/controls/ds_spin_button_ctrl.h"
#include "skin/controls/ds_static.h"
#include "skin/controls/ds_sys_link_ctrl.h"
#include "skin/controls/ds_tab_ctrl.h"
#include "skin/host/skin_host.h"
#include "skin/resources/skin_colour.h"
#include "skin_window_fixture.h"
#include "testing/window_clock.h"

namespace {

// A top-level parent that records the commands of its children.
class RecordingParent : public CWnd {
public:
    // Entries stay in arrival order, so a test can check how many commands came as well as which
    // ones.
    std::vector<std::pair<int, int>> commands;  // (id, code)
    // The window sits at (20, 20) on the screen, so client and screen coordinates differ. The
    // tests convert with ScreenPoint or ClientToScreen before they move the mouse.
    BOOL Make(int w = 400, int h = 300) {
        return CreateEx(0, nullptr, "parent", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 20, 20, w, h,
                        nullptr, nullptr);
    }

protected:
    // Records the command first and then hands it to CWnd, so recording does not change how the
    // command is handled. LOWORD is the control id and HIWORD the notification code; BN_CLICKED is
    // 0, so a click on button 11 is stored as (11, 0).
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        commands.emplace_back(LOWORD(wParam), HIWORD(wParam));
        return CWnd::OnCommand(wParam, lParam);
    }
};

using ButtonTest = SkinWindowTest;

// Follows one button through its looks by GetState: 0 at rest, 1 hot, 2 pressed. The two halves
// share one parent, so the single command found at the end must come from the second click alone.
TEST_F(ButtonTest, PushButtonTakesItsImageHeightAndClicksOnlyWhenReleasedInside) {
    RecordingParent parent;
    ASSERT_TRUE(parent.Make());
    CDSButton button;
    ASSERT_TRUE(button.Create("Apply", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON,
                              CRect(20, 20, 120, 60), &parent, 11));
    // The rectangle passed to Create is 40 pixels high. The 24 measured here shows that the button
    // resized itself to its image while it was being created.
    CRect r;
    button.GetWindowRect(&r);
    EXPECT_EQ(r.Height(), 24);  // the height of PUSHBUTTON_NOR
    // Press inside, drag out, release outside: no command, normal look.
    MoveTo(button, 10, 10);
    EXPECT_EQ(button.GetState(), 1);
    display->Press();
    display->PumpUntilIdle();
    EXPECT_EQ(button.GetState(), 2);
    // The button was created 100 pixels wide, so x = 200 lies well outside it. The mouse button is
    // still down, and the button must follow the pointer even there to leave its pressed look.
    MoveTo(button, 200, 10);
    EXPECT_EQ(button.GetState(), 1);  // pressed, cursor outside: the hot look
    display->Release();
    // Input is only queued by the display calls. Without pumping here, the checks below would read
    // the state from before the release.
    display->PumpUntilIdle();
    EXPECT_TRUE(parent.commands.empty());
    EXPECT_EQ(button.GetState(), 0);
    // A full click sends BN_CLICKED once.
    POINT p = ScreenPoint(button, 10, 10);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], std::make_pair(11, 0));
    // A push button has no check state, so even a completed click leaves it at 0.
    EXPECT_EQ(button.GetCheck(), 0);
    button.DestroyWindow();
    parent.DestroyWindow();
}

// Clicks each button type four times and reads the check after each click. Three states run 0, 1,
// 2 and wrap to 0, so the fourth click gives 1 again.
TEST_F(ButtonTest, CheckStatesFollowClicksByType) {
    RecordingParent parent;
    ASSERT_TRUE(parent.Make());
    struct Case {
        DWORD type;
        std::vector<int> checks;  // after each of four clicks
    } cases[] = {
        {BS_AUTOCHECKBOX, {1, 0, 1, 0}},
        {BS_AUTO3STATE, {1, 2, 0, 1}},
        {BS_AUTORADIOBUTTON, {1, 1, 1, 1}},  // a click never unchecks a radio button
        {BS_PUSHBUTTON, {0, 0, 0, 0}},
    };
    // Incremented before use, so the four buttons get the ids 101 to 104.
    int id = 100;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CDSButton button;
        ASSERT_TRUE(button.Create("Option", WS_CHILD | WS_VISIBLE | c.type, CRect(10, 10, 150, 34),
                                  &parent, ++id));
        std::vector<int> seen;
        for (int i = 0; i < 4; ++i) {
            POINT p = ScreenPoint(button, 5, 5);
            display->Click(p.x, p.y);
            display->PumpUntilIdle();
            // Asks through the window message rather than GetCheck, so the answer is the one that
            // any code holding just the handle would get.
            seen.push_back(static_cast<int>(button.SendMessage(BM_GETCHECK)));
        }
        EXPECT_EQ(seen, c.checks);
        // All the buttons use the same rectangle. The old one has to go before the next is
        // created, or the two would overlap under the click point.
        button.DestroyWindow();
    }
    // Four types times four clicks. A click is reported even where it changes no check, as with
    // the radio button from its second click on and with the push button.
    EXPECT_EQ(parent.commands.size(), 16u);
    parent.DestroyWindow();
}

// The steps build on each other: each one starts from the checks the previous one left, so they
// cannot be reordered. lParam selects the reach of BM_SETCHECK: 1 changes just the addressed
// button, 0 also clears the rest of its group when checking.
TEST_F(ButtonTest, CheckingARadioButtonUnchecksItsGroupAndUncheckingTouchesNothing) {
    RecordingParent parent;
    ASSERT_TRUE(parent.Make());
    // Only the first button carries WS_GROUP. It opens the group, and the two that follow without
    // the style belong to it.
    CDSButton radios[3];
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(radios[i].Create(
            "Choice", WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | (i == 0 ? WS_GROUP : 0),
            CRect(10, 10 + 30 * i, 150, 34 + 30 * i), &parent, 200 + i));
    // Reads all three buttons as one vector, so a failing step shows the state of the whole group
    // and not just of the button that was addressed.
    auto checks = [&] {
        std::vector<int> out;
        for (auto& r : radios) out.push_back(r.GetCheck());
        return out;
    };
    struct Step {
        int button;
        WPARAM check;
        LPARAM lParam;
        std::vector<int> want;
    } steps[] = {
        {0, 1, 1, {1, 0, 0}},  // lParam 1: this button only
        {1, 1, 1, {1, 1, 0}},
        {2, 1, 0, {0, 0, 1}},  // checking with the group flag clears the others
        {2, 0, 0, {0, 0, 0}},  // unchecking with the group flag checks nobody else
        {1, 1, 0, {0, 1, 0}},
    };
    // For example, the second step checks button 1 alone and leaves {1, 1, 0}, two checked radio
    // buttons at once. The third checks button 2 with lParam 0, which clears both and gives {0, 0,
    // 1}.
    for (const Step& s : steps) {
        radios[s.button].SendMessage(BM_SETCHECK, s.check, s.lParam);
        EXPECT_EQ(checks(), s.want) << "button " << s.button << " check " << s.check;
    }
    // A click on a checked radio button keeps it checked and still notifies.
    POINT p = ScreenPoint(radios[1], 5, 5);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(checks(), (std::vector<int>{0, 1, 0}));
    // The five BM_SETCHECK messages above sent no command; the only one recorded comes from the
    // mouse click.
    ASSERT_EQ(parent.commands.size(), 1u);
    for (auto& r : radios) r.DestroyWindow();
    parent.DestroyWindow();
}

// A button looks its colours up on every paint; repainting must not pile up skin references.
TEST_F(ButtonTest, RepaintsHoldTheirSkinColoursOnce) {
    RecordingParent parent;
    ASSERT_TRUE(parent.Make());
    CDSButton disabled;
    CDSButton group;
    ASSERT_TRUE(disabled.Create("Off", WS_CHILD | WS_VISIBLE | WS_DISABLED | BS_PUSHBUTTON,
                                CRect(10, 10, 110, 40), &parent, 21));
    ASSERT_TRUE(group.Create("Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, CRect(10, 60, 200, 160),
                             &parent, 22));
    // The disabled button and the group box are paired because between them they paint with these
    // colours. The plain key strings are what the skin cache counts by.
    const char* keys[] = {skin::kDisabledTextColour.key, skin::kStaticTextColour.key,
                          skin::kGroupBoxDeepColour.key, skin::kGroupBoxShallowColour.key};
    // UpdateWindow paints the invalidated button at once, so each call gives both buttons a real
    // paint instead of one merged with later requests.
    auto paintBoth = [&] {
        for (CDSButton* button : {&disabled, &group}) {
            button->Invalidate(FALSE);
            button->UpdateWindow();
        }
        display->PumpUntilIdle();
    };
    // The first paint may load colours into the cache, so the reference counts are taken after it.
    // Only growth from this point on would mean that a repaint keeps an extra reference.
    paintBoth();
    std::vector<int> after;
    for (const char* key : keys) after.push_back(skin::SkinCacheCount(skin::kColorConfig, key));
    for (int paint = 0; paint < 5; ++paint) paintBoth();
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Shows that the key is really held. Without this check a misspelt or unused key would
        // count 0 before and after, and the comparison below would pass without testing anything.
        EXPECT_GE(after[i], 1) << keys[i];
        EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, keys[i]), after[i]) << keys[i];
    }
}

// Fields, the combo box, the group box and the tab strip look their colours up on every paint
// too: repainting them must not pile up skin references either.
TEST_F(ButtonTest, FieldsComboGroupBoxAndTabsHoldTheirSkinColoursOnce) {
    // Uses the same method as the test above: paint once, note the counts, paint five more times
    // and compare.
    RecordingParent parent;
    ASSERT_TRUE(parent.Make(460, 300));
    CDSEdit edit;
    CDSEdit readOnly;
    ASSERT_TRUE(edit.Create("text", WS_VISIBLE, CRect(10, 10, 150, 34), &parent, 61));
    ASSERT_TRUE(
        readOnly.Create("read", WS_VISIBLE | ES_READONLY, CRect(10, 40, 150, 64), &parent, 62));
    CDSComboBox combo;
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(10, 70, 150, 92),
                             &parent, 63));
    CDSTabCtrl tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE, CRect(10, 100, 300, 130), &parent, 64));
    ASSERT_EQ(tabs.InsertItem(0, "General"), 0);
    // The group box object does not create its own window here. A standard Button frame is made
    // first and then attached, which is also how a frame from a dialog template reaches it.
    HWND frame =
        ::CreateWindowEx(0, "Button", "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 140, 300,
                         100, parent.m_hWnd, reinterpret_cast<HMENU>(65), nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    CDSGrouopBox group;
    ASSERT_EQ(group.AttachControl(frame, 0), 1);
    // Held as CWnd pointers so that one loop can repaint five different control classes.
    CWnd* windows[] = {&edit, &readOnly, &combo, &tabs, &group};
    const skin::SkinColourKey keys[] = {
        skin::kEditBackColour,    skin::kEditReadOnlyBackColour, skin::kStaticTextColour,
        skin::kComboBorderColour, skin::kComboBackColour,        skin::kDialogFaceColour,
        skin::kFrameBackColour,   skin::kMenuTextColour,
    };
    auto paintAll = [&] {
        for (CWnd* window : windows) {
            window->Invalidate(FALSE);
            window->UpdateWindow();
        }
        display->PumpUntilIdle();
    };
    paintAll();
    std::vector<int> after;
    for (const auto& key : keys) after.push_back(skin::SkinCacheCount(skin::kColorConfig, key.key));
    for (int paint = 0; paint < 5; ++paint) paintAll();
    for (std::size_t i = 0; i < after.size(); ++i)
        EXPECT_EQ(skin::SkinCacheCount(skin::kColorConfig, keys[i].key), after[i]) << keys[i].key;
    group.DestroyWindow();
    parent.DestroyWindow();
}

// A control inside a group box made before it (as dialog templates order them) takes the
// pointer: the frame lets clicks through to it.
TEST_F(ButtonTest, AGroupBoxLetsClicksThroughToTheControlsInside) {
    // The edit lies wholly within the frame's rectangle, so a frame that kept the pointer for
    // itself would swallow the click and the edit would never get the focus.
    RecordingParent parent;
    ASSERT_TRUE(parent.Make(460, 300));
    HWND frame =
        ::CreateWindowEx(0, "Button", "Group", WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 10, 10, 300,
                         100, parent.m_hWnd, reinterpret_cast<HMENU>(66), nullptr, nullptr);
    ASSERT_NE(frame, nullptr);
    CDSGrouopBox group;
    ASSERT_EQ(group.AttachControl(frame, 0), 1);
    CDSEdit inside;
    ASSERT_TRUE(inside.Create("", WS_VISIBLE | WS_TABSTOP, CRect(30, 40, 200, 64), &parent, 67));
    display->PumpUntilIdle();
    // Parent client coordinates. (60, 52) lies inside both the frame, which spans 10 to 310 by 10
    // to 110, and the edit, which spans 30 to 200 by 40 to 64.
    POINT at{60, 52};
    ::ClientToScreen(parent.m_hWnd, &at);
    display->Click(at.x, at.y);
    display->PumpUntilIdle();
    // The focus serves as evidence of where the click arrived, since an edit takes the focus when
    // it is clicked.
    EXPECT_EQ(::GetFocus(), inside.m_hWnd);
    group.DestroyWindow();
    parent.DestroyWindow();
}

// Puts the button types and states side by side for a picture, and checks the two states that a
// picture alone would not assert.
TEST_F(ButtonTest, ButtonsAndLabelsInEveryStateScreenshot) {
    RecordingParent parent;
    ASSERT_TRUE(parent.Make(460, 260));
    CDSButton buttons[8];
    const struct {
        const char* text;
        DWORD type;
        int check;
        bool disabled;
    } rows[] = {
        {"Normal", BS_PUSHBUTTON, 0, false},        {"Disabled", BS_PUSHBUTTON, 0, true},
        {"Check box", BS_AUTOCHECKBOX, 1, false},   {"Check off", BS_AUTOCHECKBOX, 0, true},
        {"Radio on", BS_AUTORADIOBUTTON, 1, false}, {"Radio off", BS_AUTORADIOBUTTON, 0, false},
        {"Three state", BS_AUTO3STATE, 2, false},   {"Hot", BS_PUSHBUTTON, 0, false}};
    for (int i = 0; i < 8; ++i) {
        // Two columns, 220 pixels apart, with rows 40 pixels apart. Button 5, for example, falls
        // in the right column of the third row: x = 240, y = 100.
        int x = 20 + (i % 2) * 220, y = 20 + (i / 2) * 40;
        ASSERT_TRUE(buttons[i].Create(rows[i].text, WS_CHILD | WS_VISIBLE | rows[i].type,
                                      CRect(x, y, x + 180, y + 24), &parent, 300 + i));
        buttons[i].SetCheck(rows[i].check, FALSE);
        if (rows[i].disabled) buttons[i].EnableWindow(FALSE);
    }
    CDSStatic label;
    ASSERT_TRUE(label.Create("A skinned label, left-aligned.", WS_CHILD | WS_VISIBLE,
                             CRect(20, 190, 420, 210), &parent, 400));
    // Hovering comes last, after all the windows exist, because the pointer must still rest on
    // button 7 when the screenshot is taken.
    MoveTo(buttons[7], 5, 5);
    Screenshot("buttons_and_label");
    // The hot button shows its over image; the disabled one its disabled image.
    EXPECT_EQ(buttons[7].GetState(), 1);
    // Disabled has its own state value, 3, next to 0 at rest, 1 hot and 2 pressed.
    EXPECT_EQ(buttons[1].GetState(), 3);
    // A changed label text shows at once, without waiting for a paint.
    label.SetWindowText("Changed");
    for (auto& b : buttons) b.DestroyWindow();
    label.DestroyWindow();
    parent.DestroyWindow();
}

// ---- Base dialog ---------------------------------------------------------------------------

tarvex::res::DialogTemplate Template(bool caption, short cx = 200, short cy = 100) {
    // Builds the template in memory, so the dialog tests need no resource file. The items cover
    // the cases that the skinning table tells apart: button types, labels with and without text,
    // an edit, and a class name that is not a standard one.
    tarvex::res::DialogTemplate t;
    // The caption bit is the only style that varies. The tests use it to tell a framed dialog from
    // a plain page.
    t.style = WS_POPUP | WS_VISIBLE | WS_SYSMENU | DS_MODALFRAME | (caption ? WS_CAPTION : 0);
    t.cx = cx;
    t.cy = cy;
    t.caption = "Skinned";
    auto item = [&](const char* cls, DWORD style, int id, const char* text) {
        tarvex::res::DialogItem i;
        i.class_name = cls;
        i.style = WS_CHILD | WS_VISIBLE | style;
        i.id = id;
        i.x = 10;
        // The items already present set the row: the first starts at 10, the second at 24, the
        // third at 38. Positions and sizes are in dialog units, not pixels.
        i.y = static_cast<short>(10 + 14 * (t.items.size()));
        i.cx = 80;
        i.cy = 12;
        i.text = text;
        t.items.push_back(i);
    };
    // Id 1 is IDOK, the command that Enter sends in a dialog.
    item("Button", BS_PUSHBUTTON, 1, "OK");
    item("Button", BS_AUTOCHECKBOX, 10, "Check");
    // Three-state buttons are the exception among the buttons: the tests expect them to stay
    // standard controls.
    item("Button", BS_AUTO3STATE, 11, "Three");
    item("Button", BS_GROUPBOX, 12, "Group");
    item("Static", 0, 13, "Label");
    item("Static", SS_CENTER, 14, "Centred");
    // A label without text, which the tests expect to be left alone, unlike the two labels above
    // that have one.
    item("Static", 0, 15, "");
    item("Edit", 0, 16, "");
    item("ClassDSButton", BS_PUSHBUTTON, 17, "Adopted");
    return t;
}

// Binds one control to a member before the base dialog skins the rest, so a test can see which of
// the two claims on the same window wins.
class BoundDialog : public CDSDialog {
public:
    explicit BoundDialog(UINT id) : CDSDialog(id) {}
    CDSButton bound;  // bound to control 10 by data exchange

protected:
    // DDX_Control attaches the member object to the window of control 10 when the exchange first
    // runs. From then on that window has a permanent object, which is what the skinning comes up
    // against.
    void DoDataExchange(CDataExchange* pDX) override {
        CDSDialog::DoDataExchange(pDX);
        DDX_Control(pDX, 10, bound);
    }
};

using DialogTest = SkinWindowTest;

// Looks only in the permanent map. FromHandle would make a temporary wrapper for a window without
// an object, whereas this gives null and hence an empty name, which the tests read as "not taken
// over".
std::string ClassOfObject(HWND hwnd) {
    CWnd* object = CWnd::FromHandlePermanent(hwnd);
    return object ? object->GetRuntimeClass()->m_lpszClassName : "";
}

TEST_F(DialogTest, ChildrenAreSkinnedByTheTableAndBoundOnesKeepTheirObject) {
    BoundDialog dialog(4242);
    ASSERT_TRUE(dialog.CreateIndirect(Template(true)));
    // An empty name means that the control has no object of its own. That is expected for the
    // three-state button 11 and for the label without text, 15.
    struct Case {
        int id;
        const char* object;
    } cases[] = {
        {1, "CDSButton"},  {10, "CDSButton"}, {11, ""}, {12, "CDSGrouopBox"},
        {13, "CDSStatic"}, {14, "CDSStatic"}, {15, ""}, {16, "CDSEdit"},
        {17, "CDSButton"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ClassOfObject(dialog.GetDlgItem(c.id)->m_hWnd), c.object) << c.id;
    // The data exchange bound control 10 first: the table's take-over was refused.
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.GetDlgItem(10)->m_hWnd), &dialog.bound);
    // A centred static is drawn left-aligned after the take-over.
    EXPECT_EQ(::GetWindowLongPtr(dialog.GetDlgItem(14)->m_hWnd, GWL_STYLE) & 0xFFFF, 0);
    dialog.DestroyWindow();
}

// Compares skinned dialogs with plain CDialog ones made from the same template. Pixel sizes depend
// on the font behind the dialog units, so a reference window is used instead of fixed numbers.
TEST_F(DialogTest, CaptionedDialogsGetATitleBarAndKeepTheirClientHeight) {
    // The captionless template is kept for the second half of the test; the first half builds its
    // own with a caption.
    tarvex::res::DialogTemplate t = Template(false);
    CDialog plain;
    ASSERT_TRUE(plain.CreateIndirect(Template(true)));
    CRect plainClient;
    plain.GetClientRect(&plainClient);
    plain.DestroyWindow();

    CDSDialog dialog(4243);
    ASSERT_TRUE(dialog.CreateIndirect(Template(true)));
    ASSERT_NE(dialog.GetTitleBar(), nullptr);
    dialog.SetWindowPos(nullptr, 60, 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CRect client, window;
    dialog.GetClientRect(&client);
    dialog.GetWindowRect(&window);
    // The title band takes room inside the window, so an unchanged client height means that the
    // window itself grew to make space for it.
    EXPECT_EQ(client.Height(), plainClient.Height());
    EXPECT_EQ(client.Width(), plainClient.Width());
    POINT origin{0, 0};
    dialog.ClientToScreen(&origin);
    // ClientToScreen gives the top of the client area. Its distance from the window's top edge is
    // what the frame and the band take up together.
    EXPECT_EQ(origin.y - window.top, 3 + CDSDialog::kTitleHeight);  // frame, then the band
    Screenshot("dialog_with_title_bar");
    dialog.DestroyWindow();

    // A dialog without a caption: no title bar, and it keeps its size.
    CDSDialog page(4244);
    ASSERT_TRUE(page.CreateIndirect(t));
    EXPECT_EQ(page.GetTitleBar(), nullptr);
    CRect pageWindow, pageClient;
    page.GetWindowRect(&pageWindow);
    page.GetClientRect(&pageClient);
    CDialog plainPage;
    // The same template as the page, so equal window heights show that nothing was added for a
    // band that is not there.
    ASSERT_TRUE(plainPage.CreateIndirect(t));
    CRect plainWindow;
    plainPage.GetWindowRect(&plainWindow);
    EXPECT_EQ(pageWindow.Height(), plainWindow.Height());
    plainPage.DestroyWindow();
    page.DestroyWindow();
}

// Exposes the background cache the dialog paints once per size.
class CachedBackDialog : public CDSDialog {
public:
    // The flags are set in the constructor, before the window exists, so they already hold when
    // the background is first painted.
    CachedBackDialog(UINT id, DWORD backFlags) : CDSDialog(id) { m_dwBackFlags = backFlags; }
    // Lends out the dialog's own device context. The caller must not delete it, and should ask
    // again after a resize.
    HDC BackCache() const { return m_pBackDC; }
};

// Copies the pixels of the bitmap selected into the context. Being a copy, the result stays valid
// when the bitmap is later replaced or deleted; a bitmap whose pixels cannot be reached gives an
// empty vector.
std::vector<std::uint32_t> PixelsOf(HDC dc) {
    tarvex::gfx::PixelView view =
        tarvex::gfx::LockBitmapPixels(static_cast<HBITMAP>(GetCurrentObject(dc, OBJ_BITMAP)));
    if (!view.pixels) return {};
    return std::vector<std::uint32_t>(
        view.pixels, view.pixels + static_cast<std::size_t>(view.width) * view.height);
}

// Paints the background a second time into a bitmap of the test's own and compares it with the
// cache, pixel by pixel, for three kinds of background and two sizes each.
TEST_F(DialogTest, BackgroundCacheHoldsWhatPaintingTheBackgroundGivesAnyDC) {
    const DWORD kinds[] = {0, CDSDialog::kBackImage,
                           CDSDialog::kBackImage | CDSDialog::kBackBottomBand};
    for (DWORD flags : kinds) {
        CachedBackDialog dialog(4247, flags);
        ASSERT_TRUE(dialog.CreateIndirect(Template(true)));
        display->PumpUntilIdle();
        // Once after creation and again after a resize, which paints a new cache.
        for (int round = 0; round < 2; ++round) {
            CRect client;
            dialog.GetClientRect(&client);
            ASSERT_NE(dialog.BackCache(), nullptr);
            HDC mem = CreateCompatibleDC(nullptr);
            HBITMAP bitmap = CreateCompatibleBitmap(nullptr, client.Width(), client.Height());
            // The previous bitmap is kept so that it can be selected back below. A bitmap that is
            // still selected into a context must not be deleted.
            HGDIOBJ old = SelectObject(mem, bitmap);
            dialog.PaintBackground(mem);
            std::vector<std::uint32_t> expected = PixelsOf(mem);
            std::vector<std::uint32_t> cached = PixelsOf(dialog.BackCache());
            // Stops the test on a wrong size, which also guarantees that expected[0] on the next
            // line exists.
            ASSERT_EQ(expected.size(), static_cast<std::size_t>(client.Width()) * client.Height());
            // Two untouched bitmaps would compare equal as well. A first pixel other than 0 shows
            // that painting really took place.
            EXPECT_NE(expected[0], 0u) << "flags " << flags;
            // Compared as a plain bool, so that a mismatch reports the flags and the round instead
            // of listing pixel values.
            EXPECT_TRUE(cached == expected) << "flags " << flags << " round " << round;
            SelectObject(mem, old);
            DeleteObject(bitmap);
            DeleteDC(mem);
            CRect window;
            dialog.GetWindowRect(&window);
            // Changes both width and height, so a cache kept from the old size could not match in
            // the next round.
            dialog.SetWindowPos(nullptr, 0, 0, window.Width() + 37, window.Height() + 21,
                                SWP_NOMOVE | SWP_NOZORDER);
            display->PumpUntilIdle();
        }
        dialog.DestroyWindow();
    }
}

// Sends the commands straight to the dialog, as the Enter and Escape keys would cause them to be
// sent. A page embedded in another window must not vanish because of them.
TEST_F(DialogTest, CaptionlessDialogsIgnoreEnterAndEscape) {
    CDSDialog page(4245);
    ASSERT_TRUE(page.CreateIndirect(Template(false)));
    page.SendMessage(WM_COMMAND, IDOK);
    page.SendMessage(WM_COMMAND, IDCANCEL);
    display->PumpUntilIdle();
    // Both checks are needed: ending a modeless dialog hides its window without destroying it, so
    // a window that still exists may already have been closed.
    EXPECT_TRUE(::IsWindow(page.m_hWnd));
    EXPECT_TRUE(page.IsWindowVisible());
    page.DestroyWindow();
}

// Points are given as offsets from the window's corner. Only the right edge, the bottom edge and
// the corner between them change with resizability; the left and top edges answer HTBORDER either
// way.
TEST_F(DialogTest, HitTestsMapSizingCodesByResizability) {
    CDSDialog dialog(4246);
    ASSERT_TRUE(dialog.CreateIndirect(Template(true)));
    CRect w;
    dialog.GetWindowRect(&w);
    struct Case {
        int x, y;
        LRESULT fixed, resizable;
    } cases[] = {
        {1, w.Height() / 2, HTBORDER, HTBORDER},                   // left edge
        {w.Width() - 2, w.Height() / 2, HTBORDER, HTRIGHT},        // right edge
        {w.Width() / 2, w.Height() - 2, HTBORDER, HTBOTTOM},       // bottom edge
        {w.Width() - 2, w.Height() - 2, HTBORDER, HTBOTTOMRIGHT},  // bottom-right
        {1, 1, HTBORDER, HTBORDER},                                // top-left
        {w.Width() / 2, 1, HTBORDER, HTBORDER},                    // top edge
        {40, 12, HTCAPTION, HTCAPTION},
    };
    // The flag is switched on the same open window, which shows that it is read on each hit test
    // and not just at creation.
    for (int resizable : {0, 1}) {
        dialog.m_bResizable = resizable;
        for (const Case& c : cases)
            EXPECT_EQ(dialog.SendMessage(WM_NCHITTEST, 0, MAKELPARAM(w.left + c.x, w.top + c.y)),
                      resizable ? c.resizable : c.fixed)
                << c.x << "," << c.y << " resizable " << resizable;
    }
    dialog.DestroyWindow();
}

TEST_F(DialogTest, HelpNamesOpenOnlyBelowTheProgramFolder) {
    // A name is refused when it is empty, starts at a root, a drive or a network share, or has
    // ".." as a whole path part. In "a..b.htm" the dots are part of a file name, so it is
    // accepted.
    struct Case {
        const char* name;
        bool safe;
    } cases[] = {{"help\\index.htm", true},
                 {"manual.pdf", true},
                 {"..\\secret.txt", false},
                 {"help/../../etc/passwd", false},
                 {"/etc/passwd", false},
                 {"\\\\server\\share", false},
                 {"C:\\Windows\\notepad.exe", false},
                 {"", false},
                 {"a..b.htm", true}};
    for (const Case& c : cases) EXPECT_EQ(CDSDialog::IsSafeHelpName(c.name), c.safe) << c.name;
}

}  // namespace

// ---- Link label -------------------------------------------------------------------------------

namespace {

// A host that answers texts by id and records the boxes it was asked to show.
class RecordingHost : public skin::SkinHost {
public:
    std::vector<std::string> boxes;
    // Puts the id into the text, so a test can tell from the message which string was asked for
    // without loading real resources.
    std::string LoadText(unsigned id) override { return "text " + std::to_string(id); }
    // Returns 1 at once instead of waiting for an answer, so a click that leads to a message box
    // does not hold up the test.
    int ShowNoticeBox(const char* text, const char*, int) override {
        boxes.push_back(text);
        return 1;
    }
};

using LinkTest = SkinWindowTest;

// No window is created here: the markup is taken apart when the text is set, so the parsing can be
// tested on the bare object.
TEST(LinkMarkupTest, TargetAndTextComeFromTheMarkup) {
    struct Case {
        const char* markup;
        const char* target;
        const char* text;
    } cases[] = {
        {"<a href='help\\index.htm'>Help</a>", "help\\index.htm", "Help"},
        {"<a href=help.htm>Help</a>", "", "Help"},  // no quotes: no target
        {"Plain words", "", "Plain words"},         // no tags: the text as given
        {"<a href='x.htm'>Open", "x.htm", "Open"},  // no closing tag
        {"", "", ""},
    };
    for (const Case& c : cases) {
        // A new object for each case, so a target left over from the previous markup cannot hide a
        // parsing error.
        CDSSysLinkCtrl link;
        link.SetLinkText(c.markup);
        EXPECT_EQ(link.GetTarget(), c.target) << c.markup;
        EXPECT_EQ(link.GetText(), c.text) << c.markup;
        // The flag is 1 in every case, including plain words and the empty text. It therefore does
        // not tell whether a target was found; GetTarget does.
        EXPECT_EQ(link.m_bHasLink, 1);
    }
}

TEST(LinkMarkupTest, OnlyDocumentsBelowTheProgramFolderAndWebAddressesOpen) {
    struct Case {
        const char* target;
        bool document, web;
    } cases[] = {
        {"help\\index.htm", true, false},
        {"manual.PDF", true, false},
        {"..\\index.htm", false, false},
        {"help/../../x.htm", false, false},
        {"/etc/passwd", false, false},
        {"C:\\Windows\\x.htm", false, false},
        {"tools\\setup.exe", false, false},
        {"run.sh", false, false},
        {"readme", false, false},
        {"http://127.0.0.1/help", false, true},
        {"HTTPS://example.test/", false, true},
        {"file:///etc/passwd", false, false},
        {"javascript:alert(1)", false, false},
        {"http://", false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDSSysLinkCtrl::IsOpenableDocument(c.target), c.document) << c.target;
        EXPECT_EQ(CDSSysLinkCtrl::IsWebAddress(c.target), c.web) << c.target;
    }
}

TEST_F(LinkTest, ClicksNotifyWithoutALinkAndReportTargetsThatCannotOpen) {
    RecordingHost host;
    // The host is global to the skin code and must be in place before the first click that may
    // show a message.
    skin::SetSkinHost(&host);
    RecordingParent parent;
    ASSERT_TRUE(parent.Make());
    CDSSysLinkCtrl link;
    // The text holds no markup, so this link has no target and a click on it behaves like a
    // button's: it sends a command to the parent.
    ASSERT_TRUE(link.Create("More...", CRect(10, 10, 150, 30), 500, &parent));
    POINT p = ScreenPoint(link, 5, 5);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    ASSERT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(parent.commands[0], std::make_pair(500, 0));
    // Targets that are neither documents below the program folder nor web addresses are never
    // opened: the click shows the failure text instead.
    for (const char* markup : {"<a href='tools\\setup.exe'>Set up</a>",
                               "<a href='..\\..\\x.htm'>Up</a>", "<a href='C:\\x.htm'>Drive</a>"}) {
        link.SetLinkText(markup);
        display->Click(p.x, p.y);
        display->PumpUntilIdle();
    }
    // One box for each of the three targets, all with the same text. The number is the id the link
    // passed to LoadText.
    EXPECT_EQ(host.boxes, (std::vector<std::string>(3, "text 61249")));
    // Still the one command from the first click: a link with a target does not notify the parent,
    // even when the target cannot be opened.
    EXPECT_EQ(parent.commands.size(), 1u);
    EXPECT_EQ(link.GetLinkState(), 2);
    // The host is a local object, so the global pointer is cleared before it goes out of scope.
    skin::SetSkinHost(nullptr);
    link.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace

// ---- Spin button and slider ---------------------------------------------------------------------

namespace {

// A parent that records the spin's and slider's notifications in order.
class ScrollRecorder : public CWnd {
public:
    // One text per message keeps the order across notifications and scroll messages, which
    // separate lists would lose.
    std::vector<std::string> log;
    BOOL Make() {
        return CreateEx(0, nullptr, "scrolls", WS_POPUP | WS_VISIBLE, 20, 20, 400, 300, nullptr,
                        nullptr);
    }

protected:
    // Answers the notifications itself and leaves the other messages to CWnd. The 0 returned for
    // UDN_DELTAPOS matters: in the up-down protocol a nonzero answer forbids the step.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            auto* n = reinterpret_cast<NMUPDOWN*>(lParam);
            // The notification header is the first member of NMUPDOWN, so the code can be read
            // before it is known that the rest of the structure is there. Just the sign of the
            // step is logged: position 50 with a negative step gives "delta 50-1".
            if (n->hdr.code == UDN_DELTAPOS)
                log.push_back("delta " + std::to_string(n->iPos) + (n->iDelta > 0 ? "+1" : "-1"));
            return 0;
        }
        if (message == WM_VSCROLL || message == WM_HSCROLL) {
            // Written as direction, scroll code and position. The position goes through short so
            // that a negative one would be logged as such and not as a large number.
            log.push_back(std::string(message == WM_VSCROLL ? "v " : "h ") +
                          std::to_string(LOWORD(wParam)) + " " +
                          std::to_string(static_cast<short>(HIWORD(wParam))));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using SpinSliderTest = SkinWindowTest;

TEST_F(SpinSliderTest, SpinStepsOnceThenRepeatsWhileHeld) {
    // Time moves only when the test advances this clock, so the repeat count does not depend on
    // how fast the machine runs.
    tarvex_test::WindowClock clock;
    ScrollRecorder parent;
    ASSERT_TRUE(parent.Make());
    CDSSpinButtonCtrl spin;
    ASSERT_TRUE(spin.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 30, 30), &parent, 7));
    // The parent acts as the buddy too, so the whole sequence of messages ends up in one log.
    spin.m_pBuddy = &parent;
    spin.m_nMin = 0;
    spin.m_nMax = 100;
    spin.m_nPos = 50;
    CRect r;
    spin.GetClientRect(&r);
    EXPECT_EQ(r.Width(), 15);   // the arrow images' width
    EXPECT_EQ(r.Height(), 20);  // two arrows stacked
    // A click on the upper arrow: the notification before the step, the scroll after it.
    MoveTo(spin, 4, 2);
    POINT up = ScreenPoint(spin, 4, 2);
    display->Click(up.x, up.y);
    display->PumpUntilIdle();
    // The upper arrow counts down. The notification still carries the old position 50, and the two
    // scroll messages carry the new one: SB_LINEUP (0) for the step and SB_ENDSCROLL (8) for the
    // release.
    EXPECT_EQ(parent.log, (std::vector<std::string>{"delta 50-1", "v 0 49", "v 8 49"}));
    EXPECT_EQ(spin.m_nPos, 49);
    // Held for one second on the lower arrow: one step at once, ten after the 500 ms delay.
    parent.log.clear();
    // The control is 20 pixels high with two arrows of equal height, so y = 15 falls on the lower
    // one.
    MoveTo(spin, 4, 15);
    display->Press();
    display->PumpUntilIdle();
    // Goes forward in steps of 10 ms and pumps after each, so that every timer tick is handled
    // when it falls due. One jump of a second could merge several ticks into one.
    for (int ms = 0; ms < 1000; ms += 10) {
        clock.Advance(10);
        display->PumpUntilIdle();
    }
    display->Release();
    display->PumpUntilIdle();
    // The press steps from 49 to 50 at once, nothing happens during the 500 ms delay, and the
    // remaining 500 ms bring ten repeats, which ends at 60.
    EXPECT_EQ(spin.m_nPos, 49 + 11);
    ASSERT_FALSE(parent.log.empty());
    EXPECT_EQ(parent.log.back(), "v 8 60");
    // At the end of the range the position stays and is still reported.
    spin.m_nPos = 100;
    parent.log.clear();
    POINT down = ScreenPoint(spin, 4, 15);
    display->Click(down.x, down.y);
    display->PumpUntilIdle();
    // The notification announces a step of +1 although the position is already at the maximum. The
    // limit is applied after it, so both scroll messages report 100.
    EXPECT_EQ(parent.log, (std::vector<std::string>{"delta 100+1", "v 1 100", "v 8 100"}));
    spin.DestroyWindow();
    parent.DestroyWindow();
}

// The sizes are chosen so that one pixel of thumb travel equals one unit of the range, which lets
// the positions below be read directly as pixels.
TEST_F(SpinSliderTest, SliderMovesByClicksAndDragsAlongItsFreeLength) {
    ScrollRecorder parent;
    ASSERT_TRUE(parent.Make());
    CDSSliderCtrl slider;
    ASSERT_TRUE(slider.Create(WS_CHILD | WS_VISIBLE, CRect(10, 10, 121, 40), &parent, 8));
    slider.m_dMin = 0;
    slider.m_dMax = 100;
    RECT channel = slider.ChannelRect(), thumb = slider.ThumbRect();
    // The thumb's left edge can travel only the channel's length less the thumb's own: 111 - 11 =
    // 100.
    const int free = (channel.right - channel.left) - (thumb.right - thumb.left);
    ASSERT_EQ(free, 100);  // 111 pixels of channel, an 11-pixel thumb
    slider.SetPos(50);
    EXPECT_EQ(slider.ThumbRect().left, 50);
    // A click into the channel: position (x - thumb/2) along the free length.
    slider.SetPos(0);
    // At position 0 the thumb covers just the first 11 pixels, so x = 36 lands on the open channel
    // and not on the thumb.
    POINT click = ScreenPoint(slider, 36, (channel.top + channel.bottom) / 2);
    display->Click(click.x, click.y);
    display->PumpUntilIdle();
    // Half of the 11-pixel thumb is taken off so that it centres on the pointer: 36 - 5.5 = 30.5,
    // which ends as 30.
    EXPECT_EQ(slider.SendMessage(TBM_GETPOS), 30);
    // The log was not cleared before the click, so a single entry also shows that the two SetPos
    // calls reported nothing to the parent.
    EXPECT_EQ(parent.log, (std::vector<std::string>{"h 4 30"}));
    // Dragging the thumb 20 pixels right adds 20.
    parent.log.clear();
    RECT t = slider.ThumbRect();
    // Grabs the thumb 2 pixels from its left edge. That offset is kept during the drag, so the
    // result depends on the distance moved and not on where the thumb was caught.
    POINT grab = ScreenPoint(slider, t.left + 2, (t.top + t.bottom) / 2);
    display->MoveMouse(grab.x, grab.y);
    display->Press();
    display->MoveMouse(grab.x + 20, grab.y);
    display->Release();
    display->PumpUntilIdle();
    EXPECT_EQ(slider.SendMessage(TBM_GETPOS), 50);
    ASSERT_FALSE(parent.log.empty());
    // Only the last entry is checked, because a drag may report positions on the way as well.
    EXPECT_EQ(parent.log.back(), "h 4 50");
    // Set beyond the range: held at the end.
    EXPECT_EQ(slider.SendMessage(TBM_SETPOS, TRUE, 150), 1);
    EXPECT_EQ(slider.SendMessage(TBM_GETPOS), 100);
    EXPECT_EQ(slider.SendMessage(TBM_GETRANGEMAX), 100);
    slider.DestroyWindow();
    parent.DestroyWindow();
}

// Checks that a take-over carries range and position from the standard control to the skinned one.
// Otherwise values set early in OnInitDialog would be lost.
TEST_F(SpinSliderTest, DialogsTakeStandardSpinsAndTrackBarsOverKeepingTheirValues) {
    tarvex::res::DialogTemplate t = Template(true);
    // Keeps the dialog's style and size from the shared template and replaces just its controls.
    t.items.clear();
    tarvex::res::DialogItem spin;
    spin.class_name = "msctls_updown32";
    spin.style = WS_CHILD | WS_VISIBLE;
    spin.id = 30;
    spin.x = 10, spin.y = 10, spin.cx = 10, spin.cy = 14;
    // A copy of the spin's item, so the row y = 10 carries over while class, style, id and the
    // rest are set anew.
    tarvex::res::DialogItem track = spin;
    track.class_name = "msctls_trackbar32";
    track.style = WS_CHILD | WS_VISIBLE | TBS_VERT;
    track.id = 31;
    track.x = 40, track.cx = 20, track.cy = 60;
    t.items = {spin, track};

    class Prepared : public CDSDialog {
    public:
        Prepared() : CDSDialog(4250) {}
        BOOL OnInitDialog() override {
            // Values the standard controls hold before the base dialog skins them.
            GetDlgItem(30)->SendMessage(UDM_SETRANGE32, 0, 100);
            GetDlgItem(30)->SendMessage(UDM_SETPOS32, 0, 40);
            GetDlgItem(31)->SendMessage(TBM_SETRANGE, FALSE, MAKELPARAM(0, 10));
            GetDlgItem(31)->SendMessage(TBM_SETPOS, FALSE, 7);
            // Called last on purpose: the base class does the skinning, so the messages above
            // still reach the standard controls.
            return CDSDialog::OnInitDialog();
        }
    } dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    EXPECT_EQ(ClassOfObject(dialog.GetDlgItem(30)->m_hWnd), "CDSSpinButtonCtrl");
    EXPECT_EQ(ClassOfObject(dialog.GetDlgItem(31)->m_hWnd), "CDSSliderCtrl");
    auto* spinObject =
        static_cast<CDSSpinButtonCtrl*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(30)->m_hWnd));
    EXPECT_EQ(spinObject->m_nPos, 40);
    EXPECT_EQ(spinObject->m_nMax, 100);
    // The new slider answers the same TBM messages as the control it replaced, so code that talks
    // to it by message keeps working.
    EXPECT_EQ(dialog.GetDlgItem(31)->SendMessage(TBM_GETPOS), 7);
    EXPECT_EQ(dialog.GetDlgItem(31)->SendMessage(TBM_GETRANGEMAX), 10);
    // The vertical track bar became a vertical slider with the scroll-bar thumb images.
    EXPECT_EQ(::GetWindowLongPtr(dialog.GetDlgItem(31)->m_hWnd, GWL_STYLE) & 0xFFF, 1);
    dialog.DestroyWindow();
}

// The exchange sets the checks on the standard buttons, and the take-over must carry them across.
// Reading back afterwards tests the way from the skinned controls to the members.
TEST_F(DialogTest, TakenOverButtonsKeepTheChecksTheyWereGiven) {
    tarvex::res::DialogTemplate t = Template(true);
    t.items.clear();
    tarvex::res::DialogItem no;
    no.class_name = "Button";
    no.style = WS_CHILD | WS_VISIBLE | BS_AUTORADIOBUTTON | WS_GROUP;
    no.id = 40;
    no.x = 10, no.y = 10, no.cx = 60, no.cy = 12;
    tarvex::res::DialogItem yes = no;
    // Without WS_GROUP this button joins the group that control 40 opened, so the two exclude each
    // other.
    yes.style &= ~WS_GROUP;
    yes.id = 41, yes.x = 80;
    tarvex::res::DialogItem box = no;
    // WS_GROUP on the check box starts a new group and so ends the radio group at two buttons.
    // DDX_Radio counts along the group, so it depends on this boundary.
    box.style = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX | WS_GROUP;
    box.id = 42, box.y = 30;
    tarvex::res::DialogItem three = box;
    three.style = WS_CHILD | WS_VISIBLE | BS_AUTO3STATE;
    three.id = 43, three.x = 80;
    t.items = {no, yes, box, three};

    class Exchanging : public CDSDialog {
    public:
        Exchanging() : CDSDialog(4251) {}
        // An index within the group and not a control id: 0 stands for control 40, 1 for control
        // 41.
        int choice = 0;  // the first radio button
        BOOL check = TRUE;
        int third = BST_INDETERMINATE;
        // The same calls work in both directions: they fill the controls when the dialog is
        // created and fill the members on UpdateData(TRUE).
        void DoDataExchange(CDataExchange* pDX) override {
            DDX_Radio(pDX, 40, choice);
            DDX_Check(pDX, 42, check);
            DDX_Check(pDX, 43, third);
        }
    } dialog;
    ASSERT_TRUE(dialog.CreateIndirect(t));
    for (int id : {40, 41, 42})
        EXPECT_EQ(ClassOfObject(dialog.GetDlgItem(id)->m_hWnd), "CDSButton") << id;
    EXPECT_EQ(ClassOfObject(dialog.GetDlgItem(43)->m_hWnd), "");  // three states: not taken over
    EXPECT_EQ(dialog.GetDlgItem(40)->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(dialog.GetDlgItem(41)->SendMessage(BM_GETCHECK), BST_UNCHECKED);
    EXPECT_EQ(dialog.GetDlgItem(42)->SendMessage(BM_GETCHECK), BST_CHECKED);
    EXPECT_EQ(dialog.GetDlgItem(43)->SendMessage(BM_GETCHECK), BST_INDETERMINATE);
    // Reading the dialog back gives what it was given: no radio button counts as none (-1).
    dialog.choice = 7, dialog.check = FALSE, dialog.third = 0;
    // The members were given other values just above, so the checks below can pass only if each
    // one is really read back from its control.
    ASSERT_TRUE(dialog.UpdateData(TRUE));
    EXPECT_EQ(dialog.choice, 0);
    EXPECT_EQ(dialog.check, TRUE);
    EXPECT_EQ(dialog.third, BST_INDETERMINATE);
    dialog.DestroyWindow();
}

}  // namespace

// ---- Tab strip ----------------------------------------------------------------------------------

namespace {

class TabParent : public CWnd {
public:
    std::vector<std::pair<int, int>> notes;  // (code, current tab when it came)
    // Set by the test before the strip is created. While it is null, a note is recorded with -9,
    // which cannot be mistaken for a tab index.
    CDSTabCtrl* tabs = nullptr;
    BOOL Make() {
        return CreateEx(0, nullptr, "tabs", WS_POPUP | WS_VISIBLE, 20, 20, 500, 200, nullptr,
                        nullptr);
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_NOTIFY) {
            auto* header = reinterpret_cast<NMHDR*>(lParam);
            // Reads the current tab at the moment the notification arrives, which shows whether
            // the strip told its parent before or after changing the selection.
            notes.emplace_back(static_cast<int>(header->code), tabs ? tabs->m_nCurrent : -9);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

using TabTest = SkinWindowTest;

// Measures a caption in the font the strip uses, so the expected tab widths hold whatever size
// that font has on the machine.
SIZE CaptionExtent(const char* caption) {
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, skin::GetSkinFontHandle("FONT_SELECT"));
    SIZE size{0, 0};
    GetTextExtentPoint32(dc, caption, static_cast<int>(std::strlen(caption)), &size);
    // The font belongs to the skin, so it is only selected out again and not deleted; the context
    // is the test's own.
    SelectObject(dc, old);
    DeleteDC(dc);
    return size;
}

TEST_F(TabTest, TabsAreMeasuredFromTheirCaptionsAndLaidOutInOrder) {
    TabParent parent;
    ASSERT_TRUE(parent.Make());
    CDSTabCtrl tabs;
    parent.tabs = &tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | CDSTabCtrl::kArrows, CRect(0, 0, 480, 30),
                            &parent, 40));
    EXPECT_EQ(tabs.InsertItem(0, "General"), 0);
    EXPECT_EQ(tabs.InsertItem(1, "Thresholds"), 1);
    EXPECT_EQ(tabs.InsertItem(2, "Schedule"), 2);  // at the count: appended
    // There are three tabs at this point, so index 3 would append, but 4 would leave a gap and is
    // refused with -1.
    EXPECT_EQ(tabs.InsertItem(4, "Nowhere"), -1);
    // A record stating a short buffer length still gives the whole caption.
    TCITEMA item{};
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char*>("Advanced");
    // On insertion the text is taken up to its terminator and this length is not used. It counts
    // only when a caption is read back into a caller's buffer.
    item.cchTextMax = 3;
    item.lParam = 77;
    EXPECT_EQ(tabs.InsertItem(3, &item), 3);
    // Room for four characters and the terminator, which is why "Advanced" comes back as "Adva".
    char buffer[5] = {};
    TCITEMA out{};
    out.mask = TCIF_TEXT | TCIF_PARAM;
    out.pszText = buffer;
    out.cchTextMax = sizeof buffer;
    ASSERT_EQ(tabs.GetItem(3, &out), 1);
    EXPECT_STREQ(buffer, "Adva");  // cut to the caller's buffer
    EXPECT_EQ(out.lParam, 77);
    SIZE general = CaptionExtent("General"), thresholds = CaptionExtent("Thresholds");
    RECT r{};
    // The first tab starts at (8, 3) and adds 18 pixels to the width of its caption and 6 to its
    // height. A caption 42 pixels wide would end at 8 + 42 + 18 = 68, where the next tab begins.
    ASSERT_EQ(tabs.GetItemRect(0, &r), 1);
    EXPECT_EQ(std::vector<LONG>({r.left, r.top, r.right, r.bottom}),
              std::vector<LONG>({8, 3, 8 + general.cx + 18, 3 + general.cy + 6}));
    ASSERT_EQ(tabs.GetItemRect(1, &r), 1);
    EXPECT_EQ(r.left, 8 + general.cx + 18);
    EXPECT_EQ(r.right - r.left, thresholds.cx + 18);
    // Four tabs have the indexes 0 to 3, so 4 is refused with 0.
    EXPECT_EQ(tabs.GetItemRect(4, &r), 0);
    // All tabs fit: no arrows, and scrolling forward does nothing.
    EXPECT_FALSE(tabs.ArrowsShown());
    // The arrows work through commands to the strip itself: 1001 scrolls forward and 1000 back.
    // Sending one directly tests the limit even though no arrow is visible to click.
    tabs.SendMessage(WM_COMMAND, 1001);
    EXPECT_EQ(tabs.GetScrollOffset(), 0);
    // A click on another tab selects it and tells the parent.
    RECT second{};
    tabs.GetItemRect(1, &second);
    POINT p = ScreenPoint(tabs, second.left + 5, second.top + 5);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    EXPECT_EQ(tabs.m_nCurrent, 1);
    ASSERT_EQ(parent.notes.size(), 1u);
    EXPECT_EQ(parent.notes[0].first, static_cast<int>(TCN_SELCHANGE));
    tabs.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(TabTest, ClosingTheSelectedTabTellsTheParentFirstAndSelectsTheNewLast) {
    TabParent parent;
    ASSERT_TRUE(parent.Make());
    CDSTabCtrl tabs;
    parent.tabs = &tabs;
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | CDSTabCtrl::kArrows | CDSTabCtrl::kCloseBox,
                            CRect(0, 0, 480, 30), &parent, 41));
    for (const char* caption : {"One", "Two", "Three"})
        tabs.InsertItem(tabs.GetItemCount(), caption);
    // Measured while tab 2 is not selected, because only the selected tab makes room for the close
    // box.
    RECT before{};
    tabs.GetItemRect(2, &before);
    // The member is set directly and no notification is sent, so the parent's notes stay empty
    // until the click. The next GetItemRect already reflects the new selection.
    tabs.m_nCurrent = 2;
    RECT selected{};
    tabs.GetItemRect(2, &selected);
    EXPECT_EQ(selected.right - selected.left,
              before.right - before.left + 8);  // the close box's room
    Screenshot("tab_strip");
    RECT box = tabs.CloseBoxRect();
    POINT p = ScreenPoint(tabs, box.left + 2, box.top + 2);
    display->Click(p.x, p.y);
    display->PumpUntilIdle();
    ASSERT_EQ(parent.notes.size(), 1u);
    // The recorded current index is still 2, so the parent heard of the closing while the tab
    // existed and can look it up or release what belongs to it.
    EXPECT_EQ(parent.notes[0], std::make_pair(static_cast<int>(CDSTabCtrl::kCloseNotification), 2));
    EXPECT_EQ(tabs.GetItemCount(), 2);
    // The closed tab was the last one, so the selection falls to the new last index, 1.
    EXPECT_EQ(tabs.m_nCurrent, 1);
    // Deleting down to none leaves the current index at 0.
    EXPECT_EQ(tabs.DeleteItem(0), 1);
    EXPECT_EQ(tabs.DeleteItem(0), 1);
    EXPECT_EQ(tabs.m_nCurrent, 0);
    // With no tabs left there is nothing to delete, and the call reports 0 instead of 1.
    EXPECT_EQ(tabs.DeleteItem(0), 0);
    tabs.DestroyWindow();
    parent.DestroyWindow();
}

TEST_F(TabTest, TabsThatDoNotFitShowTheArrowsAndScrollByWholeTabs) {
    TabParent parent;
    ASSERT_TRUE(parent.Make());
    CDSTabCtrl tabs;
    // The five tabs cannot fit into 160 pixels: the left margin of 8 and the padding of 18 per tab
    // take 98, leaving 62 for all five captions.
    ASSERT_TRUE(tabs.Create(WS_CHILD | WS_VISIBLE | CDSTabCtrl::kArrows, CRect(0, 0, 160, 30),
                            &parent, 42));
    for (const char* caption : {"Alpha", "Bravo", "Charlie", "Delta", "Echo"})
        tabs.InsertItem(tabs.GetItemCount(), caption);
    EXPECT_TRUE(tabs.ArrowsShown());
    // Taken before scrolling, while the first tab is still at its starting place.
    RECT first{};
    tabs.GetItemRect(0, &first);
    tabs.SendMessage(WM_COMMAND, 1001);
    // One forward step moves by the exact width of the first tab, so the second tab then starts
    // where the first one did.
    EXPECT_EQ(tabs.GetScrollOffset(), first.right - first.left);
    tabs.SendMessage(WM_COMMAND, 1000);
    EXPECT_EQ(tabs.GetScrollOffset(), 0);
    tabs.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace

namespace {

using ControlBaseTest = SkinWindowTest;

TEST_F(ControlBaseTest, ImageKeysAreTheControlsOwnCopies) {
    RecordingParent parent;
    ASSERT_TRUE(parent.Make());
    CDSButton button;
    ASSERT_TRUE(button.Create("Keys", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, CRect(10, 10, 100, 34),
                              &parent, 600));
    {
        // The string lives only inside this block. If the button kept the pointer, the comparison
        // after the block would read freed or changed memory.
        std::string key = "PUSHBUTTON_OVER";
        EXPECT_EQ(button.SetImageAt(0, key.c_str(), FALSE), 1);
        key = "SOMETHING_ELSE";  // the caller's text changes, the control's key does not
    }
    EXPECT_STREQ(button.GetImageKey(0), "PUSHBUTTON_OVER");
    EXPECT_EQ(button.SetImageAt(4, "PUSHBUTTON_NOR", FALSE), 0);  // past the key count
    // A count of 0 removes all the keys, and the array's null entry is not used as a key.
    const char* none[] = {nullptr};
    EXPECT_EQ(button.SetImageKeys(none, 0, FALSE), 1);
    EXPECT_EQ(button.GetImageCount(), 0);
    button.DestroyWindow();
    parent.DestroyWindow();
}

}  // namespace
