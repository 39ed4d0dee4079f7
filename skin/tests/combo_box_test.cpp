// The skinned combo box on the headless desktop: its drop-down's heights, choosing with the
// mouse and keys and the notifications in their order, filtering, the press-and-drag opening,
// closing on deactivation and lost focus, items and the indexes that follow them, the earlier
// form, owners that rebuild the combo inside their handlers, and how it looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/dialog.h"
#include "platform/edit.h"
#include "platform/edit_ctrl.h"
#include "platform/list_controls.h"
#include "skin/controls/ds_cb_list_box.h"
#include "skin/controls/ds_combo_box.h"
#include "skin/controls/ds_dialog.h"
#include "skin/controls/ds_list_box_wnd.h"
#include "skin_window_fixture.h"

namespace {

constexpr int kCombo = 0x6BC;  // tags of the private messages in the parent's log
constexpr int kEscape = 0x6BD;

// A parent that logs the combo's notification codes and private messages, and runs a hook
// inside each (owners rebuild their combos there).
class ComboParent : public CWnd {
public:
    std::vector<int> codes;
    std::function<void(int)> onNotify;
    BOOL Make(int x = 20, int y = 20, int w = 400, int h = 300) {
        return CreateEx(0, nullptr, "combos", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, w, h,
                        nullptr, nullptr);
    }
    // The log without the hover and focus codes, which depend on where the mouse went.
    std::vector<int> Choices() const {
        std::vector<int> out;
        for (int c : codes)
            if (c != CBN_SETFOCUS && c != CBN_KILLFOCUS && c != CDSComboBox::kHighlightChanged)
                out.push_back(c);
        return out;
    }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND && lParam != 0) {
            Log(HIWORD(wParam));
            return 0;
        }
        if (message == kCombo || message == kEscape) {
            Log(static_cast<int>(message));
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    void Log(int code) {
        codes.push_back(code);
        if (onNotify) onNotify(code);
    }
};

class ComboBoxTest : public SkinWindowTest {
protected:
    void SetUp() override {
        SkinWindowTest::SetUp();
        ASSERT_TRUE(parent.Make());
    }
    void TearDown() override {
        parent.onNotify = nullptr;
        if (combo && combo->m_hWnd) combo->DestroyWindow();
        combo.reset();
        if (parent.m_hWnd) parent.DestroyWindow();
        SkinWindowTest::TearDown();
    }
    CDSComboBox& Make(DWORD style, std::vector<std::string> items = {},
                      CDSComboBox::Form form = CDSComboBox::Form::kConsole, int filter = 0,
                      CRect rect = CRect(20, 20, 220, 42)) {
        combo = std::make_unique<CDSComboBox>(form);
        combo->m_bFilter = filter;
        EXPECT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | style, rect, &parent, 31));
        for (const std::string& item : items) combo->AddString(item.c_str());
        Pump();
        parent.codes.clear();
        return *combo;
    }
    // Pumps as a dialog's loop does: the windows from the target up see each message first.
    void Pump() {
        MSG m;
        for (int i = 0; i < 100000; ++i) {
            if (!::PeekMessage(&m, nullptr, 0, 0, PM_REMOVE)) {
                if (tarvex::user::QueueIdle()) return;
                continue;
            }
            bool taken = false;
            for (HWND h = m.hwnd; h != nullptr && !taken; h = ::GetParent(h))
                if (CWnd* w = CWnd::FromHandlePermanent(h)) taken = w->PreTranslateMessage(&m);
            if (!taken) {
                ::TranslateMessage(&m);
                ::DispatchMessage(&m);
            }
        }
    }
    void ClickAt(HWND hwnd, int x, int y) {
        POINT p = ScreenPoint(hwnd, x, y);
        display->Click(p.x, p.y);
        Pump();
    }
    void ClickButton() {
        RECT b = combo->GetButtonRect();
        ClickAt(*combo, (b.left + b.right) / 2, (b.top + b.bottom) / 2);
    }
    CDSCBListBox& List() { return *combo->GetList(); }
    // Client point of item `index` of the open list (rows of 23 from y = 2).
    void ClickItem(int index) { ClickAt(List(), 30, 2 + (index - List().GetTopIndex()) * 23 + 11); }
    void Key(int vkey) {
        display->PressKey(vkey);
        Pump();
    }

    ComboParent parent;
    std::unique_ptr<CDSComboBox> combo;
};

const std::vector<std::string> kFive = {"one", "two", "three", "four", "five"};

TEST_F(ComboBoxTest, DropHeightsFollowTheItemsUpTo300) {
    struct Case {
        int items;
        int button;
        int height;
    } cases[] = {{5, 0, 119}, {5, 1, 139}, {20, 0, 300}, {20, 1, 300}, {0, 0, 4}, {15, 1, 300}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.items << " items, button row " << c.button);
        combo = std::make_unique<CDSComboBox>();
        combo->m_bDropButton = c.button;
        combo->m_strDropButtonText = "More...";
        ASSERT_TRUE(combo->Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST, CRect(20, 20, 220, 42),
                                  &parent, 31));
        for (int i = 0; i < c.items; ++i) combo->AddString(("Item " + std::to_string(i)).c_str());
        EXPECT_EQ(combo->GetDropDown()->GetDropHeight(), c.height);
        CRect drop, face;
        combo->GetDropDown()->GetWindowRect(&drop);
        combo->GetWindowRect(&face);
        EXPECT_EQ(drop.Height(), c.height);
        EXPECT_EQ(drop.top, face.bottom);  // below the combo
        EXPECT_EQ(drop.left, face.left);
        EXPECT_EQ(face.Height(), 22);  // the tallest of the combo's images
        if (c.items == 15 && c.button) {
            // The list scrolls above the button row, which takes the last 20 pixels.
            combo->GetDropDown()->PopUp();
            Pump();
            EXPECT_TRUE(List().VertBar().IsWindowVisible());
            CRect button;
            combo->GetDropDown()->Button().GetWindowRect(&button);
            // Its row is the last 20 pixels (a push button keeps its image's height).
            EXPECT_EQ(button.top, drop.bottom - 20);
            CRect list;
            List().GetWindowRect(&list);
            EXPECT_EQ(list.bottom, button.top);
            EXPECT_TRUE(combo->GetDropDown()->Button().IsWindowVisible());
            // Clicking it closes the drop-down with cancel and reports code 300.
            parent.codes.clear();
            ClickAt(combo->GetDropDown()->Button(), 20, 10);
            EXPECT_FALSE(combo->IsDroppedDown());
            EXPECT_EQ(parent.Choices(), (std::vector<int>{CBN_CLOSEUP, CBN_SELENDCANCEL, 300}));
        }
        combo->DestroyWindow();
    }
    // A drop width of its own.
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    c.m_nDropWidth = 333;
    c.PositionDropDown();
    CRect drop;
    c.GetDropDown()->GetWindowRect(&drop);
    EXPECT_EQ(drop.Width(), 333);
}

TEST_F(ComboBoxTest, ChoosingWithTheMouseReportsCloseUpSelEndOkThenSelChange) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    ClickButton();
    ASSERT_TRUE(c.IsDroppedDown());
    EXPECT_EQ(parent.Choices(), std::vector<int>{CBN_DROPDOWN});
    // The highlight follows the mouse: code 11 per new item, the face keeps the old choice.
    parent.codes.clear();
    MoveTo(List(), 30, 2 + 23 + 11);
    MoveTo(List(), 30, 2 + 2 * 23 + 11);
    EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), 11), 2);
    EXPECT_EQ(List().GetCurSel(), 2);
    EXPECT_EQ(c.GetSavedSel(), -1);
    parent.codes.clear();
    ClickItem(2);
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(parent.Choices(), (std::vector<int>{CBN_CLOSEUP, CBN_SELENDOK, CBN_SELCHANGE}));
    EXPECT_EQ(c.GetCurSel(), 2);
    EXPECT_EQ(c.SendMessage(CB_GETCURSEL), 2);
    EXPECT_EQ(std::string(c.GetText().GetString()), "three");
    // Escape in the open list closes it with cancel and restores the choice.
    ClickButton();
    MoveTo(List(), 30, 2 + 4 * 23 + 11);
    ASSERT_EQ(List().GetCurSel(), 4);
    parent.codes.clear();
    List().SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    Pump();
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(parent.Choices(), (std::vector<int>{CBN_CLOSEUP, CBN_SELENDCANCEL}));
    EXPECT_EQ(c.GetCurSel(), 2);
    // Enter in the list chooses the caret's item.
    ClickButton();
    parent.codes.clear();
    List().SendMessage(WM_KEYDOWN, VK_DOWN, 0);  // the list's caret was on the choice
    Pump();
    EXPECT_FALSE(c.IsDroppedDown());  // a key that changes the selection chooses
    EXPECT_EQ(c.GetCurSel(), 3);
}

TEST_F(ComboBoxTest, KeysOnAFocusedDropListMoveTheChoiceAndEnterEscapeGoToTheParent) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    c.SetFocus();
    Pump();
    parent.codes.clear();
    Key(VK_DOWN);
    EXPECT_EQ(c.GetCurSel(), 0);
    Key(VK_DOWN);
    Key(VK_END);
    EXPECT_EQ(c.GetCurSel(), 4);
    EXPECT_EQ(std::count(parent.codes.begin(), parent.codes.end(), CBN_SELCHANGE), 3);
    parent.codes.clear();
    Key(VK_RETURN);
    Key(VK_ESCAPE);
    EXPECT_EQ(parent.codes, (std::vector<int>{kCombo, kEscape}));
    EXPECT_FALSE(c.IsDroppedDown());
}

TEST_F(ComboBoxTest, AComboWithoutItemsAsksForThemAndOpensOnTheNextClick) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST);
    parent.onNotify = [&](int code) {
        if (code == CBN_DROPDOWN && c.GetCount() == 0)
            for (const std::string& s : kFive) c.AddString(s.c_str());
    };
    ClickButton();
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(parent.Choices(), std::vector<int>{CBN_DROPDOWN});
    EXPECT_EQ(c.GetCount(), 5);
    ClickButton();
    EXPECT_TRUE(c.IsDroppedDown());
    ClickButton();  // a second click closes it with cancel
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(parent.Choices(),
              (std::vector<int>{CBN_DROPDOWN, CBN_DROPDOWN, CBN_CLOSEUP, CBN_SELENDCANCEL}));
}

TEST_F(ComboBoxTest, PressingAndDraggingDownOpensTheListBeforeTheRelease) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    POINT p = ScreenPoint(c, 40, 10);
    display->MoveMouse(p.x, p.y);
    display->Press();
    Pump();
    EXPECT_EQ(c.GetButtonState(), CDSComboBox::kPressed);
    EXPECT_FALSE(c.IsDroppedDown());
    display->MoveMouse(p.x, p.y + 30);  // into the (hidden) drop-down's place
    Pump();
    EXPECT_TRUE(c.IsDroppedDown());
    EXPECT_EQ(::GetCapture(), nullptr);
    // Releasing over an item chooses it.
    POINT item = ScreenPoint(List(), 30, 2 + 23 + 11);
    display->MoveMouse(item.x, item.y);
    display->Release();
    Pump();
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(c.GetCurSel(), 1);
}

TEST_F(ComboBoxTest, DeactivationAndLostFocusCloseTheDropDownByForm) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    ClickButton();
    ASSERT_TRUE(c.IsDroppedDown());
    parent.codes.clear();
    c.GetDropDown()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(parent.Choices(), (std::vector<int>{CBN_CLOSEUP, CBN_SELENDCANCEL}));
    // The console's drop-down closes when it loses the focus, unless asked to stay open.
    ClickButton();
    c.GetDropDown()->m_bKeepOpen = TRUE;
    c.GetDropDown()->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(c.IsDroppedDown());
    c.GetDropDown()->m_bKeepOpen = FALSE;
    c.GetDropDown()->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(c.IsDroppedDown());
    // The earlier form's drop-down stays open.
    c.DestroyWindow();
    CDSComboBox& early = Make(CBS_DROPDOWNLIST, kFive, CDSComboBox::Form::kEarlier, 1);
    EXPECT_FALSE(early.GetDropDown()->ClosesOnLostFocus());
    ClickButton();
    early.GetDropDown()->SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(early.IsDroppedDown());
    early.GetDropDown()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_FALSE(early.IsDroppedDown());
}

TEST_F(ComboBoxTest, AnotherProgramTakingTheInputClosesTheDropDown) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    c.SetFocus();
    ClickButton();
    ASSERT_TRUE(c.IsDroppedDown());
    ASSERT_NE(::GetActiveWindow(), nullptr);
    parent.codes.clear();
    tarvex::user::InputEvent away;
    away.kind = tarvex::user::InputKind::Deactivate;
    tarvex::user::InjectInput(away);
    Pump();
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(::GetActiveWindow(), nullptr);
    const std::vector<int> choices = parent.Choices();
    ASSERT_GE(choices.size(), 2u);
    EXPECT_EQ(choices[0], CBN_CLOSEUP);
    EXPECT_EQ(choices[1], CBN_SELENDCANCEL);
}

TEST_F(ComboBoxTest, FilterNarrowsTheListToItemsContainingTheTypedText) {
    CDSComboBox& c = Make(CBS_DROPDOWN, {"Abc", "xAB", "b"}, CDSComboBox::Form::kConsole, 1);
    ASSERT_NE(c.GetEdit(), nullptr);
    c.GetEdit()->SetFocus();
    Pump();
    display->TypeText("ab");
    Pump();
    ASSERT_TRUE(c.IsDroppedDown());
    ASSERT_EQ(c.GetCount(), 2);
    EXPECT_STREQ(List().GetTextPtr(0), "Abc");
    EXPECT_STREQ(List().GetTextPtr(1), "xAB");
    EXPECT_EQ(::GetFocus(), c.GetEdit()->m_hWnd);  // typing goes on in the edit
    Key(VK_BACK);
    EXPECT_TRUE(c.IsDroppedDown());
    EXPECT_EQ(c.GetCount(), 2);  // "a": Abc and xAB
    Key(VK_BACK);
    EXPECT_FALSE(c.IsDroppedDown());
    // The button brings the whole list back.
    ClickButton();
    EXPECT_TRUE(c.IsDroppedDown());
    EXPECT_EQ(c.GetCount(), 3);
    // Choosing shows the item's text in the edit.
    ClickItem(2);
    EXPECT_EQ(std::string(c.GetText().GetString()), "b");
    CString shown;
    c.GetEdit()->GetWindowText(shown);
    EXPECT_STREQ(shown.GetString(), "b");
    // A filter that matches nothing closes the list; Escape empties the filter and opens all.
    c.GetEdit()->SetFocus();
    display->TypeText("zz");
    Pump();
    EXPECT_FALSE(c.IsDroppedDown());
    EXPECT_EQ(c.GetCount(), 0);
    parent.codes.clear();
    Key(VK_ESCAPE);
    EXPECT_EQ(parent.codes.front(), kEscape);
    EXPECT_TRUE(c.IsDroppedDown());
    EXPECT_EQ(c.GetCount(), 3);
    // The earlier form ignores the filter setting.
    c.DestroyWindow();
    CDSComboBox& early = Make(CBS_DROPDOWN, {"Abc", "xAB", "b"}, CDSComboBox::Form::kEarlier, 1);
    early.GetEdit()->SetFocus();
    display->TypeText("ab");
    Pump();
    EXPECT_FALSE(early.IsDroppedDown());
    EXPECT_EQ(early.GetCount(), 3);
}

TEST_F(ComboBoxTest, EnterInTheEditCommitsTheTypedText) {
    CDSComboBox& c = Make(CBS_DROPDOWN, kFive);
    c.GetEdit()->SetFocus();
    display->TypeText("four");
    Pump();
    EXPECT_EQ(c.GetCurSel(), 3);  // the edit's change already looked the text up
    parent.codes.clear();
    Key(VK_RETURN);
    EXPECT_EQ(parent.Choices(), std::vector<int>{CBN_SELCHANGE});
    EXPECT_EQ(c.GetCurSel(), 3);
    // A text that matches no item is kept as the free text.
    EXPECT_EQ(c.SetText("seven"), 1);
    EXPECT_EQ(c.GetCurSel(), -1);
    EXPECT_EQ(c.SendMessage(CB_GETCURSEL), -1);
    EXPECT_EQ(std::string(c.GetText().GetString()), "seven");
    CString shown;
    c.GetEdit()->GetWindowText(shown);
    EXPECT_STREQ(shown.GetString(), "seven");
}

TEST_F(ComboBoxTest, ItemServicesAndTheIndexesThatFollowTheirItems) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    EXPECT_EQ(
        c.SendMessage(CB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>("thr")),
        -1);  // exact, never a prefix
    EXPECT_EQ(c.SendMessage(CB_FINDSTRING, 0, reinterpret_cast<LPARAM>("three")), 2);
    EXPECT_EQ(c.FindStringExact(3, "three"), -1);
    EXPECT_EQ(c.FindStringExact(5, "one"), -1);
    EXPECT_EQ(c.SendMessage(CB_SELECTSTRING, 0, reinterpret_cast<LPARAM>("two")), 1);
    EXPECT_EQ(List().GetItem(1)->mark, 1);
    EXPECT_EQ(c.GetCurSel(), -1);  // marking does not select
    EXPECT_EQ(c.SendMessage(CB_SETITEMDATA, 4, 99), 0);
    EXPECT_EQ(c.SendMessage(CB_GETITEMDATA, 4), 99);
    EXPECT_EQ(c.SetItemData(5, 1), -1);
    EXPECT_EQ(c.InsertString(6, "x"), FALSE);
    EXPECT_EQ(c.DeleteString(5), FALSE);
    // Selection, its copy, the caret and the saved choice stay on their items.
    ASSERT_EQ(c.SetCurSel(3), 0);
    ASSERT_EQ(c.SetCurSel(9), -1);
    ASSERT_EQ(c.SetCurSel(3), 0);
    struct Step {
        const char* what;
        int op, index, sel;
    } steps[] = {
        {"delete before", -1, 0, 2},      {"insert before", +1, 1, 3},
        {"delete after", -1, 4, 3},       {"insert at the end", +1, -1, 3},
        {"delete the choice", -1, 3, -1},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        if (s.op < 0)
            EXPECT_TRUE(c.DeleteString(s.index));
        else
            EXPECT_TRUE(c.InsertString(s.index, "new"));
        EXPECT_EQ(List().GetCurSel(), s.sel);
        EXPECT_EQ(List().GetSelCopy(), s.sel);
        EXPECT_EQ(List().GetCaretIndex(), s.sel);
        EXPECT_EQ(c.GetSavedSel(), s.sel);
    }
    c.SendMessage(CB_RESETCONTENT);
    EXPECT_EQ(c.GetCount(), 0);
    EXPECT_EQ(c.GetSavedSel(), -1);
    EXPECT_EQ(c.SendMessage(CB_GETLBTEXTLEN, 0), -1);
}

TEST_F(ComboBoxTest, TextCopiesAreBoundedAndNeverSplitACharacter) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, {"汉字ab", "plain"});
    struct Case {
        int size;
        const char* expect;
    } cases[] = {{1, ""}, {3, ""}, {4, "汉"}, {6, "汉"}, {7, "汉字"}, {8, "汉字a"}, {9, "汉字ab"}};
    for (const Case& k : cases) {
        char buffer[16];
        std::memset(buffer, 'Z', sizeof buffer);
        ASSERT_EQ(c.GetLBText(0, buffer, k.size), 0) << k.size;
        EXPECT_STREQ(buffer, k.expect) << k.size;
        EXPECT_EQ(buffer[k.size], 'Z') << k.size;  // nothing written past the buffer
    }
    char buffer[16];
    EXPECT_EQ(c.GetLBText(2, buffer, 16), -1);
    EXPECT_EQ(c.GetLBText(0, buffer, 0), -1);
    // The platform's message form: the caller sized the buffer from the length.
    const LRESULT length = c.SendMessage(CB_GETLBTEXTLEN, 0);
    ASSERT_EQ(length, 8);
    std::string whole(static_cast<std::size_t>(length) + 1, '\0');
    EXPECT_EQ(c.SendMessage(CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(whole.data())), 8);
    EXPECT_STREQ(whole.c_str(), "汉字ab");
    EXPECT_EQ(c.SendMessage(CB_GETLBTEXT, 7, reinterpret_cast<LPARAM>(whole.data())), CB_ERR);
    // Under GBK the same characters take two bytes each.
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    c.AddString(tarvex::from_utf8("汉字ab").c_str());
    EXPECT_EQ(c.GetLBText(2, buffer, 4), 0);
    EXPECT_EQ(std::string(buffer), tarvex::from_utf8("汉"));
    ASSERT_TRUE(tarvex::set_ansi_code_page(65001));
}

TEST_F(ComboBoxTest, FontPickerCaptionsAreComparedInTheProcessCodePage) {
    for (UINT page : {65001u, 936u}) {
        SCOPED_TRACE(page);
        ASSERT_TRUE(tarvex::set_ansi_code_page(page));
        CDSComboBox& c = Make(CBS_DROPDOWNLIST);
        for (const char* text : {"最近使用字体", "Courier", "所有字体", "宋体"})
            c.AddString(tarvex::from_utf8(text).c_str());
        EXPECT_TRUE(List().GetItem(0)->caption);
        EXPECT_FALSE(List().GetItem(1)->caption);
        EXPECT_TRUE(List().GetItem(2)->caption);
        ClickButton();
        MoveTo(List(), 30, 2 + 2 * 23 + 11);  // over a caption: no highlight
        EXPECT_EQ(List().GetCurSel(), -1);
        ClickItem(0);  // a caption cannot be chosen
        EXPECT_TRUE(c.IsDroppedDown());
        ClickItem(3);
        EXPECT_EQ(c.GetCurSel(), 3);
        c.DestroyWindow();
    }
    ASSERT_TRUE(tarvex::set_ansi_code_page(65001));
}

TEST_F(ComboBoxTest, ItemsAreMeasuredWhenAddedAndDrawnWhenFirstShown) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST);
    for (int i = 0; i < 100; ++i) c.AddString(("Item " + std::to_string(i)).c_str());
    c.InsertStringWithIcon(0, "with icon", "COMBOBOX_BUTTON_NOR");
    const CDSCBListBox::Item* plain = List().GetItem(1);
    const CDSCBListBox::Item* icon = List().GetItem(0);
    EXPECT_EQ(plain->height, 23);
    EXPECT_GT(plain->width, 2);
    EXPECT_EQ(icon->height, 23);
    EXPECT_EQ(List().RenderedCount(), 0);
    ClickButton();
    ASSERT_TRUE(c.IsDroppedDown());
    const int shown = List().RenderedCount();
    EXPECT_GE(shown, 12);
    EXPECT_LE(shown, 14);  // only the rows that show
    // The icon item is 18 pixels wider than its text's width (a 18-pixel icon).
    CDSComboBox& other = c;
    other.AddString("with icon");
    EXPECT_EQ(icon->width - List().GetItem(List().GetCount() - 1)->width, 18);
}

TEST_F(ComboBoxTest, ScrollingPastTheSixteenBitWordTakesTheBarsOwnPosition) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST);
    std::vector<CDSCBListBox::ItemPtr> items;
    for (int i = 0; i < 70000; ++i) {
        auto item = std::make_shared<CDSCBListBox::Item>();
        item->flags = CDSCBListBox::kTextItem;
        item->text = "Row " + std::to_string(i);
        item->height = 23;
        item->width = 60;
        items.push_back(item);
    }
    List().AppendItems(items);
    c.PositionDropDown();
    ClickButton();
    ASSERT_TRUE(c.IsDroppedDown());
    CDSScrollBar& bar = List().VertBar();
    ASSERT_TRUE(bar.IsWindowVisible());
    const int last = 70000 - List().GetVisibleCount();
    bar.SetScrollPos(last, FALSE);
    List().SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, last & 0xFFFF),
                       reinterpret_cast<LPARAM>(bar.m_hWnd));
    EXPECT_EQ(List().GetTopIndex(), last);
    // The last row shows: its picture was drawn.
    EXPECT_FALSE(List().GetItem(69999)->picture.empty());
}

TEST_F(ComboBoxTest, DialogsTakeNativeComboBoxesOverWithTheirItems) {
    tarvex::res::DialogTemplate t;
    t.style = WS_POPUP | WS_VISIBLE;
    t.cx = 160;
    t.cy = 100;
    tarvex::res::DialogItem native;
    native.class_name = "ComboBox";
    native.style = WS_CHILD | WS_VISIBLE | CBS_DROPDOWN;
    native.id = 60;
    native.x = 10, native.y = 10, native.cx = 100, native.cy = 80;
    t.items = {native};
    CDSDialog dialog(4271);
    ASSERT_TRUE(dialog.CreateIndirect(t));
    auto* taken =
        dynamic_cast<CDSComboBox*>(CWnd::FromHandlePermanent(dialog.GetDlgItem(60)->m_hWnd));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->GetOwnerValue(), 1);
    EXPECT_EQ(taken->ComboStyle(), 2);
    EXPECT_NE(taken->GetEdit(), nullptr);
    EXPECT_EQ(taken->SendMessage(CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("x")), 0);
    EXPECT_EQ(taken->GetCount(), 1);
    CRect r;
    taken->GetClientRect(&r);
    EXPECT_EQ(r.Height(), 22);
    dialog.DestroyWindow();
    Pump();
}

// Random clicks, moves, keys and edits while the owner clears or deletes items in every
// handler: nothing may dangle (the sanitizers watch), every index stays in range.
TEST_F(ComboBoxTest, RandomActionsWithAnOwnerRebuildingInEveryHandler) {
    std::mt19937 random(1817);
    for (int run = 0; run < 6; ++run) {
        SCOPED_TRACE(run);
        const DWORD style = run % 2 ? CBS_DROPDOWN : CBS_DROPDOWNLIST;
        CDSComboBox& c = Make(style, kFive, CDSComboBox::Form::kConsole, run % 3 == 2);
        parent.onNotify = [&](int) {
            switch (random() % 5) {
                case 0:
                    c.ResetContent(TRUE);
                    break;
                case 1:
                    if (c.GetCount() > 0) c.DeleteString(static_cast<int>(random() % c.GetCount()));
                    break;
                case 2:
                    c.AddString("added");
                    break;
                default:
                    break;
            }
        };
        for (int step = 0; step < 60; ++step) {
            if (c.GetCount() < 3)
                for (int i = 0; i < 4; ++i) c.AddString(("R" + std::to_string(i)).c_str());
            switch (random() % 7) {
                case 0:
                    ClickButton();
                    break;
                case 1:
                    if (c.IsDroppedDown()) ClickItem(static_cast<int>(random() % 5));
                    break;
                case 2:
                    if (c.IsDroppedDown()) MoveTo(List(), 30, 2 + static_cast<int>(random() % 120));
                    break;
                case 3:
                    if (c.IsDroppedDown())
                        List().SendMessage(
                            WM_KEYDOWN,
                            std::vector<int>{VK_RETURN, VK_ESCAPE, VK_DOWN, VK_UP}[random() % 4],
                            0);
                    break;
                case 4:
                    if (c.GetEdit()) {
                        c.GetEdit()->SetFocus();
                        display->TypeText(random() % 2 ? "r" : "o");
                    }
                    break;
                case 5:
                    c.GetDropDown()->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
                    break;
                default:
                    c.SetCurSel(static_cast<int>(random() % 6) - 1);
                    break;
            }
            Pump();
            ASSERT_GE(c.GetCurSel(), -1);
            ASSERT_LT(c.GetCurSel(), std::max(1, c.GetCount()));
            ASSERT_LT(List().GetCaretIndex(), std::max(1, c.GetCount()));
            ASSERT_LT(c.GetSavedSel(), std::max(1, c.GetCount()));
        }
        parent.onNotify = nullptr;
        c.DestroyWindow();
        Pump();
    }
    // An owner that destroys the combo inside the choice's notification.
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, kFive);
    parent.onNotify = [&](int code) {
        if (code == CBN_SELENDOK) combo->DestroyWindow();
    };
    ClickButton();
    ClickItem(1);
    EXPECT_EQ(c.m_hWnd, nullptr);
    parent.onNotify = nullptr;
}

TEST_F(ComboBoxTest, HoverAndPressChangeTheButtonsPixels) {
    CDSComboBox& c = Make(CBS_DROPDOWNLIST, {"English item", "中文条目"});
    c.SetCurSel(0);
    RECT b = c.GetButtonRect();
    auto button = [&] {
        POINT p = ScreenPoint(c, b.left + 2, b.top + 2);
        display->PumpUntilIdle();
        return display->ReadPixel(p.x, p.y);
    };
    const COLORREF normal = button();
    EXPECT_EQ(normal, RGB(0xE4, 0xE8, 0xEC));
    MoveTo(c, 40, 10);
    Pump();
    const COLORREF hover = button();
    POINT p = ScreenPoint(c, 40, 10);
    display->MoveMouse(p.x, p.y);
    display->Press();
    Pump();
    const COLORREF pressed = button();
    display->Release();
    Pump();
    EXPECT_NE(hover, normal);
    EXPECT_NE(pressed, hover);
    EXPECT_EQ(pressed, RGB(0xB0, 0xC8, 0xE0));
    EXPECT_EQ(display->ReadPixel(ScreenPoint(c, 0, 0).x, ScreenPoint(c, 0, 0).y),
              RGB(100, 130, 160));  // the border
    ASSERT_TRUE(c.IsDroppedDown());
    MoveTo(List(), 30, 2 + 23 + 11);
    Screenshot("combo_box_open");
    c.EnableWindow(FALSE);
    c.Repaint();
    EXPECT_EQ(button(), RGB(0xEE, 0xEE, 0xEE));
}

TEST_F(ComboBoxTest, AComboAtTheBottomOfTheScreenIsCoveredByItsDropDown) {
    // A parent reaching the bottom of the 800 x 600 desktop, the combo in its last rows.
    parent.DestroyWindow();
    ASSERT_TRUE(parent.Make(100, 480, 300, 120));
    CDSComboBox& c =
        Make(CBS_DROPDOWNLIST,
             {"最近使用字体", "Arial", "所有字体", "宋体", "Courier", "微软雅黑", "Times"},
             CDSComboBox::Form::kConsole, 0, CRect(20, 80, 220, 102));
    c.SetCurSel(3);
    ClickButton();
    ASSERT_TRUE(c.IsDroppedDown());
    RECT work;
    ASSERT_TRUE(::SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0));
    CRect drop, face;
    c.GetDropDown()->GetWindowRect(&drop);
    c.GetWindowRect(&face);
    EXPECT_LT(drop.bottom, work.bottom);
    EXPECT_LT(drop.top, face.bottom);  // pushed up over the combo, not opened above it
    EXPECT_GT(drop.top, face.bottom - drop.Height());
    EXPECT_EQ(drop.Height(), 7 * 23 + 4);
    // Moving over the combo keeps it inside the work area.
    MoveTo(c, 40, 5);
    CRect again;
    c.GetDropDown()->GetWindowRect(&again);
    EXPECT_EQ(again, drop);
    MoveTo(List(), 30, 2 + 4 * 23 + 11);
    Screenshot("combo_box_pushed_up");
}

}  // namespace
