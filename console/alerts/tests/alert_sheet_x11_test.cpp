// The alert definition sheet, its pages and the action dialogs on a real X server, in English
// and Chinese: an Xvfb of the headless screen's size (one for the whole binary) shows them
// through the X11 display and XTest's hand clicks and types as an operator would. Each dialog
// must lie on the screen with no control cut off by its page and no label cut short; the first
// click into the name field gives it the focus; OK refuses an empty name on the first tab, an
// empty scope on the scope tab and a missing group on the group tab, each in the console's own
// box, looked at and answered with its button; Add goes through the kind
// chooser into the settings dialog and back with the new row; the script page shows its four
// layouts and every other kind's page is looked at. At each look the X server's screen is, pixel
// for pixel, what the headless desktop composes of the same windows; the X server's pictures are
// kept as <build>/artefacts/console/alerts/*-x11-{en,zh}.png. A unit of its own: Xlib's macros
// (None, Status, Bool) meet no other file.
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "alert_dialog_fixture.h"
#include "alert_document_fixture.h"
#include "console/alerts/action_choose_dlg.h"
#include "console/alerts/alert_action_list.h"
#include "console/alerts/alert_action_set_dlg.h"
#include "console/alerts/alert_base_set.h"
#include "console/alerts/alert_collection.h"
#include "console/alerts/alert_notification_port.h"
#include "console/alerts/alert_set_dlg.h"
#include "console/alerts/script_action_dlg.h"
#include "console/core/notice_box.h"
#include "platform/display.h"
#include "platform/gdi_surface.h"
#include "x11_screen_compare.h"
#include "xvfb.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

namespace alert_sheet_x11_test {

using alerts::CActionChooseDlg;
using alerts::CAlertActionSetDlg;
using alerts::CAlertSetDlg;

constexpr int kScreenWidth = 800, kScreenHeight = 600;

// While it lives, each box the thread shows modally (a window that is none of the alert
// dialogs) is handed to `look` once, when its loop first goes idle with the box shown; `look`
// ends it as the operator would.
class BoxWatch {
public:
    explicit BoxWatch(std::function<void(HWND)> look) {
        look_ = std::move(look);
        seen_.clear();
        hook_ = SetWindowsHookEx(WH_CALLWNDPROC, Hook, nullptr, GetCurrentThreadId());
    }
    ~BoxWatch() {
        UnhookWindowsHookEx(hook_);
        look_ = nullptr;
    }
    BoxWatch(const BoxWatch&) = delete;
    BoxWatch& operator=(const BoxWatch&) = delete;

private:
    static LRESULT Hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call->message == WM_ENTERIDLE && call->wParam == MSGF_DIALOGBOX &&
            look_ && !looking_) {
            HWND box = reinterpret_cast<HWND>(call->lParam);
            CWnd* wnd = CWnd::FromHandlePermanent(box);
            const bool ours = dynamic_cast<CAlertSetDlg*>(wnd) != nullptr ||
                              dynamic_cast<CAlertActionSetDlg*>(wnd) != nullptr ||
                              dynamic_cast<CActionChooseDlg*>(wnd) != nullptr;
            if (!ours && std::find(seen_.begin(), seen_.end(), box) == seen_.end()) {
                seen_.push_back(box);
                looking_ = true;
                look_(box);
                looking_ = false;
            }
        }
        return CallNextHookEx(hook_, code, wParam, lParam);
    }
    static inline HHOOK hook_ = nullptr;
    static inline std::function<void(HWND)> look_;
    static inline std::vector<HWND> seen_;
    static inline bool looking_ = false;
};

class AlertSheetX11Test : public alerts_test::AlertDialogTest {
protected:
    AlertSheetX11Test() : AlertDialogTest(kScreenWidth, kScreenHeight) {}

    static void SetUpTestSuite() {
        AlertDialogTest::SetUpTestSuite();
        if (!std::filesystem::exists(kXvfb)) return;
        server_ = new Xvfb;
        if (!server_->Start("800x600x24")) {
            delete server_;
            server_ = nullptr;
        }
    }
    static void TearDownTestSuite() {
        delete server_;
        server_ = nullptr;
        AlertDialogTest::TearDownTestSuite();
    }
    void SetUp() override {
        AlertDialogTest::SetUp();
        if (HasFatalFailure()) return;
        if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
        ASSERT_NE(server_, nullptr) << "the X server did not start";
        x_ = XOpenDisplay(server_->name().c_str());
        ASSERT_NE(x_, nullptr);
        int event = 0, error = 0, major = 0, minor = 0;
        ASSERT_TRUE(XTestQueryExtension(x_, &event, &error, &major, &minor));
        // The X desktop in the headless desktop's colour, so that whole screens compare.
        XSetWindowBackground(x_, DefaultRootWindow(x_), 0x006080);
        XClearWindow(x_, DefaultRootWindow(x_));
        XSync(x_, False);
        x11_ = tarvex::display::X11Display::Open(server_->name().c_str());
        ASSERT_NE(x11_, nullptr);
        document_ = std::make_unique<alerts_test::AlertDocument>();
        collection_.AddGroup(std::make_unique<alerts::CAlertGroup>("Servers", 3));
        collection_.AddGroup(std::make_unique<alerts::CAlertGroup>("Network", 5));
        alerts_test::UseSampleContacts();
    }
    void TearDown() override {
        alerts::SetAlertNotificationPort({});
        x11_.reset();
        if (x_ != nullptr) XCloseDisplay(x_);
        x_ = nullptr;
        // What the X display left queued for this thread is not the next test's.
        MSG left;
        while (::PeekMessage(&left, nullptr, 0, 0, PM_REMOVE)) {
        }
        document_.reset();
        AlertDialogTest::TearDown();
    }

    // Runs the thread's messages and waits on the X connection, 20 ms at a time, until `done`
    // holds (a failure is noted after 20 s) or, with no `done`, for a few quiet rounds: X input
    // reaches the window manager from the display's own thread.
    bool Settle(const std::function<bool()>& done, const std::string& what = {}) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int quiet = 0; std::chrono::steady_clock::now() < deadline;) {
            display_->PumpUntilIdle();
            x11_->Flush(5000);
            if (done ? done() : ++quiet >= 5) return true;
            pollfd p{ConnectionNumber(x_), POLLIN, 0};
            ::poll(&p, 1, 20);
        }
        if (done && done()) return true;
        ADD_FAILURE() << "waited in vain for " << what;
        return false;
    }
    bool Shown(CWnd& dialog) {
        return Settle([&] { return x11_->WaitShown(dialog.m_hWnd, 100); }, "the dialog shown");
    }
    // As a hand clicks: over the place first, then down and up, each seen before the next.
    void Click(POINT at) {
        XTestFakeMotionEvent(x_, 0, at.x, at.y, CurrentTime);
        XSync(x_, False);
        Settle(
            [at] {
                POINT cursor{};
                ::GetCursorPos(&cursor);
                return cursor.x == at.x && cursor.y == at.y;
            },
            "the pointer at the place");
        XTestFakeButtonEvent(x_, 1, True, CurrentTime);
        XSync(x_, False);
        Settle(nullptr);
        XTestFakeButtonEvent(x_, 1, False, CurrentTime);
        XSync(x_, False);
        Settle(nullptr);
    }
    void ClickMiddle(CWnd* control) {
        ASSERT_NE(control, nullptr);
        CRect r;
        control->GetWindowRect(&r);
        Click(r.CenterPoint());
    }
    void ClickTab(CDSPropertySheet& sheet, int tab) {
        RECT r;
        ASSERT_TRUE(sheet.GetTabCtrl().GetItemRect(tab, &r));
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(sheet.GetTabCtrl().m_hWnd, &p);
        Click(p);
        Settle([&] { return sheet.GetTabCtrl().m_nCurrent == tab; }, "the tab chosen");
    }
    // Types US-layout characters as key strokes on the X server.
    void Type(const std::string& text) {
        const KeyCode shift = XKeysymToKeycode(x_, XK_Shift_L);
        for (const char c : text) {
            KeySym sym = NoSymbol;
            bool shifted = false;
            if (std::islower(static_cast<unsigned char>(c))) {
                sym = XK_a + (c - 'a');
            } else if (std::isupper(static_cast<unsigned char>(c))) {
                sym = XK_a + (c - 'A');
                shifted = true;
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                sym = XK_0 + (c - '0');
            } else if (c == ' ') {
                sym = XK_space;
            } else if (c == '.') {
                sym = XK_period;
            } else if (c == '@') {
                sym = XK_2;
                shifted = true;
            }
            ASSERT_NE(sym, static_cast<KeySym>(NoSymbol)) << "no key for '" << c << "'";
            const KeyCode code = XKeysymToKeycode(x_, sym);
            if (shifted) XTestFakeKeyEvent(x_, shift, True, CurrentTime);
            XTestFakeKeyEvent(x_, code, True, CurrentTime);
            XTestFakeKeyEvent(x_, code, False, CurrentTime);
            if (shifted) XTestFakeKeyEvent(x_, shift, False, CurrentTime);
            XSync(x_, False);
            Settle(nullptr);
        }
    }
    static std::string TextOf(HWND wnd) {
        char text[256] = {};
        ::GetWindowText(wnd, text, sizeof text);
        return text;
    }

    // Where the visible controls of `page` are cut or not drawn, on the screen as composed: a
    // control reaching out of the page's client area; a label, check box or radio button with a
    // text but nothing drawn over its background, or with ink in its last column or row (a text
    // cut short or wrapped onto a line that does not show). Each as "<id> <what>".
    std::vector<std::string> CutControls(CWnd& page) {
        std::vector<std::string> cut;
        CRect client;
        page.GetClientRect(&client);
        page.ClientToScreen(&client);
        display_->Compose();
        for (HWND child = ::GetWindow(page.m_hWnd, GW_CHILD); child != nullptr;
             child = ::GetWindow(child, GW_HWNDNEXT)) {
            if (!::IsWindowVisible(child)) continue;
            const std::string id = std::to_string(::GetDlgCtrlID(child));
            RECT r;
            ::GetWindowRect(child, &r);
            if (r.left < client.left || r.top < client.top || r.right > client.right ||
                r.bottom > client.bottom)
                cut.push_back(id + " outside the page");
            char cls[64] = {};
            ::GetClassName(child, cls, sizeof cls);
            const std::string kind = cls;
            const LONG type = ::GetWindowLong(child, GWL_STYLE) & 0x0F;
            const bool label = kind == "Static";
            const bool box = kind == "Button" && type != BS_PUSHBUTTON &&
                             type != BS_DEFPUSHBUTTON && type != BS_GROUPBOX;
            const std::string text = TextOf(child);
            if ((!label && !box) || text.empty()) continue;
            const COLORREF back = display_->ComposedPixel(r.left, r.top);
            auto inked = [&](int left, int top, int right, int bottom) {
                for (int y = top; y < bottom; ++y)
                    for (int x = left; x < right; ++x)
                        if (display_->ComposedPixel(x, y) != back) return true;
                return false;
            };
            if (!inked(r.left, r.top, r.right, r.bottom))
                cut.push_back(id + " \"" + text + "\" not drawn");
            else if (inked(r.right - 1, r.top, r.right, r.bottom))
                cut.push_back(id + " \"" + text + "\" cut at the right");
            else if (inked(r.left, r.bottom - 1, r.right, r.bottom))
                cut.push_back(id + " \"" + text + "\" cut at the bottom");
        }
        return cut;
    }
    // The dialog on the screen and nothing of it cut, on every page given.
    void ExpectLaidOut(CWnd& dialog, std::vector<CWnd*> pages, const std::string& what) {
        CRect r;
        dialog.GetWindowRect(&r);
        EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kScreenWidth &&
                    r.bottom <= kScreenHeight)
            << what << " at " << r.left << "," << r.top << "-" << r.right << "," << r.bottom;
        pages.push_back(&dialog);
        for (CWnd* page : pages) EXPECT_EQ(CutControls(*page), std::vector<std::string>{}) << what;
    }

    // Counts the pixels where the X server's screen differs from the headless composition and
    // keeps the X server's picture as `name`.
    int CompareScreens(const std::string& name) {
        return CompareXScreen(
            x_, *x11_, *display_, kScreenWidth, kScreenHeight,
            tarvex_test::BuildPath("artefacts/console/alerts") + "/" + name + ".png");
    }
    void ExpectSameScreens(const std::string& name) {
        EXPECT_EQ(CompareScreens(name), 0)
            << name << ": pixels where the X server differs from the headless screen";
    }

    // The sheet's refusals shown in the console's own box on the X server: each box is looked
    // at (laid out, kept as "<shot>-<n><suffix>" and equal to the headless screen), its message
    // noted in refused_, and its OK button clicked.
    std::unique_ptr<BoxWatch> WatchRefusals(const std::string& shot, const std::string& suffix) {
        auto count = std::make_shared<int>(0);
        return std::make_unique<BoxWatch>([this, shot, suffix, count](HWND box) {
            if (!Settle([&] { return x11_->WaitShown(box, 100); }, "the box shown")) return;
            CWnd* wnd = CWnd::FromHandle(box);
            // The box's message (65535) and, for a box of one button, its answer (2000).
            CRect r;
            wnd->GetWindowRect(&r);
            EXPECT_TRUE(r.left >= 0 && r.top >= 0 && r.right <= kScreenWidth &&
                        r.bottom <= kScreenHeight);
            std::vector<std::string> cut = CutControls(*wnd);
            std::erase_if(cut, [](const std::string& entry) {
                return entry.rfind("65535 ", 0) != 0 && entry.rfind("2000 ", 0) != 0;
            });
            EXPECT_EQ(cut, std::vector<std::string>{}) << "the refusal box";
            ExpectSameScreens(shot + "-" + std::to_string(++*count) + suffix);
            refused_.push_back(TextOf(::GetDlgItem(box, 0xFFFF)));
            ClickMiddle(wnd->GetDlgItem(2000));
        });
    }

    std::unique_ptr<CAlertSetDlg> MakeSheet() {
        auto sheet = std::make_unique<CAlertSetDlg>(nullptr, nullptr, &collection_);
        sheet->m_refuse = [this](const std::string& text) { refused_.push_back(text); };
        sheet->m_canOperate = [](int) { return true; };
        sheet->m_actions.m_canOperate = sheet->m_canOperate;
        sheet->m_actions.m_names = [](int, int) { return std::string("Operators"); };
        sheet->m_actions.m_templates = [](alerts::AlertTemplateFolder) {
            return std::vector<alerts::AlertMessageTemplate>{{"SmsTpl_1", "Short alert"}};
        };
        return sheet;
    }
    std::string Text(int id) { return host_.LoadText(id); }

    static inline Xvfb* server_ = nullptr;
    ::Display* x_ = nullptr;
    std::unique_ptr<tarvex::display::X11Display> x11_;
    std::unique_ptr<alerts_test::AlertDocument> document_;
    alerts::CAlertCollection collection_;
    std::vector<std::string> refused_;
};

// The sheet of a new rule: the first tab's refusal, the name typed, the scope's refusal, then
// through the chooser and the settings dialog an e-mail action added, the script page in its
// four layouts, and the SMS, sound, trap and LED pages, each cancelled.
TEST_F(AlertSheetX11Test, ANewRuleIsRefusedOnItsTabsAndGetsItsActionsThroughTheChooser) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        UseLanguage(locale);
        const std::string suffix = std::string("-x11-") + language;
        refused_.clear();
        auto sheet = MakeSheet();
        // The refusals in the console's own box, as the operator sees them.
        sheet->m_refuse = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
        const std::unique_ptr<BoxWatch> boxes = WatchRefusals("alert-sheet-refusal", suffix);
        // E-mail (added), script (its layouts), then SMS, sound, trap and LED (looked at).
        const std::vector<int> kinds = {0, 3, 1, 2, 4, 5};
        std::size_t chosen = 0;
        std::vector<std::string> scriptRows;
        sheet->m_actions.m_chooseKind = [&](CWnd* owner) {
            if (chosen >= kinds.size()) return -1;
            const int kind = kinds[chosen++];
            CActionChooseDlg chooser(owner);
            alerts_test::RunScripted(
                chooser, {[&](CActionChooseDlg& d) {
                    if (!Shown(d)) return;
                    ExpectLaidOut(d, {}, "the kind chooser");
                    if (kind == 0) ExpectSameScreens("action-choose" + suffix);
                    if (kind == CActionChooseDlg::kLedKind) {
                        ClickMiddle(d.GetDlgItem(CActionChooseDlg::kLedCommand));
                        return;
                    }
                    CRect r;
                    d.LinkOf(kind)->GetWindowRect(&r);
                    Click(POINT{r.left + 8, r.CenterPoint().y});
                }});
            EXPECT_TRUE(chooser.m_bChosen);
            return chooser.m_bChosen ? chooser.m_nKind : -1;
        };
        sheet->m_actions.m_runSettings = [&](CAlertActionSetDlg& dialog) {
            dialog.m_refuse = [this](const std::string& text) { refused_.push_back(text); };
            std::vector<std::function<void(CAlertActionSetDlg&)>> steps;
            if (dialog.m_nKind == 0) {
                steps.push_back([&](CAlertActionSetDlg& d) {
                    if (!Shown(d)) return;
                    ExpectLaidOut(d, {&d.m_policy}, "the action policy");
                    ExpectSameScreens("action-policy" + suffix);
                    ClickTab(d.Sheet(), 1);
                    ExpectLaidOut(d, {d.KindPage()}, "the e-mail action");
                    ExpectSameScreens("action-email" + suffix);
                    CWnd* address = d.m_email.GetDlgItem(4062);
                    ClickMiddle(address);
                    EXPECT_EQ(::GetFocus(), address->m_hWnd) << "the first click gives the focus";
                    Type("night@example.com");
                    EXPECT_EQ(TextOf(address->m_hWnd), "night@example.com");
                    ClickMiddle(d.GetDlgItem(IDOK));
                });
            } else if (dialog.m_nKind != 3) {
                steps.push_back([&](CAlertActionSetDlg& d) {
                    static const char* const kNames[] = {"email",  "sms",  "sound",
                                                         "script", "trap", "led"};
                    if (!Shown(d)) return;
                    ClickTab(d.Sheet(), 1);
                    const std::string name = kNames[d.m_nKind];
                    ExpectLaidOut(d, {d.KindPage()}, name);
                    ExpectSameScreens("action-" + name + suffix);
                    ClickMiddle(d.GetDlgItem(IDCANCEL));
                });
            } else {
                steps.push_back([&](CAlertActionSetDlg& d) {
                    if (!Shown(d)) return;
                    ClickTab(d.Sheet(), 1);
                    // Where the script runs (local, remote) by what it is (script, library).
                    alerts::CScriptActionDlg& page = d.m_script;
                    for (const auto& [remote, library, name] :
                         {std::tuple{0, 0, "here-script"}, std::tuple{0, 1, "here-library"},
                          std::tuple{1, 0, "remote-script"}, std::tuple{1, 1, "remote-library"}}) {
                        // The type's choices are the library first, then the script.
                        for (const auto& [combo, index] :
                             {std::pair{page.kWhereCombo, remote},
                              std::pair{page.kTypeCombo, library != 0 ? 0 : 1}}) {
                            CWnd* box = page.GetDlgItem(combo);
                            box->SendMessage(CB_SETCURSEL, index, 0);
                            page.SendMessage(WM_COMMAND, MAKEWPARAM(combo, CBN_SELCHANGE),
                                             reinterpret_cast<LPARAM>(box->m_hWnd));
                        }
                        Settle(nullptr);
                        ExpectLaidOut(d, {&page}, name);
                        ExpectSameScreens(std::string("action-script-") + name + suffix);
                        EXPECT_EQ(page.m_bDll, library);
                        EXPECT_EQ(page.m_bRemote, remote);
                        std::vector<int> shown;
                        for (const auto& row : alerts::CScriptActionDlg::kRows)
                            if (page.GetDlgItem(row.label)->IsWindowVisible())
                                shown.push_back(row.label);
                        std::vector<int> expected =
                            alerts::CScriptActionDlg::RowsShown(library != 0, remote != 0);
                        std::sort(shown.begin(), shown.end());
                        std::sort(expected.begin(), expected.end());
                        EXPECT_EQ(shown, expected) << name;
                        scriptRows.push_back(name);
                    }
                    ClickMiddle(d.GetDlgItem(IDCANCEL));
                });
            }
            return alerts_test::RunScripted(dialog, std::move(steps));
        };

        const INT_PTR result = Run<CAlertSetDlg>(*sheet, {[&](CAlertSetDlg& d) {
            if (!Shown(d)) return;
            ExpectLaidOut(d, {&d.m_base}, "the first tab");
            ExpectSameScreens("alert-sheet-base" + suffix);
            ClickMiddle(d.GetDlgItem(IDOK));
            EXPECT_EQ(refused_, std::vector<std::string>{Text(34679)});
            EXPECT_EQ(d.Sheet().GetTabCtrl().m_nCurrent, 0);
            CWnd* name = d.m_base.GetDlgItem(alerts::CAlertBaseSet::kNameEdit);
            ClickMiddle(name);
            EXPECT_EQ(::GetFocus(), name->m_hWnd) << "the first click gives the focus";
            Type("Disk full");
            EXPECT_EQ(TextOf(name->m_hWnd), "Disk full");
            refused_.clear();
            ClickMiddle(d.GetDlgItem(IDOK));
            EXPECT_EQ(refused_, std::vector<std::string>{Text(34188)});
            EXPECT_EQ(d.Sheet().GetTabCtrl().m_nCurrent, d.ScopeTab());
            EXPECT_NE(d.m_scope.Tree().GetRootItem(), nullptr) << "the objects listed";
            Settle(nullptr);
            ExpectLaidOut(d, {&d.m_scope}, "the scope tab");
            ExpectSameScreens("alert-sheet-scope" + suffix);
            ClickTab(d.Sheet(), 2);
            ExpectLaidOut(d, {&d.m_types}, "the type tab");
            ExpectSameScreens("alert-sheet-types" + suffix);
            ClickTab(d.Sheet(), 3);
            ExpectLaidOut(d, {&d.m_actions}, "the action tab");
            for (std::size_t i = 0; i < kinds.size(); ++i)
                ClickMiddle(d.m_actions.GetDlgItem(alerts::CAlertActionList::kAddButton));
            Settle(nullptr);
            ExpectSameScreens("alert-sheet-actions" + suffix);
            EXPECT_EQ(d.m_actions.List().GetItemCount(), 1);
            EXPECT_EQ(d.m_actions.List().GetItemText(0, 0).GetString(), Text(34316));
            ClickMiddle(d.GetDlgItem(IDCANCEL));
        }});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_EQ(chosen, kinds.size());
        ASSERT_EQ(sheet->m_actions.Edit().Actions().size(), 1u)
            << "the e-mail action; the others were cancelled";
        EXPECT_EQ(sheet->m_actions.Edit().Actions()[0]->ActionType, 0);
        EXPECT_EQ(scriptRows.size(), 4u);
        EXPECT_EQ(sheet->m_base.m_strName, "Disk full");
    }
    UseLanguage(1033);
}

// The sheet opened on an object with the group chooser: OK refuses a missing group on the
// chooser's tab; a click on a group there, then OK, closes it.
TEST_F(AlertSheetX11Test, TheObjectSheetAsksForAGroupOnItsChooserTab) {
    for (const auto& [locale, language] : {std::pair{1033, "en"}, std::pair{2052, "zh"}}) {
        SCOPED_TRACE(language);
        UseLanguage(locale);
        const std::string suffix = std::string("-x11-") + language;
        refused_.clear();
        auto sheet = MakeSheet();
        sheet->m_refuse = [](const std::string& text) { ShowNoticeBox(text, std::string(), 0); };
        const std::unique_ptr<BoxWatch> boxes = WatchRefusals("alert-sheet-group-refusal", suffix);
        sheet->m_bShowGroupChooser = TRUE;
        sheet->m_scope.m_pRoot = alerts_test::AlertDocument::Node("1.SD.1");
        sheet->m_scope.m_scope = {"1.SD.1"};
        sheet->m_scope.m_bInit = false;
        sheet->m_base.m_strName = "Disk full";
        const INT_PTR result = Run<CAlertSetDlg>(*sheet, {[&](CAlertSetDlg& d) {
            if (!Shown(d)) return;
            ClickMiddle(d.GetDlgItem(IDOK));
            EXPECT_EQ(refused_, std::vector<std::string>{Text(34918)});
            EXPECT_EQ(d.Sheet().GetTabCtrl().m_nCurrent, 1);
            Settle(nullptr);
            ExpectLaidOut(d, {&d.m_groups}, "the group tab");
            ExpectSameScreens("alert-sheet-group" + suffix);
            // The check box of "Network", at the left of its row.
            CDSTreeCtrl& tree = d.m_groups.Tree();
            CDSTreeCtrl::Node* root = tree.GetRootItem();
            ASSERT_NE(root, nullptr);
            CDSTreeCtrl::Node* group = root->pChild;
            while (group != nullptr && std::string(group->szText) != "Network")
                group = group->pNext;
            ASSERT_NE(group, nullptr);
            RECT r;
            ASSERT_TRUE(tree.LookupItemRect(group, &r));
            const int y = (r.top + r.bottom) / 2;
            const POINT origin = tree.GetOrigin();
            int x = r.left;
            for (int part = -1; x < r.right; ++x)
                if (tree.HitTest(origin.x, origin.y, &part, x, y) == group && part == 2) break;
            ASSERT_LT(x, r.right) << "no check box found";
            POINT p{x, y};
            ::ClientToScreen(tree.m_hWnd, &p);
            Click(p);
            EXPECT_EQ(d.m_groups.m_pGroup, collection_.FindGroup(5));
            ClickMiddle(d.GetDlgItem(IDOK));
        }});
        EXPECT_EQ(result, IDOK);
        ASSERT_NE(sheet->m_groups.m_pGroup, nullptr);
        EXPECT_EQ(sheet->m_groups.m_pGroup->m_nGroupId, 5);
    }
    UseLanguage(1033);
}

}  // namespace alert_sheet_x11_test
