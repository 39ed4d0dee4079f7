// The topology editor inside the console's main window: logged in to the stand-ins (in process)
// with the sample set, the sample main map opened through view event 1 as the views tree opens
// it, shown on page 109 with its boxes and lines, and its unsaved state asked by the frame's
// close. Pictures under <build>/artefacts/console-frame/topo_editor_<en|zh>.png.
//
// On both maps the sample gives one device a picture set and one static device a picture: their
// boxes show exactly those files' pictures (the set's by the device's display state), never the
// device's icon and never no picture.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/common/requests/edit_device_request.h"
#include "console/core/document_workers.h"
#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/hq_center_view.h"
#include "console/frame/topology_close_question.h"
#include "console/mapeditors/logic_form_view.h"
#include "console/mapeditors/logic_tree_ctrl.h"
#include "console/mapeditors/register.h"
#include "console/mapeditors/topo_form_view.h"
#include "console/maps/chart_helpers.h"
#include "console/maps/logic_map.h"
#include "console/maps/logic_map_tree.h"
#include "console/maps/logic_topo_tree.h"
#include "console/maps/register.h"
#include "console/maps/static_dev.h"
#include "console/maps/topo_dev_obj.h"
#include "console/maps/topo_map_store.h"
#include "console/maps/topo_tree.h"
#include "console/maps/topoly.h"
#include "console/navigation/register.h"
#include "flowchart/flow_chart.h"
#include "flowchart/flow_chart_window.h"
#include "frame_picture.h"
#include "main_frame_fixture.h"
#include "platform/image_codecs.h"

namespace topo_editor_frame_test {

// The display state of a device as the document holds it now.
int DeviceState(const char* id) {
    const TreeData* node = CHqBaseApp::GetInstance()->GetDataDocument().LookupTreeData(id);
    return node != nullptr ? node->m_nState : -1;
}

// The box keyed `key` shows the picture of `file`, pixel for pixel, with its text below it.
void ExpectBoxShowsFile(HWND chartWindow, const std::string& key, const std::string& file) {
    SCOPED_TRACE(key + " " + file);
    const flowchart::FlowChart* model = flowchart::FlowChartOf(chartWindow);
    ASSERT_NE(model, nullptr);
    const flowchart::Box* found = nullptr;
    for (const auto& box : model->Boxes())
        if (box->key == key) found = box.get();
    ASSERT_NE(found, nullptr);
    ASSERT_NE(found->picture, nullptr);
    EXPECT_FALSE(found->TextOnly());
    tarvex::DecodedImage decoded;
    ASSERT_EQ(tarvex::LoadImageFile(PictureFilePath(file), &decoded), tarvex::ImageError::None);
    tarvex::Image expected;
    ASSERT_TRUE(expected.FromDecoded(decoded));
    const tarvex::DecodedImage shown = found->picture->ToDecoded();
    EXPECT_EQ(shown.width, decoded.width);
    EXPECT_EQ(shown.height, decoded.height);
    EXPECT_TRUE(shown.pixels == expected.ToDecoded().pixels);
}

class TopoEditorFrameTest : public main_frame_test::MainFrameTest,
                            public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        MainFrameTest::SetUp();
        InstallDocumentLoad();
        RegisterNavigation();
        RegisterMaps();
        RegisterMapEditors();
    }
};

TEST_P(TopoEditorFrameTest, TheSampleMainMapOpensThroughViewEventOne) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    CTopoTree* root = GetDocumentTopoTree(app->GetDataDocument());
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(Settle([&] { return CTopoTree::FindTopoly(root, "Topo.1") != nullptr; }));
    CTopoly* map = CTopoTree::FindTopoly(root, "Topo.1");
    ShowPageData data;
    data.sourceCode = kViewCodeViewTree;
    data.pageCode = CTopoFormView::kPageCode;
    data.title = map->m_strLabel.c_str();
    data.mapObject = map;
    FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeViewTree);
    auto* editor =
        dynamic_cast<CTopoFormView*>(CWnd::FromHandlePermanent(GetViewWindow(kViewCodeTopology)));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Settle([&] { return editor->IsWindowVisible() && editor->CurrentMap() == map; }));
    EXPECT_GE(editor->NodeCount(), 5u);
    EXPECT_FALSE(editor->ChartLines().empty());
    // The core switch's picture set and the patch panel's picture.
    std::string setFile;
    ASSERT_NE(CTopoly::GetDevImgFile(*map, "1.SD.4", DeviceState("1.SD.4"), setFile), 0);
    ExpectBoxShowsFile(editor->ChartWindow(), "1.SD.4", setFile);
    const CStaticDev* panel = CTopoly::FindStaticDev(*map, "Topo.1.prop.static.1");
    ASSERT_NE(panel, nullptr);
    ExpectBoxShowsFile(editor->ChartWindow(), "Topo.1.prop.static.1", panel->m_strImgFile);
    EXPECT_EQ(editor->GetTitleText(), CString(map->m_strLabel.c_str()));
    // The frame's close finds the page's unsaved map.
    EXPECT_EQ(FindUnsavedTopology(), static_cast<CUnsavedTopology*>(editor));
    EXPECT_TRUE(editor->HasUnsavedChanges());
    display_->PumpUntilIdle();
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                  std::string("topo_editor_") + (GetParam() == 1 ? "en" : "zh")));
    editor->m_bModified = 0;
}

INSTANTIATE_TEST_SUITE_P(Languages, TopoEditorFrameTest, ::testing::Values(1, 0));

}  // namespace topo_editor_frame_test

namespace topo_editor_frame_test {

// Logged in, the node properties of a device on the sample main map: the settings dialog (here
// scripted) renames the device, the save reaches the server and the box shows the new name.
TEST_F(TopoEditorFrameTest, ADevicesPropertiesAreSavedOnTheServer) {
    StartLoggedIn(1);
    if (HasFatalFailure()) return;
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    CTopoTree* root = GetDocumentTopoTree(app->GetDataDocument());
    ASSERT_NE(root, nullptr);
    ASSERT_TRUE(Settle([&] { return CTopoTree::FindTopoly(root, "Topo.1") != nullptr; }));
    CTopoly* map = CTopoTree::FindTopoly(root, "Topo.1");
    ShowPageData data;
    data.sourceCode = kViewCodeViewTree;
    data.pageCode = CTopoFormView::kPageCode;
    data.title = map->m_strLabel.c_str();
    data.mapObject = map;
    FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeViewTree);
    auto* editor =
        dynamic_cast<CTopoFormView*>(CWnd::FromHandlePermanent(GetViewWindow(kViewCodeTopology)));
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(Settle([&] { return editor->IsWindowVisible() && editor->CurrentMap() == map; }));
    CTopoDevObj* node = editor->FindNodeByKey("1.SD.1");
    ASSERT_NE(node, nullptr);
    std::vector<std::string> notices;
    editor->m_ask = [&](const std::string& text, int) {
        notices.push_back(text);
        return 1u;
    };
    std::string title;
    editor->m_runEditDevice = [&](EditDeviceRequest& request) {
        title = request.title;
        EXPECT_EQ(request.entityKey, "1.SD.1");
        request.object->SetProp("", "zqname", false, PropertyValue("core-renamed"));
        request.object->m_strName = "core-renamed";
        return static_cast<INT_PTR>(IDOK);
    };
    map->m_nShowDeviceType = 1;  // boxes labelled by their tree names
    editor->m_nClickedId = node->m_nBoxId;
    editor->m_pClickedNode = nullptr;
    editor->SendMessage(WM_COMMAND, CTopoFormView::kCmdNodeProperties, 0);
    EXPECT_EQ(title, GetDataHost().LoadText(32835));
    EXPECT_TRUE(notices.empty()) << notices.front();
    // On the server, in the document's tree, and on the box.
    CCommObj* device = nullptr;
    ASSERT_EQ(app->GetDataDocument().FindCommObj("1.SD.1", device), 0);
    CCommObj fetched(device->m_strServer, device->m_nWebPort, "guid");
    ASSERT_EQ(fetched.LoadFromTree(app->GetServerAddress().c_str(), "1.SD.1", 0), 1);
    EXPECT_EQ(fetched.m_strName.str(), "core-renamed");
    EXPECT_EQ(app->GetDataDocument().LookupTreeData("1.SD.1")->GetName().str(), "core-renamed");
    const COleDispatchDriver box = ChartObject(editor->Chart(), 24, {COleVariant(node->m_nBoxId)});
    EXPECT_NE(ChartText(box, 7).find("core-renamed"), std::string::npos) << ChartText(box, 7);
    display_->PumpUntilIdle();
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_), "topo_editor_device_saved_en"));
    editor->m_bModified = 0;
}

}  // namespace topo_editor_frame_test

namespace topo_editor_frame_test {

// Logged in, the sample's business view opened through view event 1 for page 111, as the logic
// tree's Edit opens it: its saved chart shown with every object bound.
class LogicEditorFrameTest : public TopoEditorFrameTest {
protected:
    static BOOL CALLBACK FindEditor(HWND window, LPARAM found) {
        if (auto* editor = dynamic_cast<CLogicFormView*>(CWnd::FromHandlePermanent(window))) {
            *reinterpret_cast<CLogicFormView**>(found) = editor;
            return FALSE;
        }
        return TRUE;
    }
    void TearDown() override {
        // The page holds the tree's maps until the frame is gone.
        TopoEditorFrameTest::TearDown();
        SetLogicMapTree(nullptr);
    }
};

TEST_P(LogicEditorFrameTest, TheSampleLogicMapShowsItsSavedChart) {
    StartLoggedIn(GetParam());
    if (HasFatalFailure()) return;
    CHqBaseApp* app = CHqBaseApp::GetInstance();
    CLogicTreeCtrl::Viewer viewer;
    viewer.administrator = true;
    SetLogicMapTree(CLogicTreeCtrl::LoadLogicTree(app->GetDataDocument(), viewer));
    ASSERT_NE(GetLogicMapTree(), nullptr);
    CLogicMap* map = CLogicTopoTree::FindMap(&GetLogicMapTree()->root, "Logic.SD.1");
    ASSERT_NE(map, nullptr);
    ShowPageData data;
    data.sourceCode = kViewCodeViewTree;
    data.pageCode = CLogicFormView::kPageCode;
    data.title = map->m_strLabel.c_str();
    data.mapObject = map;
    FireViewEvent(&data, kViewEventShowPage, nullptr, kViewCodeViewTree);
    CLogicFormView* editor = nullptr;
    ASSERT_TRUE(Settle([&] {
        editor = nullptr;
        ::EnumChildWindows(frame_->m_hWnd, &FindEditor, reinterpret_cast<LPARAM>(&editor));
        return editor != nullptr && editor->IsWindowVisible() && editor->CurrentMap() == map;
    }));
    // Both devices, both value boxes, the static device and the child map; the saved line.
    EXPECT_EQ(editor->Nodes().size(), 6u);
    EXPECT_EQ(editor->Lines().size(), 1u);
    EXPECT_EQ(editor->m_modified, 0);
    // The Windows server's box shows the state picture of its picture set, written below the
    // program folder's "devimg" (which a fresh program folder lacks); the customers their
    // static device's picture.
    ASSERT_NE(editor->FindNodeByLabel("1.SD.1"), nullptr);
    std::string setFile;
    ASSERT_TRUE(map->GetDevImgFile("1.SD.1", DeviceState("1.SD.1"), setFile));
    ExpectBoxShowsFile(editor->ChartWindow(), "1.SD.1", setFile);
    const CStaticDev* customers = map->FindStaticDev("Logic.SD.1.prop.static.1");
    ASSERT_NE(customers, nullptr);
    ExpectBoxShowsFile(editor->ChartWindow(), "Logic.SD.1.prop.static.1", customers->m_strImgFile);
    display_->PumpUntilIdle();
    EXPECT_TRUE(frame_shots::Keep(frame_shots::Compose(*display_),
                                  std::string("logic_editor_") + (GetParam() == 1 ? "en" : "zh")));
}

INSTANTIATE_TEST_SUITE_P(Languages, LogicEditorFrameTest, ::testing::Values(1, 0));

}  // namespace topo_editor_frame_test
