// The monitor type page: the types collected from an object tree (each plug-in once, labels or
// the plug-in name), and the page on the headless screen (filled once, the rule's types checked,
// the tree enabled only for the conditions that limit by type, the choice read back), with its
// picture in English and Chinese.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "alert_dialog_fixture.h"
#include "console/alerts/alert_monitor_type.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/property_value.h"
#include "console/data/shared_text.h"

namespace alert_monitor_type_test {

using alerts::AlertMonitorTypeItem;
using alerts::CAlertMonitorType;

// An object tree of the test's own: nodes and the monitors' objects with their plug-ins.
class TypeTree {
public:
    // Makes a node, links it under its parent when there is one, and gives the id an object only
    // if a plug-in is named. A node made without a plug-in therefore has no object, and Find
    // returns null for its id.
    TreeData* Node(TreeData* parent, const std::string& id, int kind,
                   const char* plugin = nullptr) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->m_nType = kind;
        node->m_pParent = parent;
        if (parent != nullptr) TreeData::AddChild(node, parent);
        if (plugin != nullptr) {
            objects_[id] = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
            objects_[id]->m_nType = 1;
            // The plug-in name sits on the object as a property, not on the tree node, so the walk
            // needs the object lookup as well as the tree.
            objects_[id]->SetProp("", "zqpluginname", false, PropertyValue(plugin));
        }
        return node;
    }
    // Returns null for an id that has no object. The object stays owned by this tree, so the
    // pointer is good only while the tree lives.
    CCommObj* Find(const std::string& id) {
        const auto found = objects_.find(id);
        return found == objects_.end() ? nullptr : found->second.get();
    }

private:
    // Nodes are held by pointer because parents, children and the test keep raw addresses, which
    // must stay valid when the vector grows.
    std::vector<std::unique_ptr<TreeData>> nodes_;
    std::map<std::string, std::unique_ptr<CCommObj>> objects_;
};

TEST(AlertMonitorTypesTest, EachPluginOnceInWalkOrderWithItsLabelOrName) {
    TypeTree tree;
    TreeData* root = tree.Node(nullptr, "1", 4);
    TreeData* group = tree.Node(root, "1.SG.1", 3);
    TreeData* first = tree.Node(group, "1.SD.1", 2);
    tree.Node(first, "1.SD.1.SubMonitor.Ping_1", 1, "Ping");
    tree.Node(first, "1.SD.1.SubMonitor.Cpu_1", 1, "Cpu");
    TreeData* second = tree.Node(root, "1.SD.2", 2);
    tree.Node(second, "1.SD.2.SubMonitor.Ping_1", 1, "Ping");  // the same type: listed once
    tree.Node(second, "1.SD.2.SubMonitor.Gone_1", 1);          // no object: not listed
    tree.Node(second, "1.SD.2.SubMonitor.Oracle_1", 1, "Oracle");
    // Cpu is left out on purpose: its lookup gives an empty string, and the collected label must
    // then fall back to the plug-in name, "Cpu=Cpu".
    const std::map<std::string, std::string> labels = {{"Ping", "Ping test"}, {"Oracle", "Oracle"}};
    const auto types = alerts::CollectMonitorTypes(
        root, [&tree](const std::string& id) { return tree.Find(id); },
        [&labels](const std::string& plugin) {
            const auto found = labels.find(plugin);
            return found == labels.end() ? std::string() : found->second;
        });
    std::vector<std::string> seen;
    for (const AlertMonitorTypeItem& type : types) seen.push_back(type.plugin + "=" + type.label);
    // Ping is met under both 1.SD.1 and 1.SD.2 but keeps only its first place, ahead of Cpu.
    // Oracle comes last because it is first met under the second device.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ping=Ping test", "Cpu=Cpu", "Oracle=Oracle"}));
    // Both callbacks are empty here, so a null root has to give an empty list without calling
    // either.
    EXPECT_TRUE(alerts::CollectMonitorTypes(nullptr, {}, {}).empty());
}

class AlertMonitorTypePageTest : public alerts_test::AlertDialogTest {
protected:
    AlertMonitorTypePageTest() : AlertDialogTest(640, 420) {}
    void SetUp() override {
        AlertDialogTest::SetUp();
        // The page is created as a child of this window, which must itself be visible for the page
        // to be clicked and pictured.
        ASSERT_TRUE(holder_.CreateEx(0, AfxDefaultWndClass(), "holder", WS_POPUP | WS_VISIBLE, 10,
                                     10, 600, 380, nullptr, nullptr));
    }
    void TearDown() override {
        holder_.DestroyWindow();
        AlertDialogTest::TearDown();
    }
    // Clicks six pixels in from the control's left edge, at mid height, then pumps until idle so
    // that the effects of the click are finished when this returns.
    void ClickItem(CWnd& page, int id) {
        CRect r;
        page.GetDlgItem(id)->GetWindowRect(&r);
        display_->Click(r.left + 6, r.CenterPoint().y);
        display_->PumpUntilIdle();
    }
    // The source counts its calls through the pointer, so the counter must outlive the page that
    // holds the source.
    static CAlertMonitorType::TypeSource Types(int* calls) {
        return [calls] {
            ++*calls;
            return std::vector<AlertMonitorTypeItem>{{"Ping", "Ping test"}, {"Cpu", "Cpu"}};
        };
    }
    CWnd holder_;
};

TEST_F(AlertMonitorTypePageTest, FillsOnceChecksTheRulesTypesAndEnablesTheTreeByCondition) {
    int calls = 0;
    CAlertMonitorType page(Types(&calls));
    // The rule's condition and types are set before Create, as the page takes its starting state
    // from them.
    page.m_nCondition = 0;
    page.m_types = {"Cpu"};
    ASSERT_TRUE(page.Create(CAlertMonitorType::kTemplate, &holder_));
    page.ShowWindow(SW_SHOW);
    page.TakeControls();  // before the fill: nothing read
    // The tree has no items yet, so reading it now would wipe the rule's "Cpu".
    EXPECT_EQ(page.m_types, std::vector<std::string>{"Cpu"});
    page.FillOnce();
    page.FillOnce();
    // The second FillOnce must not ask the source again.
    EXPECT_EQ(calls, 1);
    // The types are root items in the source's order: Ping first, Cpu as its next sibling. Only
    // Cpu is in the rule's list, so only Cpu is checked.
    CDSTreeCtrl::Node* ping = page.Tree().GetRootItem();
    ASSERT_NE(ping, nullptr);
    ASSERT_NE(ping->pNext, nullptr);
    EXPECT_EQ(std::string(ping->szText), "Ping test");
    EXPECT_EQ(ping->dwState & DSTIS_CHECKED, 0u);
    EXPECT_NE(ping->pNext->dwState & DSTIS_CHECKED, 0u);
    EXPECT_FALSE(page.Tree().IsWindowEnabled());
    // The radio buttons have consecutive ids from kFirstRadio, and the offset is the condition:
    // this one selects condition 2.
    ClickItem(page, CAlertMonitorType::kFirstRadio + 2);
    EXPECT_TRUE(page.Tree().IsWindowEnabled());
    page.Tree().SetCheck(ping, TRUE);
    page.TakeControls();
    EXPECT_EQ(page.m_nCondition, 2);
    // The list is rebuilt in tree order, so Ping comes before Cpu although Cpu was there first.
    EXPECT_EQ(page.m_types, (std::vector<std::string>{"Ping", "Cpu"}));
    // Back to all types: the tree is disabled, the list stays as collected from it.
    ClickItem(page, CAlertMonitorType::kFirstRadio);
    EXPECT_FALSE(page.Tree().IsWindowEnabled());
    page.TakeControls();
    EXPECT_EQ(page.m_nCondition, 0);
    EXPECT_EQ(page.m_types, (std::vector<std::string>{"Ping", "Cpu"}));
    page.DestroyWindow();
}

TEST_F(AlertMonitorTypePageTest, PictureInEnglishAndChinese) {
    for (const auto& [locale, shot] :
         {std::pair{1033, "alert-monitor-type-en"}, std::pair{2052, "alert-monitor-type-zh"}}) {
        UseLanguage(locale);
        int calls = 0;
        CAlertMonitorType page(Types(&calls));
        // Condition 1 limits by type as condition 2 does, so the tree is expected enabled without
        // a click.
        page.m_nCondition = 1;
        page.m_types = {"Ping"};
        ASSERT_TRUE(page.Create(CAlertMonitorType::kTemplate, &holder_));
        page.MoveWindow(0, 0, 600, 380);
        page.ShowWindow(SW_SHOW);
        page.FillOnce();
        Shot(shot);
        EXPECT_TRUE(page.Tree().IsWindowEnabled());
        page.DestroyWindow();
    }
    // The loop ends in Chinese (2052), so the language is set back to English.
    UseLanguage(1033);
}

}  // namespace alert_monitor_type_test
