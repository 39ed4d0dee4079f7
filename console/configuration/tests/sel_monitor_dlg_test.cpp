// The monitor chooser on the headless screen: only devices and groups that lead to monitors of
// the plug-in are shown; OK gives whole devices or their ticked monitors; tick all and clear
// all; OK with nothing ticked refused (115) and the dialog left open; pictured in English and
// Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/sel_monitor_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/configuration/register.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "testing/dialog_script_owner.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace sel_monitor_dlg_test {

using Node = CDSTreeCtrl::Node;
using Step = std::function<void(CSelMonitorDlg&)>;

class SelTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

void DescribeSel(const Node* first, int level, std::vector<std::string>& out) {
    for (const Node* item = first; item != nullptr; item = item->pNext) {
        std::string mark = (item->dwState & DSTIS_CHECKED)         ? "[x]"
                           : (item->dwState & DSTIS_INDETERMINATE) ? "[-]"
                                                                   : "[ ]";
        out.push_back(std::string(2 * level, ' ') + mark + item->szText);
        DescribeSel(item->pChild, level + 1, out);
    }
}

class SelMonitorDlgTest : public SkinDialogFixture<::testing::Test> {
protected:
    SelMonitorDlgTest() : SkinDialogFixture(640, 480, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        root_.SetId("");
        root_.SetName("Network");
        TreeData* head = Add(&root_, "1", "Head office", TreeData::kKindTopGroup);
        TreeData* core = Add(head, "1.SG.1", "Core", TreeData::kKindGroup);
        TreeData* router = Add(core, "1.SD.1", "Router A", TreeData::kKindDevice);
        Add(router, "1.SD.1.SubMonitor.If_1", "eth0", TreeData::kKindMonitor, "networkinterface");
        Add(router, "1.SD.1.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, "ping");
        Add(router, "1.SD.1.SubMonitor.If_2", "eth1", TreeData::kKindMonitor, "networkinterface");
        TreeData* sw = Add(core, "1.SD.2", "Switch B", TreeData::kKindDevice);
        Add(sw, "1.SD.2.SubMonitor.Ping_1", "Ping", TreeData::kKindMonitor, "ping");
        // An interface monitor whose object the document lacks.
        TreeData* server = Add(head, "1.SD.3", "Server C", TreeData::kKindDevice);
        Add(server, "1.SD.3.SubMonitor.If_1", "lost", TreeData::kKindMonitor);
        TreeData* branch = Add(&root_, "2", "Branch", TreeData::kKindTopGroup);
        Add(branch, "2.SG.1", "Empty group", TreeData::kKindGroup);
        TreeData* edge = Add(branch, "2.SD.1", "Branch router", TreeData::kKindDevice);
        Add(edge, "2.SD.1.SubMonitor.If_1", "wan", TreeData::kKindMonitor, "networkinterface");
    }
    void TearDown() override {
        ClearRequestRegistrations();
        SkinDialogFixture::TearDown();
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    // A node below `parent`; a monitor with a plug-in gets an object.
    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind,
                  const char* plugin = nullptr) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name.c_str());
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        if (plugin != nullptr) {
            objects_[id] = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
            objects_[id]->m_nType = kind;
            objects_[id]->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        }
        return node;
    }
    CSelMonitorDlg::Source Source() {
        CSelMonitorDlg::Source source;
        source.root = [this] { return &root_; };
        source.find = [this](const std::string& id) -> CCommObj* {
            auto it = objects_.find(id);
            return it == objects_.end() ? nullptr : it->second.get();
        };
        source.iconKey = [](TreeData*) { return std::string("COMMON_S_WHITE"); };
        return source;
    }
    INT_PTR Run(SelectMonitorsRequest& request, std::vector<Step> steps) {
        return RunDialogScriptWith<CSelMonitorDlg>(std::move(steps), [&](CWnd& owner) {
            CSelMonitorDlg dialog(request, Source());
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    Step Click(int id) {
        return [this, id](CSelMonitorDlg& d) {
            CRect r;
            d.GetDlgItem(id)->GetWindowRect(&r);
            display_->Click(r.CenterPoint().x, r.CenterPoint().y);
        };
    }

    SelTextHost host_;
    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, std::unique_ptr<CCommObj>> objects_;
};

using Choices = std::vector<SelectMonitorsRequest::Choice>;

std::vector<std::string> Flat(const Choices& choices) {
    std::vector<std::string> out;
    for (const auto& c : choices) {
        std::string line = c.deviceId + (c.whole ? " whole" : "");
        for (const std::string& id : c.monitorIds) line += " " + id;
        out.push_back(line);
    }
    return out;
}

TEST_F(SelMonitorDlgTest, ShowsOnlyWhatLeadsToThePluginsMonitorsAndGivesDevicesOrMonitors) {
    const std::vector<std::string> shown{
        "[ ]Network",        "  [ ]Head office",     "    [ ]Core",
        "      [ ]Router A", "        [ ]eth0",      "        [ ]eth1",
        "  [ ]Branch",       "    [ ]Branch router", "      [ ]wan"};
    const struct {
        const char* what;
        std::vector<std::string> ticked;
        int button;  // pressed before OK (0: none)
        std::vector<std::string> choices;
    } cases[] = {
        {"one of two interface monitors",
         {"1.SD.1.SubMonitor.If_2"},
         0,
         {"1.SD.1 1.SD.1.SubMonitor.If_2"}},
        {"a ticked device is whole", {"1.SD.1"}, 0, {"1.SD.1 whole"}},
        {"both monitors of a device tick it",
         {"1.SD.1.SubMonitor.If_1", "1.SD.1.SubMonitor.If_2"},
         0,
         {"1.SD.1 whole"}},
        {"tick all", {}, CSelMonitorDlg::kTickAll, {"1.SD.1 whole", "2.SD.1 whole"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SelectMonitorsRequest request;
        request.tickedIds = c.ticked;
        std::vector<std::string> before;
        std::vector<Step> steps{[&](CSelMonitorDlg& d) {
            d.m_tree.Expand(d.m_tree.GetRootItem(), 3);
            std::vector<std::string> all;
            DescribeSel(d.m_tree.GetRootItem(), 0, all);
            // Compared without the ticks, which the ticked ids set.
            for (std::string& line : all) line.replace(line.find('['), 3, "[ ]");
            before = all;
            d.PostMessage(WM_NULL, 0, 0);
        }};
        if (c.button != 0) steps.push_back(Click(c.button));
        steps.push_back(Click(IDOK));
        EXPECT_EQ(Run(request, steps), IDOK);
        EXPECT_EQ(before, shown);
        EXPECT_EQ(Flat(request.choices), c.choices);
    }
}

TEST_F(SelMonitorDlgTest, OkWithNothingTickedIsRefusedAndTheDialogStaysOpen) {
    const struct {
        LCID locale;
        const char* shot;
        const char* refusal;
    } cases[] = {{1033, "interface-pick-en", "Tick at least one device or monitor."},
                 {2052, "interface-pick-zh", "请至少勾选一个设备或监测器。"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        UseLanguage(c.locale);
        SelectMonitorsRequest request;
        request.tickedIds = {"2.SD.1"};
        bool open = false;
        std::string refused;
        EXPECT_EQ(Run(request, {[&](CSelMonitorDlg& d) {
                                    Shot(c.shot);
                                    d.PostMessage(WM_NULL, 0, 0);
                                },
                                Click(CSelMonitorDlg::kClearAll),
                                [&](CSelMonitorDlg& d) {
                                    testing::internal::CaptureStderr();
                                    d.SendMessage(WM_COMMAND, IDOK, 0);
                                    refused = testing::internal::GetCapturedStderr();
                                    open = ::IsWindow(d.m_hWnd) && d.IsWindowVisible();
                                    d.PostMessage(WM_NULL, 0, 0);
                                },
                                Click(IDCANCEL)}),
                  IDCANCEL);
        EXPECT_TRUE(open);
        EXPECT_NE(refused.find(c.refusal), std::string::npos) << refused;
        EXPECT_TRUE(request.choices.empty());
    }
}

TEST_F(SelMonitorDlgTest, IsOpenedByRequest) {
    ClearRequestRegistrations();
    RegisterConfiguration();
    EXPECT_TRUE(HasDialog<SelectMonitorsRequest>());
}

}  // namespace sel_monitor_dlg_test
