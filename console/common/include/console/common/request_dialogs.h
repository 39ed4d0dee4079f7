// Dialogs and modeless windows opened by request, with values in and out. A request is a plain
// struct (one header each under console/common/requests/) holding a dialog's or window's inputs
// and its outputs as members: the opener fills the inputs, opens it by the request's type and
// reads the outputs back. The area owning the dialog registers its runner for the type in its
// Register<Area>(); any area from common upward opens it without naming the dialog's class or
// area. Dialogs opened by a command alone, with no values, stay the frame's command form
// (console/frame/command_dialogs.h).
//
// Registration happens on the user-interface thread before the main frame exists; dialogs are
// run and windows opened on the user-interface thread. The table is guarded all the same, and no
// lock is held while a runner or maker runs, so a dialog may open others.
#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/dialog.h"
#include "platform/win_types.h"

// Runs the dialog of `request` modally over `owner`, filling the request's outputs, and answers
// the dialog's result (IDOK, IDCANCEL, ...).
template <class Request>
using RequestDialogRunner = std::function<INT_PTR(HWND owner, Request& request)>;

// Makes and shows the modeless window of `request`, owned by `owner`; answers its window, or
// null when none could be made.
template <class Request>
using RequestWindowMaker = std::function<HWND(HWND owner, Request& request)>;

// How many windows of one request type may be open at once.
enum class RequestWindowCount {
    kMany,    // every OpenWindow makes a new window
    kSingle,  // one: while it is open, OpenWindow brings it to the front and makes none
};

namespace request_registry {

// The type-erased table behind the templates below, which are its only callers.
using Runner = std::function<INT_PTR(HWND owner, void* request)>;
using Maker = std::function<HWND(HWND owner, void* request)>;
void SetDialog(std::type_index type, const char* typeName, Runner runner);
Runner FindDialog(std::type_index type);
void SetWindow(std::type_index type, const char* typeName, Maker maker, RequestWindowCount count);
HWND OpenWindow(std::type_index type, HWND owner, void* request);
bool HasWindow(std::type_index type);

}  // namespace request_registry

// Registers the dialog of `Request`, replacing an earlier one (the replacement is reported by
// RequestsRegisteredTwice); an empty runner removes it.
template <class Request>
void RegisterDialog(RequestDialogRunner<Request> runner) {
    request_registry::Runner erased;
    if (runner)
        erased = [runner = std::move(runner)](HWND owner, void* request) {
            return runner(owner, *static_cast<Request*>(request));
        };
    request_registry::SetDialog(typeid(Request), typeid(Request).name(), std::move(erased));
}

// Registers `Dialog`, constructed from the request (`Dialog(Request&)`), as the dialog of
// `Request`: its parent is the owner, its result DoModal's. The dialog writes the outputs into
// the request it was given.
template <class Request, class Dialog>
void RegisterDialogClass() {
    RegisterDialog<Request>([](HWND owner, Request& request) -> INT_PTR {
        Dialog dialog(request);
        dialog.m_pParentWnd = CWnd::FromHandle(owner);
        return dialog.DoModal();
    });
}

// Whether a dialog is registered for `Request`.
template <class Request>
bool HasDialog() {
    return static_cast<bool>(request_registry::FindDialog(typeid(Request)));
}

// Shows the dialog of `request` modally over `owner`: its result, with the request's outputs
// filled; -1 when no area registered a dialog for the type (nothing is shown, the request is
// left as it was).
template <class Request>
INT_PTR RunDialog(HWND owner, Request& request) {
    const request_registry::Runner runner = request_registry::FindDialog(typeid(Request));
    return runner ? runner(owner, &request) : -1;
}

// Registers the window of `Request`, replacing an earlier one (reported as a dialog's is); an
// empty maker removes it. A window made under the earlier registration stays open but is no
// longer the single one.
template <class Request>
void RegisterWindow(RequestWindowMaker<Request> maker,
                    RequestWindowCount count = RequestWindowCount::kMany) {
    request_registry::Maker erased;
    if (maker)
        erased = [maker = std::move(maker)](HWND owner, void* request) {
            return maker(owner, *static_cast<Request*>(request));
        };
    request_registry::SetWindow(typeid(Request), typeid(Request).name(), std::move(erased), count);
}

// Whether a window is registered for `Request`.
template <class Request>
bool HasWindow() {
    return request_registry::HasWindow(typeid(Request));
}

// Opens the window of `request` over `owner` and answers it. A single window that is still open
// is restored when minimised, shown, brought to the front and activated, and answered; the maker
// does not run and the request is left as it was. Null when no area registered a window for the
// type, or the maker made none.
template <class Request>
HWND OpenWindow(HWND owner, Request& request) {
    return request_registry::OpenWindow(typeid(Request), owner, &request);
}

// The request types (their names as the compiler writes them, demangled) whose dialog or window
// was registered while one was registered already, since the start or the last
// ClearRequestRegistrations; each once, in the order first seen.
std::vector<std::string> RequestsRegisteredTwice();

// Forgets every registration and the report (tests, and the console's exit).
void ClearRequestRegistrations();
