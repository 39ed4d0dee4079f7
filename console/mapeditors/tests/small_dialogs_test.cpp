// The map editors' small dialogs on the headless screen, driven by scripted keys and clicks:
// what each leaves in its members, the refusals that keep it open, the search message, the
// overview, and their pictures in English and Chinese (<build>/artefacts/console/mapeditors/).
#include <gtest/gtest.h>

#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/data/data_host.h"
#include "console/mapeditors/doc_size_dialog.h"
#include "console/mapeditors/edit_root_dlg.h"
#include "console/mapeditors/edit_topo_lable_dialog.h"
#include "console/mapeditors/logic_line_set_dlg.h"
#include "console/mapeditors/logic_mg_dialog.h"
#include "console/mapeditors/preview_dlg.h"
#include "console/mapeditors/sub_topo_config_dialog.h"
#include "console/mapeditors/subo_topo_dialog.h"
#include "console/mapeditors/top_find_dialog.h"
#include "console/maps/topoly.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "platform/control_factory.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace mapeditors_dialogs_test {

// Gives the dialogs their texts from a resource table that the fixture can switch between
// languages.
class MapTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        // Negative ids are answered before the cast, which would otherwise turn -1 into a huge
        // unsigned id.
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

// One scripted action on the open dialog. It is a template so that a step can reach members of the
// concrete dialog, such as m_cbMaps.
template <class Dialog>
using Step = std::function<void(Dialog&)>;

// Shared ground for the dialog tests: it installs the text host, sends notices to standard error
// and offers step builders that use the mouse and keyboard rather than calling the dialogs'
// handlers.
class SmallDialogsTest : public SkinDialogFixture<::testing::Test> {
protected:
    SmallDialogsTest() : SkinDialogFixture(480, 320, "artefacts/console/mapeditors") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        // The data host is a global pointer to a member of this fixture, so TearDown has to clear
        // it before the fixture is gone.
        SetDataHost(&host_);
        UseLanguage(1033);
        // Notices go to standard error, where a test can capture them. A message box would wait
        // for an answer that no script step gives.
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
        // The locale belongs to the thread and would otherwise carry over from a Chinese round
        // into the next test.
        SetThreadLocale(1033);
    }
    // The order matters: the thread locale is set first, then the text module is taken, and the
    // language is chosen last on the table that m_pTable then points to. Locale 1033 selects
    // language 1, and any other locale selects 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // Shows the dialog modally and plays the steps in it. The result is the one the dialog ended
    // with, or IDABORT if it was still open after the last step; the refusal tests rely on that
    // difference.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::vector<Step<Dialog>> steps) {
        // The WM_NULL posted after each step keeps the modal loop turning, so the next step gets
        // its turn even when this one produced no messages. A step that closed the dialog posts
        // nothing.
        for (auto& step : steps)
            step = [step = std::move(step)](Dialog& d) {
                step(d);
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<Dialog>(std::move(steps), [&dialog](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Clicks the middle of the control with the mouse, so a disabled button ignores it just as it
    // would for a user. The position is read when the step runs, because the control does not
    // exist while the script is being built.
    template <class Dialog>
    Step<Dialog> Click(int id) {
        return [this, id](Dialog& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }
    // Replaces the text of an edit by typing into it.
    template <class Dialog>
    Step<Dialog> TypeInto(int id, const std::string& text) {
        // The id and text are copied into the step, which runs after the caller's temporaries are
        // gone.
        return [this, id, text](Dialog& d) {
            // Emptied first, so that the typed text replaces the old text instead of being
            // inserted into it. The click then gives the edit the focus that TypeText needs.
            d.GetDlgItem(id)->SetWindowText("");
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
            display_->TypeText(text);
        };
    }
    template <class Dialog>
    Step<Dialog> Picture(const std::string& name) {
        return [this, name](Dialog&) { Shot(name); };
    }
    // Closes the dialog directly, without going through its OK or Cancel handling, so the picture
    // tests need no valid input.
    template <class Dialog>
    static Step<Dialog> End(int result) {
        return [result](Dialog& d) { ::EndDialog(d.m_hWnd, result); };
    }
    // Looks the text up at the time of the call, so the result follows the last UseLanguage.
    std::string Text(int id) { return host_.LoadText(id); }
    MapTextHost host_;
};

TEST_F(SmallDialogsTest, DocumentSizesFromZeroToAMillionAreTakenAndOthersRefused) {
    // Both limits are inclusive: 0 and 1000000 pass, while 1000001 and -1 fail by one. "12a" shows
    // that the whole text must be a number, since reading only the leading digits would accept it
    // as 12.
    const struct {
        const char* width;
        const char* height;
        bool taken;
    } cases[] = {
        {"0", "1000000", true}, {"640", "480", true}, {"1000001", "10", false},
        {"-1", "10", false},    {"12a", "10", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.width) + " x " + c.height);
        CDocSizeDialog dialog;
        dialog.m_nWidth = 800;
        dialog.m_nHeight = 600;
        // Captured only to keep the refusal notices out of the test output; their wording is not
        // checked here.
        testing::internal::CaptureStderr();
        const INT_PTR result = Run<CDocSizeDialog>(
            dialog, {TypeInto<CDocSizeDialog>(CDocSizeDialog::kWidthEdit, c.width),
                     TypeInto<CDocSizeDialog>(CDocSizeDialog::kHeightEdit, c.height),
                     Click<CDocSizeDialog>(IDOK)});
        testing::internal::GetCapturedStderr();
        if (c.taken) {
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(dialog.m_nWidth, std::atoi(c.width));
            EXPECT_EQ(dialog.m_nHeight, std::atoi(c.height));
        } else {
            // The click on OK was handled, but the dialog refused the size and stayed.
            EXPECT_EQ(result, IDABORT);  // still open when the script ran out
        }
    }
    // Cancel leaves the caller's numbers.
    CDocSizeDialog dialog;
    // The typed 5 must stay in the edit: after Cancel the members still hold 800 and 600.
    dialog.m_nWidth = 800;
    dialog.m_nHeight = 600;
    EXPECT_EQ(
        Run<CDocSizeDialog>(dialog, {TypeInto<CDocSizeDialog>(CDocSizeDialog::kWidthEdit, "5"),
                                     Click<CDocSizeDialog>(IDCANCEL)}),
        IDCANCEL);
    EXPECT_EQ(dialog.m_nWidth, 800);
    EXPECT_EQ(dialog.m_nHeight, 600);
}

TEST_F(SmallDialogsTest, NamesAndLabelsComeBackAfterOk) {
    CSuboTopoDialog child;
    std::string okCaption;
    EXPECT_EQ(Run<CSuboTopoDialog>(
                  child, {[&](CSuboTopoDialog& d) {
                              CString t;
                              d.GetDlgItem(IDOK)->GetWindowText(t);
                              okCaption = t.str();
                          },
                          TypeInto<CSuboTopoDialog>(CSuboTopoDialog::kNameEdit, "floor 3"),
                          Click<CSuboTopoDialog>(IDOK)}),
              IDOK);
    EXPECT_EQ(child.m_strName.str(), "floor 3");
    EXPECT_EQ(okCaption, Text(CSuboTopoDialog::kTextAddCaption));

    CEditTopoLableDialog label;
    // A preset label, so the result "edge" also shows that the typed text replaced it rather than
    // joining it.
    label.m_strLabel = "core";
    EXPECT_EQ(Run<CEditTopoLableDialog>(
                  label, {TypeInto<CEditTopoLableDialog>(CEditTopoLableDialog::kLabelEdit, "edge"),
                          Click<CEditTopoLableDialog>(IDOK)}),
              IDOK);
    EXPECT_EQ(label.m_strLabel.str(), "edge");
}

TEST_F(SmallDialogsTest, AReadOnlyRootShowsItsNameButCannotBeConfirmed) {
    CEditRootDlg dialog;
    dialog.m_strName = "All objects";
    dialog.m_bReadOnly = 1;
    // Starts with the opposite of the expected value, so the test also fails if the step never
    // runs.
    bool okEnabled = true;
    CString shown;
    EXPECT_EQ(
        Run<CEditRootDlg>(dialog, {[&](CEditRootDlg& d) {
                                       okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled();
                                       d.GetDlgItem(CEditRootDlg::kNameEdit)->GetWindowText(shown);
                                   },
                                   Click<CEditRootDlg>(IDOK)}),
        IDABORT);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(shown.str(), "All objects");
    // With m_bReadOnly left at its default the same dialog can be edited and confirmed.
    CEditRootDlg editable;
    editable.m_strName = "All objects";
    EXPECT_EQ(Run<CEditRootDlg>(editable, {TypeInto<CEditRootDlg>(CEditRootDlg::kNameEdit, "HQ"),
                                           Click<CEditRootDlg>(IDOK)}),
              IDOK);
    EXPECT_EQ(editable.m_strName.str(), "HQ");
}

TEST_F(SmallDialogsTest, TheMapChoiceOffersAllButTheMainMapAndInsistsOnOne) {
    CTopoly main, floor1, floor2;
    // The main map is recognised by this flag, not by its label or its place in the list.
    main.m_bMainTopo = 1;
    main.m_strLabel = "Main";
    main.m_strId = "Topo.1";
    floor1.m_strLabel = "Floor 1";
    floor1.m_strId = "Topo.2";
    floor2.m_strLabel = "Floor 2";
    floor2.m_strId = "Topo.3";
    CSubTopoConfigDialog dialog;
    // The dialog holds pointers to the maps, so they must outlive it.
    dialog.m_maps = {&main, &floor1, &floor2};
    // Neither start value is a valid answer. The -2 also differs from the -1 that a combo box
    // reports when nothing is selected.
    int count = -1, chosen = -2;
    EXPECT_EQ(Run<CSubTopoConfigDialog>(dialog, {[&](CSubTopoConfigDialog& d) {
                                                     count = d.m_cbMaps.GetCount();
                                                     chosen = d.m_cbMaps.GetCurSel();
                                                     // The main map is left out of the combo, so its
                                                     // positions differ from those in m_maps: entry 1 is
                                                     // Floor 2, which is m_maps[2]. The expected id is
                                                     // therefore Topo.3, and using the combo index
                                                     // directly on m_maps would give Topo.2.
                                                     d.m_cbMaps.SetCurSel(1);
                                                 },
                                                 Click<CSubTopoConfigDialog>(IDOK)}),
              IDOK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(chosen, 0);
    EXPECT_EQ(dialog.m_strMapId, "Topo.3");
    // Only the main map: nothing to choose, OK says so and the dialog stays.
    CSubTopoConfigDialog only;
    only.m_maps = {&main};
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run<CSubTopoConfigDialog>(
                  only, {[&](CSubTopoConfigDialog& d) { count = d.m_cbMaps.GetCount(); },
                         Click<CSubTopoConfigDialog>(IDOK)}),
              IDABORT);
    const std::string notices = testing::internal::GetCapturedStderr();
    // The count was 2 after the first dialog, so 0 can only come from the step in this one.
    EXPECT_EQ(count, 0);
    EXPECT_NE(notices.find(Text(CSubTopoConfigDialog::kTextNoMap)), std::string::npos) << notices;
    EXPECT_TRUE(only.m_strMapId.empty());
}

TEST_F(SmallDialogsTest, LineSettingsPreselectTheStyleAndRefuseAnEmptyWidth) {
    CLogicLineSetDlg dialog;
    // Index 2 is the dotted style, whose text the combo must show when the dialog opens. The step
    // reads that text first and then selects entry 1.
    dialog.m_nStyleIndex = 2;
    dialog.m_strWidth = "3";
    CString selected;
    EXPECT_EQ(Run<CLogicLineSetDlg>(dialog, {[&](CLogicLineSetDlg& d) {
                                                 d.m_cbStyle.GetLBText(d.m_cbStyle.GetCurSel(),
                                                                       selected);
                                                 d.m_cbStyle.SetCurSel(1);
                                             },
                                             Click<CLogicLineSetDlg>(IDOK)}),
              IDOK);
    EXPECT_EQ(selected.str(), Text(CLogicLineSetDlg::kTextDot));
    EXPECT_EQ(dialog.m_nStyleIndex, 1);
    // The width was not touched, so it has to come through the edit and back unchanged.
    EXPECT_EQ(dialog.m_strWidth.str(), "3");
    // No style shown; an empty width is refused.
    CLogicLineSetDlg widthOnly;
    // Hides the style choice. The width keeps its empty default, which OK has to refuse.
    widthOnly.m_bShowStyle = 0;
    bool styleVisible = true;
    testing::internal::CaptureStderr();
    EXPECT_EQ(Run<CLogicLineSetDlg>(widthOnly, {[&](CLogicLineSetDlg& d) {
                                                    styleVisible = d.m_cbStyle.IsWindowVisible();
                                                },
                                                Click<CLogicLineSetDlg>(IDOK)}),
              IDABORT);
    const std::string notices = testing::internal::GetCapturedStderr();
    EXPECT_FALSE(styleVisible);
    EXPECT_NE(notices.find(Text(CLogicLineSetDlg::kTextWidthMissing)), std::string::npos);
}

// Runs the thread's messages as the program's loop does: each goes first to PreTranslateMessage of
// the windows from its own up to the top (where a modeless dialog sees its keys).
void PumpWithPreTranslate() {
    MSG msg;
    while (::PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
        bool handled = false;
        // Starts at the window the message is for and stops at the first one that handles it.
        // FromHandlePermanent finds only windows that already have a CWnd object, so plain
        // controls without one are passed over.
        for (HWND h = msg.hwnd; h != nullptr && !handled; h = ::GetParent(h))
            if (CWnd* w = CWnd::FromHandlePermanent(h))
                handled = w->PreTranslateMessage(&msg) != FALSE;
        // A handled key must not be dispatched as well, or the edit would receive the Enter or
        // Escape that the dialog has already used.
        if (handled) continue;
        ::TranslateMessage(&msg);
        ::DispatchMessage(&msg);
    }
}

// The search dialog's owner: keeps every text it is sent.
class FindOwner : public CWnd {
public:
    std::vector<std::string> texts;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_TOPO_FIND_TEXT) {
            // Copies the text while the message is being handled, so the list does not depend on
            // how long the sender keeps its buffer.
            texts.emplace_back(reinterpret_cast<const char*>(lParam));
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Plays Enter, Ctrl+Enter and Escape in the edit, then clicks the find button, and compares the
// texts that reached the owner. The keys need PumpWithPreTranslate, because a modeless dialog has
// no modal loop of its own to offer them to it.
TEST_F(SmallDialogsTest, TheSearchSendsItsTextOnFindEnterAndEscapeButNotCtrlEnter) {
    FindOwner owner;
    ASSERT_TRUE(owner.CreateEx(0, nullptr, "owner", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr));
    // Allocated with new and not deleted here, because the dialog deletes itself when its window
    // goes.
    auto* dialog = new CTopFindDialog(&owner);
    // Set before the window is created, so that the caption is there to be shown from the start.
    dialog->m_strCaption = "Find a device";
    ASSERT_TRUE(dialog->CreateModeless());
    dialog->ShowWindow(SW_SHOW);
    display_->PumpUntilIdle();
    // The handle is kept apart from the object, because the last check happens when the object no
    // longer exists.
    HWND window = dialog->m_hWnd;
    CString caption;
    dialog->GetDlgItem(CTopFindDialog::kCaptionStatic)->GetWindowText(caption);
    EXPECT_EQ(caption.str(), "Find a device");
    CRect r;
    dialog->GetDlgItem(CTopFindDialog::kSearchEdit)->GetWindowRect(&r);
    display_->Click(r.CenterPoint().x, r.CenterPoint().y);
    display_->TypeText("core");
    // The typed letters are processed before Enter is pressed, so that the search finds the full
    // text in the edit.
    PumpWithPreTranslate();
    display_->PressKey(VK_RETURN);
    PumpWithPreTranslate();
    // Control is held while Enter is pressed and pumped; this combination must not send a text.
    display_->KeyDown(VK_CONTROL);
    display_->PressKey(VK_RETURN);
    PumpWithPreTranslate();
    // Released before Escape, which would otherwise arrive as Ctrl+Escape.
    display_->KeyUp(VK_CONTROL);
    PumpWithPreTranslate();
    display_->PressKey(VK_ESCAPE);
    PumpWithPreTranslate();
    EXPECT_TRUE(::IsWindow(window));  // Escape in the edit searches, it does not close
    dialog->GetDlgItem(CTopFindDialog::kFindButton)->GetWindowRect(&r);
    display_->Click(r.CenterPoint().x, r.CenterPoint().y);
    display_->PumpUntilIdle();
    Shot("find_en");
    // Three texts for four actions: Enter, Escape and the button each send "core", and Ctrl+Enter
    // sends nothing. The equal texts also show that none of the keys changed the edit.
    EXPECT_EQ(owner.texts, (std::vector<std::string>{"core", "core", "core"}));
    // Close: the window goes and the object deletes itself.
    dialog->GetDlgItem(IDCANCEL)->GetWindowRect(&r);
    // From this click on the dialog pointer must not be used; only the saved handle may be asked
    // about.
    display_->Click(r.CenterPoint().x, r.CenterPoint().y);
    display_->PumpUntilIdle();
    EXPECT_FALSE(::IsWindow(window));
    owner.DestroyWindow();
}

TEST_F(SmallDialogsTest, TheOverviewFollowsTheChartItIsAttachedTo) {
    // The chart's window classes must be registered before a control can be created from its class
    // id.
    ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
    CLSID id{};
    ASSERT_TRUE(ClsidFromString(flowchart::kFlowChartClassId, &id));
    HWND chart = AfxCreateControlWindow(id, nullptr, WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200},
                                        nullptr, 591);
    ASSERT_NE(chart, nullptr);
    flowchart::FlowChart* model = flowchart::FlowChartOf(chart);
    // Six boxes in a zigzag: x runs from 40 to 640 in steps of 120, and y alternates between 60
    // and 260. They lie inside the 900 by 600 document set next, which is larger than the 300 by
    // 200 window of the chart.
    for (int i = 0; i < 6; ++i)
        model->AddBox(40 + i * 120, 60 + (i % 2) * 200, 60, 40)->text = "node";
    model->SetDocExtents(0, 0, 900, 600);
    CPreviewDlg preview;
    // Created without DoModal, so the overview and the chart can live side by side. The overview
    // window must exist before a chart is attached.
    ASSERT_TRUE(preview.Create(CPreviewDlg::kTemplate, nullptr));
    EXPECT_EQ(preview.m_nCreated, 1);
    ASSERT_NE(preview.OverviewWindow(), nullptr);
    ASSERT_TRUE(preview.Attach(chart));
    // Begins at 310, just right of the chart, which ends at 300, so both are visible in the
    // picture. The new size also makes the dialog lay out its overview again.
    preview.SetWindowPos(nullptr, 310, 10, 160, 120, SWP_NOZORDER | SWP_SHOWWINDOW);
    display_->PumpUntilIdle();
    CRect client, overview;
    preview.GetClientRect(&client);
    ::GetClientRect(preview.OverviewWindow(), &overview);
    // The overview has to fill the whole client area after the resize, not keep the size it was
    // created with.
    EXPECT_EQ(overview.Width(), client.Width());
    EXPECT_EQ(overview.Height(), client.Height());
    Shot("overview");
    // The overview goes first, so it is never left attached to a chart that no longer exists.
    preview.DestroyWindow();
    DestroyWindow(chart);
}

// Only produces pictures: each dialog gets sample content, is photographed by its first step and
// closed by its second. The results of Run are not checked.
TEST_F(SmallDialogsTest, PicturesInEnglishAndChinese) {
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        // Comes before any dialog of the round is created, since their texts are looked up in the
        // current language.
        UseLanguage(locale);
        const std::string lang = locale == 1033 ? "en" : "zh";
        CDocSizeDialog size;
        size.m_nWidth = 1280;
        size.m_nHeight = 960;
        Run<CDocSizeDialog>(
            size, {Picture<CDocSizeDialog>("doc_size_" + lang), End<CDocSizeDialog>(IDCANCEL)});
        CLogicLineSetDlg line;
        line.m_strWidth = "2";
        line.m_nStyleIndex = 1;
        Run<CLogicLineSetDlg>(line, {Picture<CLogicLineSetDlg>("line_settings_" + lang),
                                     End<CLogicLineSetDlg>(IDCANCEL)});
        CSuboTopoDialog child;
        child.m_strName = locale == 1033 ? "Floor 3" : "三楼";
        Run<CSuboTopoDialog>(child, {Picture<CSuboTopoDialog>("new_child_map_" + lang),
                                     End<CSuboTopoDialog>(IDCANCEL)});
        CTopoly floor;
        floor.m_strLabel = locale == 1033 ? "Floor 1" : "一楼";
        floor.m_strId = "Topo.2";
        CSubTopoConfigDialog choose;
        // The map is not marked as the main map, so the dialog offers it and the picture shows a
        // filled list.
        choose.m_maps = {&floor};
        Run<CSubTopoConfigDialog>(choose, {Picture<CSubTopoConfigDialog>("choose_map_" + lang),
                                           End<CSubTopoConfigDialog>(IDCANCEL)});
        CEditRootDlg root;
        root.m_strName = locale == 1033 ? "All objects" : "所有对象";
        Run<CEditRootDlg>(
            root, {Picture<CEditRootDlg>("edit_root_" + lang), End<CEditRootDlg>(IDCANCEL)});
        CEditTopoLableDialog label;
        label.m_strLabel = locale == 1033 ? "Core switch" : "核心交换机";
        Run<CEditTopoLableDialog>(label, {Picture<CEditTopoLableDialog>("map_label_" + lang),
                                          End<CEditTopoLableDialog>(IDCANCEL)});
    }
}

// The dialog serves both for adding and for renaming and tells them apart by its title: only the
// new-group title gives the "add" caption on OK, while an empty or other title gives the "edit"
// caption.
TEST_F(SmallDialogsTest, LogicMapNameDialogNamesItsOkByTheTitle) {
    const std::string groupTitle = Text(CLogicMGDialog::kTextNewGroupTitle);
    // An empty text would make the first case the same as the second, with the opposite caption
    // expected.
    ASSERT_FALSE(groupTitle.empty());
    const struct {
        std::string title;
        int okText;
    } cases[] = {
        {groupTitle, CLogicMGDialog::kTextAddCaption},
        {"", CLogicMGDialog::kTextEditCaption},
        {"Container", CLogicMGDialog::kTextEditCaption},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        CLogicMGDialog dialog;
        dialog.m_strTitle = c.title;
        dialog.m_strLabel = "Name:";
        dialog.m_strName = "Switch container";
        // Filled inside the step while the controls exist and compared after the dialog has
        // closed.
        std::string okCaption;
        std::string label;
        std::string shownName;
        EXPECT_EQ(Run<CLogicMGDialog>(
                      dialog, {[&](CLogicMGDialog& d) {
                                   // Reused for all three controls, so each text is copied out
                                   // before the next one is read.
                                   CString t;
                                   d.GetDlgItem(IDOK)->GetWindowText(t);
                                   okCaption = t.str();
                                   d.GetDlgItem(CLogicMGDialog::kLabelStatic)->GetWindowText(t);
                                   label = t.str();
                                   // Read before TypeInto replaces it, to show that the proposed
                                   // name was in the edit at the start.
                                   d.GetDlgItem(CLogicMGDialog::kNameEdit)->GetWindowText(t);
                                   shownName = t.str();
                               },
                               TypeInto<CLogicMGDialog>(CLogicMGDialog::kNameEdit, "payments"),
                               Click<CLogicMGDialog>(IDOK)}),
                  IDOK);
        EXPECT_EQ(okCaption, Text(c.okText));
        EXPECT_EQ(label, "Name:");
        EXPECT_EQ(shownName, "Switch container");
        EXPECT_EQ(dialog.m_strName.str(), "payments");
    }
    // Cancel leaves the proposed name.
    CLogicMGDialog dialog;
    // "typed" goes into the edit, but Cancel must not copy it back to the member.
    dialog.m_strName = "kept";
    EXPECT_EQ(
        Run<CLogicMGDialog>(dialog, {TypeInto<CLogicMGDialog>(CLogicMGDialog::kNameEdit, "typed"),
                                     Click<CLogicMGDialog>(IDCANCEL)}),
        IDCANCEL);
    EXPECT_EQ(dialog.m_strName.str(), "kept");

    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        UseLanguage(locale);
        CLogicMGDialog named;
        // Looked up again in each language: the dialog recognises the title by its text, so the
        // English groupTitle from above would not match in the Chinese round.
        named.m_strTitle = Text(CLogicMGDialog::kTextNewGroupTitle);
        named.m_strLabel = Text(34663);
        named.m_strName = locale == 1033 ? "Payments" : "支付系统";
        Run<CLogicMGDialog>(named, {Picture<CLogicMGDialog>(locale == 1033 ? "logic_map_name_en"
                                                                           : "logic_map_name_zh"),
                                    End<CLogicMGDialog>(IDCANCEL)});
    }
}

}  // namespace mapeditors_dialogs_test
