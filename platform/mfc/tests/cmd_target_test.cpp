#include "platform/cmd_target.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/window.h"

namespace {

constexpr UINT ID_OPEN = 100;
constexpr UINT ID_SAVE = 101;
constexpr UINT ID_COLOR_FIRST = 200;
constexpr UINT ID_COLOR_LAST = 209;
constexpr UINT ID_ONLY_BASE = 300;
constexpr UINT ID_DECLINED = 301;
constexpr UINT IDC_LIST = 400;
constexpr UINT IDC_TARGET_NAME = 401;
constexpr UINT WM_APP_PING = WM_USER + 5;

UINT g_registered = 0;

class Base : public CCmdTarget {
public:
    std::vector<std::string> log;

protected:
    void OnOpen() { log.push_back("Base::OnOpen"); }
    void OnOnlyBase() { log.push_back("Base::OnOnlyBase"); }
    BOOL OnDeclinedBase(UINT) {
        log.push_back("Base::OnDeclined");
        return TRUE;
    }
    void OnPaint() { log.push_back("Base::OnPaint"); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Base, CCmdTarget)
ON_COMMAND(ID_OPEN, OnOpen)
ON_COMMAND(ID_ONLY_BASE, OnOnlyBase)
ON_COMMAND_EX(ID_DECLINED, OnDeclinedBase)
ON_WM_PAINT()
END_MESSAGE_MAP()

class Derived : public Base {
public:
    LRESULT notify_result_to_give = 0;
    bool enable_save = false;
    bool continue_update = false;

protected:
    void OnOpen() { log.push_back("Derived::OnOpen"); }
    void OnColor(UINT id) { log.push_back("color " + std::to_string(id - ID_COLOR_FIRST)); }
    BOOL OnDeclined(UINT) {
        log.push_back("Derived::OnDeclined");
        return FALSE;
    }
    void OnUpdateSave(CCmdUI* ui) {
        if (continue_update) {
            ui->ContinueRouting();
            return;
        }
        ui->Enable(enable_save);
        ui->SetCheck(1);
    }
    void OnNameChange() { log.push_back("name changed"); }
    void OnListClick(NMHDR* hdr, LRESULT* result) {
        log.push_back("list click from " + std::to_string(hdr->idFrom));
        *result = notify_result_to_give;
    }
    void OnReflectedClick(NMHDR*, LRESULT* result) {
        log.push_back("reflected click");
        *result = 7;
    }
    void OnSize(UINT type, int cx, int cy) {
        log.push_back("size " + std::to_string(type) + " " + std::to_string(cx) + "x" +
                      std::to_string(cy));
    }
    void OnLButtonDown(UINT flags, CPoint p) {
        log.push_back("down " + std::to_string(flags) + " " + std::to_string(p.x) + "," +
                      std::to_string(p.y));
    }
    int OnCreate(LPCREATESTRUCT cs) { return cs->cx > 0 ? 0 : -1; }
    void OnKeyDown(UINT ch, UINT repeat, UINT flags) {
        log.push_back("key " + std::to_string(ch) + " " + std::to_string(repeat) + " " +
                      std::to_string(flags));
    }
    BOOL OnMouseWheel(UINT flags, short delta, CPoint) {
        log.push_back("wheel " + std::to_string(flags) + " " + std::to_string(delta));
        return TRUE;
    }
    LRESULT OnPing(WPARAM w, LPARAM l) { return static_cast<LRESULT>(w * 10 + l); }
    LRESULT OnRegistered(WPARAM w, LPARAM) { return static_cast<LRESULT>(w + 1000); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(Derived, Base)
ON_COMMAND(ID_OPEN, OnOpen)
ON_COMMAND_RANGE(ID_COLOR_FIRST, ID_COLOR_LAST, OnColor)
ON_COMMAND_EX(ID_DECLINED, OnDeclined)
ON_UPDATE_COMMAND_UI(ID_SAVE, OnUpdateSave)
ON_EN_CHANGE(IDC_TARGET_NAME, OnNameChange)
ON_NOTIFY(NM_CLICK, IDC_LIST, OnListClick)
ON_NOTIFY_REFLECT(NM_CLICK, OnReflectedClick)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_CREATE()
ON_WM_KEYDOWN()
ON_WM_MOUSEWHEEL()
ON_MESSAGE(WM_APP_PING, OnPing)
ON_REGISTERED_MESSAGE(g_registered, OnRegistered)
END_MESSAGE_MAP()

// Routes commands to a helper target before its own map, as a frame routes to its view.
class Router : public CCmdTarget {
public:
    explicit Router(CCmdTarget* first) : first_(first) {}
    BOOL OnCmdMsg(UINT id, int code, void* extra, AFX_CMDHANDLERINFO* info) override {
        if (first_ && first_->OnCmdMsg(id, code, extra, info)) return TRUE;
        return CCmdTarget::OnCmdMsg(id, code, extra, info);
    }
    int saves = 0;

protected:
    void OnSave() { ++saves; }
    DECLARE_MESSAGE_MAP()

private:
    CCmdTarget* first_;
};

BEGIN_MESSAGE_MAP(Router, CCmdTarget)
ON_COMMAND(ID_SAVE, OnSave)
END_MESSAGE_MAP()

TEST(CmdTargetTest, CommandsFindTheMostDerivedHandlerFirst) {
    Derived d;
    struct Case {
        UINT id;
        bool handled;
        std::vector<std::string> log;
    } cases[] = {
        {ID_OPEN, true, {"Derived::OnOpen"}},
        {ID_ONLY_BASE, true, {"Base::OnOnlyBase"}},
        {ID_COLOR_FIRST, true, {"color 0"}},
        {ID_COLOR_LAST, true, {"color 9"}},
        {ID_COLOR_LAST + 1, false, {}},
        // The derived _EX handler declines, so the base class's gets the command too.
        {ID_DECLINED, true, {"Derived::OnDeclined", "Base::OnDeclined"}},
        {ID_SAVE, false, {}},  // only an update handler: not a command handler
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        d.log.clear();
        EXPECT_EQ(d.OnCmdMsg(c.id, CN_COMMAND, nullptr, nullptr), c.handled ? TRUE : FALSE);
        EXPECT_EQ(d.log, c.log);
    }
}

TEST(CmdTargetTest, ControlNotificationsMatchCodeAndId) {
    Derived d;
    EXPECT_TRUE(d.OnCmdMsg(IDC_TARGET_NAME, static_cast<int>(EN_CHANGE), nullptr, nullptr));
    EXPECT_FALSE(d.OnCmdMsg(IDC_TARGET_NAME, static_cast<int>(EN_UPDATE), nullptr, nullptr));
    EXPECT_FALSE(d.OnCmdMsg(IDC_LIST, static_cast<int>(EN_CHANGE), nullptr, nullptr));
    EXPECT_EQ(d.log, std::vector<std::string>{"name changed"});
}

TEST(CmdTargetTest, NotificationsCarryTheRecordAndResult) {
    Derived d;
    d.notify_result_to_give = 42;
    NMHDR hdr{nullptr, IDC_LIST, NM_CLICK};
    LRESULT result = 0;
    AFX_NOTIFY notify{&result, &hdr};
    EXPECT_TRUE(d.OnCmdMsg(IDC_LIST,
                           static_cast<int>(MAKELONG(static_cast<WORD>(NM_CLICK), WM_NOTIFY)),
                           &notify, nullptr));
    EXPECT_EQ(result, 42);
    EXPECT_EQ(d.log, std::vector<std::string>{"list click from 400"});
    // Another code or id finds nothing.
    EXPECT_FALSE(d.OnCmdMsg(IDC_LIST,
                            static_cast<int>(MAKELONG(static_cast<WORD>(NM_DBLCLK), WM_NOTIFY)),
                            &notify, nullptr));
    EXPECT_FALSE(d.OnCmdMsg(IDC_TARGET_NAME,
                            static_cast<int>(MAKELONG(static_cast<WORD>(NM_CLICK), WM_NOTIFY)),
                            &notify, nullptr));
    // The reflected form reaches the control's own map whatever its id.
    result = 0;
    EXPECT_TRUE(d.OnCmdMsg(
        77, static_cast<int>(MAKELONG(static_cast<WORD>(NM_CLICK), WM_REFLECT_BASE + WM_NOTIFY)),
        &notify, nullptr));
    EXPECT_EQ(result, 7);
}

TEST(CmdTargetTest, HandlerInfoReportsWithoutCalling) {
    Derived d;
    AFX_CMDHANDLERINFO info{nullptr, nullptr};
    EXPECT_TRUE(d.OnCmdMsg(ID_OPEN, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &d);
    EXPECT_NE(info.pEntry, nullptr);
    EXPECT_TRUE(d.log.empty());
    EXPECT_FALSE(d.OnCmdMsg(999, CN_COMMAND, nullptr, &info));
}

TEST(CmdTargetTest, UpdateRequestsFillTheCmdUi) {
    Derived d;
    struct Case {
        UINT id;
        bool enable_save;
        BOOL disable_if_no_handler;
        BOOL enabled;
        int check;
    } cases[] = {
        {ID_SAVE, true, TRUE, TRUE, 1},  {ID_SAVE, false, TRUE, FALSE, 1},
        {ID_OPEN, false, TRUE, TRUE, 0},  // no update handler, but a command handler
        {999, false, TRUE, FALSE, 0},     // neither: disabled
        {999, false, FALSE, TRUE, 0},     // neither, and not asked to disable
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        d.enable_save = c.enable_save;
        CCmdUI ui;
        ui.m_nID = c.id;
        ui.DoUpdate(&d, c.disable_if_no_handler);
        EXPECT_EQ(ui.m_bEnabled, c.enabled);
        EXPECT_EQ(ui.m_nCheck, c.check);
    }
}

TEST(CmdTargetTest, RoutingVisitsTargetsInOrder) {
    Derived view;
    Router frame(&view);
    EXPECT_TRUE(frame.OnCmdMsg(ID_OPEN, CN_COMMAND, nullptr, nullptr));  // the view's
    EXPECT_EQ(view.log, std::vector<std::string>{"Derived::OnOpen"});
    EXPECT_TRUE(frame.OnCmdMsg(ID_SAVE, CN_COMMAND, nullptr, nullptr));  // the frame's own
    EXPECT_EQ(frame.saves, 1);

    // An update handler that continues routing lets the next target decide.
    view.continue_update = true;
    view.enable_save = false;
    CCmdUI ui;
    ui.m_nID = ID_SAVE;
    ui.DoUpdate(&frame, TRUE);
    EXPECT_TRUE(ui.m_bEnabled);  // the frame has a command handler for it
}

TEST(CmdTargetTest, WindowMessagesAreUnpacked) {
    Derived d;
    LRESULT r = -5;
    EXPECT_TRUE(d.DispatchMapMessage(WM_SIZE, 2, MAKELPARAM(640, 480), &r));
    EXPECT_EQ(r, 0);
    EXPECT_TRUE(d.DispatchMapMessage(WM_LBUTTONDOWN, 1, MAKELPARAM(static_cast<WORD>(-3), 12), &r));
    EXPECT_TRUE(d.DispatchMapMessage(WM_KEYDOWN, 0x41, MAKELPARAM(3, 0x1E), &r));
    EXPECT_TRUE(d.DispatchMapMessage(WM_MOUSEWHEEL, MAKEWPARAM(4, static_cast<WORD>(-120)), 0, &r));
    EXPECT_EQ(r, TRUE);
    EXPECT_TRUE(d.DispatchMapMessage(WM_PAINT, 0, 0, &r));  // from the base class's map
    EXPECT_EQ(d.log, (std::vector<std::string>{"size 2 640x480", "down 1 -3,12", "key 65 3 30",
                                               "wheel 4 -120", "Base::OnPaint"}));

    CREATESTRUCT cs{};
    cs.cx = 0;
    EXPECT_TRUE(d.DispatchMapMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), &r));
    EXPECT_EQ(r, -1);
    cs.cx = 10;
    EXPECT_TRUE(d.DispatchMapMessage(WM_CREATE, 0, reinterpret_cast<LPARAM>(&cs), &r));
    EXPECT_EQ(r, 0);

    EXPECT_TRUE(d.DispatchMapMessage(WM_APP_PING, 4, 2, &r));
    EXPECT_EQ(r, 42);
    EXPECT_FALSE(d.DispatchMapMessage(WM_TIMER, 1, 0, &r));
    // Commands never go through the window-message path.
    EXPECT_FALSE(d.DispatchMapMessage(WM_COMMAND, ID_OPEN, 0, &r));
}

TEST(CmdTargetTest, RegisteredMessagesAreReadAtDispatch) {
    Derived d;
    LRESULT r = 0;
    g_registered = 0;
    EXPECT_FALSE(d.DispatchMapMessage(0, 1, 0, &r));  // an unset variable matches nothing
    g_registered = RegisterWindowMessage("TarvexMfcTestMessage");
    ASSERT_GE(g_registered, 0xC000u);
    EXPECT_TRUE(d.DispatchMapMessage(g_registered, 5, 0, &r));
    EXPECT_EQ(r, 1005);
}

TEST(CmdTargetTest, RuntimeClassKnowsCmdTarget) {
    Derived d;
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CCmdTarget)));
    EXPECT_TRUE(d.IsKindOf(RUNTIME_CLASS(CObject)));
}

}  // namespace
