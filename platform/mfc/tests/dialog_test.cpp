/*
 * Runs dialogs built from the IDD_SETTINGS template, modeless and modal, and checks layout,
 * keyboard movement, data exchange, command routing and background painting. Keys are either built
 * as MSG structures and handed to IsDialogMessage, or posted by the dialog itself while DoModal
 * pumps messages. SettingsDialog carries its script in OnScript, one step per posted message, and
 * leaves what it saw in members that the test reads once the window is gone. RoutingOwner and
 * RoutingDialog record the commands that reach them, which shows who handled what.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/program_ids.h"
#include "dialog_test_controls.h"
#include "platform/dc.h"
#include "platform/gdi.h"
#include "platform/win_app.h"

namespace {

using dialog_test::kWantsTab;
using dialog_test::register_test_controls;

class DialogTest : public ::testing::Test {
protected:
    void SetUp() override { register_test_controls(); }
    void TearDown() override { AfxDeleteTempMap(); }
};

// Yields the id of whichever control has the focus, so tests can compare with resource ids instead
// of window handles.
int focus_id() { return GetDlgCtrlID(GetFocus()); }

// Builds a key press without queuing it; the caller passes it to IsDialogMessage, so no message
// loop is needed. The other fields stay zero.
MSG key(HWND hwnd, WPARAM vk) {
    MSG m{};
    m.hwnd = hwnd;
    m.message = WM_KEYDOWN;
    m.wParam = vk;
    return m;
}

class SettingsView : public CDialog {
public:
    SettingsView() : CDialog(IDD_SETTINGS) {}
    bool init_called = false;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        init_called = true;
        // TRUE asks the dialog to focus its first tab stop itself; FALSE would mean that this
        // handler had already placed the focus.
        return TRUE;
    }
};

TEST_F(DialogTest, ModelessDialogIsBuiltFromItsTemplate) {
    SettingsView dlg;
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS));
    EXPECT_TRUE(dlg.init_called);
    // The permanent map holds only wrappers bound to their window, so getting dlg itself back
    // proves that messages reach this object and not a temporary one.
    EXPECT_EQ(CWnd::FromHandlePermanent(dlg.m_hWnd), &dlg);
    char cls[32];
    GetClassName(dlg.m_hWnd, cls, sizeof cls);
    EXPECT_STREQ(cls, "#32770");
    CString caption;
    dlg.GetWindowText(caption);
    EXPECT_EQ(caption, "Settings");

    // Dialog units follow the font: the client area is the template's size mapped.
    CRect size(0, 0, 160, 120);
    // MapDialogRect overwrites the rectangle in place: 160 by 120 dialog units go in, pixels come
    // out.
    ASSERT_TRUE(MapDialogRect(dlg.m_hWnd, &size));
    EXPECT_GT(size.Width(), 160);
    CRect client;
    dlg.GetClientRect(&client);
    EXPECT_EQ(client.Width(), size.Width());
    EXPECT_EQ(client.Height(), size.Height());
    // Each control sits at its mapped rectangle.
    CRect expected(80, 36, 140, 46);
    MapDialogRect(dlg.m_hWnd, &expected);
    CWnd* second = dlg.GetDlgItem(IDC_MODE_SECOND);
    ASSERT_NE(second, nullptr);
    CRect got;
    second->GetWindowRect(&got);
    // GetWindowRect gives screen coordinates, while the mapped template rectangle is relative to
    // the dialog's client area.
    dlg.ScreenToClient(&got);
    EXPECT_EQ(got, expected);
    // The low four bits of a button's style hold its type as one number, not separate flags, so
    // they are masked out and compared whole.
    EXPECT_EQ(second->GetStyle() & 0xF, 9u);

    EXPECT_EQ(focus_id(), IDC_COUNT);  // OnInitDialog returned TRUE
    // The answer packs two words: the default button's id in the low one and DC_HASDEFID in the
    // high one.
    EXPECT_EQ(dlg.GetDefID(), MAKELONG(IDOK, DC_HASDEFID));
    dlg.SetDefID(IDCANCEL);
    EXPECT_EQ(dlg.GetDefID(), MAKELONG(IDCANCEL, DC_HASDEFID));
    EXPECT_NE(dlg.SendMessage(WM_GETFONT), 0);
    dlg.DestroyWindow();
    EXPECT_EQ(dlg.m_hWnd, nullptr);
}

TEST_F(DialogTest, TabMovesOverTabStopsAndArrowsWithinGroups) {
    SettingsView dlg;
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS));
    // Tab order: creation order, WS_TABSTOP only, skipping the label and the disabled edit.
    const int order[] = {IDC_COUNT, IDC_RATIO, IDC_NAME, IDC_ENABLED, IDC_MODE_FIRST,
                         IDC_KIND,  IDOK,      IDCANCEL, IDC_COUNT};
    // The list repeats its first id at the end and the loop stops one entry short, so nine entries
    // give eight Tabs. The check after the loop covers the wrap from IDCANCEL back to IDC_COUNT.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        ASSERT_EQ(focus_id(), order[i]);
        MSG m = key(GetFocus(), VK_TAB);
        EXPECT_TRUE(IsDialogMessage(dlg.m_hWnd, &m));
    }
    EXPECT_EQ(focus_id(), IDC_COUNT);
    // TRUE asks for the previous tab stop; going back from the first one wraps to the last.
    EXPECT_EQ(GetDlgCtrlID(GetNextDlgTabItem(dlg.m_hWnd, GetFocus(), TRUE)), IDCANCEL);

    // Arrows run round the radio group (which ends where the combo's group starts) and check
    // the button they land on.
    ::SetFocus(::GetDlgItem(dlg.m_hWnd, IDC_MODE_FIRST));
    // From IDC_MODE_FIRST the four keys lead to second, third, then round the end to first, and
    // back round to third.
    struct Step {
        WPARAM vk;
        int focus;
    } steps[] = {{VK_DOWN, IDC_MODE_SECOND},
                 {VK_RIGHT, IDC_MODE_THIRD},
                 {VK_DOWN, IDC_MODE_FIRST},
                 {VK_UP, IDC_MODE_THIRD}};
    for (const Step& s : steps) {
        MSG m = key(GetFocus(), s.vk);
        EXPECT_TRUE(IsDialogMessage(dlg.m_hWnd, &m));
        EXPECT_EQ(focus_id(), s.focus);
        EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, s.focus), 1u);
    }
    // The third step had checked this button; landing on IDC_MODE_THIRD afterwards must have
    // cleared it again.
    EXPECT_EQ(IsDlgButtonChecked(dlg.m_hWnd, IDC_MODE_FIRST), 0u);

    // An edit that asks for arrows (and, when it says so, Tab) keeps them.
    HWND name = ::GetDlgItem(dlg.m_hWnd, IDC_NAME);
    ::SetFocus(name);
    MSG down = key(name, VK_DOWN);
    EXPECT_TRUE(IsDialogMessage(dlg.m_hWnd, &down));
    EXPECT_EQ(focus_id(), IDC_NAME);
    // This makes the edit keep Tab as well. Without it, Tab moved on from this same edit to
    // IDC_ENABLED in the loop above.
    SetWindowLongPtr(name, GWLP_USERDATA, kWantsTab);
    MSG tab = key(name, VK_TAB);
    EXPECT_TRUE(IsDialogMessage(dlg.m_hWnd, &tab));
    EXPECT_EQ(focus_id(), IDC_NAME);

    // Messages of other windows are not the dialog's.
    CWnd other;
    ASSERT_TRUE(other.CreateEx(0, nullptr, "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    MSG foreign = key(other.m_hWnd, VK_TAB);
    // FALSE tells a message loop that the message was not consumed and still has to be translated
    // and dispatched.
    EXPECT_FALSE(IsDialogMessage(dlg.m_hWnd, &foreign));
    dlg.DestroyWindow();
}

// The public values are both input and result: they fill the controls when the dialog opens and
// are written back when Return is accepted. The script records in seen what can only be observed
// while the modal loop runs.
class SettingsDialog : public CDialog {
public:
    explicit SettingsDialog(CWnd* parent) : CDialog(IDD_SETTINGS, parent) {}
    int count = 7;
    double ratio = 0.5;
    CString name = "start";
    int enabled = 1;
    int mode = 2;
    int kind = 1;
    std::vector<std::string> seen;
    int step = 0;
    // Key that ends the script: Return saves and closes, Escape closes without saving.
    WPARAM finish_key = VK_RETURN;

protected:
    // The same list runs both ways, from members to controls at the start and back on OK. Each
    // validation has to follow directly after the exchange of its own field, because a failed
    // check puts the focus on the control exchanged last.
    void DoDataExchange(CDataExchange* pDX) override {
        DDX_Text(pDX, IDC_COUNT, count);
        DDV_MinMaxInt(pDX, count, 0, 100);
        DDX_Text(pDX, IDC_RATIO, ratio);
        DDX_Text(pDX, IDC_NAME, name);
        DDX_Check(pDX, IDC_ENABLED, enabled);
        // Takes only the first button of the group; the value is a zero-based index into it, so 2
        // stands for IDC_MODE_THIRD and 1 for IDC_MODE_SECOND.
        DDX_Radio(pDX, IDC_MODE_FIRST, mode);
        DDX_CBIndex(pDX, IDC_KIND, kind);
    }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Posted rather than sent, so the script starts from the modal loop, after OnInitDialog
        // has returned.
        PostMessage(WM_USER + 50);
        return TRUE;
    }
    // The user's part, one step per posted message.
    LRESULT OnScript(WPARAM, LPARAM) {
        HWND count_edit = ::GetDlgItem(m_hWnd, IDC_COUNT);
        CString text;
        // Reading step also advances it, so each posted message runs the next case. Cases 0 and 1
        // break out to the post at the end; case 2 returns before it.
        switch (step++) {
            case 0:
                GetDlgItemText(IDC_COUNT, text);
                seen.push_back(std::string("count ") + text.GetString());
                GetDlgItemText(IDC_RATIO, text);
                seen.push_back(std::string("ratio ") + text.GetString());
                seen.push_back("mode " +
                               std::to_string(IsDlgButtonChecked(m_hWnd, IDC_MODE_THIRD)));
                // Recorded here because DoModal disables its owner only while the dialog is open;
                // the test checks afterwards that it is enabled again.
                seen.push_back(std::string("owner ") +
                               (m_pParentWnd->IsWindowEnabled() ? "enabled" : "disabled"));
                // No integer can be read from this text. The focus is moved to IDC_NAME before
                // Return is posted, so step 1 can tell that the failed exchange brought it back to
                // IDC_COUNT.
                SetDlgItemText(IDC_COUNT, "abc");
                ::SetFocus(::GetDlgItem(m_hWnd, IDC_NAME));
                ::PostMessage(::GetDlgItem(m_hWnd, IDC_NAME), WM_KEYDOWN, VK_RETURN, 0);
                break;
            case 1:
                seen.push_back(std::string("after bad text: focus ") + std::to_string(focus_id()));
                // This converts to an integer but lies outside 0 to 100, so the range check fails
                // instead of the conversion. By then count already holds 250.
                SetDlgItemText(IDC_COUNT, "250");
                ::PostMessage(count_edit, WM_KEYDOWN, VK_RETURN, 0);
                break;
            case 2:
                seen.push_back("after out of range: " +
                               std::string(::IsWindowVisible(m_hWnd) ? "open" : "closed"));
                // The blanks are deliberate: the exchange has to accept them and yield 42.
                SetDlgItemText(IDC_COUNT, " 42 ");
                SetDlgItemText(IDC_RATIO, "2.25");
                SetDlgItemText(IDC_NAME, "renamed");
                ::SendMessage(::GetDlgItem(m_hWnd, IDC_MODE_SECOND), BM_CLICK, 0, 0);
                ::SendMessage(::GetDlgItem(m_hWnd, IDC_ENABLED), BM_CLICK, 0, 0);
                ::SendMessage(::GetDlgItem(m_hWnd, IDC_KIND), CB_SETCURSEL, 3, 0);
                ::PostMessage(count_edit, WM_KEYDOWN, finish_key, 0);
                // Nothing more is posted, as the key just queued closes the dialog.
                return 0;
        }
        // Queued behind the key that this step has just posted, so that key and its validation are
        // finished before the next step looks at the result.
        PostMessage(WM_USER + 50);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(SettingsDialog, CDialog)
ON_MESSAGE(WM_USER + 50, OnScript)
END_MESSAGE_MAP()

std::vector<std::string> g_notices;
// The notice hook is a plain function without a context argument, so the texts go to a global that
// the test clears before use.
void record_notice(CWnd*, LPCSTR text) { g_notices.push_back(text); }

TEST_F(DialogTest, ModalDialogExchangesAndValidatesData) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                               300, nullptr, nullptr));
    // Installed before DoModal, because both failing steps report from inside it, and removed
    // afterwards so that later tests do not add to g_notices.
    tarvex::mfc::set_validation_notice(&record_notice);
    g_notices.clear();
    SettingsDialog dlg(&owner);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    tarvex::mfc::set_validation_notice(nullptr);
    EXPECT_EQ(dlg.seen,
              (std::vector<std::string>{"count 7", "ratio 0.5", "mode 1", "owner disabled",
                                        "after bad text: focus " + std::to_string(IDC_COUNT),
                                        "after out of range: open"}));
    EXPECT_EQ(g_notices, (std::vector<std::string>{"Please enter an integer.",
                                                   "Please enter an integer between 0 and 100."}));
    EXPECT_EQ(dlg.count, 42);
    EXPECT_DOUBLE_EQ(dlg.ratio, 2.25);
    EXPECT_EQ(dlg.name, "renamed");
    // It started as 1; the script's single click on the check box toggled it off.
    EXPECT_EQ(dlg.enabled, 0);
    EXPECT_EQ(dlg.mode, 1);
    EXPECT_EQ(dlg.kind, 3);
    EXPECT_EQ(dlg.m_hWnd, nullptr);
    EXPECT_TRUE(owner.IsWindowEnabled());
    owner.DestroyWindow();
}

TEST_F(DialogTest, EscapeCancelsWithoutSaving) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                               300, nullptr, nullptr));
    SettingsDialog dlg(&owner);
    // The script is the same as in the test above up to its last key, so both failed Returns still
    // happen before Escape.
    dlg.finish_key = VK_ESCAPE;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The values typed last were never saved; a failed validation keeps what was exchanged
    // before the check that failed (the out-of-range count), nothing after it.
    EXPECT_EQ(dlg.count, 250);
    EXPECT_DOUBLE_EQ(dlg.ratio, 0.5);
    EXPECT_EQ(dlg.name, "start");
    EXPECT_EQ(dlg.mode, 2);
    owner.DestroyWindow();
}

// ---- Command routing and the dialog's background ------------------------------------------------

constexpr UINT kDialogCommand = 0x8001;
constexpr UINT kOwnerCommand = 0x8002;
constexpr UINT kOwnerUpdate = 0x8003;
constexpr UINT kNobodysCommand = 0x8004;
constexpr UINT kOwnerLowId = 0x1234;  // below the command ids: a control id

// Also maps ids that must never arrive here, such as the dialog's own command, the low control id
// and OK and Cancel. A command passed on by mistake is therefore recorded in got instead of
// vanishing unnoticed.
class RoutingOwner : public CWnd {
public:
    std::vector<UINT> got;

protected:
    void OnCommandId(UINT id) { got.push_back(id); }
    // Disabling is the visible sign that this handler ran, since an item is otherwise enabled when
    // its command has a handler.
    void OnUpdateId(CCmdUI* ui) { ui->Enable(FALSE); }
    void OnNotifyId(UINT id, NMHDR*, LRESULT*) { got.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RoutingOwner, CWnd)
ON_COMMAND_RANGE(kOwnerCommand, kOwnerCommand, OnCommandId)
ON_COMMAND_RANGE(kDialogCommand, kDialogCommand, OnCommandId)
ON_COMMAND_RANGE(kOwnerLowId, kOwnerLowId, OnCommandId)
ON_COMMAND_RANGE(IDOK, IDCANCEL, OnCommandId)
ON_UPDATE_COMMAND_UI(kOwnerUpdate, OnUpdateId)
ON_NOTIFY_RANGE(NM_CLICK, 0, 0xFFFF, OnNotifyId)
END_MESSAGE_MAP()

class RoutingDialog : public CDialog {
public:
    RoutingDialog() : CDialog(IDD_SETTINGS) {}
    int own = 0;
    bool end_at_once = false;

protected:
    void OnOwn() { ++own; }
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        // Posted so that the modal loop, not OnInitDialog, handles it; a WM_COMMAND with only IDOK
        // set acts like a press of the OK button.
        if (end_at_once) PostMessage(WM_COMMAND, IDOK, 0);
        return TRUE;
    }
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
        // Only the dialog's own surface gets the brush; its controls keep what the base class
        // answers.
        if (nCtlColor == CTLCOLOR_DLG && background != nullptr) return background;
        return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    }
    DECLARE_MESSAGE_MAP()

public:
    // Belongs to whoever sets it: the dialog never deletes it, and null leaves the base class's
    // choice in place.
    HBRUSH background = nullptr;
};

BEGIN_MESSAGE_MAP(RoutingDialog, CDialog)
ON_COMMAND(kDialogCommand, OnOwn)
ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

TEST_F(DialogTest, CommandsTheDialogLeavesGoToItsOwner) {
    RoutingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    RoutingDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS, &owner));
    // The dialog is a popup here, so the window passed to Create becomes its owner rather than its
    // parent, and commands may travel on to it.
    ASSERT_EQ(::GetWindow(dlg.m_hWnd, GW_OWNER), owner.m_hWnd);

    struct Case {
        UINT id;
        BOOL handled;
        int own;                     // the dialog's handler ran this often
        std::vector<UINT> at_owner;  // what the owner's handlers saw
    } cases[] = {
        {kDialogCommand, TRUE, 1, {}},  // the dialog's own map first
        {kOwnerCommand, TRUE, 0, {kOwnerCommand}},
        {kNobodysCommand, FALSE, 0, {}},
        {kOwnerLowId, FALSE, 0, {}},  // a control id stays in the dialog
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        dlg.own = 0;
        owner.got.clear();
        // With no handler info requested, OnCmdMsg runs the handler it finds, and its result says
        // whether there was one.
        EXPECT_EQ(dlg.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled);
        EXPECT_EQ(dlg.own, c.own);
        EXPECT_EQ(owner.got, c.at_owner);
    }

    // The whole way: a menu command sent to the dialog.
    owner.got.clear();
    dlg.SendMessage(WM_COMMAND, kOwnerCommand, 0);
    EXPECT_EQ(owner.got, std::vector<UINT>{kOwnerCommand});

    // Update requests too: the owner's handler, and its command handler for the enabling.
    CCmdUI update;
    update.m_nID = kOwnerUpdate;
    // TRUE asks for items without a command handler to be disabled. kOwnerUpdate is disabled by
    // its update handler, kOwnerCommand stays enabled because the owner handles the command, and
    // kNobodysCommand has neither and ends up disabled.
    update.DoUpdate(&dlg, TRUE);
    EXPECT_FALSE(update.m_bEnabled);
    CCmdUI by_handler;
    by_handler.m_nID = kOwnerCommand;
    by_handler.DoUpdate(&dlg, TRUE);
    EXPECT_TRUE(by_handler.m_bEnabled);
    CCmdUI nobody;
    nobody.m_nID = kNobodysCommand;
    nobody.DoUpdate(&dlg, TRUE);
    EXPECT_FALSE(nobody.m_bEnabled);

    // Notifications stay with the dialog.
    NMHDR hdr{dlg.GetDlgItem(IDC_COUNT)->m_hWnd, IDC_COUNT, static_cast<UINT>(NM_CLICK)};
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &hdr};
    // The code argument packs the notification in the low word and WM_NOTIFY in the high word. The
    // owner's range covers ids 0 to 0xFFFF, so it would have caught this one had it been passed
    // on.
    EXPECT_FALSE(dlg.OnCmdMsg(IDC_COUNT,
                              static_cast<int>(MAKELONG(static_cast<WORD>(NM_CLICK), WM_NOTIFY)),
                              &notify, nullptr));
    // The single entry is from the WM_COMMAND sent earlier; the update requests did not run the
    // command handler and the notification did not arrive.
    EXPECT_TRUE(owner.got.size() == 1u);

    dlg.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(DialogTest, ChildDialogKeepsItsCommands) {
    RoutingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 300, 200, nullptr, nullptr));
    tarvex::res::DialogTemplate t;
    ASSERT_TRUE(tarvex::res::load_dialog(nullptr, MAKEINTRESOURCE(IDD_SETTINGS), t));
    // With the popup and caption bits swapped for WS_CHILD, the same template makes a page inside
    // the owner, and its unhandled commands stop at the page.
    t.style = (t.style & ~(WS_POPUP | WS_CAPTION)) | WS_CHILD;
    RoutingDialog page;
    ASSERT_TRUE(page.CreateIndirect(t, &owner));
    EXPECT_FALSE(page.OnCmdMsg(kOwnerCommand, CN_COMMAND, nullptr, nullptr));
    EXPECT_TRUE(owner.got.empty());
    page.DestroyWindow();
    owner.DestroyWindow();
}

TEST_F(DialogTest, ModalDialogKeepsItsOkAndCancel) {
    RoutingOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                               nullptr));
    RoutingDialog dlg;
    // The constructor of RoutingDialog passes no parent, so it is set here before DoModal reads
    // it.
    dlg.m_pParentWnd = &owner;
    dlg.end_at_once = true;
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(owner.got.empty());  // IDOK ended the dialog, the owner never saw it
    owner.DestroyWindow();
}

TEST_F(DialogTest, BackgroundIsTheDialogColourBrush) {
    RoutingDialog dlg;
    ASSERT_TRUE(dlg.Create(IDD_SETTINGS));
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen DC, since a bitmap compatible with the fresh memory DC would be
    // monochrome and lose the colours compared below.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, 20, 20);
    HGDIOBJ old = SelectObject(memory, bitmap);
    ReleaseDC(nullptr, screen);

    // Without an answer of its own: the dialog face colour.
    EXPECT_TRUE(dlg.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory)));
    EXPECT_EQ(GetPixel(memory, 5, 5), GetSysColor(COLOR_BTNFACE));
    // A dialog that answers CTLCOLOR_DLG paints its background with that brush.
    dlg.background = CreateSolidBrush(RGB(200, 10, 20));
    EXPECT_TRUE(dlg.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(memory)));
    EXPECT_EQ(GetPixel(memory, 5, 5), RGB(200, 10, 20));

    // A bitmap cannot be deleted while it is selected into a DC, so the old one goes back first.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    DeleteObject(dlg.background);
    dlg.DestroyWindow();
}

}  // namespace
