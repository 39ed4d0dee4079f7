// The configuration editor (its control, font, read-only start, the start text against typing and
// undoing by hand) and the file-name dialog (empty names told and kept open, blanks taken as they
// are, Cancel), with the dialog's picture in both languages.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/netconfig/net_config_edit_view.h"
#include "console/netconfig/request_file_name_dlg.h"
#include "left_frame_fixture.h"
#include "platform/threads.h"

namespace left_test {
namespace {

class NameScriptOwner : public CWnd {
public:
    CRequestFileNameDlg* dialog = nullptr;
    std::vector<std::function<void(CRequestFileNameDlg&)>> steps;
    std::size_t next = 0;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_ENTERIDLE && wParam == MSGF_DIALOGBOX && dialog != nullptr &&
            reinterpret_cast<HWND>(lParam) == dialog->m_hWnd) {
            if (next < steps.size()) {
                steps[next++](*dialog);
                if (::IsWindow(dialog->m_hWnd)) ::PostMessage(dialog->m_hWnd, WM_NULL, 0, 0);
            } else {
                ::EndDialog(dialog->m_hWnd, IDCANCEL);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

class NetConfigEditTest : public LeftFrameTest {
protected:
    INT_PTR RunName(CRequestFileNameDlg& dialog,
                    std::vector<std::function<void(CRequestFileNameDlg&)>> steps) {
        dialog.m_notice = [this](const std::string& text) { notices.push_back(text); };
        NameScriptOwner owner;
        if (!owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr)) return -2;
        owner.dialog = &dialog;
        owner.steps = std::move(steps);
        dialog.m_pParentWnd = &owner;
        const INT_PTR result = dialog.DoModal();
        owner.DestroyWindow();
        return result;
    }
    std::vector<std::string> notices;
};

TEST_F(NetConfigEditTest, TheEditorStartsReadOnlyInItsFontAndTellsAChangeUndoneByHand) {
    CNetConfigEditView view;
    ASSERT_TRUE(view.CreateEditor(&host, CRect(10, 10, 400, 300)));
    CRichEditCtrl& editor = view.m_editor;
    EXPECT_EQ(editor.GetDlgCtrlID(), static_cast<int>(CNetConfigEditView::kEditorId));
    const DWORD style = editor.GetStyle();
    for (DWORD bit : {WS_CHILD, WS_VISIBLE, ES_AUTOVSCROLL, ES_MULTILINE, ES_READONLY})
        EXPECT_TRUE(style & bit) << std::hex << bit;
    LOGFONT lf{};
    ASSERT_NE(::GetObject(reinterpret_cast<HFONT>(editor.SendMessage(WM_GETFONT)), sizeof lf, &lf),
              0);
    EXPECT_STREQ(lf.lfFaceName, "宋体");
    EXPECT_EQ(lf.lfHeight, 15);

    // Nothing started: the empty editor equals the empty start text.
    EXPECT_TRUE(view.IsTextUnchanged());
    view.SetEditorText("hostname a\r\nend\r\n");
    EXPECT_FALSE(view.IsTextUnchanged());
    view.SetStartText(view.GetEditorText());
    EXPECT_TRUE(view.IsTextUnchanged());

    // Typing is refused while read-only.
    editor.SetFocus();
    editor.SetSel(0, 0);
    display->TypeText("x");
    display->PumpUntilIdle();
    EXPECT_TRUE(view.IsTextUnchanged());

    struct Step {
        const char* what;
        std::function<void()> act;
        bool unchanged;
    };
    editor.SetReadOnly(FALSE);
    const Step steps[] = {
        {"a character typed", [&] { display->TypeText("x"); }, false},
        {"taken back by hand", [&] { display->PressKey(VK_BACK); }, true},
        {"a capital where a small letter was",
         [&] {
             editor.SetSel(0, 1);
             display->TypeText("H");
         },
         false},
        {"and back",
         [&] {
             editor.SetSel(0, 1);
             display->TypeText("h");
         },
         true},
    };
    for (const Step& s : steps) {
        s.act();
        display->PumpUntilIdle();
        EXPECT_EQ(view.IsTextUnchanged(), s.unchanged) << s.what;
    }
}

// A loaded configuration takes typing at either end whatever its length: the control's default
// limit of 32,767 characters would refuse every key in a longer file, and all but a few in one
// just below the limit.
TEST_F(NetConfigEditTest, ALoadedFileTakesTypingWhateverItsLength) {
    CNetConfigEditView view;
    ASSERT_TRUE(view.CreateEditor(&host, CRect(10, 10, 400, 300)));
    CRichEditCtrl& editor = view.m_editor;
    for (const std::size_t length : {std::size_t{200}, std::size_t{32765}, std::size_t{40000}}) {
        SCOPED_TRACE(length);
        std::string text;
        for (int i = 0; text.size() < length; ++i)
            text += " switchport access vlan " + std::to_string(i % 4000) + "\r\n";
        text.resize(length);
        view.SetEditorText(text);
        ASSERT_EQ(view.GetEditorText().size(), length);
        editor.SetReadOnly(FALSE);
        editor.SetFocus();
        const int end = static_cast<int>(length);
        editor.SetSel(end, end);
        display->TypeText("!end");
        display->PumpUntilIdle();
        editor.SetSel(0, 0);
        display->TypeText("#");
        display->PumpUntilIdle();
        EXPECT_EQ(view.GetEditorText(), "#" + text + "!end");
        editor.SetReadOnly(TRUE);
    }
}

TEST_F(NetConfigEditTest, AnEmptyNameIsToldAndTheDialogStays) {
    struct Case {
        const char* typed;  // null: the field left untouched
        INT_PTR result;
        std::string name;
        std::size_t notices;
    };
    for (const Case& c :
         {Case{nullptr, IDCANCEL, "", 1}, Case{"", IDCANCEL, "", 1}, Case{"   ", IDOK, "   ", 0},
          Case{"core backup", IDOK, "core backup", 0}}) {
        notices.clear();
        CRequestFileNameDlg dialog;
        const INT_PTR result =
            RunName(dialog, {[&](CRequestFileNameDlg& d) {
                        if (c.typed != nullptr)
                            d.SetDlgItemText(CRequestFileNameDlg::kNameEdit, c.typed);
                        d.SendMessage(WM_COMMAND, IDOK, 0);
                    }});
        EXPECT_EQ(result, c.result) << (c.typed ? c.typed : "(untouched)");
        EXPECT_EQ(notices.size(), c.notices);
        if (!notices.empty()) {
            EXPECT_EQ(notices[0], "信息输入不能为空!");
        }
        if (result == IDOK) {
            EXPECT_EQ(dialog.m_strName, c.name);
        }
    }
    notices.clear();
    CRequestFileNameDlg cancelled;
    EXPECT_EQ(RunName(cancelled, {[](CRequestFileNameDlg& d) {
                          d.SetDlgItemText(CRequestFileNameDlg::kNameEdit, "kept?");
                          d.SendMessage(WM_COMMAND, IDCANCEL, 0);
                      }}),
              IDCANCEL);
    EXPECT_TRUE(notices.empty());
}

TEST_F(NetConfigEditTest, Screenshots) {
    for (int language : {1, 2}) {
        UseLanguage(language);
        SetThreadLocale(language == 1 ? 1033 : 2052);
        CRequestFileNameDlg dialog;
        RunName(dialog, {[&](CRequestFileNameDlg& d) {
                    d.SetDlgItemText(CRequestFileNameDlg::kNameEdit, "core-sw01 baseline");
                    display->PumpUntilIdle();
                    Screenshot(std::string("netconfig_file_name_") + (language == 1 ? "en" : "zh"));
                }});
    }
    SetThreadLocale(1033);
}

}  // namespace
}  // namespace left_test
