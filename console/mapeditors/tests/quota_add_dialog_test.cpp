// The quota dialog of the logic map editor over the sample's devices: the values offered for a
// monitor, the refusals, one quota per OK to the owner, and its pictures in English and Chinese
// (<build>/artefacts/console/mapeditors/).
#include <functional>
#include <string>
#include <vector>

#include "console/mapeditors/quota_add_dialog.h"
#include "testing/dialog_script_owner.h"
#include "topo_editor_fixture.h"

namespace quota_add_dialog_test {

using topo_editor_test::TopoEditorFixture;
using Step = std::function<void(CQuotaAddDialog&)>;

// The editor's side: writes down each quota the dialog hands over.
class QuotaOwner : public CWnd {
public:
    // One entry per message in the form monitor|value|label|flag, so a single comparison checks
    // all four fields, the number of quotas and their order.
    std::vector<std::string> quotas;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == CQuotaAddDialog::kAddQuotaMessage) {
            // lParam carries the dialog itself, not a copy of the quota. Its fields are turned
            // into a string at once, because the same dialog goes on to hold the next quota.
            const auto* dialog = reinterpret_cast<const CQuotaAddDialog*>(lParam);
            quotas.push_back(dialog->m_strMonitorId + "|" + dialog->m_strParam + "|" +
                             dialog->m_strLabel.str() + "|" + std::to_string(dialog->m_bHaveK));
            return 1;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// Runs the modal dialog from a list of steps. The dialog has two separate partners: the window
// that RunDialogScriptWith supplies is its parent, while owner_ receives the quotas.
class QuotaAddDialogTest : public TopoEditorFixture {
protected:
    void SetUp() override {
        TopoEditorFixture::SetUp();
        // An invisible popup that serves as the target of kAddQuotaMessage. It is created after
        // the base SetUp and destroyed before the base TearDown, so it lives inside the base
        // fixture's lifetime.
        ASSERT_TRUE(owner_.CreateEx(0, "Static", "", WS_POPUP, CRect(0, 0, 4, 4), nullptr, 0));
    }
    void TearDown() override {
        // TearDown also runs when the assertion in SetUp failed, and then there may be no window
        // to destroy.
        if (::IsWindow(owner_.m_hWnd)) owner_.DestroyWindow();
        TopoEditorFixture::TearDown();
    }
    // Returns what DoModal returns. If the steps run out while the dialog is still open the result
    // is IDABORT, which is how the tests recognise a refused OK.
    INT_PTR Run(CQuotaAddDialog& dialog, std::vector<Step> steps) {
        // Wraps each step so that it leaves a WM_NULL in the queue, which wakes the modal loop
        // again even if the step itself caused no messages. The old function is moved into the
        // capture before the wrapper replaces it.
        for (auto& step : steps)
            step = [step = std::move(step)](CQuotaAddDialog& d) {
                step(d);
                // A step may have closed the dialog, and then there is no window left to post to.
                if (::IsWindow(d.m_hWnd)) ::PostMessage(d.m_hWnd, WM_NULL, 0, 0);
            };
        return RunDialogScriptWith<CQuotaAddDialog>(std::move(steps), [&dialog](CWnd& owner) {
            // Has to be set before DoModal creates the window. Capturing the dialog by reference
            // is enough because the call returns only after the modal loop is over.
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // The monitor combo's choice of a monitor, as its tree tells the dialog.
    Step Choose(const std::string& id) {
        // The id is captured by value because the step runs long after Choose has returned.
        return [this, id](CQuotaAddDialog& d) {
            // The combo's current node is set before the message goes out, so that the dialog
            // finds both the node and the id in place. SendMessage returns only after handling, so
            // the pointer to the id stays valid throughout.
            d.m_cbMonitor.m_pCurrentNode = app_->GetDataDocument().LookupTreeData(id.c_str());
            d.SendMessage(CMonitorComboEx::kChosenMessage, 0, reinterpret_cast<LPARAM>(id.c_str()));
        };
    }
    static Step Ok() {
        return [](CQuotaAddDialog& d) { d.SendMessage(WM_COMMAND, IDOK, 0); };
    }
    static std::vector<std::string> Entries(CDSComboBox& combo) {
        std::vector<std::string> out;
        for (int i = 0; i < combo.GetCount(); ++i) {
            CString text;
            combo.GetLBText(i, text);
            out.push_back(text.str());
        }
        return out;
    }
    // Stands in for ReadMonitorParams, so that the offered values don't depend on a log database.
    // Ids containing "Ping" get two values with units, and other ids get one value without a unit.
    static CQuotaAddDialog::ParamReader Reader() {
        return [](const std::string& id) {
            return id.find("Ping") != std::string::npos
                       ? std::vector<CQuotaAddDialog::Param>{{"roundtrip", "ms"}, {"loss", "%"}}
                       : std::vector<CQuotaAddDialog::Param>{{"Data0", ""}};
        };
    }
    QuotaOwner owner_;
};

TEST_F(QuotaAddDialogTest, ValueTextsAndUnreadableMonitors) {
    EXPECT_EQ(CQuotaAddDialog::ParamText("roundtrip", "ms"), "roundtrip(ms)");
    EXPECT_EQ(CQuotaAddDialog::ParamText("Data0", ""), "Data0");
    // A monitor that is unknown, whose device is unknown, or whose device has no log database
    // server offers nothing.
    Object("7.SD.7.SubMonitor.Cpu_1", TreeData::kKindMonitor, 1, nullptr);
    InterfaceMonitor("1.SD.1", 1, 1);
    // In the order of the cases above: Gone_1 is not added here, Cpu_1 is added with nullptr where
    // the other tests pass a device, and networkinterface_1 has its device.
    for (const char* id : {"9.SD.9.SubMonitor.Gone_1", "7.SD.7.SubMonitor.Cpu_1",
                           "1.SD.1.SubMonitor.networkinterface_1"})
        EXPECT_TRUE(CQuotaAddDialog::ReadMonitorParams(id).empty()) << id;
}

// All steps run within one DoModal: OK hands over a quota and leaves the dialog open, and only
// Cancel ends it.
TEST_F(QuotaAddDialogTest, EachOkHandsOneQuotaToTheOwner) {
    InterfaceMonitor("1.SD.1", 1, 1);
    Object("1.SD.4.SubMonitor.Ping_1", TreeData::kKindMonitor, 1,
           app_->GetDataDocument().LookupTreeData("1.SD.4"));
    const std::string cpu = "1.SD.1.SubMonitor.networkinterface_1";
    const std::string ping = "1.SD.4.SubMonitor.Ping_1";
    CQuotaAddDialog dialog;
    dialog.m_pOwner = &owner_;
    dialog.m_readParams = Reader();
    std::vector<std::string> first, second;
    const INT_PTR result = Run(
        dialog,
        {Choose(cpu), [&](CQuotaAddDialog& d) { first = Entries(d.m_cbParam); },
         [](CQuotaAddDialog& d) {
             // Typed once, before the first OK. The later quotas carry "CPU" too, which shows that
             // the label survives both an OK and a change of monitor.
             d.GetDlgItem(CQuotaAddDialog::kLabelEdit)->SetWindowText("CPU");
         },
         Ok(), Choose(ping),
         [&](CQuotaAddDialog& d) {
             second = Entries(d.m_cbParam);
             // Choosing another monitor refills the list and selects its first entry.
             EXPECT_EQ(d.m_cbParam.GetCurSel(), 0);
             // Entry 1 is shown as "loss(%)", but the quota must carry the bare name "loss"
             // without its unit.
             d.m_cbParam.SetCurSel(1);
             d.GetDlgItem(CQuotaAddDialog::kHaveKCheck)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
         },
         Ok(), Ok(), [](CQuotaAddDialog& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(first, (std::vector<std::string>{"Data0"}));
    EXPECT_EQ(second, (std::vector<std::string>{"roundtrip(ms)", "loss(%)"}));
    // The first OK gives Data0 with the flag at 0. The two after it give the same loss quota twice
    // with the flag at 1, so a repeated OK is neither swallowed nor refused.
    EXPECT_EQ(owner_.quotas, (std::vector<std::string>{cpu + "|Data0|CPU|0", ping + "|loss|CPU|1",
                                                       ping + "|loss|CPU|1"}));
}

TEST_F(QuotaAddDialogTest, OkWithoutAValueIsRefused) {
    CQuotaAddDialog dialog;
    dialog.m_pOwner = &owner_;
    // A reader without values leaves the value list empty even after a monitor has been chosen.
    dialog.m_readParams = [](const std::string&) { return std::vector<CQuotaAddDialog::Param>{}; };
    // A marker that a refused OK must not overwrite.
    dialog.m_strMonitorId = "kept";
    testing::internal::CaptureStderr();
    // The first OK comes before any monitor is chosen, the second after one is chosen that offers
    // no values. Neither may close the dialog.
    EXPECT_EQ(Run(dialog, {Ok(), Choose("1.SD.1"), Ok()}), IDABORT);  // still open
    EXPECT_NE(testing::internal::GetCapturedStderr().find(
                  host_.texts.LoadText(&host_.texts, CQuotaAddDialog::kTextNoParameter)),
              std::string::npos);
    EXPECT_TRUE(owner_.quotas.empty());
    EXPECT_EQ(dialog.m_strMonitorId, "kept");
}

TEST_F(QuotaAddDialogTest, PicturesInEnglishAndChinese) {
    Object("1.SD.4.SubMonitor.Ping_1", TreeData::kKindMonitor, 1,
           app_->GetDataDocument().LookupTreeData("1.SD.4"));
    for (LCID locale : {LCID{1033}, LCID{2052}}) {
        // Comes before the dialog is built, so that its texts are loaded in the language of this
        // round.
        UseLanguage(locale);
        CQuotaAddDialog dialog;
        dialog.m_pOwner = &owner_;
        dialog.m_readParams = Reader();
        dialog.m_strLabel = locale == 1033 ? "Round trip" : "往返时间";
        Run(dialog, {Choose("1.SD.4.SubMonitor.Ping_1"),
                     [this, locale](CQuotaAddDialog&) {
                         Shot(locale == 1033 ? "logic_quota_add_en" : "logic_quota_add_zh");
                     },
                     [](CQuotaAddDialog& d) { ::EndDialog(d.m_hWnd, IDCANCEL); }});
    }
}

}  // namespace quota_add_dialog_test
