// The topology editor page on the headless screen (1920 x 1080) over a real flow-chart control
// and the stand-in data server with the sample set in process: the sample's devices and maps in
// the document, a view made on a plain parent window with its questions answered by the test.
#pragma once

#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/notice_box.h"
#include "console/core/resource_ini.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/frame/center_page_table.h"
#include "console/frame/topology_close_question.h"
#include "console/mapeditors/register.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/server_map_keys.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "datalane/datalane.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "platform/paths.h"
#include "sample_server_folder.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/skin/skin_dialog_fixture.h"
#include "testing/test_paths.h"

namespace topo_editor_test {

class TopoTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

class TopoEditorFixture : public SkinDialogFixture<::testing::Test> {
protected:
    TopoEditorFixture() : SkinDialogFixture(1920, 1080, "artefacts/console/mapeditors") {}

    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        maps_test::StartSampleServerFolder(
            "topo-editor", {"program/topo", "program/devimg", "program/log"}, dir_, server_);
        if (HasFatalFailure()) return;
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
        app_->m_strServerAddr = "127.0.0.1";
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        // The sample's devices and the interface monitors of its IP lines.
        Device("1.SD.1", 1);
        Device("1.SD.2", 1);
        Device("1.SD.4", 1);
        LoadTree();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "editor", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 1600, 900), nullptr, 0));
        view_ = MakeView();
    }
    void TearDown() override {
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_.reset();
        if (::IsWindow(parent_.m_hWnd)) parent_.DestroyWindow();
        for (const auto& object : objects_) {
            app_->GetDataDocument().SetCommObj(std::string(object->m_strId.GetString()), nullptr);
            app_->GetDataDocument().SetTreeData(std::string(object->m_strId.GetString()), nullptr);
        }
        objects_.clear();
        nodes_.clear();
        tree_ = CTopoTree();
        SkinDialogFixture::TearDown();
        DestroyKeyPoolRegistry();
        server_.reset();
        CHqBaseApp::DeleteInstance();
        tarvex::set_program_folder("");
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
        SetThreadLocale(1033);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }

    std::unique_ptr<CTopoFormView> MakeView() {
        auto view = std::make_unique<CTopoFormView>();
        view->m_topoTree = [this] { return &tree_; };
        view->m_ask = [this](const std::string& text, int type) {
            questions_.push_back({text, type});
            return answer_;
        };
        EXPECT_TRUE(
            view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1600, 900), &parent_, 35));
        return view;
    }

    // The sample's maps: Topo.1 with its child map, loaded from the server.
    void LoadTree() {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "NNM", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        auto main = std::make_unique<CTopoTree>();
        main->m_pMap = std::make_unique<CTopoly>();
        ASSERT_EQ(CTopoly::LoadObjects(keys, *main->m_pMap, "Topo.1"), 1);
        auto child = std::make_unique<CTopoTree>();
        child->m_pMap = std::make_unique<CTopoly>();
        ASSERT_EQ(CTopoly::LoadObjects(keys, *child->m_pMap, "Topo.1.ST.1"), 1);
        main->m_children.push_back(std::move(child));
        tree_.m_children.push_back(std::move(main));
    }
    CTopoly& MainMap() { return *tree_.m_children.front()->m_pMap; }
    // The main map as a map never saved (no chart file named): a show then builds the chart
    // from the map's model.
    void ForgetSavedChart() { MainMap().m_strTopoFile.clear(); }
    CTopoly& ChildMap() { return *tree_.m_children.front()->m_children.front()->m_pMap; }

    CCommObj* Object(const std::string& id, int type, int state, TreeData* parent) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_nType = type;
        object->m_nState = state;
        object->m_props["zqname"] = PropertyValue(id);
        object->m_props["_target_ip"] = PropertyValue("10.0.0." + id.substr(id.size() - 1));
        app_->GetDataDocument().SetCommObj(id, object);
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id);
        node->m_nType = type;
        node->m_nState = state;
        node->SetName(CountedText(id));
        if (parent != nullptr) {
            TreeData::AddChild(node, parent);
            node->m_pParent = parent;
        }
        app_->GetDataDocument().SetTreeData(id, node);
        return object;
    }
    TreeData* Device(const std::string& id, int state) {
        Object(id, TreeData::kKindDevice, state, nullptr);
        return nodes_.back().get();
    }
    CCommObj* InterfaceMonitor(const std::string& device, int index, int state) {
        TreeData* parent = app_->GetDataDocument().LookupTreeData(device.c_str());
        return Object(device + ".SubMonitor.networkinterface_" + std::to_string(index),
                      TreeData::kKindMonitor, state, parent);
    }

    flowchart::FlowChart* Model() { return flowchart::FlowChartOf(view_->ChartWindow()); }
    const COleDispatchDriver& Chart() { return view_->Chart(); }
    long Boxes() { return ChartCount(Chart(), 15); }
    long Arrows() { return ChartCount(Chart(), 14); }
    COleDispatchDriver AddBox(int id, const std::string& key, int x = 100, int y = 100) {
        COleDispatchDriver box = ChartObject(
            Chart(), 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
        ChartPut(box, 11, COleVariant(id));
        ChartPut(box, 61, COleVariant(key));
        return box;
    }
    COleDispatchDriver AddArrow(const COleDispatchDriver& a, const COleDispatchDriver& b,
                                const std::string& tag, int id = 0) {
        COleDispatchDriver arrow =
            ChartObject(Chart(), 23, {COleVariant(a.m_lpDispatch), COleVariant(b.m_lpDispatch)});
        ChartPut(arrow, 44, COleVariant(tag));
        ChartPut(arrow, 8, COleVariant(id));
        return arrow;
    }
    std::string ServerProp(const std::string& key, const std::string& name) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "NNM", "127.0.0.1") != 1) return "<no handle>";
        CServerMapKeys keys(lease.Key());
        if (keys.ReopenSubKey(key, kMapModeDotted) != 1) return "<no key>";
        return GetMapString(keys, name, "<absent>");
    }
    void Keep(const std::string& name) {
        view_->UpdateWindow();
        ::UpdateWindow(view_->ChartWindow());
        Shot(name);
    }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    CHqBaseApp* app_ = nullptr;
    TopoTextHost host_;
    CWnd parent_;
    std::unique_ptr<CTopoFormView> view_;
    CTopoTree tree_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::vector<std::pair<std::string, int>> questions_;
    unsigned answer_ = 7;
};

}  // namespace topo_editor_test
