// CCmdTarget, message maps and command routing.
//
// A class declares its map with DECLARE_MESSAGE_MAP() and defines it between
// BEGIN_MESSAGE_MAP(Class, Base) and END_MESSAGE_MAP(). Each entry binds a message, a command id
// (range) or a notification to a member function; the entry macros check the member's signature
// at compile time (each entry is a small function that calls the member with the message's
// arguments unpacked). A lookup walks the class's map, then its base class's, up to CCmdTarget.
//
// Commands (WM_COMMAND from menus, accelerators and controls), update requests (CCmdUI) and
// notifications (WM_NOTIFY) reach a target through OnCmdMsg; classes that route commands on to
// other targets (a frame to its view and document, a dialog to its owner) override OnCmdMsg.
//
// The macros that unpack window messages name the framework types their members take
// (CPoint, LPCREATESTRUCT, ...): the file that writes the map includes the headers declaring
// them.
#pragma once

#include "platform/cstring.h"
#include "platform/geometry.h"
#include "platform/messages.h"
#include "platform/notify_codes.h"
#include "platform/object.h"
#include "platform/win_types.h"

class CCmdTarget;
class CCmdUI;

namespace tarvex::mfc {

// The arguments of one dispatch to a map entry.
struct Call {
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    UINT nID = 0;           // command or control id
    void* extra = nullptr;  // CCmdUI* of an update request, NMHDR* of a notification
    LRESULT* result = nullptr;
};

// Names a member of class C with exactly the function type F (a member of a base class counts):
// entries call it first so that a member with another signature does not compile.
template <typename C, typename F>
constexpr void signature(F C::*) {}

// Calls the entry's member; FALSE when the member declined (the _EX forms, an update handler
// that asked to continue routing) and the search goes on.
using Handler = BOOL (*)(CCmdTarget* target, Call& call);

}  // namespace tarvex::mfc

// Reflected messages: a control's parent sends a notification back to the control as
// WM_REFLECT_BASE + the message.
constexpr UINT WM_REFLECT_BASE = 0xBC00;

// Command codes of OnCmdMsg besides the WM_COMMAND notification codes.
constexpr int CN_COMMAND = 0;
constexpr int CN_UPDATE_COMMAND_UI = -1;

struct AFX_MSGMAP_ENTRY {
    UINT nMessage;          // window message; WM_COMMAND / WM_NOTIFY (or reflected) for commands
    UINT nCode;             // notification code (low 16 bits), or CN_UPDATE_COMMAND_UI
    UINT nID;               // first command id
    UINT nLastID;           // last command id (inclusive)
    const UINT* pnMessage;  // ON_REGISTERED_MESSAGE: the variable holding the message number
    tarvex::mfc::Handler pfn;
};

struct AFX_MSGMAP {
    const AFX_MSGMAP* (*pfnGetBaseMap)();
    const AFX_MSGMAP_ENTRY* lpEntries;
};

// Filled by OnCmdMsg instead of calling the handler (to ask whether one exists).
struct AFX_CMDHANDLERINFO {
    CCmdTarget* pTarget;
    const AFX_MSGMAP_ENTRY* pEntry;
};

// The extra argument of a WM_NOTIFY command.
struct AFX_NOTIFY {
    LRESULT* pResult;
    NMHDR* pNMHDR;
};

class CCmdTarget : public CObject {
    DECLARE_DYNAMIC(CCmdTarget)
public:
    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Routes a command to this target's map. nCode: CN_COMMAND (pExtra unused),
    // CN_UPDATE_COMMAND_UI (pExtra a CCmdUI*), a WM_COMMAND notification code, or
    // MAKELONG(notify code, WM_NOTIFY) with pExtra an AFX_NOTIFY* (also with the reflected
    // messages WM_REFLECT_BASE + WM_COMMAND / WM_NOTIFY in the high word). With pHandlerInfo
    // the handler is not called, only reported. TRUE when handled.
    virtual BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);

    // Runs the first map entry for a window message (not WM_COMMAND / WM_NOTIFY, which go
    // through OnCmdMsg); TRUE with *pResult set when one handled it.
    BOOL DispatchMapMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

protected:
    static const AFX_MSGMAP* GetThisMessageMap();
    virtual const AFX_MSGMAP* GetMessageMap() const;
};

// The state a command's user-interface element (menu item, button) is asked to show. The base
// keeps the state; menu and tool-bar forms apply it to their element.
class CCmdUI {
public:
    UINT m_nID = 0;
    UINT m_nIndex = 0;
    UINT m_nIndexMax = 0;
    CCmdTarget* m_pOther = nullptr;
    BOOL m_bEnableChanged = FALSE;
    BOOL m_bContinueRouting = FALSE;

    // What the handlers asked for (initially enabled, unchecked, no text change).
    BOOL m_bEnabled = TRUE;
    int m_nCheck = 0;
    BOOL m_bRadio = FALSE;
    BOOL m_bTextChanged = FALSE;
    CString m_strText;

    virtual ~CCmdUI() = default;
    virtual void Enable(BOOL bOn = TRUE);
    virtual void SetCheck(int nCheck = 1);
    virtual void SetRadio(BOOL bOn = TRUE);
    virtual void SetText(LPCSTR lpszText);
    void ContinueRouting() { m_bContinueRouting = TRUE; }

    // Asks `target` to update this element. Without an update handler and with
    // bDisableIfNoHandler, the element is enabled only when a command handler exists.
    void DoUpdate(CCmdTarget* target, BOOL bDisableIfNoHandler);
};

// ---- Map definition ---------------------------------------------------------------------------

#define DECLARE_MESSAGE_MAP()                     \
protected:                                        \
    static const AFX_MSGMAP* GetThisMessageMap(); \
    const AFX_MSGMAP* GetMessageMap() const override;

#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                        \
    const AFX_MSGMAP* theClass::GetMessageMap() const { return GetThisMessageMap(); } \
    const AFX_MSGMAP* theClass::GetThisMessageMap() {                                 \
        using ThisClass = theClass;                                                   \
        using TheBaseClass = baseClass;                                               \
        static_assert(sizeof(ThisClass) > 0, "message map of an incomplete class");   \
        static const AFX_MSGMAP_ENTRY tarvex_entries[] = {
#define END_MESSAGE_MAP()                                                                    \
    { 0, 0, 0, 0, nullptr, nullptr }                                                         \
    }                                                                                        \
    ;                                                                                        \
    static const AFX_MSGMAP tarvex_map = {&TheBaseClass::GetThisMessageMap, tarvex_entries}; \
    return &tarvex_map;                                                                      \
    }

// The same for a template class: BEGIN_TEMPLATE_MESSAGE_MAP(Class, T, Base) with Class<T>.
#define BEGIN_TEMPLATE_MESSAGE_MAP(theClass, type_name, baseClass)                  \
    template <typename type_name>                                                   \
    const AFX_MSGMAP* theClass<type_name>::GetMessageMap() const {                  \
        return GetThisMessageMap();                                                 \
    }                                                                               \
    template <typename type_name>                                                   \
    const AFX_MSGMAP* theClass<type_name>::GetThisMessageMap() {                    \
        using ThisClass = theClass<type_name>;                                      \
        using TheBaseClass = baseClass;                                             \
        static_assert(sizeof(ThisClass) > 0, "message map of an incomplete class"); \
        static const AFX_MSGMAP_ENTRY tarvex_entries[] = {
// One entry: `body` runs with `self` (ThisClass*) and `call` (tarvex::mfc::Call&) and yields
// the BOOL result of the entry.
#define TARVEX_MAP_ENTRY(message, code, first, last, body)            \
    {static_cast<UINT>(message),                                      \
     static_cast<UINT>(code),                                         \
     static_cast<UINT>(first),                                        \
     static_cast<UINT>(last),                                         \
     nullptr,                                                         \
     [](CCmdTarget* tarvex_target, tarvex::mfc::Call& call) -> BOOL { \
         ThisClass* self = static_cast<ThisClass*>(tarvex_target);    \
         (void)self;                                                  \
         (void)call;                                                  \
         body                                                         \
     }},

// A window message whose member returns nothing (result 0) or a value (the result).
#define TARVEX_MSG_VOID(message, expr)   \
    TARVEX_MAP_ENTRY(message, 0, 0, 0, { \
        expr;                            \
        *call.result = 0;                \
        return TRUE;                     \
    })
#define TARVEX_MSG_VALUE(message, expr)            \
    TARVEX_MAP_ENTRY(message, 0, 0, 0, {           \
        *call.result = static_cast<LRESULT>(expr); \
        return TRUE;                               \
    })

// ---- Commands, updates, notifications ---------------------------------------------------------

// void memberFxn()
#define ON_COMMAND(id, memberFxn)                      \
    TARVEX_MAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, { \
        self->memberFxn();                             \
        return TRUE;                                   \
    })
// BOOL memberFxn(UINT id): FALSE lets the command go on to the next handler.
#define ON_COMMAND_EX(id, memberFxn)                 \
    TARVEX_MAP_ENTRY(WM_COMMAND, CN_COMMAND, id, id, \
                     { return self->memberFxn(call.nID) ? TRUE : FALSE; })
// void memberFxn(UINT id)
#define ON_COMMAND_RANGE(idFirst, idLast, memberFxn)            \
    TARVEX_MAP_ENTRY(WM_COMMAND, CN_COMMAND, idFirst, idLast, { \
        self->memberFxn(call.nID);                              \
        return TRUE;                                            \
    })
#define ON_COMMAND_EX_RANGE(idFirst, idLast, memberFxn)       \
    TARVEX_MAP_ENTRY(WM_COMMAND, CN_COMMAND, idFirst, idLast, \
                     { return self->memberFxn(call.nID) ? TRUE : FALSE; })

// void memberFxn(CCmdUI*)
#define TARVEX_UPDATE_BODY(memberFxn)                  \
    {                                                  \
        CCmdUI* ui = static_cast<CCmdUI*>(call.extra); \
        ui->m_bContinueRouting = FALSE;                \
        self->memberFxn(ui);                           \
        return ui->m_bContinueRouting ? FALSE : TRUE;  \
    }
#define ON_UPDATE_COMMAND_UI(id, memberFxn) \
    TARVEX_MAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, TARVEX_UPDATE_BODY(memberFxn))
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFxn)          \
    TARVEX_MAP_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, idFirst, idLast, \
                     TARVEX_UPDATE_BODY(memberFxn))

// Control notifications in WM_COMMAND: void memberFxn()
#define ON_CONTROL(code, id, memberFxn)                             \
    TARVEX_MAP_ENTRY(WM_COMMAND, static_cast<WORD>(code), id, id, { \
        self->memberFxn();                                          \
        return TRUE;                                                \
    })
// void memberFxn(UINT id)
#define ON_CONTROL_RANGE(code, idFirst, idLast, memberFxn)                   \
    TARVEX_MAP_ENTRY(WM_COMMAND, static_cast<WORD>(code), idFirst, idLast, { \
        self->memberFxn(call.nID);                                           \
        return TRUE;                                                         \
    })

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_EN_MAXTEXT(id, memberFxn) ON_CONTROL(EN_MAXTEXT, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SELENDCANCEL(id, memberFxn) ON_CONTROL(CBN_SELENDCANCEL, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_LBN_SELCANCEL(id, memberFxn) ON_CONTROL(LBN_SELCANCEL, id, memberFxn)
#define ON_LBN_SETFOCUS(id, memberFxn) ON_CONTROL(LBN_SETFOCUS, id, memberFxn)
#define ON_LBN_KILLFOCUS(id, memberFxn) ON_CONTROL(LBN_KILLFOCUS, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)
#define ON_STN_DBLCLK(id, memberFxn) ON_CONTROL(STN_DBLCLK, id, memberFxn)

// WM_NOTIFY: void memberFxn(NMHDR*, LRESULT*)
#define TARVEX_NOTIFY_ARGS static_cast<NMHDR*>(call.extra), call.result
#define ON_NOTIFY(code, id, memberFxn)                             \
    TARVEX_MAP_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id, { \
        self->memberFxn(TARVEX_NOTIFY_ARGS);                       \
        return TRUE;                                               \
    })
// void memberFxn(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(code, idFirst, idLast, memberFxn)                   \
    TARVEX_MAP_ENTRY(WM_NOTIFY, static_cast<WORD>(code), idFirst, idLast, { \
        self->memberFxn(call.nID, TARVEX_NOTIFY_ARGS);                      \
        return TRUE;                                                        \
    })
// BOOL memberFxn(UINT id, NMHDR*, LRESULT*): FALSE lets the notification go on.
#define ON_NOTIFY_EX(code, id, memberFxn)                        \
    TARVEX_MAP_ENTRY(WM_NOTIFY, static_cast<WORD>(code), id, id, \
                     { return self->memberFxn(call.nID, TARVEX_NOTIFY_ARGS) ? TRUE : FALSE; })
#define ON_NOTIFY_EX_RANGE(code, idFirst, idLast, memberFxn)              \
    TARVEX_MAP_ENTRY(WM_NOTIFY, static_cast<WORD>(code), idFirst, idLast, \
                     { return self->memberFxn(call.nID, TARVEX_NOTIFY_ARGS) ? TRUE : FALSE; })

// Reflected to the control itself (any id). void memberFxn(NMHDR*, LRESULT*) / void memberFxn()
#define ON_NOTIFY_REFLECT(code, memberFxn)                                                   \
    TARVEX_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0xFFFFFFFFu, { \
        self->memberFxn(TARVEX_NOTIFY_ARGS);                                                 \
        return TRUE;                                                                         \
    })
// BOOL memberFxn(NMHDR*, LRESULT*): FALSE lets the parent handle it too.
#define ON_NOTIFY_REFLECT_EX(code, memberFxn)                                              \
    TARVEX_MAP_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, static_cast<WORD>(code), 0, 0xFFFFFFFFu, \
                     { return self->memberFxn(TARVEX_NOTIFY_ARGS) ? TRUE : FALSE; })
#define ON_CONTROL_REFLECT(code, memberFxn)                                                   \
    TARVEX_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0xFFFFFFFFu, { \
        self->memberFxn();                                                                    \
        return TRUE;                                                                          \
    })
// BOOL memberFxn()
#define ON_CONTROL_REFLECT_EX(code, memberFxn)                                              \
    TARVEX_MAP_ENTRY(WM_REFLECT_BASE + WM_COMMAND, static_cast<WORD>(code), 0, 0xFFFFFFFFu, \
                     { return self->memberFxn() ? TRUE : FALSE; })
#define ON_BN_CLICKED_REFLECT(memberFxn) ON_CONTROL_REFLECT(BN_CLICKED, memberFxn)
#define ON_CBN_SELCHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(CBN_SELCHANGE, memberFxn)
#define ON_EN_CHANGE_REFLECT(memberFxn) ON_CONTROL_REFLECT(EN_CHANGE, memberFxn)

// ---- Window messages ----------------------------------------------------------------------------

// LRESULT memberFxn(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) \
    TARVEX_MSG_VALUE(message, self->memberFxn(call.wParam, call.lParam))
// The message number is read from a variable (RegisterWindowMessage) at dispatch time.
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn)                                \
    {0,                                                                                   \
     0,                                                                                   \
     0,                                                                                   \
     0,                                                                                   \
     &nMessageVariable,                                                                   \
     [](CCmdTarget* tarvex_target, tarvex::mfc::Call& call) -> BOOL {                     \
         *call.result =                                                                   \
             static_cast<ThisClass*>(tarvex_target)->memberFxn(call.wParam, call.lParam); \
         return TRUE;                                                                     \
     }},

#define TARVEX_POINT_ARG CPoint(call.lParam)
#define TARVEX_KEY_ARGS                                                     \
    static_cast<UINT>(call.wParam), static_cast<UINT>(LOWORD(call.lParam)), \
        static_cast<UINT>(HIWORD(call.lParam))

#define ON_WM_CREATE() \
    TARVEX_MSG_VALUE(WM_CREATE, self->OnCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_NCCREATE() \
    TARVEX_MSG_VALUE(WM_NCCREATE, self->OnNcCreate(reinterpret_cast<LPCREATESTRUCT>(call.lParam)))
#define ON_WM_DESTROY() TARVEX_MSG_VOID(WM_DESTROY, self->OnDestroy())
#define ON_WM_NCDESTROY() TARVEX_MSG_VOID(WM_NCDESTROY, self->OnNcDestroy())
#define ON_WM_CLOSE() TARVEX_MSG_VOID(WM_CLOSE, self->OnClose())
#define ON_WM_PAINT() TARVEX_MSG_VOID(WM_PAINT, self->OnPaint())
#define ON_WM_NCPAINT() TARVEX_MSG_VOID(WM_NCPAINT, self->OnNcPaint())
#define ON_WM_SIZE()                                                               \
    TARVEX_MSG_VOID(WM_SIZE, self->OnSize(static_cast<UINT>(call.wParam),          \
                                          static_cast<SHORT>(LOWORD(call.lParam)), \
                                          static_cast<SHORT>(HIWORD(call.lParam))))
#define ON_WM_MOVE() \
    TARVEX_MSG_VOID(WM_MOVE, self->OnMove(GET_X_LPARAM(call.lParam), GET_Y_LPARAM(call.lParam)))
#define ON_WM_TIMER() TARVEX_MSG_VOID(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(call.wParam)))
#define ON_WM_ENABLE() TARVEX_MSG_VOID(WM_ENABLE, self->OnEnable(static_cast<BOOL>(call.wParam)))
#define ON_WM_SHOWWINDOW()                                                            \
    TARVEX_MSG_VOID(WM_SHOWWINDOW, self->OnShowWindow(static_cast<BOOL>(call.wParam), \
                                                      static_cast<UINT>(call.lParam)))
#define ON_WM_SYSCOMMAND() \
    TARVEX_MSG_VOID(WM_SYSCOMMAND, self->OnSysCommand(static_cast<UINT>(call.wParam), call.lParam))
#define ON_WM_SYSCOLORCHANGE() TARVEX_MSG_VOID(WM_SYSCOLORCHANGE, self->OnSysColorChange())
#define ON_WM_GETMINMAXINFO()         \
    TARVEX_MSG_VOID(WM_GETMINMAXINFO, \
                    self->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(call.lParam)))
#define ON_WM_WINDOWPOSCHANGING()         \
    TARVEX_MSG_VOID(WM_WINDOWPOSCHANGING, \
                    self->OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(call.lParam)))
#define ON_WM_WINDOWPOSCHANGED()         \
    TARVEX_MSG_VOID(WM_WINDOWPOSCHANGED, \
                    self->OnWindowPosChanged(reinterpret_cast<WINDOWPOS*>(call.lParam)))
#define ON_WM_NCCALCSIZE()                                             \
    TARVEX_MSG_VOID(WM_NCCALCSIZE,                                     \
                    self->OnNcCalcSize(static_cast<BOOL>(call.wParam), \
                                       reinterpret_cast<NCCALCSIZE_PARAMS*>(call.lParam)))
#define ON_WM_NCACTIVATE() \
    TARVEX_MSG_VALUE(WM_NCACTIVATE, self->OnNcActivate(static_cast<BOOL>(call.wParam)))
#define ON_WM_NCHITTEST() TARVEX_MSG_VALUE(WM_NCHITTEST, self->OnNcHitTest(TARVEX_POINT_ARG))
#define ON_WM_GETDLGCODE() TARVEX_MSG_VALUE(WM_GETDLGCODE, self->OnGetDlgCode())
#define ON_WM_MOUSELEAVE() TARVEX_MSG_VOID(WM_MOUSELEAVE, self->OnMouseLeave())
#define ON_WM_CANCELMODE() \
    TARVEX_MSG_VOID(WM_CANCELMODE, (TARVEX_CHECK(OnCancelMode, void()), self->OnCancelMode()))
#define ON_WM_CHILDACTIVATE()         \
    TARVEX_MSG_VOID(WM_CHILDACTIVATE, \
                    (TARVEX_CHECK(OnChildActivate, void()), self->OnChildActivate()))
#define ON_WM_ENTERSIZEMOVE()         \
    TARVEX_MSG_VOID(WM_ENTERSIZEMOVE, \
                    (TARVEX_CHECK(OnEnterSizeMove, void()), self->OnEnterSizeMove()))
#define ON_WM_EXITSIZEMOVE() \
    TARVEX_MSG_VOID(WM_EXITSIZEMOVE, (TARVEX_CHECK(OnExitSizeMove, void()), self->OnExitSizeMove()))
// void OnSettingChange(UINT uFlags, LPCSTR lpszSection)
#define ON_WM_SETTINGCHANGE()                                              \
    TARVEX_MSG_VOID(WM_SETTINGCHANGE,                                      \
                    (TARVEX_CHECK(OnSettingChange, void(UINT, LPCSTR)),    \
                     self->OnSettingChange(static_cast<UINT>(call.wParam), \
                                           reinterpret_cast<LPCSTR>(call.lParam))))
// void OnSizing(UINT fwSide, LPRECT pRect) / void OnMoving(UINT fwSide, LPRECT pRect): the
// member may change the rectangle; the result is TRUE.
#define ON_WM_SIZING()                                                                           \
    TARVEX_MAP_ENTRY(WM_SIZING, 0, 0, 0, {                                                       \
        (TARVEX_CHECK(OnSizing, void(UINT, LPRECT)),                                             \
         self->OnSizing(static_cast<UINT>(call.wParam), reinterpret_cast<LPRECT>(call.lParam))); \
        *call.result = TRUE;                                                                     \
        return TRUE;                                                                             \
    })
#define ON_WM_MOVING()                                                                           \
    TARVEX_MAP_ENTRY(WM_MOVING, 0, 0, 0, {                                                       \
        (TARVEX_CHECK(OnMoving, void(UINT, LPRECT)),                                             \
         self->OnMoving(static_cast<UINT>(call.wParam), reinterpret_cast<LPRECT>(call.lParam))); \
        *call.result = TRUE;                                                                     \
        return TRUE;                                                                             \
    })
// void OnDropFiles(HDROP hDropInfo)
#define ON_WM_DROPFILES()                                                  \
    TARVEX_MSG_VOID(WM_DROPFILES, (TARVEX_CHECK(OnDropFiles, void(HDROP)), \
                                   self->OnDropFiles(reinterpret_cast<HDROP>(call.wParam))))
// void OnStyleChanging(int nStyleType, LPSTYLESTRUCT) / void OnStyleChanged(int, LPSTYLESTRUCT);
// nStyleType is GWL_STYLE or GWL_EXSTYLE.
#define ON_WM_STYLECHANGING()                                                \
    TARVEX_MSG_VOID(WM_STYLECHANGING,                                        \
                    (TARVEX_CHECK(OnStyleChanging, void(int, STYLESTRUCT*)), \
                     self->OnStyleChanging(static_cast<int>(call.wParam),    \
                                           reinterpret_cast<STYLESTRUCT*>(call.lParam))))
#define ON_WM_STYLECHANGED()                                                \
    TARVEX_MSG_VOID(WM_STYLECHANGED,                                        \
                    (TARVEX_CHECK(OnStyleChanged, void(int, STYLESTRUCT*)), \
                     self->OnStyleChanged(static_cast<int>(call.wParam),    \
                                          reinterpret_cast<STYLESTRUCT*>(call.lParam))))
// void OnActivateApp(BOOL bActive, DWORD dwThreadID)
#define ON_WM_ACTIVATEAPP()                                                              \
    TARVEX_MSG_VOID(WM_ACTIVATEAPP, (TARVEX_CHECK(OnActivateApp, void(BOOL, DWORD)),     \
                                     self->OnActivateApp(static_cast<BOOL>(call.wParam), \
                                                         static_cast<DWORD>(call.lParam))))
// BOOL OnHelpInfo(HELPINFO* pHelpInfo)
#define ON_WM_HELPINFO()                                                  \
    TARVEX_MSG_VALUE(WM_HELP, (TARVEX_CHECK(OnHelpInfo, BOOL(HELPINFO*)), \
                               self->OnHelpInfo(reinterpret_cast<HELPINFO*>(call.lParam))))
// void OnMenuSelect(UINT nItemID, UINT nFlags, HMENU hSysMenu)
#define ON_WM_MENUSELECT()                                                                     \
    TARVEX_MSG_VOID(WM_MENUSELECT, (TARVEX_CHECK(OnMenuSelect, void(UINT, UINT, HMENU)),       \
                                    self->OnMenuSelect(static_cast<UINT>(LOWORD(call.wParam)), \
                                                       static_cast<UINT>(HIWORD(call.wParam)), \
                                                       reinterpret_cast<HMENU>(call.lParam))))

// void memberFxn(UINT nFlags, CPoint point) for the client-area mouse messages.
#define TARVEX_MOUSE(message, memberFxn) \
    TARVEX_MSG_VOID(message, self->memberFxn(static_cast<UINT>(call.wParam), TARVEX_POINT_ARG))
#define ON_WM_MOUSEMOVE() TARVEX_MOUSE(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() TARVEX_MOUSE(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() TARVEX_MOUSE(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() TARVEX_MOUSE(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() TARVEX_MOUSE(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() TARVEX_MOUSE(WM_RBUTTONUP, OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() TARVEX_MOUSE(WM_RBUTTONDBLCLK, OnRButtonDblClk)
#define ON_WM_MBUTTONDOWN() TARVEX_MOUSE(WM_MBUTTONDOWN, OnMButtonDown)
#define ON_WM_MBUTTONUP() TARVEX_MOUSE(WM_MBUTTONUP, OnMButtonUp)
#define ON_WM_MOUSEHOVER() TARVEX_MOUSE(WM_MOUSEHOVER, OnMouseHover)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt), pt in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                      \
    TARVEX_MSG_VALUE(WM_MOUSEWHEEL, self->OnMouseWheel(static_cast<UINT>(LOWORD(call.wParam)),  \
                                                       static_cast<short>(HIWORD(call.wParam)), \
                                                       TARVEX_POINT_ARG))
// void memberFxn(UINT nHitTest, CPoint point) for the non-client mouse messages.
#define ON_WM_NCMOUSEMOVE() TARVEX_MOUSE(WM_NCMOUSEMOVE, OnNcMouseMove)
#define ON_WM_NCLBUTTONDOWN() TARVEX_MOUSE(WM_NCLBUTTONDOWN, OnNcLButtonDown)
#define ON_WM_NCLBUTTONUP() TARVEX_MOUSE(WM_NCLBUTTONUP, OnNcLButtonUp)
#define ON_WM_NCLBUTTONDBLCLK() TARVEX_MOUSE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
#define ON_WM_NCRBUTTONUP() TARVEX_MOUSE(WM_NCRBUTTONUP, OnNcRButtonUp)
// An expression naming the entry's member with the signature the entry expects.
#define TARVEX_CHECK(memberFxn, ...) \
    tarvex::mfc::signature<ThisClass, __VA_ARGS__>(&ThisClass::memberFxn)

// The same with the member's signature checked.
#define TARVEX_CHECKED_MOUSE(message, memberFxn)                           \
    TARVEX_MSG_VOID(message, (TARVEX_CHECK(memberFxn, void(UINT, CPoint)), \
                              self->memberFxn(static_cast<UINT>(call.wParam), TARVEX_POINT_ARG)))
#define ON_WM_NCRBUTTONDOWN() TARVEX_CHECKED_MOUSE(WM_NCRBUTTONDOWN, OnNcRButtonDown)
#define ON_WM_NCRBUTTONDBLCLK() TARVEX_CHECKED_MOUSE(WM_NCRBUTTONDBLCLK, OnNcRButtonDblClk)
#define ON_WM_NCMBUTTONDOWN() TARVEX_CHECKED_MOUSE(WM_NCMBUTTONDOWN, OnNcMButtonDown)
#define ON_WM_NCMBUTTONUP() TARVEX_CHECKED_MOUSE(WM_NCMBUTTONUP, OnNcMButtonUp)
#define ON_WM_NCMBUTTONDBLCLK() TARVEX_CHECKED_MOUSE(WM_NCMBUTTONDBLCLK, OnNcMButtonDblClk)
#define ON_WM_MBUTTONDBLCLK() TARVEX_CHECKED_MOUSE(WM_MBUTTONDBLCLK, OnMButtonDblClk)
// void OnMouseHWheel(UINT nFlags, short zDelta, CPoint pt), pt in screen coordinates.
#define ON_WM_MOUSEHWHEEL()                                                                       \
    TARVEX_MSG_VOID(WM_MOUSEHWHEEL, (TARVEX_CHECK(OnMouseHWheel, void(UINT, short, CPoint)),      \
                                     self->OnMouseHWheel(static_cast<UINT>(LOWORD(call.wParam)),  \
                                                         static_cast<short>(HIWORD(call.wParam)), \
                                                         TARVEX_POINT_ARG)))

// void memberFxn(UINT nChar, UINT nRepCnt, UINT nFlags)
#define ON_WM_KEYDOWN() TARVEX_MSG_VOID(WM_KEYDOWN, self->OnKeyDown(TARVEX_KEY_ARGS))
#define ON_WM_KEYUP() TARVEX_MSG_VOID(WM_KEYUP, self->OnKeyUp(TARVEX_KEY_ARGS))
#define ON_WM_CHAR() TARVEX_MSG_VOID(WM_CHAR, self->OnChar(TARVEX_KEY_ARGS))
#define ON_WM_SYSKEYDOWN() TARVEX_MSG_VOID(WM_SYSKEYDOWN, self->OnSysKeyDown(TARVEX_KEY_ARGS))
#define ON_WM_SYSKEYUP() TARVEX_MSG_VOID(WM_SYSKEYUP, self->OnSysKeyUp(TARVEX_KEY_ARGS))
