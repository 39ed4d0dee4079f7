// The logic map editor page on the headless screen (1280 x 800) over a real flow-chart control
// and the stand-in data server with the sample set in process: the sample's devices and the
// switch's Ping monitor in the document, the sample's logic maps in a tree of the test's own
// (known by their labels, as the views pane's tree knows them), a page made on a plain parent
// window with its save question answered by the test.
#pragma once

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
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/data/key_handle_pool.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_topo_line.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_dev_obj.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/server_map_keys.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "platform/paths.h"
#include "sample_server_folder.h"
#include "standins/data_server.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace logic_editor_test {

// Builds the surroundings a test of the logic map page needs and takes them down again. The text
// host answers text and object lookups; the fixture starts the server, registers devices and
// monitors in the document, makes a tree of two maps and creates the page under a parent window.
// The page calls back into the fixture for the tree and for its questions, so a test sets answer_
// beforehand and reads questions_ afterwards. The document, the tree and the page hold raw
// pointers to objects the fixture owns, which decides the order of the teardown.
class LogicTextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
    std::string GetServerAddress() override { return "127.0.0.1"; }
    // The document's objects, as the console's own host finds them (quota texts look there).
    CCommObj* FindCommObj(const std::string& id) override {
        // TearDown deletes the application before it withdraws this host, so a lookup in between
        // has to cope with no application. FindCommObj reports success as 0; any other result
        // gives null.
        CHqBaseApp* app = CHqBaseApp::PeekInstance();
        CCommObj* object = nullptr;
        if (app == nullptr || app->GetDataDocument().FindCommObj(id, object) != 0) return nullptr;
        return object;
    }
};

class LogicEditorFixture : public SkinDialogFixture<::testing::Test> {
protected:
    LogicEditorFixture() : SkinDialogFixture(1280, 800, "artefacts/console/mapeditors") {}

    // The order matters: app_ has to exist before Device and Monitor write to its document, and
    // the parent window before the page is created in it.
    void SetUp() override {
        SkinDialogFixture::SetUp();
        SetDataHost(&host_);
        UseLanguage(1033);
        SetNoticeBoxMode(NoticeBoxMode::kStandardError);
        maps_test::StartSampleServerFolder(
            "logic-editor", {"program/topo", "program/devimg", "program/log"}, dir_, server_);
        // A fatal assertion inside the helper returns only from the helper, so SetUp has to stop
        // itself here. Derived fixtures do the same after calling this SetUp.
        if (HasFatalFailure()) return;
        app_ = CHqBaseApp::GetInstance();
        ASSERT_NE(app_, nullptr);
        app_->m_strServerAddr = "127.0.0.1";
        ASSERT_TRUE(flowchart::RegisterFlowChartClasses());
        Device("1.SD.1", 1);
        Device("1.SD.4", 1);
        Monitor("1.SD.4", "1.SD.4.SubMonitor.Ping_1", 2);
        MakeTree();
        ASSERT_TRUE(parent_.CreateEx(0, nullptr, "editor", WS_POPUP | WS_VISIBLE,
                                     CRect(0, 0, 1280, 800), nullptr, 0));
        view_ = MakeView();
    }
    // Googletest runs this even after SetUp stopped at a fatal failure, so the page, the parent
    // window and app_ are each checked before use.
    void TearDown() override {
        if (view_ && ::IsWindow(view_->m_hWnd)) view_->DestroyWindow();
        view_.reset();
        if (::IsWindow(parent_.m_hWnd)) parent_.DestroyWindow();
        if (app_ != nullptr) {
            // The document was given raw pointers by Object. Null is stored under each id first,
            // so that no entry points to freed memory once objects_ and nodes_ are cleared.
            for (const auto& object : objects_) {
                const std::string id = object->m_strId.GetString();
                app_->GetDataDocument().SetCommObj(id, nullptr);
                app_->GetDataDocument().SetTreeData(id, nullptr);
            }
        }
        objects_.clear();
        nodes_.clear();
        // The tree's nodes keep raw m_pMap pointers into maps_, so the tree is emptied first.
        tree_ = CLogicTopoTree();
        maps_.clear();
        SkinDialogFixture::TearDown();
        DestroyKeyPoolRegistry();
        server_.reset();
        CHqBaseApp::DeleteInstance();
        // The program folder, notice mode, data host and thread locale are not members and would
        // carry over to the next test in the process. The host has to go because host_ dies with
        // the fixture.
        tarvex::set_program_folder("");
        SetNoticeBoxMode(NoticeBoxMode::kShow);
        SetDataHost(nullptr);
        SetThreadLocale(1033);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    // Moves the thread locale and the text table together. Only 1033 selects table language 1;
    // every other locale, such as 2052, selects 0.
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    std::string Text(int id) { return host_.LoadText(id); }

    std::unique_ptr<CLogicFormView> MakeView() { return MakeViewIn(&parent_); }
    // Both callbacks are set before Create, so they are in place for whatever the page does while
    // its window is made. They capture this, so the page must not outlive the fixture. The check
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<CLogicFormView> MakeViewIn(CWnd* parent) {
        auto view = std::make_unique<CLogicFormView>();
        view->m_logicTree = [this] { return &tree_; };
        view->m_ask = [this](const std::string& text, int type) {
            questions_.push_back({text, type});
            return answer_;
        };
        EXPECT_TRUE(
            view->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 1280, 800), parent, 35));
        return view;
    }

    // Logic.SD.1 ("Business view") with its child map Logic.SD.1.SD.1, both known by their
    // labels only.
    void MakeTree() {
        // The business view has to be added first: MainMap() and ChildMap() go by position in
        // maps_, which is 0 and 1.
        auto main = std::make_unique<CLogicTopoTree>();
        main->m_pMap = AddMap("Logic.SD.1", "Business view");
        auto child = std::make_unique<CLogicTopoTree>();
        child->m_pMap = AddMap("Logic.SD.1.SD.1", "Database tier");
        main->m_children.push_back(std::move(child));
        tree_.m_children.push_back(std::move(main));
    }
    // The map is owned by maps_ but not put into the tree. The pointer stays valid when the vector
    // grows, as the vector holds only unique_ptrs.
    CLogicMap* AddMap(const std::string& id, const std::string& label) {
        maps_.push_back(std::make_unique<CLogicMap>());
        maps_.back()->m_strId = id;
        maps_.back()->m_strLabel = label;
        return maps_.back().get();
    }
    CLogicMap& MainMap() { return *maps_[0]; }
    CLogicMap& ChildMap() { return *maps_[1]; }

    // Registers the id twice in the document, as an object and as a tree node, both owned by the
    // fixture. Device and Monitor return nodes_.back(), so exactly one node may be added per call.
    CCommObj* Object(const std::string& id, int type, int state, TreeData* parent) {
        objects_.push_back(std::make_unique<CCommObj>("127.0.0.1", 0, ""));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_nType = type;
        object->m_nState = state;
        object->m_props["zqname"] = PropertyValue(id);
        // The last part of the address is the id's last character: 4 for 1.SD.4 and 1 for its
        // Ping_1 monitor. An empty id would make size() - 1 wrap round and substr throw.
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
    // The device has to be registered before its monitor; a null from the lookup gives the monitor
    // a node without a parent.
    TreeData* Monitor(const std::string& device, const std::string& id, int state) {
        Object(id, TreeData::kKindMonitor, state,
               app_->GetDataDocument().LookupTreeData(device.c_str()));
        return nodes_.back().get();
    }
    TreeData* NodeOf(const std::string& id) {
        return app_->GetDataDocument().LookupTreeData(id.c_str());
    }

    const COleDispatchDriver& Chart() { return view_->Chart(); }
    long Boxes() { return ChartCount(Chart(), 15); }
    long Arrows() { return ChartCount(Chart(), 14); }
    // The object ids of the chart's boxes, first to last.
    std::vector<std::string> BoxIds() {
        std::vector<std::string> ids;
        for (long i = 0; i < Boxes(); ++i) ids.push_back(ChartText(ChartItem(Chart(), 15, i), 61));
        return ids;
    }
    // Gives an unattached driver when no box has the id, so callers test IsAttached. If an id
    // occurs twice, the first box is taken.
    COleDispatchDriver BoxWithId(const std::string& id) {
        for (long i = 0; i < Boxes(); ++i) {
            COleDispatchDriver box = ChartItem(Chart(), 15, i);
            if (ChartText(box, 61) == id) return box;
        }
        return COleDispatchDriver();
    }
    COleDispatchDriver AddBox(int tag, const std::string& id, int x = 400, int y = 300) {
        COleDispatchDriver box = ChartObject(
            Chart(), 22, {COleVariant(x), COleVariant(y), COleVariant(30), COleVariant(30)});
        ChartPut(box, 11, COleVariant(tag));
        ChartPut(box, 61, COleVariant(id));
        return box;
    }
    COleDispatchDriver AddArrow(const COleDispatchDriver& a, const COleDispatchDriver& b, int tag) {
        COleDispatchDriver arrow =
            ChartObject(Chart(), 23, {COleVariant(a.m_lpDispatch), COleVariant(b.m_lpDispatch)});
        ChartPut(arrow, 8, COleVariant(tag));
        return arrow;
    }
    // A property of a ZQSE key on the server as text ("<absent>", "<no key>").
    std::string ServerProp(const std::string& key, const std::string& name) {
        // Takes a key handle of its own, so it reads what the server holds and not what the page
        // remembers. The three fallback texts tell a refused handle, an absent key and an absent
        // property apart in a failed check.
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return "<no handle>";
        CServerMapKeys keys(lease.Key());
        if (keys.ReopenSubKey(key, kMapModeDotted) != 1) return "<no key>";
        return GetMapString(keys, name, "<absent>");
    }
    // The business view's chart record as a map never saved (no chart file named): a show then
    // builds the chart from the map's model.
    void ForgetSavedChart() {
        CKeyHandleLease lease;
        ASSERT_EQ(AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1"), 1);
        CServerMapKeys keys(lease.Key());
        ASSERT_EQ(keys.ReopenSubKey("Logic.SD.1.prop.TopoFile.1", kMapModeDotted), 1);
        ASSERT_EQ(PutMapString(keys, "TopoFile", ""), kMapKeyOk);
    }
    bool ServerHasBlob(const std::string& key, const std::string& name) {
        CKeyHandleLease lease;
        if (AcquireKeyHandle(&lease, "ZQSE", "127.0.0.1") != 1) return false;
        CServerMapKeys keys(lease.Key());
        vorn::VariableData value;
        // The type is looked at only after the read returned 1; a property of another type counts
        // as no blob.
        return keys.ReopenSubKey(key, kMapModeDotted) == 1 &&
               keys.GetKeyProperty(name, value) == 1 &&
               value.GetType() == vorn::VariableData::kBinary;
    }
    void Keep(const std::string& name) {
        // The chart is a window of its own, so its pending painting is flushed separately before
        // the picture is taken.
        view_->UpdateWindow();
        ::UpdateWindow(view_->ChartWindow());
        Shot(name);
    }

    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    CHqBaseApp* app_ = nullptr;
    LogicTextHost host_;
    CWnd parent_;
    std::unique_ptr<CLogicFormView> view_;
    CLogicTopoTree tree_;
    std::vector<std::unique_ptr<CLogicMap>> maps_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::vector<std::pair<std::string, int>> questions_;
    // What each question of the page gets back. The default 2 is IDCANCEL, so a test that sets
    // nothing declines.
    unsigned answer_ = 2;
};

}  // namespace logic_editor_test
