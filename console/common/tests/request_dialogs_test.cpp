// Dialogs and windows opened by request on the headless screen: a real modal dialog, driven by
// scripted keys and a click, takes its inputs from the request and leaves its outputs in it; an
// unregistered request shows nothing; a second registration replaces the first and is reported;
// a single window is brought back instead of made again.
#include "console/common/request_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/common_controls.h"
#include "platform/controls.h"
#include "platform/dialog_manager.h"
#include "platform/display.h"
#include "platform/edit.h"
#include "platform/resources.h"
#include "platform/window.h"

namespace request_dialogs_test {

// A request as the areas declare them: inputs, then outputs.
struct RenameRequest {
    std::string name;      // in: the name shown
    std::string newName;   // out: the name the operator typed
    bool renamed = false;  // out: true when the operator confirmed
};

// Another type, never registered.
struct UnknownRequest {
    int value = 7;
};

// A request whose window stays open.
struct NotesWindowRequest {
    std::string title;  // in
    int made = 0;       // out: how many windows this request's opening made
};

constexpr int kNameEdit = 100;
constexpr UINT kScriptStep = WM_APP + 11;

// The operator's part, run once the dialog's loop is going.
struct Script {
    tarvex::display::HeadlessDisplay* display = nullptr;
    std::string typed;  // appended to the name
    int button = IDOK;  // then clicked
};
Script g_script;

// What the rename dialog keeps between messages: the request it serves.
struct RenameRun {
    RenameRequest* request = nullptr;
};

// The rename dialog: an edit holding the name, OK and Cancel. OK copies the edit into the
// request's outputs; Cancel leaves them.
INT_PTR RenameDialog(HWND owner, RenameRequest& request) {
    tarvex::res::DialogTemplate dialog;
    dialog.style = WS_POPUP | WS_CAPTION | WS_VISIBLE;
    dialog.cx = 160;
    dialog.cy = 70;
    dialog.caption = "Rename";
    dialog.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, 0, kNameEdit, 8, 8,
                            144, 14, "Edit", ""});
    dialog.items.push_back({WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, IDOK, 40, 40,
                            50, 14, "Button", "OK"});
    dialog.items.push_back(
        {WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, IDCANCEL, 100, 40, 50, 14, "Button", "Cancel"});
    RenameRun run{&request};
    DLGPROC proc = [](HWND self, UINT message, WPARAM wParam, LPARAM lParam) -> INT_PTR {
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtr(self, GWLP_USERDATA, lParam);
            auto* r = reinterpret_cast<RenameRun*>(lParam);
            ::SetWindowText(::GetDlgItem(self, kNameEdit), r->request->name.c_str());
            ::PostMessage(self, kScriptStep, 0, 0);
            return TRUE;
        }
        auto* r = reinterpret_cast<RenameRun*>(::GetWindowLongPtr(self, GWLP_USERDATA));
        if (message == kScriptStep) {
            // Type at the end of the name, then click the button.
            HWND edit = ::GetDlgItem(self, kNameEdit);
            ::SetFocus(edit);
            ::SendMessage(edit, EM_SETSEL, 0x7FFF, 0x7FFF);
            g_script.display->TypeText(g_script.typed);
            RECT box{};
            ::GetWindowRect(::GetDlgItem(self, g_script.button), &box);
            g_script.display->Click((box.left + box.right) / 2, (box.top + box.bottom) / 2);
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDOK) {
            char text[256] = {};
            ::GetWindowText(::GetDlgItem(self, kNameEdit), text, sizeof text);
            r->request->newName = text;
            r->request->renamed = true;
            ::EndDialog(self, IDOK);
            return TRUE;
        }
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(self, IDCANCEL);
            return TRUE;
        }
        return FALSE;
    };
    return ::DialogBoxIndirectParam(nullptr, dialog, owner, proc, reinterpret_cast<LPARAM>(&run));
}

class RequestDialogsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(tarvex::controls::EnsureControlsRegistered());
        ClearRequestRegistrations();
        g_script = Script{&display_, "", IDOK};
        owner_ = ::CreateWindowEx(0, "Static", "owner", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200,
                                  nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(owner_, nullptr);
    }
    void TearDown() override {
        ClearRequestRegistrations();
        ::DestroyWindow(owner_);
        display_.PumpUntilIdle();
    }
    // A plain top-level window owned by `owner`.
    static HWND MakeWindow(HWND owner, const std::string& title) {
        return ::CreateWindowEx(0, "Static", title.c_str(), WS_POPUP | WS_VISIBLE, 40, 40, 200, 100,
                                owner, nullptr, nullptr, nullptr);
    }

    tarvex::display::HeadlessDisplay display_{640, 480};
    HWND owner_ = nullptr;
};

TEST_F(RequestDialogsTest, ARegisteredDialogTakesItsInputsAndLeavesItsOutputs) {
    RegisterDialog<RenameRequest>(&RenameDialog);
    EXPECT_TRUE(HasDialog<RenameRequest>());
    const struct {
        const char* name;
        const char* typed;
        int button;
        INT_PTR result;
        bool renamed;
        const char* newName;
    } cases[] = {
        {"router", "-b", IDOK, IDOK, true, "router-b"},
        {"", "switch", IDOK, IDOK, true, "switch"},
        {"router", "-b", IDCANCEL, IDCANCEL, false, ""},  // outputs untouched
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " + " + c.typed);
        g_script.typed = c.typed;
        g_script.button = c.button;
        RenameRequest request;
        request.name = c.name;
        EXPECT_EQ(RunDialog(owner_, request), c.result);
        EXPECT_EQ(request.renamed, c.renamed);
        EXPECT_EQ(request.newName, c.newName);
        EXPECT_EQ(request.name, c.name);
        // The modal loop gave the owner back.
        EXPECT_TRUE(::IsWindowEnabled(owner_));
    }
    EXPECT_TRUE(RequestsRegisteredTwice().empty());
}

TEST_F(RequestDialogsTest, AnUnregisteredRequestAnswersMinusOneAndShowsNothing) {
    RegisterDialog<RenameRequest>(&RenameDialog);
    UnknownRequest unknown;
    int shown = 0;
    RegisterWindow<NotesWindowRequest>([&](HWND, NotesWindowRequest&) {
        ++shown;
        return static_cast<HWND>(nullptr);
    });
    EXPECT_FALSE(HasDialog<UnknownRequest>());
    EXPECT_EQ(RunDialog(owner_, unknown), -1);
    EXPECT_EQ(unknown.value, 7);
    // A window registration is not a dialog's, nor the other way round.
    NotesWindowRequest notes;
    EXPECT_EQ(RunDialog(owner_, notes), -1);
    RenameRequest rename;
    EXPECT_EQ(OpenWindow(owner_, rename), nullptr);
    EXPECT_EQ(OpenWindow(owner_, unknown), nullptr);
    EXPECT_EQ(shown, 0);
    // An empty runner removes the registration.
    RegisterDialog<RenameRequest>({});
    EXPECT_FALSE(HasDialog<RenameRequest>());
    EXPECT_EQ(RunDialog(owner_, rename), -1);
    EXPECT_TRUE(RequestsRegisteredTwice().empty());
}

TEST_F(RequestDialogsTest, ASecondRegistrationReplacesTheFirstAndIsReported) {
    std::vector<std::string> ran;
    RegisterDialog<UnknownRequest>([&](HWND, UnknownRequest& r) -> INT_PTR {
        ran.push_back("first");
        r.value = 1;
        return IDOK;
    });
    EXPECT_TRUE(RequestsRegisteredTwice().empty());
    RegisterDialog<UnknownRequest>([&](HWND owner, UnknownRequest& r) -> INT_PTR {
        ran.push_back(owner == owner_ ? "second over the owner" : "second");
        r.value = 2;
        return IDCANCEL;
    });
    UnknownRequest request;
    EXPECT_EQ(RunDialog(owner_, request), IDCANCEL);
    EXPECT_EQ(request.value, 2);
    EXPECT_EQ(ran, std::vector<std::string>{"second over the owner"});
    // Reported once by name, however often it is replaced; windows likewise.
    RegisterDialog<UnknownRequest>([](HWND, UnknownRequest&) -> INT_PTR { return IDOK; });
    RegisterWindow<NotesWindowRequest>([](HWND, NotesWindowRequest&) -> HWND { return nullptr; });
    RegisterWindow<NotesWindowRequest>([](HWND, NotesWindowRequest&) -> HWND { return nullptr; });
    EXPECT_EQ(RequestsRegisteredTwice(),
              (std::vector<std::string>{"request_dialogs_test::UnknownRequest",
                                        "request_dialogs_test::NotesWindowRequest"}));
    // A removal and a new registration are no second registration.
    ClearRequestRegistrations();
    RegisterDialog<RenameRequest>(&RenameDialog);
    RegisterDialog<RenameRequest>({});
    RegisterDialog<RenameRequest>(&RenameDialog);
    EXPECT_TRUE(RequestsRegisteredTwice().empty());
}

TEST_F(RequestDialogsTest, ASingleWindowIsBroughtToTheFrontInsteadOfMadeAgain) {
    int made = 0;
    RegisterWindow<NotesWindowRequest>(
        [&](HWND owner, NotesWindowRequest& request) {
            ++made;
            ++request.made;
            return MakeWindow(owner, request.title);
        },
        RequestWindowCount::kSingle);
    NotesWindowRequest first{"notes"};
    HWND window = OpenWindow(owner_, first);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(first.made, 1);
    EXPECT_EQ(::GetWindow(window, GW_OWNER), owner_);
    // Covered, minimised or hidden: asked again, the same window comes back to the front.
    const struct {
        const char* how;
        int show;  // -1: covered by another window
    } cases[] = {{"covered", -1}, {"minimised", SW_MINIMIZE}, {"hidden", SW_HIDE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        HWND other = nullptr;
        if (c.show < 0) {
            other = MakeWindow(owner_, "other");
            ::SetForegroundWindow(other);
            ASSERT_EQ(::GetTopWindow(nullptr), other);
        } else {
            ::ShowWindow(window, c.show);
        }
        NotesWindowRequest again{"notes again"};
        EXPECT_EQ(OpenWindow(owner_, again), window);
        EXPECT_EQ(again.made, 0);
        EXPECT_EQ(made, 1);
        EXPECT_EQ(::GetTopWindow(nullptr), window);
        EXPECT_EQ(::GetActiveWindow(), window);
        EXPECT_TRUE(::IsWindowVisible(window));
        EXPECT_FALSE(::IsIconic(window));
        if (other != nullptr) ::DestroyWindow(other);
    }
    // Once it is closed, the next request makes a new one.
    ::DestroyWindow(window);
    NotesWindowRequest after{"notes"};
    HWND second = OpenWindow(owner_, after);
    EXPECT_NE(second, nullptr);
    EXPECT_NE(second, window);
    EXPECT_EQ(made, 2);
    // A window of the kind without the single mark is made on every request.
    RegisterWindow<NotesWindowRequest>([&](HWND owner, NotesWindowRequest& request) {
        ++made;
        return MakeWindow(owner, request.title);
    });
    NotesWindowRequest many{"many"};
    HWND a = OpenWindow(owner_, many);
    HWND b = OpenWindow(owner_, many);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(made, 4);
    for (HWND w : {second, a, b}) ::DestroyWindow(w);
}

}  // namespace request_dialogs_test
