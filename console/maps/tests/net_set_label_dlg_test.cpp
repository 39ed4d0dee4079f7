// The label dialog of a stored device configuration, opened through its request as the network
// configuration opens it once RegisterMaps has run: scripted typing and clicks on the headless
// screen, what comes back in the request, and its pictures in English and Chinese
// (<build>/artefacts/console-maps/net_set_label_{en,zh}.png).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/net_set_label_request.h"
#include "console/core/document_slots.h"
#include "console/maps/net_set_label_dlg.h"
#include "console/maps/register.h"
#include "console/navigation/topo_map_source.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace net_set_label_dlg_test {

using Step = std::function<void(CNetSetLabelDlg&)>;

// Drives the dialog with a list of steps, each run against the live window, and judges it by the
// closing button's id and by the request, which the dialog fills in place. Click and Type only
// build steps: window positions are looked up when a step runs, because no dialog exists while the
// list is being put together. The last step has to close the dialog, or Run would not return.
// SetUp registers the dialog after the base fixture is up, and TearDown withdraws it before the
// base goes down.
class NetSetLabelDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    NetSetLabelDlgTest() : SkinDialogFixture(560, 340, "artefacts/console-maps") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        RegisterMaps();
    }
    void TearDown() override {
        // An empty factory replaces the registered one. The registrations are made through free
        // functions rather than members, so they would outlast the fixture object and reach later
        // tests.
        RegisterDialog<NetSetLabelRequest>({});
        SetTopoMapSource({});
        ClearDocumentSlotTypes();
        SkinDialogFixture::TearDown();
    }
    INT_PTR Run(NetSetLabelRequest& request, std::vector<Step> steps) {
        // The old function is moved into the new closure before the assignment replaces it; a
        // closure that held the element by reference would end up calling itself.
        for (Step& step : steps)
            step = [step = std::move(step)](CNetSetLabelDlg& d) {
                step(d);
                // WM_NULL does nothing by itself, but it gives the message loop something to wake
                // for after the step. The window is tested first because a click on OK or Cancel
                // may already have destroyed it.
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<CNetSetLabelDlg>(
            std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    }
    Step Click(int id) {
        return [this, id](CNetSetLabelDlg& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    // Clears the edit before typing, so the text replaces what was there. An empty text ends after
    // the clearing, without a click, and the focus stays where it was.
    Step Type(int id, const std::string& text) {
        return [this, id, text](CNetSetLabelDlg& d) {
            d.GetDlgItem(id)->SetWindowText("");
            if (text.empty()) return;
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
            display_->TypeText(text);
        };
    }
    // Puts a text into an edit as a paste would (texts the scripted keyboard cannot type).
    static Step Put(int id, const std::string& text) {
        return [id, text](CNetSetLabelDlg& d) { d.GetDlgItem(id)->SetWindowText(text.c_str()); };
    }
    static std::string Text(CNetSetLabelDlg& d, int id) {
        CString text;
        d.GetDlgItem(id)->GetWindowText(text);
        return text.str();
    }
};

TEST_F(NetSetLabelDlgTest, LabelAndCommentComeBackAfterOkOnly) {
    ASSERT_TRUE(HasDialog<NetSetLabelRequest>());
    struct Case {
        const char* label;
        const char* comment;
        int button;
        INT_PTR result;
        const char* labelOut;
        const char* commentOut;
    };
    // The first three rows show that OK overwrites both old texts, even with empty ones; the last
    // shows that Cancel leaves them. With the request seeded as "old label", an empty result can
    // only come from the dialog writing it.
    const Case cases[] = {
        {"before upgrade", "IOS 15.2, ports 1-24", IDOK, IDOK, "before upgrade",
         "IOS 15.2, ports 1-24"},
        {"", "no label given", IDOK, IDOK, "", "no label given"},  // not checked by the form
        {"", "", IDOK, IDOK, "", ""},
        {"typed", "then cancelled", IDCANCEL, IDCANCEL, "old label", "old comment"},
    };
    for (const Case& c : cases) {
        NetSetLabelRequest request;
        request.path = "Headquarters\\Network\\core-sw\\";
        request.label = "old label";
        request.comment = "old comment";
        std::string shownPath;
        // The form is expected to show an empty label, so this starts with another text: if the
        // reading step never ran, the comparison below would fail instead of passing on a default.
        std::string shownLabel = "(not read)";
        bool caretInLabel = false;
        const INT_PTR result =
            Run(request, {[&](CNetSetLabelDlg& d) {
                              shownPath = Text(d, CNetSetLabelDlg::kPathEdit);
                              shownLabel = Text(d, CNetSetLabelDlg::kLabelEdit);
                              CWnd* label = d.GetDlgItem(CNetSetLabelDlg::kLabelEdit);
                              caretInLabel = ::GetFocus() == label->m_hWnd;
                          },
                          Type(CNetSetLabelDlg::kLabelEdit, c.label),
                          Type(CNetSetLabelDlg::kCommentEdit, c.comment), Click(c.button)});
        EXPECT_EQ(result, c.result) << c.label;
        EXPECT_EQ(shownPath, request.path);
        EXPECT_EQ(shownLabel, "") << "the form starts with empty texts";
        EXPECT_TRUE(caretInLabel) << "the path is only shown";
        EXPECT_EQ(request.label, c.labelOut) << c.label;
        EXPECT_EQ(request.comment, c.commentOut) << c.label;
        // The check of the shown path compares with the request after the dialog has closed; this
        // one pins the request to the literal, so a path changed in both places would still be
        // noticed.
        EXPECT_EQ(request.path, "Headquarters\\Network\\core-sw\\");
    }
}

TEST_F(NetSetLabelDlgTest, PicturesInEnglishAndChinese) {
    for (const LCID locale : {LCID{1033}, LCID{2052}}) {
        // Set before Run, so that the dialog is created under this locale.
        SetThreadLocale(locale);
        const bool english = locale == 1033;
        NetSetLabelRequest request;
        request.path = english ? "Headquarters\\Network\\core-sw\\" : "总部\\网络\\核心交换机\\";
        const std::string picture = std::string("net_set_label_") + (english ? "en" : "zh");
        const INT_PTR result =
            Run(request, {Put(CNetSetLabelDlg::kLabelEdit, english ? "before upgrade" : "升级前"),
                          Put(CNetSetLabelDlg::kCommentEdit,
                              english ? "Saved before the IOS upgrade" : "升级 IOS 之前保存"),
                          [this, picture](CNetSetLabelDlg&) { Shot(picture); }, Click(IDOK)});
        EXPECT_EQ(result, IDOK) << picture;
        EXPECT_EQ(request.label, english ? "before upgrade" : "升级前");
    }
    // The thread's locale outlives the test. The checks above are EXPECTs, which do not leave the
    // function, so this is reached after a failed one too.
    SetThreadLocale(1033);
}

}  // namespace net_set_label_dlg_test
