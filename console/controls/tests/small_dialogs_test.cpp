// The small console dialogs on the headless screen, driven by scripts from their modal loops:
// the device-state view settings (list from ids and from the chooser, the interval kept or
// picked, the name checked), the rename box's caret, the hand-tailored view's layouts and
// intervals, and the help list of message variables with Ctrl+C; screenshots in English and
// Chinese (<build>/artefacts/console/controls/).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/help_window_request.h"
#include "console/controls/hq_device_all_state_set_dlg.h"
#include "console/controls/hq_handtail_view_dlg.h"
#include "console/controls/hq_help_dlg.h"
#include "console/controls/register.h"
#include "console/controls/rename_dlg.h"
#include "controls_fixture.h"
#include "object_tree_fixture.h"
#include "platform/clipboard.h"
#include "platform/codepage.h"
#include "platform/window.h"
#include "testing/dialog_script_owner.h"

namespace small_dialogs_test {

// Each test runs a dialog through Run and looks at its controls from inside the modal loop. The
// controls exist only while the dialog is open, so a step copies what it needs into locals, and
// the checks on the dialog's members follow after it has closed.
class SmallDialogsTest : public controls_test::ControlsTest {
protected:
    // Pumps first so that pending painting is in the picture. Only the saving is checked; nothing
    // is compared with a reference here.
    void Picture(const std::string& name) {
        display->PumpUntilIdle();
        const std::string folder = tarvex_test::BuildPath("artefacts/console/controls");
        std::filesystem::create_directories(folder);
        EXPECT_TRUE(display->Capture(folder + "/" + name + ".png"));
    }
    std::string T(unsigned id) { return host_.LoadText(static_cast<int>(id)); }
    // Plays one step against the open dialog. The dialog object belongs to the caller and outlives
    // its window, so its members can still be read once Run has returned.
    template <class Dialog>
    INT_PTR Run(Dialog& dialog, std::function<void(Dialog&)> step) {
        return RunDialogScriptWith<Dialog>({step}, [&](CWnd& owner) {
            // The owner window is known only when the script starts, so the tests build their
            // dialogs without a parent and it is set here, before DoModal.
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    static std::vector<std::string> ComboItems(CDSComboBox& combo) {
        std::vector<std::string> items;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            items.push_back(text.str());
        }
        return items;
    }
    // Reads the names from the tree nodes behind the rows, not from the row texts. The cast is
    // unchecked: every row must carry a TreeData pointer as its item data, and the node must still
    // exist.
    static std::vector<std::string> ListNames(CDSListBox& list) {
        std::vector<std::string> names;
        for (int i = 0; i < list.GetCount(); ++i)
            names.push_back(reinterpret_cast<TreeData*>(list.GetItemData(i))->GetName().str());
        return names;
    }
    // SetCurSel sends no CBN_SELCHANGE, so the notification is sent by hand as a user's pick would
    // cause it. It is sent, not posted, so the dialog has handled it when this returns.
    static void Choose(CWnd& dialog, CDSComboBox& combo, int id, int index) {
        combo.SetCurSel(index);
        ::SendMessage(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(combo.m_hWnd));
    }
    controls_test::ObjectTree tree;
    // Texts the dialog reported through m_tell, in order.
    std::vector<std::string> told;
};

TEST_F(SmallDialogsTest, TheStateViewListsItsDevicesAndKeepsAnIntervalOutsideItsList) {
    struct Case {
        std::string title;
        int interval;
        std::vector<std::string> items;
        int selected;
        unsigned okText;
    };
    // 45 is not one of the four fixed intervals: it is added as a fifth item, yet nothing is
    // selected (-1). 120 is found at index 2. 0 is neither added nor selected. The OK button's
    // text follows the title: the title from 34430 gives 34430 again, the other one 33158.
    const std::vector<Case> cases = {
        {T(34430), 45, {"30", "60", "120", "240", "45"}, -1, 34430},
        {"Edit the view", 120, {"30", "60", "120", "240"}, 2, 33158},
        {"Edit the view", 0, {"30", "60", "120", "240"}, -1, 33158},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        HqDeviceAllStateSetDlg dialog(nullptr, tree.Source());
        dialog.m_strTitle = c.title.c_str();
        // The blanks around the name are there to be trimmed: after OK it reads "Core".
        dialog.m_strName = "  Core  ";
        dialog.m_nInterval = c.interval;
        // The ids run against the numbering, with one in the middle that the document lacks, so
        // the expected "Switch B", "Switch A" shows both that the order is kept and that the
        // unknown id is dropped.
        dialog.m_listDeviceIds = {"1.SG.1.SD.2", "1.SG.9.SD.9", "1.SG.1.SD.1"};
        std::vector<std::string> items, before, after;
        // GetCurSel returns -1 for no selection, so starting from -2 tells a step that never ran
        // from an empty choice.
        int selected = -2;
        CString ok;
        const INT_PTR result = Run<HqDeviceAllStateSetDlg>(dialog, [&](HqDeviceAllStateSetDlg& d) {
            items = ComboItems(d.IntervalChooser());
            selected = d.IntervalChooser().GetCurSel();
            d.GetDlgItemText(IDOK, ok);
            // Filled from the ids, in their order, whether or not the chooser's first report
            // (its own opening) came yet; that first report changes nothing.
            before = ListNames(d.DeviceList());
            if (d.m_bSkipNext != 0) {
                d.SendMessage(CMonitorComboEx::kAppliedMessage, 0, 0);
                EXPECT_EQ(ListNames(d.DeviceList()), before);
            }
            // The skip must be used up by now. Otherwise the report from ApplySelection below
            // would be the one ignored, and the list would stay as it was.
            EXPECT_EQ(d.m_bSkipNext, 0);
            // Later reports list the devices ticked, groups left out.
            d.DeviceChooser().ShowDropDown();
            // Both devices start ticked from the ids. Unticking SD.2 leaves SD.1, and the ticked
            // 1.SG.2 is a group that adds no row, so one name and one id remain.
            d.DeviceChooser().CheckItemById("1.SG.1.SD.2", FALSE);
            d.DeviceChooser().CheckItemById("1.SG.2", TRUE);
            d.DeviceChooser().ApplySelection();
            after = ListNames(d.DeviceList());
            ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(result, IDOK);
        EXPECT_EQ(items, c.items);
        EXPECT_EQ(selected, c.selected);
        EXPECT_EQ(ok.str(), T(c.okText));
        EXPECT_EQ(before, (std::vector<std::string>{"Switch B", "Switch A"}))
            << "an id the document does not hold is left out";
        EXPECT_EQ(after, std::vector<std::string>{"Switch A"});
        EXPECT_EQ(dialog.m_listDeviceIds, std::vector<std::string>{"1.SG.1.SD.1"});
        EXPECT_EQ(dialog.m_nInterval, c.interval) << "kept unless the operator picks one";
        EXPECT_EQ(dialog.m_strName.str(), "Core");
    }
    // Picking an interval takes its number; an empty name is refused and the dialog stays.
    HqDeviceAllStateSetDlg dialog(nullptr, tree.Source());
    dialog.m_nInterval = 45;
    dialog.m_tell = [this](const std::string& text) { told.push_back(text); };
    const INT_PTR result = Run<HqDeviceAllStateSetDlg>(dialog, [&](HqDeviceAllStateSetDlg& d) {
        // Index 3 is 240; the added 45 stands after it at index 4.
        Choose(d, d.IntervalChooser(), HqDeviceAllStateSetDlg::kIntervalCombo, 3);
        d.SetDlgItemText(HqDeviceAllStateSetDlg::kNameEdit, "   ");
        ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
        ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
    });
    // The refused OK leaves the dialog open, so the run ends with IDABORT instead of IDOK. The
    // picked 240 is in m_nInterval all the same.
    EXPECT_EQ(result, IDABORT);
    EXPECT_EQ(dialog.m_nInterval, 240);
    EXPECT_EQ(told, std::vector<std::string>{T(34549)});
}

TEST_F(SmallDialogsTest, TheRenameBoxOpensWithTheCaretAfterTheText) {
    CRenameDlg dialog(CRenameDlg::kTaskServerTemplate);
    dialog.m_strText = "Beijing TS";
    DWORD start = 0, end = 0;
    const INT_PTR result = Run<CRenameDlg>(dialog, [&](CRenameDlg& d) {
        ::SendMessage(::GetDlgItem(d.m_hWnd, CRenameDlg::kTextEdit), EM_GETSEL,
                      reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        d.SetDlgItemText(CRenameDlg::kTextEdit, "Shanghai TS");
        ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    ASSERT_EQ(result, IDOK);
    // "Beijing TS" has 10 characters. Start and end both at 10 mean a bare caret behind the text;
    // a dialog's usual select-all on focus would give 0 and 10.
    EXPECT_EQ(start, 10u);
    EXPECT_EQ(end, 10u);
    EXPECT_EQ(dialog.m_strText.str(), "Shanghai TS");
}

TEST_F(SmallDialogsTest, TheHandTailoredViewOffersFifteenLayoutsAndFiveIntervals) {
    // 30 is written as it stands with text 229, while 180 is divided by 60 and becomes 3 with text
    // 33242.
    EXPECT_EQ(HqHandtailViewDlg::IntervalText(30), "30 " + T(229));
    EXPECT_EQ(HqHandtailViewDlg::IntervalText(180), "3 " + T(33242));
    struct Case {
        std::string title;
        int layout;
        int interval;
        int layoutSelected;
        int intervalSelected;
        unsigned okText;
    };
    // Layouts count from 1 and combo rows from 0, so layout 5 selects row 4. An interval of 90 has
    // no row and selects nothing, while 0 shows row 2, the same as 120.
    const std::vector<Case> cases = {
        {T(33636), 5, 120, 4, 2, 34430},
        {T(33914), 15, 90, 14, -1, 33158},
        {T(33914), 1, 0, 0, 2, 33158},
        {T(33914), 3, 300, 2, 4, 33158},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        HqHandtailViewDlg dialog;
        dialog.m_strTitle = c.title.c_str();
        dialog.m_nLayout = c.layout;
        dialog.m_nInterval = c.interval;
        std::vector<std::string> layouts, intervals;
        int layoutSelected = -2, intervalSelected = -2;
        CString ok;
        Run<HqHandtailViewDlg>(dialog, [&](HqHandtailViewDlg& d) {
            auto* layout = static_cast<CDSComboBox*>(d.GetDlgItem(HqHandtailViewDlg::kLayoutCombo));
            auto* interval =
                static_cast<CDSComboBox*>(d.GetDlgItem(HqHandtailViewDlg::kIntervalCombo));
            layouts = ComboItems(*layout);
            intervals = ComboItems(*interval);
            layoutSelected = layout->GetCurSel();
            intervalSelected = interval->GetCurSel();
            d.GetDlgItemText(IDOK, ok);
            d.SetDlgItemText(HqHandtailViewDlg::kNameEdit, "Core links");
            ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
        });
        // Must stop the test on failure, since rows 0 and 14 are indexed next.
        ASSERT_EQ(layouts.size(), 15u);
        EXPECT_EQ(layouts[0], T(33260));
        EXPECT_EQ(layouts[14], T(34538));
        EXPECT_EQ(intervals,
                  (std::vector<std::string>{"30 " + T(229), "1 " + T(33242), "2 " + T(33242),
                                            "3 " + T(33242), "5 " + T(33242)}));
        EXPECT_EQ(layoutSelected, c.layoutSelected);
        EXPECT_EQ(intervalSelected, c.intervalSelected);
        EXPECT_EQ(ok.str(), T(c.okText));
        // Showing a row does not write the member: with the combo untouched, 90 stays 90, and 0
        // stays 0 although row 2 was selected.
        EXPECT_EQ(dialog.m_nInterval, c.interval);
        EXPECT_EQ(dialog.m_strName.str(), "Core links");
    }
    // Picking a layout and an interval.
    HqHandtailViewDlg dialog;
    dialog.m_nInterval = 90;
    Run<HqHandtailViewDlg>(dialog, [&](HqHandtailViewDlg& d) {
        auto* layout = static_cast<CDSComboBox*>(d.GetDlgItem(HqHandtailViewDlg::kLayoutCombo));
        auto* interval = static_cast<CDSComboBox*>(d.GetDlgItem(HqHandtailViewDlg::kIntervalCombo));
        Choose(d, *layout, HqHandtailViewDlg::kLayoutCombo, 9);
        Choose(d, *interval, HqHandtailViewDlg::kIntervalCombo, 3);
        ::SendMessage(d.m_hWnd, WM_COMMAND, IDOK, 0);
    });
    // Row 9 is layout 10, and row 3 is "3" with text 33242, stored as 3 * 60 = 180.
    EXPECT_EQ(dialog.m_nLayout, 10);
    EXPECT_EQ(dialog.m_nInterval, 180);
}

TEST_F(SmallDialogsTest, TheHelpListShowsTheVariablesAndCopiesTheSelectedRows) {
    EXPECT_EQ(HqHelpDlg::CopiedText({}), "");
    // Each column is followed by a blank, the last one too, so a line ends in a blank and CR LF.
    EXPECT_EQ(HqHelpDlg::CopiedText({{"%IP%", "addr"}, {"%Date%", "when"}}),
              "%IP% addr \r\n%Date% when \r\n");
    RegisterControls();
    HelpWindowRequest request;
    // The four numbers are edges, not a size: the window's bottom is expected at 430 below, which
    // makes it 400 high.
    request.placement = {40, 30, 640, 430};
    request.show = true;
    HWND window = OpenWindow(parent.m_hWnd, request);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(OpenWindow(parent.m_hWnd, request), window) << "one window at a time";
    // FromHandlePermanent finds only a window that has a lasting object of its own, and the cast
    // then checks that it is the help dialog.
    auto* help = dynamic_cast<HqHelpDlg*>(CWnd::FromHandlePermanent(window));
    ASSERT_NE(help, nullptr);
    CDSListCtrl& list = help->GetList();
    ASSERT_EQ(list.GetItemCount(), 14);
    EXPECT_EQ(list.GetItemText(6, 0).str(), "%WarningCondition%");
    EXPECT_EQ(list.GetItemText(6, 1).str(), tarvex::from_utf8("监测点危险阀值"));
    EXPECT_FALSE(::IsWindowVisible(::GetDlgItem(window, HqHelpDlg::kSummaryStatic)));
    RECT placed;
    ::GetWindowRect(window, &placed);
    EXPECT_EQ(placed.left, 40);
    EXPECT_EQ(placed.bottom, 430);
    EXPECT_TRUE(::IsWindowVisible(window));
    Picture("variable_help_en");
    // Ctrl+C with the keyboard, the list focused, two rows selected.
    list.SetItemState(4, LVIS_SELECTED, LVIS_SELECTED);
    // Rows 4 and 6 are not neighbours, so the copied text also shows that the unselected row 5 is
    // passed over.
    list.SetItemState(6, LVIS_SELECTED, LVIS_SELECTED);
    // Key presses go to the focused window, and Ctrl has to be held down while C is pressed.
    list.SetFocus();
    display->KeyDown(VK_CONTROL);
    display->PressKey('C');
    display->KeyUp(VK_CONTROL);
    display->PumpUntilIdle();
    ASSERT_TRUE(::OpenClipboard(nullptr));
    // The handle stays the clipboard's: the text is copied out under the lock and the handle is
    // not freed. Without text on the clipboard, copied stays empty and the comparison below fails.
    HANDLE data = ::GetClipboardData(CF_TEXT);
    std::string copied;
    if (data != nullptr) {
        copied = static_cast<const char*>(::GlobalLock(data));
        ::GlobalUnlock(data);
    }
    ::CloseClipboard();
    EXPECT_EQ(copied, "%IP% " + tarvex::from_utf8("监测设备IP地址") + " \r\n%WarningCondition% " +
                          tarvex::from_utf8("监测点危险阀值") + " \r\n");
    ::DestroyWindow(window);
    display->PumpUntilIdle();
}

TEST_F(SmallDialogsTest, Screenshots) {
    // The language is switched before the dialogs are built, because their titles and texts are
    // loaded while they are being set up.
    for (const LCID language : {LCID{1033}, LCID{2052}}) {
        UseLanguage(language);
        const std::string suffix = language == 1033 ? "_en" : "_zh";
        HqDeviceAllStateSetDlg state(nullptr, tree.Source());
        state.m_strTitle = T(34430).c_str();
        state.m_strName = "Core";
        state.m_nInterval = 60;
        state.m_listDeviceIds = {"1.SG.1.SD.1", "1.SG.1.SD.2"};
        Run<HqDeviceAllStateSetDlg>(state, [&](HqDeviceAllStateSetDlg& d) {
            Picture("device_state_view_set" + suffix);
            ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        CRenameDlg rename(CRenameDlg::kTaskServerTemplate);
        rename.m_strText = "Beijing TS";
        Run<CRenameDlg>(rename, [&](CRenameDlg& d) {
            Picture("rename" + suffix);
            ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        HqHandtailViewDlg view;
        view.m_strTitle = T(33914).c_str();
        view.m_strName = "Core links";
        Run<HqHandtailViewDlg>(view, [&](HqHandtailViewDlg& d) {
            Picture("handtail_view" + suffix);
            ::SendMessage(d.m_hWnd, WM_COMMAND, IDCANCEL, 0);
        });
        // This dialog is modeless, so it is created and shown directly instead of through Run, and
        // it must be destroyed by hand before the next language's turn.
        HqHelpDlg help(&parent);
        ASSERT_TRUE(help.Create(HqHelpDlg::kTemplate, &parent));
        help.ShowWindow(SW_SHOW);
        Picture("variable_help" + suffix);
        help.DestroyWindow();
    }
}

}  // namespace small_dialogs_test
