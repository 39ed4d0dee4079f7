// The alert message template pages and editors: the editors' first texts, checks and trimming
// and their help window, driven by clicks and keys on the headless screen; the e-mail and SMS
// pages over the stand-in web service (fill, add, edit, delete, the server's change message, the
// bar's items); pictures of the three pages and an editor with its help window in English and
// Chinese (<build>/artefacts/console/notification/).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "console/controls/hq_help_dlg.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/data/message_templates.h"
#include "console/frame/command_bar_registry.h"
#include "console/notification/email_template.h"
#include "console/notification/hq_template_email.h"
#include "console/notification/hq_template_msg.h"
#include "console/notification/hq_template_view.h"
#include "console/notification/msg_template.h"
#include "console/notification/template_requests.h"
#include "datalane/datalane.h"
#include "skin/controls/ds_menu_item.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/test_paths.h"

namespace template_pages_test {

namespace fs = std::filesystem;

// Texts in the test's language, and the login of the stand-in web service.
class TemplateTextHost : public CDataHost {
public:
    // UseLanguage() has to give this its text module and language before texts are loaded through
    // the host.
    CResourceIni texts;
    // SetUp() replaces this with the port on which the web service was started.
    int webPort = 8121;
    std::string GetServerAddress() override { return "127.0.0.1"; }
    int GetWebPort() override { return webPort; }
    std::string LoadText(int id) override {
        // Negative ids are answered before the cast, which would turn -1 into 4294967295.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// Gives each test its own data server, web service and folder, so templates added or deleted in
// one test are not seen by the next. Pages talk to the web service, which is given the data
// server's port. Questions, editors and menus of the template pages end in hooks that record the
// call and return what the test has set, so no modal window waits for input.
class TemplatePagesTest : public SkinDialogFixture<::testing::Test> {
protected:
    TemplatePagesTest() : SkinDialogFixture(1400, 620, "artefacts/console/notification") {}
    // The order matters: the web service needs the port of the running data server, and the host
    // needs the port of the running web service. Each start is an ASSERT, because a page without
    // its servers would only produce misleading failures later.
    void SetUp() override {
        SkinDialogFixture::SetUp();
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("tarvex-templates-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an earlier run may carry the same name. It
        // is cleared before the fixtures are copied.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        std::string error;
        // The server works on a copy, so the changes made by the tests never reach the fixtures in
        // the source tree.
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(5);
        standins::WebServiceOptions web;
        web.data_port = data_->port();
        web_ = std::make_unique<standins::WebService>(web);
        ASSERT_TRUE(web_->Start(&error)) << error;
        host_.webPort = web_->port();
        SetDataHost(&host_);
        // Tests start in English. Those that also need Chinese call UseLanguage() again before
        // they make their window.
        UseLanguage(1033);
        ASSERT_EQ(RegisterCommandBars(), 1);
    }
    // Takes things down roughly in reverse: the page goes while its window system, command bars,
    // host and servers still exist, and the web service stops before the data server it was set up
    // with.
    void TearDown() override {
        page_.reset();
        SkinDialogFixture::TearDown();
        ReleaseCommandBars();
        SetDataHost(nullptr);
        web_.reset();
        data_.reset();
        // With an error_code, remove_all reports a failure there and does not throw, so a leftover
        // folder does not fail the test.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Switches the thread's locale and the text table together, so that windows and the texts
    // expected by the tests agree. Only 1033 selects language 1 in the table; any other locale,
    // such as 2052, selects 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Shows the dialog modally, works through the steps while it is open and returns the result of
    // DoModal(). The last step should close the dialog, or the modal loop has no reason to end.
    // Values the steps collect must live in the caller, as the steps capture them by reference.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<std::function<void(Dialog&)>> steps) {
        for (auto& step : steps)
            step = [step = std::move(step)](Dialog& d) {
                // The step may press OK or Cancel and so destroy the window, which is why the
                // handle is tested afterwards. WM_NULL has no effect of its own; it gives the
                // modal loop another message to handle, even when the step itself left none.
                step(d);
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
            // The owner exists only once the script runner has made it, so the parent is set here,
            // just before DoModal() uses it.
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Clicks the middle of the control in screen coordinates, as a user would, instead of sending
    // it a command. The queue is drained before returning, so the effects of the click can be
    // checked at once. The dialog must have a control with this id.
    void ClickIn(CWnd& dialog, int id) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    // Leaves exactly the given text in the field. As the field is emptied first, it does not
    // matter where the click puts the caret. An empty text just clears the field.
    void TypeIn(CWnd& dialog, int id, const std::string& text) {
        CRect r;
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        // The field is emptied, then given the focus by a click and the text typed.
        dialog.SetDlgItemText(id, "");
        display_->Click(r.left + 6, r.top + 6);
        if (!text.empty()) display_->TypeText(text);
        display_->PumpUntilIdle();
    }
    // Returns a copy of its own, so the text can still be compared after the dialog has closed.
    static std::string TextOf(CWnd& dialog, int id) {
        CString text;
        dialog.GetDlgItemText(id, text);
        return text.GetString();
    }
    // Makes a page, shows it and keeps it in page_. The reference returned is valid until the next
    // MakePage() or TearDown(), since either one destroys the page.
    template <class Page>
    Page& MakePage() {
        auto page = std::make_unique<Page>();
        // Moving the unique_ptr later leaves the page itself where it is, so this reference stays
        // good.
        Page& made = *page;
        // A page class without this base need not have the hooks. With if constexpr the block is
        // not even compiled for it.
        if constexpr (std::is_base_of_v<HqTemplatePage, Page>) {
            // The hooks are set before the window is created, so nothing done during creation can
            // get past them. They read answer_ and editorWrite_ when called, which lets a test
            // change both after the page is made. A notice is kept as text, caption and type
            // joined by bars.
            made.m_notice = [this](const std::string& text, const std::string& caption, int type) {
                notices_.push_back(text + "|" + caption + "|" + std::to_string(type));
                return answer_;
            };
            made.m_runEditor = [this](const std::string& caption, HqTemplatePage::Template& tpl) {
                captions_.push_back(caption);
                // The template is copied before editorWrite_ changes it, so shown_ holds what the
                // page handed to the editor, not the result.
                shown_.push_back(tpl);
                if (!editorOk_) return false;
                editorWrite_(tpl);
                return true;
            };
            made.m_popupMenu = [this](POINT) { ++menus_; };
        }
        EXPECT_TRUE(made.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, 980, 600),
                                  nullptr, 0));
        // The new page is complete before the assignment destroys the old one.
        page_ = std::move(page);
        return made;
    }
    std::vector<std::string> Names(CDSListCtrl& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetItemCount(); ++i)
            names.push_back(list.GetItemText(i, 0).GetString());
        return names;
    }
    // Leaves exactly the given rows selected, counted from 0; an empty list clears the selection.
    // The last argument of SetItemState is the mask, so a state of 0 under LVIS_SELECTED takes the
    // selection away and touches no other state.
    void Select(CDSListCtrl& list, std::initializer_list<int> rows) {
        for (int i = 0; i < list.GetItemCount(); ++i) list.SetItemState(i, 0, LVIS_SELECTED);
        for (int row : rows) list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
    }
    // Asks the web service directly, past the page, so a test can tell a change that reached the
    // server from one made only in the list.
    std::vector<std::string> ServerNames(int kind) {
        TemplateSet set;
        EXPECT_TRUE(notification_templates::ListTemplates(kind, "127.0.0.1", web_->port(), set));
        std::vector<std::string> names;
        for (const auto& t : kind == kEmailTemplate ? set.m_emailTemplates : set.m_smsTemplates)
            names.push_back(kind == kEmailTemplate ? t->email_TplName : t->mess_TplName);
        return names;
    }

    fs::path dir_;
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::WebService> web_;
    TemplateTextHost host_;
    std::unique_ptr<CHqCenterChildView> page_;
    std::vector<std::string> notices_;
    std::vector<std::string> captions_;
    std::vector<HqTemplatePage::Template> shown_;
    // What the notice hook returns: 6 stands for Yes and 7 for No.
    int answer_ = 6;
    int menus_ = 0;
    bool editorOk_ = true;
    // By default the editor returns with OK and the template unchanged.
    std::function<void(HqTemplatePage::Template&)> editorWrite_ = [](auto&) {};
};

using EmailStep = std::function<void(CEmailTemplate&)>;
using MsgStep = std::function<void(CMsgTemplate&)>;

TEST_F(TemplatePagesTest, TheEmailEditorTrimsAndRefusesEmptyTexts) {
    CEmailTemplate editor;
    // The caption decides how the editor opens. With the add caption it shows the default title
    // and content, and its OK button reads as adding.
    editor.m_strCaption = host_.LoadText(CEmailTemplate::kTextAddCaption);
    std::vector<std::string> refused;
    // Takes the place of the refusal message, so the script goes on and the texts can be compared
    // in order.
    editor.m_refuse = [&refused](const std::string& text) { refused.push_back(text); };
    std::string okText, title, body;
    // The first OK meets a title of three blanks, which trims to nothing. The refusal is recorded
    // and the editor stays open with its other fields intact, so only the title has to be typed
    // again before the second OK closes it.
    const INT_PTR result = Run(
        editor,
        std::vector<EmailStep>{
            [&](CEmailTemplate& d) {
                okText = TextOf(d, CEmailTemplate::kOkButton);
                title = TextOf(d, CEmailTemplate::kTitleEdit);
                body = TextOf(d, CEmailTemplate::kContentEdit);
                TypeIn(d, CEmailTemplate::kNameEdit, "  Night shift  ");
            },
            [&](CEmailTemplate& d) { TypeIn(d, CEmailTemplate::kTitleEdit, "   "); },
            [&](CEmailTemplate& d) { ClickIn(d, CEmailTemplate::kOkButton); },
            [&](CEmailTemplate& d) { TypeIn(d, CEmailTemplate::kTitleEdit, " Down: %Device% "); },
            [&](CEmailTemplate& d) { ClickIn(d, CEmailTemplate::kOkButton); },
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(okText, host_.LoadText(CEmailTemplate::kTextAdd));
    EXPECT_EQ(title, host_.LoadText(CEmailTemplate::kTextDefaultTitle));
    EXPECT_EQ(body, host_.LoadText(CEmailTemplate::kTextDefaultContent));
    EXPECT_EQ(refused, std::vector<std::string>{host_.LoadText(CEmailTemplate::kTextNoTitle)});
    // The blanks around name and title are gone from the members the opener reads, while the blank
    // inside "Night shift" stays.
    EXPECT_EQ(editor.m_strName, "Night shift");
    EXPECT_EQ(editor.m_strTitle, "Down: %Device%");
    EXPECT_EQ(editor.m_strContent, host_.LoadText(CEmailTemplate::kTextDefaultContent));
}

TEST_F(TemplatePagesTest, TheEmailEditorsChecksInOrder) {
    // Name, title and content are checked in this order, and the first failure ends the check. The
    // third row lacks both title and content, yet only the title is reported. Blanks and tabs
    // count as empty.
    const struct {
        const char* name;
        const char* title;
        const char* body;
        int refusal;
    } cases[] = {
        {"", "t", "b", CEmailTemplate::kTextNoName},
        {" ", "t", "b", CEmailTemplate::kTextNoName},
        {"n", "", "", CEmailTemplate::kTextNoTitle},
        {"n", "t", " \t", CEmailTemplate::kTextNoContent},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "/" + c.title + "/" + c.body);
        CEmailTemplate editor;
        // With this caption the editor opens for a change: OK reads as saving, and the empty title
        // of the third row is not replaced by the default.
        editor.m_strCaption = host_.LoadText(34630);
        editor.m_strName = c.name;
        editor.m_strTitle = c.title;
        editor.m_strContent = c.body;
        std::vector<std::string> refused;
        editor.m_refuse = [&refused](const std::string& text) { refused.push_back(text); };
        std::string okText;
        // The refused OK must leave the editor open. Otherwise the second step would have nothing
        // to cancel, and the result would not be IDCANCEL.
        EXPECT_EQ(
            Run(editor, std::vector<EmailStep>{
                            [&](CEmailTemplate& d) {
                                okText = TextOf(d, CEmailTemplate::kOkButton);
                                ClickIn(d, CEmailTemplate::kOkButton);
                            },
                            [&](CEmailTemplate& d) { ClickIn(d, CEmailTemplate::kCancelButton); }}),
            IDCANCEL);
        EXPECT_EQ(okText, host_.LoadText(CEmailTemplate::kTextSave)) << "a change's caption";
        EXPECT_EQ(refused, std::vector<std::string>{host_.LoadText(c.refusal)});
    }
}

TEST_F(TemplatePagesTest, TheSmsEditorKeepsItsTextsAsTyped) {
    CMsgTemplate editor;
    editor.m_strCaption = host_.LoadText(CMsgTemplate::kTextAddCaption);
    std::vector<std::string> refused;
    editor.m_refuse = [&refused](const std::string& text) { refused.push_back(text); };
    std::string text;
    // Three clicks on OK: the first is refused for the missing name, the second for the emptied
    // content, and the third passes with a single blank. Unlike the e-mail editor, this one tests
    // the text as it stands, without trimming.
    const INT_PTR result =
        Run(editor, std::vector<MsgStep>{
                        [&](CMsgTemplate& d) {
                            text = TextOf(d, CMsgTemplate::kContentEdit);
                            ClickIn(d, CMsgTemplate::kOkButton);
                        },
                        [&](CMsgTemplate& d) { TypeIn(d, CMsgTemplate::kNameEdit, " Pager"); },
                        [&](CMsgTemplate& d) { TypeIn(d, CMsgTemplate::kContentEdit, ""); },
                        [&](CMsgTemplate& d) { ClickIn(d, CMsgTemplate::kOkButton); },
                        [&](CMsgTemplate& d) { TypeIn(d, CMsgTemplate::kContentEdit, " "); },
                        [&](CMsgTemplate& d) { ClickIn(d, CMsgTemplate::kOkButton); },
                    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(text, host_.LoadText(CMsgTemplate::kTextDefaultContent));
    EXPECT_EQ(refused, (std::vector<std::string>{host_.LoadText(CMsgTemplate::kTextNoName),
                                                 host_.LoadText(CMsgTemplate::kTextNoContent)}));
    // The leading blank of the name is kept too.
    EXPECT_EQ(editor.m_strName, " Pager");
    EXPECT_EQ(editor.m_strContent, " ");
}

TEST_F(TemplatePagesTest, TheHelpWindowStandsAtTheEditorsRightEdge) {
    for (LCID locale : {1033, 2052}) {
        UseLanguage(locale);
        CEmailTemplate editor;
        editor.m_strCaption = host_.LoadText(34630);
        editor.m_strName = "Alert mail";
        Run(editor, std::vector<EmailStep>{
                        [&](CEmailTemplate& d) {
                            ASSERT_NE(d.HelpWindow(), nullptr);
                            // The help window already exists when the editor opens, but hidden;
                            // the button only shows and hides it.
                            EXPECT_FALSE(d.HelpWindow()->IsWindowVisible());
                            ClickIn(d, CEmailTemplate::kHelpButton);
                        },
                        [&](CEmailTemplate& d) {
                            CRect dialog, help;
                            d.GetWindowRect(&dialog);
                            d.HelpWindow()->GetWindowRect(&help);
                            EXPECT_TRUE(d.HelpWindow()->IsWindowVisible());
                            // The window is 400 wide and 382 high, with its left edge on the
                            // editor's right edge and the tops level. An editor whose right edge
                            // is at 900 and top at 100 puts it at 900, 100 to 1300, 482.
                            EXPECT_EQ(help, CRect(dialog.right, dialog.top, dialog.right + 400,
                                                  dialog.top + 382));
                            // The picture is taken between the two clicks, while both windows are
                            // visible.
                            Shot(std::string("email-template-editor-help-") +
                                 (locale == 1033 ? "en" : "zh"));
                            ClickIn(d, CEmailTemplate::kHelpButton);
                        },
                        [&](CEmailTemplate& d) {
                            EXPECT_FALSE(d.HelpWindow()->IsWindowVisible());
                            ClickIn(d, CEmailTemplate::kCancelButton);
                        },
                    });
        EXPECT_EQ(editor.m_strName, "Alert mail") << "Cancel keeps the opener's values";
    }
}

TEST_F(TemplatePagesTest, TheEmailPageFillsOnceAndFollowsTheServer) {
    HqTemplateEmail& page = MakePage<HqTemplateEmail>();
    EXPECT_EQ(page.List().GetItemCount(), 0);
    // A change message does not load a page that has not been filled yet; the first fill belongs
    // to the refresh message.
    page.SendMessage(HqTemplatePage::kSettingsChangedMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 0) << "not loaded yet";
    page.SendMessage(HqTemplatePage::kRefreshMessage, 0, 0);
    EXPECT_EQ(Names(page.List()), (std::vector<std::string>{"Alert mail", "Recovery mail"}));
    EXPECT_EQ(page.List().GetItemText(0, 1), "Alert on %Device%");
    // Rows count from 0, while RowId() gives the server's id: the second row holds template 2.
    EXPECT_EQ(page.RowId(1), 2);
    // Edit and delete need a row; refresh does not.
    const DSMenuItem* edit = FindCommandBarItem(HqTemplateEmail::kBarKey, 1);
    const DSMenuItem* refresh = FindCommandBarItem(HqTemplateEmail::kBarKey, 4);
    ASSERT_NE(edit, nullptr);
    // Nothing is selected after the fill, so bit 0x1 is set on the edit item and clear on refresh.
    EXPECT_NE(edit->nState & 0x1, 0u);
    EXPECT_EQ(refresh->nState & 0x1, 0u);

    // Added elsewhere: a second 2029 changes nothing, the change message reads again.
    TemplateList other;
    other.email_TplName = "From elsewhere";
    // Saved straight through the web service, so the page has no way to know of it until it reads
    // again.
    ASSERT_TRUE(
        notification_templates::SaveTemplate(kEmailTemplate, "127.0.0.1", web_->port(), other));
    page.SendMessage(HqTemplatePage::kRefreshMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 2);
    page.SendMessage(HqTemplatePage::kSettingsChangedMessage, 0, 0);
    EXPECT_EQ(page.List().GetItemCount(), 3);
}

TEST_F(TemplatePagesTest, AddEditAndDeleteGoToTheServerAndTheListRereads) {
    HqTemplateEmail& page = MakePage<HqTemplateEmail>();
    page.SendMessage(HqTemplatePage::kRefreshMessage, 0, 0);
    // Plays a user who fills in all three fields: name, title and content.
    editorWrite_ = [](HqTemplatePage::Template& t) {
        t = {"Night shift", "Alert", "%Device% is %Status%"};
    };
    // The command arrives as the message HqTemplatePage handles for its bar, so the whole way from
    // command to reread list is covered.
    page.SendMessage(HqTemplatePage::kBarCommandMessage, HqTemplatePage::kCmdAdd, 0);
    EXPECT_EQ(captions_.back(), host_.LoadText(HqTemplateEmail::kTextAddCaption));
    EXPECT_EQ(Names(page.List()),
              (std::vector<std::string>{"Alert mail", "Recovery mail", "Night shift"}))
        << "a name with a blank travels encoded and comes back as typed";

    // An edit that changes nothing sends nothing (and reads nothing again).
    TemplateList meanwhile;
    // This template is a probe. The page does not know of it, so the count stays at 3 as long as
    // nothing is read again and becomes 4 with the first real reread.
    meanwhile.email_TplName = "Meanwhile";
    ASSERT_TRUE(
        notification_templates::SaveTemplate(kEmailTemplate, "127.0.0.1", web_->port(), meanwhile));
    Select(page.List(), {0});
    editorWrite_ = [](HqTemplatePage::Template&) {};
    page.SendMessage(HqTemplatePage::kBarCommandMessage, HqTemplatePage::kCmdEdit, 0);
    EXPECT_EQ(captions_.back(), host_.LoadText(HqTemplateEmail::kTextEditCaption));
    // The editor must open with the values of the selected row, including the content, which the
    // checks on the list do not cover.
    EXPECT_EQ(shown_.back(), (HqTemplatePage::Template{"Alert mail", "Alert on %Device%",
                                                       "%Monitor% is %Status%"}));
    EXPECT_EQ(page.List().GetItemCount(), 3);
    // A change goes out under the row's id.
    editorWrite_ = [](HqTemplatePage::Template& t) { t.title = "Alarm on %Device%"; };
    page.SendMessage(HqTemplatePage::kBarCommandMessage, HqTemplatePage::kCmdEdit, 0);
    // Three known rows and the probe make 4. Had the edit been stored as a new template, there
    // would be 5.
    ASSERT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(page.List().GetItemText(0, 1), "Alarm on %Device%");
    EXPECT_EQ(page.RowId(0), 1);

    // Delete: No keeps everything, Yes deletes each selected row.
    Select(page.List(), {1, 3});
    // Rows 1 and 3 are "Recovery mail" and "Meanwhile". "Night shift" stands between them
    // unselected, so deleting the whole range or a wrong row would show in the names left over.
    answer_ = 7;
    page.SendMessage(HqTemplatePage::kBarCommandMessage, HqTemplatePage::kCmdDelete, 0);
    EXPECT_EQ(page.List().GetItemCount(), 4);
    EXPECT_EQ(notices_.back(), host_.LoadText(HqTemplatePage::kTextDeleteQuestion) + "|" +
                                   host_.LoadText(HqTemplatePage::kTextDeleteCaption) + "|4");
    // The rows are not selected again, so the selection must have survived the No.
    answer_ = 6;
    page.SendMessage(HqTemplatePage::kBarCommandMessage, HqTemplatePage::kCmdDelete, 0);
    EXPECT_EQ(Names(page.List()), (std::vector<std::string>{"Alert mail", "Night shift"}));
    // The list and the server must agree; a delete that only removed rows from the list would fail
    // here.
    EXPECT_EQ(ServerNames(kEmailTemplate), Names(page.List()));
    // With nothing selected, edit does nothing.
    Select(page.List(), {});
    // captions_ still holds the editors opened earlier, so the test compares its size before and
    // after.
    const std::size_t opened = captions_.size();
    page.SendMessage(HqTemplatePage::kBarCommandMessage, HqTemplatePage::kCmdEdit, 0);
    EXPECT_EQ(captions_.size(), opened);
}

TEST_F(TemplatePagesTest, TheSmsPageKeepsNameAndText) {
    HqTemplateMsg& page = MakePage<HqTemplateMsg>();
    page.SendMessage(HqTemplatePage::kRefreshMessage, 0, 0);
    EXPECT_EQ(Names(page.List()), (std::vector<std::string>{"Short alert", "Short recovery"}));
    // For SMS the second column shows the content; on the e-mail page it shows the title.
    EXPECT_EQ(page.List().GetItemText(0, 1), "%Device% %Status%");
    Select(page.List(), {1});
    // Only the content is changed; the name stays as the page passed it in.
    editorWrite_ = [](HqTemplatePage::Template& t) { t.content = " %Device% is fine "; };
    page.SendMessage(HqTemplatePage::kBarCommandMessage, HqTemplatePage::kCmdEdit, 0);
    EXPECT_EQ(captions_.back(), host_.LoadText(HqTemplateMsg::kTextEditCaption));
    EXPECT_EQ(page.List().GetItemText(1, 1), " %Device% is fine ") << "SMS texts are not trimmed";
}

TEST_F(TemplatePagesTest, TheThreePagesInBothLanguages) {
    for (LCID locale : {1033, 2052}) {
        // The language is set before any page is made, so texts loaded during creation already
        // come out in it.
        UseLanguage(locale);
        const std::string language = locale == 1033 ? "en" : "zh";
        // Each MakePage() below destroys the page before it, so a reference may be used only up to
        // the next call.
        HqTemplateView& overview = MakePage<HqTemplateView>();
        overview.SetTitleText(host_.LoadText(33332).c_str());
        // The overview has its two rows right after creation, without a refresh message.
        EXPECT_EQ(overview.List().GetItemCount(), 2);
        Shot("template-overview-" + language);
        HqTemplateEmail& email = MakePage<HqTemplateEmail>();
        email.SetTitleText(host_.LoadText(32848).c_str());
        email.SendMessage(HqTemplatePage::kRefreshMessage, 0, 0);
        // One row is selected so that the picture shows the page with a selection.
        Select(email.List(), {0});
        Shot("template-email-page-" + language);
        HqTemplateMsg& sms = MakePage<HqTemplateMsg>();
        sms.SetTitleText(host_.LoadText(34631).c_str());
        sms.SendMessage(HqTemplatePage::kRefreshMessage, 0, 0);
        Shot("template-sms-page-" + language);
    }
}

}  // namespace template_pages_test
