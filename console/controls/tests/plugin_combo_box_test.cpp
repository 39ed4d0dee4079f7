// The monitor-type combo over a small monitored-object tree and local tree file: the row for all
// monitors first, then each plug-in in the order the tree first shows it, labelled from
// PluginData; plug-ins without a label there, missing objects and a file without PluginData.
#include "console/controls/plugin_combo_box.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "controls_fixture.h"
#include "testing/temp_folder.h"

namespace plugin_combo_box_test {

// Both tests share this fixture: PutPlugin writes the file side, Node builds the tree side, and
// Fill runs the combo over both. PutPlugin and Node must come before the Fill that is to see their
// data.
class PluginComboBoxTest : public controls_test::ControlsTest {
protected:
    void SetUp() override {
        ControlsTest::SetUp();
        ASSERT_EQ(ARB_OpenFile(folder_.File("template.arb").c_str(), file_, 1), 1);
        root_.m_nType = TreeData::kKindTopGroup;
        root_.SetId("1");
    }
    void TearDown() override {
        // Closed here because folder_ is a member and is destroyed only after TearDown, so the
        // file's handle goes before its folder object does.
        ARB_CloseARBFHandle(file_);
        ControlsTest::TearDown();
    }
    // PluginData\<name> with its label (null: no label).
    void PutPlugin(const std::string& name, const char* label) {
        void* key = reinterpret_cast<void*>(-1);
        // While the file has no PluginData this open fails, and the key is opened with 1, closed
        // and opened again with 8. Later calls get through at once, so one test can add several
        // plug-ins.
        if (ARB_OpenKey(file_, key, "PluginData", "", 8) != 1) {
            ARB_CloseARBHandle(key);
            ASSERT_EQ(ARB_OpenKey(file_, key, "PluginData", "", 1), 1);
            ARB_CloseARBHandle(key);
            ASSERT_EQ(ARB_OpenKey(file_, key, "PluginData", "", 8), 1);
        }
        std::string sub = name;
        ASSERT_EQ(ARB_AppendSubKey(key, sub), 1);
        if (label != nullptr) {
            // The same handle variable moves on to the plug-in's own key, so the label is written
            // there and not in PluginData itself.
            ASSERT_EQ(ARB_ReopenSubKey(key, name, 8), 1);
            vorn::VariableData value(label);
            ASSERT_EQ(ARB_AppendProperty(key, "zqlabel", value), 1);
        }
        ARB_CloseARBHandle(key);
    }
    // A node below `parent`; a monitor gets an object with its plug-in (null: no object).
    TreeData* Node(TreeData* parent, const std::string& id, int kind,
                   const char* plugin = nullptr) {
        // The vector holds pointers, so a node returned earlier stays valid as parent when later
        // calls make the vector grow.
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        if (plugin != nullptr) {
            // Stored under the node's id, which is what the lookup in Fill searches by.
            objects_[id] = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
            objects_[id]->m_nType = 1;
            objects_[id]->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        }
        return node;
    }
    std::vector<std::string> Fill(CPluginComboBox& combo) {
        EXPECT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | 3, CRect(10, 10, 250, 34), &parent, 77));
        // The lookup lends a pointer that objects_ still owns; a node made without a plug-in
        // yields null.
        combo.FillPluginTypes(file_, &root_, [this](const std::string& id) -> CCommObj* {
            auto it = objects_.find(id);
            return it == objects_.end() ? nullptr : it->second.get();
        });
        std::vector<std::string> rows;
        for (int i = 0; i < combo.GetCount(); ++i) {
            const CPluginComboBox::Entry* entry = combo.GetEntry(i);
            CString text;
            combo.GetLBText(i, text);
            rows.push_back(std::string(entry ? entry->m_strKey : "<none>") + "=" +
                           text.GetString());
        }
        return rows;
    }
    tarvex_test::TempFolder folder_{"tarvex-plugin-combo"};
    void* file_ = reinterpret_cast<void*>(-1);
    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, std::unique_ptr<CCommObj>> objects_;
};

TEST_F(PluginComboBoxTest, ListsAllMonitorsThenEachLabelledPluginInTreeOrder) {
    // Ping is written before Cpu, but the tree meets Cpu first, so the expected order cannot come
    // from the file.
    PutPlugin("Ping", "Ping");
    PutPlugin("Cpu", "CPU");
    PutPlugin("Interface", nullptr);  // no label: left out
    TreeData* group = Node(&root_, "1.SG.1", TreeData::kKindGroup);
    TreeData* first = Node(group, "1.SG.1.SD.1", TreeData::kKindDevice);
    Node(first, "1.SG.1.SD.1.SubMonitor.Cpu_1", TreeData::kKindMonitor, "Cpu");
    Node(first, "1.SG.1.SD.1.SubMonitor.Interface_1", TreeData::kKindMonitor, "Interface");
    Node(first, "1.SG.1.SD.1.SubMonitor.Gone_1", TreeData::kKindMonitor);  // no object
    TreeData* second = Node(&root_, "1.SD.2", TreeData::kKindDevice);
    Node(second, "1.SD.2.SubMonitor.Ping_1", TreeData::kKindMonitor, "Ping");
    // The second Cpu monitor must not add a second row.
    Node(second, "1.SD.2.SubMonitor.Cpu_1", TreeData::kKindMonitor, "Cpu");
    // This one has an object, but PluginData has no key of its name.
    Node(second, "1.SD.2.SubMonitor.Nowhere_1", TreeData::kKindMonitor, "Nowhere");
    CPluginComboBox combo;
    EXPECT_EQ(Fill(combo), (std::vector<std::string>{"AllMonitor=" + host_.LoadText(34848),
                                                     "Cpu=CPU", "Ping=Ping"}));
    // The rows are 0 to 2, so index 3 is just past the end.
    EXPECT_EQ(combo.GetEntry(3), nullptr);
    combo.SetCurSel(1);
    Shot("plugin-combo");
}

TEST_F(PluginComboBoxTest, NoMonitorsGiveOnlyTheRowForAllAndNoPluginDataNothing) {
    CPluginComboBox empty;
    EXPECT_TRUE(Fill(empty).empty()) << "no PluginData in the file";
    empty.DestroyWindow();
    // Ping has a label but no monitor in the tree uses it, so it gets no row.
    PutPlugin("Ping", "Ping");
    Node(&root_, "1.SD.2", TreeData::kKindDevice);
    CPluginComboBox combo;
    EXPECT_EQ(Fill(combo), (std::vector<std::string>{"AllMonitor=" + host_.LoadText(34848)}));
}

}  // namespace plugin_combo_box_test
