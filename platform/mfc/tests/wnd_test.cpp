/*
 * Checks how CWnd objects are bound to window handles and released again, and how messages travel
 * through message maps to handlers, parents, children and the window's former procedure. Recorder
 * logs each handler it runs, and the tests clear and compare that log step by step. The foreign
 * window class has a procedure of its own, which shows that messages without a handler still get
 * there. The remaining tests cover dialog item text and numbers, styles, centring and the wait
 * cursor.
 */
#include "platform/wnd.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT IDC_CHILD = 1001;
constexpr UINT ID_MENU_COMMAND = 2001;

// A window class of its own procedure (not the framework's), as a control class would be.
std::vector<UINT>& foreign_log() {
    // One log serves all tests in the process, so a test that reads it clears it first.
    static std::vector<UINT> log;
    return log;
}

LRESULT foreign_proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    foreign_log().push_back(message);
    // DefWindowProc answers 0 to this message, so a 77 proves that it came through here.
    if (message == WM_USER + 1) return 77;
    return DefWindowProc(hwnd, message, wParam, lParam);
}

const char* foreign_class() {
    // The initializer runs on the first call only; registering the same class name a second time
    // would fail.
    static const char* name = [] {
        WNDCLASS wc{};
        wc.lpfnWndProc = &foreign_proc;
        wc.hInstance = AfxGetInstanceHandle();
        wc.lpszClassName = "TarvexMfcTestForeign";
        RegisterClass(&wc);
        return "TarvexMfcTestForeign";
    }();
    return name;
}

// Plays both roles in the routing test: the command and notify entries of its map serve it as a
// parent, the reflect entries as a child.
class Recorder : public CWnd {
public:
    std::vector<std::string> log;
    // Points to a flag outside the object, which can still be read after the object has deleted
    // itself.
    bool* deleted = nullptr;
    bool self_deleting = false;
    LRESULT reflected_notify_result = 0;
    bool handle_reflection = false;

protected:
    BOOL OnNcCreate(LPCREATESTRUCT) {
        log.push_back("nccreate");
        // Default() passes the current message on to the underlying procedure. Its result has to
        // be returned, because FALSE from WM_NCCREATE cancels the creation.
        return static_cast<BOOL>(Default());
    }
    int OnCreate(LPCREATESTRUCT cs) {
        // A window may be created without a name, and adding a null pointer to a std::string is
        // undefined.
        log.push_back(std::string("create ") + (cs->lpszName ? cs->lpszName : ""));
        return 0;
    }
    void OnSize(UINT, int cx, int cy) {
        log.push_back("size " + std::to_string(cx) + "x" + std::to_string(cy));
    }
    void OnChildClicked() { log.push_back("child clicked"); }
    void OnMenuCommand() { log.push_back("menu command"); }
    // What is stored in result becomes the return value of the WM_NOTIFY message, so the sender
    // gets 5.
    void OnChildNotifyClick(NMHDR* hdr, LRESULT* result) {
        log.push_back("notify " + std::to_string(hdr->idFrom));
        *result = 5;
    }
    // TRUE ends the routing at the child; FALSE lets the parent's handler for the same click run
    // as well.
    BOOL OnReflectedClick() {
        log.push_back("reflected click");
        return handle_reflection ? TRUE : FALSE;
    }
    void OnReflectedNotify(NMHDR*, LRESULT* result) {
        log.push_back("reflected notify");
        *result = reflected_notify_result;
    }
    void OnDestroy() { log.push_back("destroy"); }
    // The last call the object gets for its window. The flag is set before the delete, since no
    // member may be touched afterwards.
    void PostNcDestroy() override {
        if (deleted) *deleted = true;
        if (self_deleting) delete this;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Recorder, CWnd)
ON_WM_NCCREATE()
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_CHILD, OnChildClicked)
ON_COMMAND(ID_MENU_COMMAND, OnMenuCommand)
ON_NOTIFY(NM_CLICK, IDC_CHILD, OnChildNotifyClick)
ON_CONTROL_REFLECT_EX(BN_CLICKED, OnReflectedClick)
ON_NOTIFY_REFLECT(NM_DBLCLK, OnReflectedNotify)
END_MESSAGE_MAP()

class WndTest : public ::testing::Test {
protected:
    // Temporary objects handed out by FromHandle live until this call, so none is carried into the
    // next test.
    void TearDown() override { AfxDeleteTempMap(); }
};

TEST_F(WndTest, CreateBindsBeforeTheFirstMessage) {
    // A null class name selects the framework's own window class. The foreign class takes the
    // other path, where the object has to subclass the window while it is being created.
    for (const char* cls : {static_cast<const char*>(nullptr), foreign_class()}) {
        SCOPED_TRACE(cls ? cls : "framework class");
        foreign_log().clear();
        Recorder w;
        ASSERT_TRUE(
            w.CreateEx(0, cls, "top", WS_OVERLAPPEDWINDOW, 10, 10, 200, 100, nullptr, nullptr));
        ASSERT_NE(w.m_hWnd, nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(w.m_hWnd), &w);
        EXPECT_EQ(CWnd::FromHandle(w.m_hWnd), &w);
        ASSERT_GE(w.log.size(), 2u);
        // Both entries were logged inside CreateEx, so the object was already bound to the handle
        // when these messages came.
        EXPECT_EQ(w.log[0], "nccreate");
        EXPECT_EQ(w.log[1], "create top");
        EXPECT_EQ(w.IsWindowSubclassed(), cls != nullptr);
        if (cls) {
            // The class's own procedure still saw the creation through Default().
            EXPECT_NE(std::find(foreign_log().begin(), foreign_log().end(),
                                static_cast<UINT>(WM_NCCREATE)),
                      foreign_log().end());
            EXPECT_EQ(w.SendMessage(WM_USER + 1), 77);  // unhandled messages reach it too
        }
        w.log.clear();
        w.MoveWindow(0, 0, 300, 150);
        CRect client;
        w.GetClientRect(&client);
        ASSERT_FALSE(w.log.empty());
        // The handler receives the client size, which is smaller than 300 by 150 because of the
        // frame and caption, so the expected text is built from GetClientRect.
        EXPECT_EQ(w.log.back(),
                  "size " + std::to_string(client.Width()) + "x" + std::to_string(client.Height()));
        // DestroyWindow clears m_hWnd, so the handle is kept to check that it is gone from the map
        // and from the system.
        HWND hwnd = w.m_hWnd;
        EXPECT_TRUE(w.DestroyWindow());
        EXPECT_EQ(w.m_hWnd, nullptr);
        EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
        EXPECT_FALSE(IsWindow(hwnd));
    }
}

TEST_F(WndTest, PreCreateWindowCanRefuse) {
    class Refusing : public CWnd {
    public:
        bool post_nc_destroy = false;

    protected:
        BOOL PreCreateWindow(CREATESTRUCT&) override { return FALSE; }
        void PostNcDestroy() override { post_nc_destroy = true; }
    } w;
    // No window ever existed, yet PostNcDestroy still runs, so an object that deletes itself there
    // is not leaked by a refused creation.
    EXPECT_FALSE(w.CreateEx(0, nullptr, "x", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    EXPECT_EQ(w.m_hWnd, nullptr);
    EXPECT_TRUE(w.post_nc_destroy);
}

TEST_F(WndTest, SelfOwnedObjectIsDeletedAfterTheWindow) {
    bool deleted = false;
    // On the heap because PostNcDestroy deletes it. After the window is destroyed w dangles, and
    // only the copied handle and the flag may be used.
    auto* w = new Recorder;
    w->deleted = &deleted;
    w->self_deleting = true;
    ASSERT_TRUE(w->CreateEx(0, nullptr, "owned", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr));
    HWND hwnd = w->m_hWnd;
    EXPECT_TRUE(DestroyWindow(hwnd));  // destroyed from outside the object
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);
}

TEST_F(WndTest, CommandsAndNotificationsFromChildren) {
    Recorder parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "parent", WS_OVERLAPPEDWINDOW, 0, 0, 200, 200, nullptr,
                                nullptr));
    Recorder child;
    ASSERT_TRUE(
        child.Create(nullptr, "child", WS_VISIBLE, CRect(5, 5, 50, 30), &parent, IDC_CHILD));
    EXPECT_EQ(child.GetDlgCtrlID(), static_cast<int>(IDC_CHILD));
    // The handle is permanently bound, so the lookup returns the Recorder itself and not a
    // temporary object.
    EXPECT_EQ(parent.GetDlgItem(IDC_CHILD), &child);
    EXPECT_EQ(child.GetParent(), &parent);
    parent.log.clear();
    child.log.clear();

    // The child's reflection handler declines: the parent handles the click too.
    EXPECT_EQ(parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_CLICKED),
                                 reinterpret_cast<LPARAM>(child.m_hWnd)),
              1);
    EXPECT_EQ(child.log, std::vector<std::string>{"reflected click"});
    EXPECT_EQ(parent.log, std::vector<std::string>{"child clicked"});

    // Now it takes the click: the parent does not see it.
    child.handle_reflection = true;
    child.log.clear();
    parent.log.clear();
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(IDC_CHILD, BN_CLICKED),
                       reinterpret_cast<LPARAM>(child.m_hWnd));
    EXPECT_EQ(child.log, std::vector<std::string>{"reflected click"});
    EXPECT_TRUE(parent.log.empty());

    // Menu commands carry no control.
    parent.SendMessage(WM_COMMAND, MAKEWPARAM(ID_MENU_COMMAND, 0), 0);
    EXPECT_EQ(parent.log, std::vector<std::string>{"menu command"});

    // WM_NOTIFY: NM_CLICK is the parent's, NM_DBLCLK is reflected to the child.
    parent.log.clear();
    // The control is named by handle and id: the id selects the parent's map entry, the handle
    // leads to the child for reflection.
    NMHDR hdr{child.m_hWnd, IDC_CHILD, NM_CLICK};
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, IDC_CHILD, reinterpret_cast<LPARAM>(&hdr)), 5);
    EXPECT_EQ(parent.log, std::vector<std::string>{"notify 1001"});
    hdr.code = NM_DBLCLK;
    child.reflected_notify_result = 9;
    // The parent has no entry for this code, so the 9 can only come from the child's reflected
    // handler.
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, IDC_CHILD, reinterpret_cast<LPARAM>(&hdr)), 9);
    EXPECT_EQ(child.log.back(), "reflected notify");
    // Nobody handles this one: the default answer.
    hdr.code = NM_RCLICK;
    EXPECT_EQ(parent.SendMessage(WM_NOTIFY, IDC_CHILD, reinterpret_cast<LPARAM>(&hdr)), 0);

    // Destroying the parent takes the child with it; both objects are unbound.
    parent.DestroyWindow();
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_EQ(child.log.back(), "destroy");
}

TEST_F(WndTest, AttachSubclassAndTheirLimits) {
    foreign_log().clear();
    // Created through the plain API, so no CWnd object is bound to it yet.
    HWND hwnd = CreateWindowEx(0, foreign_class(), "plain", WS_POPUP, 0, 0, 50, 50, nullptr,
                               nullptr, AfxGetInstanceHandle(), nullptr);
    ASSERT_NE(hwnd, nullptr);

    // Unbound: FromHandle hands out one temporary object per window and thread.
    CWnd* temp = CWnd::FromHandle(hwnd);
    ASSERT_NE(temp, nullptr);
    EXPECT_EQ(CWnd::FromHandle(hwnd), temp);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    CWnd attached;
    EXPECT_TRUE(attached.Attach(hwnd));
    // The permanent binding takes precedence over the temporary object handed out before.
    EXPECT_EQ(CWnd::FromHandle(hwnd), &attached);
    CWnd second;
    EXPECT_FALSE(second.Attach(hwnd));
    EXPECT_FALSE(second.SubclassWindow(hwnd));  // a window belongs to one object at a time
    // Detach gives up the binding without destroying the window. Without it the SubclassWindow
    // below would be refused, as it was for second.
    EXPECT_EQ(attached.Detach(), hwnd);
    EXPECT_EQ(CWnd::FromHandlePermanent(hwnd), nullptr);

    Recorder sub;
    ASSERT_TRUE(sub.SubclassWindow(hwnd));
    EXPECT_TRUE(sub.IsWindowSubclassed());
    // Subclassing swaps the window procedure for the framework's and remembers the old one, which
    // UnsubclassWindow puts back.
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
    SetWindowPos(hwnd, nullptr, 0, 0, 80, 60, SWP_NOZORDER | SWP_NOMOVE);
    ASSERT_FALSE(sub.log.empty());
    // A prefix test: rfind with position 0 matches only at the start of the text. The size itself
    // is left open.
    EXPECT_EQ(sub.log.back().rfind("size ", 0), 0u);
    EXPECT_EQ(sub.SendMessage(WM_USER + 1), 77);  // the original procedure answers the rest
    EXPECT_EQ(sub.UnsubclassWindow(), hwnd);
    EXPECT_EQ(GetWindowLongPtr(hwnd, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&foreign_proc));
    // Once unsubclassed, another resize must add nothing to the log.
    std::size_t before = sub.log.size();
    SetWindowPos(hwnd, nullptr, 0, 0, 90, 70, SWP_NOZORDER | SWP_NOMOVE);
    EXPECT_EQ(sub.log.size(), before);
    EXPECT_FALSE(attached.Attach(nullptr));
    DestroyWindow(hwnd);
}

TEST_F(WndTest, DialogItemTextAndNumbers) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, "p", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "", 0, CRect(0, 0, 10, 10), &parent, 7));
    // Surrounding blanks are accepted, but trailing letters, an empty text or a minus sign in an
    // unsigned read fail. So do values one past the limit: 4294967296 unsigned and 2147483648
    // signed. A failed read gives 0 and FALSE.
    struct Case {
        const char* text;
        BOOL is_signed;
        UINT value;
        BOOL translated;
    } cases[] = {
        {"42", TRUE, 42, TRUE},
        {" -17 ", TRUE, static_cast<UINT>(-17), TRUE},
        {"-1", FALSE, 0, FALSE},
        {"12x", TRUE, 0, FALSE},
        {"", TRUE, 0, FALSE},
        {"4294967295", FALSE, 4294967295u, TRUE},
        {"4294967296", FALSE, 0, FALSE},
        {"2147483648", TRUE, 0, FALSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        parent.SetDlgItemText(7, c.text);
        // Neither TRUE nor FALSE, so a call that left the flag unwritten would be noticed.
        BOOL ok = 2;
        EXPECT_EQ(parent.GetDlgItemInt(7, &ok, c.is_signed), c.value);
        EXPECT_EQ(ok, c.translated);
    }
    // The number is written as signed by default, so the UINT comes out as "-5", two characters
    // long.
    parent.SetDlgItemInt(7, static_cast<UINT>(-5));
    CString text;
    EXPECT_EQ(parent.GetDlgItemText(7, text), 2);
    EXPECT_EQ(text, "-5");
    // No child has the id 99. The result is 0 and the string, which still held "-5", is emptied.
    EXPECT_EQ(parent.GetDlgItemText(99, text), 0);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(WndTest, StyleChanges) {
    CWnd w;
    ASSERT_TRUE(w.CreateEx(0, nullptr, "s", WS_POPUP | WS_BORDER, 0, 0, 10, 10, nullptr, nullptr));
    // The first argument lists the bits to remove, the second those to add; the result tells
    // whether the style changed.
    EXPECT_TRUE(w.ModifyStyle(WS_BORDER, WS_CLIPCHILDREN));
    EXPECT_EQ(w.GetStyle() & (WS_BORDER | WS_CLIPCHILDREN), static_cast<DWORD>(WS_CLIPCHILDREN));
    EXPECT_FALSE(w.ModifyStyle(0, WS_CLIPCHILDREN));  // nothing changed
    EXPECT_TRUE(w.ModifyStyleEx(0, WS_EX_TOOLWINDOW));
    EXPECT_TRUE(w.GetExStyle() & WS_EX_TOOLWINDOW);
}

TEST_F(WndTest, CenterWindowOverParentOrOwner) {
    CWnd owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP | WS_VISIBLE, 100, 50, 400, 300,
                               nullptr, nullptr));
    CWnd popup;
    ASSERT_TRUE(
        popup.CreateEx(0, nullptr, "popup", WS_POPUP, 0, 0, 100, 60, owner.m_hWnd, nullptr));
    popup.CenterWindow();
    CRect r;
    popup.GetWindowRect(&r);
    // The owner spans 100 to 500 and 50 to 350, so its centre is (300, 200). Half of the popup's
    // 100 by 60 taken off gives the corner (250, 170).
    EXPECT_EQ(r, CRect(250, 170, 350, 230));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, "child", WS_VISIBLE, CRect(0, 0, 40, 20), &owner, 3));
    child.CenterWindow();
    child.GetWindowRect(&r);
    // A child is centred in its parent's client area, so the screen rectangle is converted first.
    // The centre (200, 150) less half of 40 by 20 gives (180, 140).
    owner.ScreenToClient(&r);
    EXPECT_EQ(r, CRect(180, 140, 220, 160));
    owner.DestroyWindow();
    popup.DestroyWindow();
}

TEST_F(WndTest, WaitCursorComesAndGoes) {
    HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    SetCursor(arrow);
    {
        // The constructor shows the wait cursor and the end of this block brings back the previous
        // one.
        CWaitCursor wait;
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
        SetCursor(arrow);
        // Restore shows the wait cursor again after other code has changed it within the block.
        wait.Restore();
        EXPECT_EQ(GetCursor(), LoadCursor(nullptr, IDC_WAIT));
    }
    EXPECT_EQ(GetCursor(), arrow);
}

}  // namespace
