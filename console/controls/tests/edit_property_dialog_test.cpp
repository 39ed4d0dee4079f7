// The entity property editor: which rows each kind of property gives and what OK writes back
// (tables over template records and entity nodes), then the dialog itself run modally with
// scripted typing: rows 25 pixels apart from y 20, ids from 1000000, its height and buttons, and
// its picture (<build>/artefacts/console/controls/edit-property-<language>.png).
#include "console/controls/edit_property_dialog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/controls/dev_prop_data.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree_node.h"
#include "controls_fixture.h"
#include "testing/dialog_script_owner.h"

namespace edit_property_dialog_test {

using Rows = CEditPropertyDialog::Rows;

// A record of a type with its sub-records and attributes; owned by the test.
std::unique_ptr<EntityTemplateData> Record(int type, const std::string& path,
                                           const std::string& label) {
    auto record = std::make_unique<EntityTemplateData>();
    record->m_nPropType = type;
    record->m_strName = path;
    record->m_strLabel = label;
    return record;
}

void AddSub(EntityTemplateData& record, int type, const std::string& path,
            const std::string& label) {
    record.m_children.push_back(Record(type, path, label).release());
}

void AddAttr(EntityTemplateData& record, const std::string& name, const std::string& label,
             const std::string& unit) {
    auto* attr = new EntityTemplateAttr;
    attr->m_strName = name;
    attr->m_strLabel = label;
    attr->m_strUnit = unit;
    record.m_attributes.push_back(attr);
}

EntityTreeNode* AddChild(EntityTreeNode& node, const std::string& path, const std::string& value) {
    auto* child = new EntityTreeNode;
    child->m_pParent = &node;
    child->m_strPath = path;
    child->m_props[EntityTreeNode::GetLeafName(*child)] = value;
    node.m_children.push_back(child);
    return child;
}

std::vector<std::string> Describe(const Rows& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(std::string(row->m_strName.GetString()) + "|" + row->m_strLabel.GetString() +
                      "|" + row->m_strValue.GetString());
    return out;
}

// Base information: a set of two values (contact, location) and a table entry.
class EditPropertyRecordsTest : public ::testing::Test {
protected:
    void SetUp() override {
        set_ = Record(2, "Auto\\BaseInfo", "Base information");
        AddSub(*set_, 0, "Auto\\BaseInfo\\sysContact", "Contact");
        AddSub(*set_, 1, "Auto\\BaseInfo\\Interfaces", "Interfaces");  // not a value: no row
        AddSub(*set_, 0, "Auto\\BaseInfo\\sysLocation", "Location");
        attributes_ = Record(1, "Auto\\Vendor", "Vendor");
        AddAttr(*attributes_, "zq_Vendor", "Maker", "");
        AddAttr(*attributes_, "zq_Memory", "Memory", "MB");
        single_ = Record(0, "Auto\\sysName", "Name");
        node_.m_strPath = "Auto\\BaseInfo";
    }
    std::unique_ptr<EntityTemplateData> set_, attributes_, single_;
    EntityTreeNode node_;
};

TEST_F(EditPropertyRecordsTest, EachKindOfPropertyGivesItsRows) {
    AddChild(node_, "Auto\\BaseInfo\\sysLocation", "DC1 rack 4");
    EntityTreeNode vendor;
    vendor.m_strPath = "Auto\\Vendor";
    vendor.m_props["zq_Vendor"] = "Cisco";
    EntityTreeNode table;
    table.m_nKind = 1;
    EntityTreeNode name;
    name.m_strPath = "Auto\\sysName";
    name.m_props["sysName"] = "core-sw01";
    const struct {
        const char* what;
        CDevPropData pair;
        std::vector<std::string> rows;
    } cases[] = {
        {"set with a node",
         {&node_, set_.get()},
         {"Auto\\BaseInfo\\sysContact|Contact|",
          "Auto\\BaseInfo\\sysLocation|Location|DC1 rack 4"}},
        {"set without node",
         {nullptr, set_.get()},
         {"Auto\\BaseInfo\\sysContact|Contact|", "Auto\\BaseInfo\\sysLocation|Location|"}},
        {"attributes",
         {&vendor, attributes_.get()},
         {"zq_Vendor|Maker|Cisco", "zq_Memory|Memory(MB)|"}},
        {"attributes of a table", {&table, attributes_.get()}, {}},
        {"attributes without node", {nullptr, attributes_.get()}, {}},
        {"one value", {&name, single_.get()}, {"Auto\\sysName|Name|core-sw01"}},
        {"one value without node", {nullptr, single_.get()}, {"Auto\\sysName|Name|"}},
        {"no record", {&name, nullptr}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Rows rows;
        CEditPropertyDialog::CollectRows(&c.pair, rows);
        EXPECT_EQ(Describe(rows), c.rows);
    }
    Rows none;
    CEditPropertyDialog::CollectRows(nullptr, none);
    EXPECT_TRUE(none.empty());
}

TEST_F(EditPropertyRecordsTest, OkWritesChangedTextsAndMakesNodesOnlyForFilledNewValues) {
    EntityTreeNode* location = AddChild(node_, "Auto\\BaseInfo\\sysLocation", "DC1 rack 4");
    EntityTreeNode* contact = AddChild(node_, "Auto\\BaseInfo\\sysContact", "noc@example.org");
    const struct {
        const char* what;
        const char* location;
        const char* contact;
        unsigned char locationEdited;
        unsigned char contactEdited;
    } cases[] = {
        {"unchanged", "DC1 rack 4", "noc@example.org", 0, 0},
        {"emptied", "", "noc@example.org", 1, 0},
        {"changed", "DC2", "ops@example.org", 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        location->m_props["sysLocation"] = "DC1 rack 4";
        contact->m_props["sysContact"] = "noc@example.org";
        location->m_bEdited = contact->m_bEdited = 0;
        std::list<EntityTreeNode*> made;
        CDevPropData pair(&node_, set_.get());
        CEditPropertyDialog::ApplyTexts(&pair,
                                        {{"Auto\\BaseInfo\\sysContact", c.contact},
                                         {"Auto\\BaseInfo\\sysLocation", c.location}},
                                        made);
        EXPECT_TRUE(made.empty());
        EXPECT_EQ(node_.m_children.size(), 2u);
        EXPECT_EQ(location->m_props["sysLocation"], c.location);
        EXPECT_EQ(location->m_bEdited, c.locationEdited);
        EXPECT_EQ(contact->m_bEdited, c.contactEdited);
    }

    // Without entity node: one filled text makes exactly one new node, the empty one none.
    std::list<EntityTreeNode*> made;
    CDevPropData bare(nullptr, set_.get());
    CEditPropertyDialog::ApplyTexts(
        &bare, {{"Auto\\BaseInfo\\sysContact", ""}, {"Auto\\BaseInfo\\sysLocation", "DC3"}}, made);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->m_strPath, "Auto\\BaseInfo\\sysLocation");
    EXPECT_EQ(made.front()->m_props["sysLocation"], "DC3");
    EXPECT_EQ(made.front()->m_bEdited, 1);
    EXPECT_EQ(made.front()->m_nKind, 0);
    for (EntityTreeNode* node : made) delete node;

    // A set node without the value's child gets the new node among its children.
    EntityTreeNode partial;
    partial.m_strPath = "Auto\\BaseInfo";
    CDevPropData half(&partial, set_.get());
    made.clear();
    CEditPropertyDialog::ApplyTexts(&half, {{"Auto\\BaseInfo\\sysContact", "ops"}}, made);
    EXPECT_TRUE(made.empty());
    ASSERT_EQ(partial.m_children.size(), 1u);
    EXPECT_EQ(partial.m_children.front()->m_pParent, &partial);
}

TEST_F(EditPropertyRecordsTest, AttributesAndSingleValuesWriteIntoTheirNode) {
    EntityTreeNode vendor;
    vendor.m_strPath = "Auto\\Vendor";
    vendor.m_props["zq_Vendor"] = "Cisco";
    std::list<EntityTreeNode*> made;
    CDevPropData attributes(&vendor, attributes_.get());
    CEditPropertyDialog::ApplyTexts(&attributes, {{"zq_Vendor", "Cisco"}, {"zq_Memory", ""}}, made);
    EXPECT_EQ(vendor.m_bEdited, 0);
    CEditPropertyDialog::ApplyTexts(&attributes, {{"zq_Vendor", "Cisco"}, {"zq_Memory", "512"}},
                                    made);
    EXPECT_EQ(vendor.m_bEdited, 1);
    EXPECT_EQ(vendor.m_props["zq_Memory"], "512");
    EXPECT_TRUE(made.empty());

    EntityTreeNode name;
    name.m_strPath = "Auto\\sysName";
    CDevPropData single(&name, single_.get());
    CEditPropertyDialog::ApplyTexts(&single, {{"Auto\\sysName", "core-sw02"}}, made);
    EXPECT_EQ(name.m_props["sysName"], "core-sw02");
    EXPECT_EQ(name.m_bEdited, 1);
    CDevPropData none(nullptr, single_.get());
    CEditPropertyDialog::ApplyTexts(&none, {{"Auto\\sysName", ""}}, made);
    EXPECT_TRUE(made.empty());
    CEditPropertyDialog::ApplyTexts(&none, {{"Auto\\sysName", "edge-sw"}}, made);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made.front()->m_pParent, nullptr);
    EXPECT_EQ(made.front()->m_props["sysName"], "edge-sw");
    for (EntityTreeNode* node : made) delete node;
}

// The dialog on the headless screen.
class EditPropertyDialogTest : public controls_test::ControlsTest {
protected:
    using Step = std::function<void(CEditPropertyDialog&)>;
    INT_PTR Run(CEditPropertyDialog& dialog, std::vector<Step> steps) {
        return RunDialogScriptWith<CEditPropertyDialog>(std::move(steps), [&](CWnd& owner) {
            dialog.m_pParentWnd = &owner;
            return dialog.DoModal();
        });
    }
    // Window geometry of the rows, relative to the dialog's client area.
    struct Laid {
        int height = 0;
        std::vector<std::pair<UINT, CRect>> controls;  // generated ids and places
        CRect ok, cancel, client;
    };
    static Step Measure(Laid* out) {
        return [out](CEditPropertyDialog& d) {
            CRect window;
            d.GetWindowRect(&window);
            out->height = window.Height();
            d.GetClientRect(&out->client);
            for (HWND child = ::GetWindow(d.m_hWnd, GW_CHILD); child != nullptr;
                 child = ::GetWindow(child, GW_HWNDNEXT)) {
                const UINT id = static_cast<UINT>(::GetDlgCtrlID(child));
                CRect r;
                ::GetWindowRect(child, &r);
                d.ScreenToClient(&r);
                if (id >= CEditPropertyDialog::kFirstControlId) out->controls.emplace_back(id, r);
                if (id == IDOK) out->ok = r;
                if (id == IDCANCEL) out->cancel = r;
            }
            d.PostMessage(WM_NULL, 0, 0);  // the next step at the next idle turn
        };
    }
};

TEST_F(EditPropertyDialogTest, RowsStandTwentyFivePixelsApartAndTheDialogFitsThem) {
    auto set = Record(2, "Auto\\BaseInfo", "Base information");
    AddSub(*set, 0, "Auto\\BaseInfo\\sysContact", "Contact");
    AddSub(*set, 0, "Auto\\BaseInfo\\sysLocation", "");  // no label: no static, same step
    AddSub(*set, 0, "Auto\\BaseInfo\\sysName", "Name");
    EntityTreeNode node;
    node.m_strPath = "Auto\\BaseInfo";
    AddChild(node, "Auto\\BaseInfo\\sysName", "core-sw01");
    CDevPropData pair(&node, set.get());
    CEditPropertyDialog dialog;
    dialog.m_pPropData = &pair;
    Laid laid;
    const INT_PTR result = Run(dialog, {Measure(&laid), [](CEditPropertyDialog& d) {
                                            // Type into the second row's edit, then OK.
                                            auto it = std::next(d.m_rows.begin());
                                            (*it)->m_pEdit->SetWindowText("DC1 rack 4");
                                            d.SendMessage(WM_COMMAND, IDOK, 0);
                                        }});
    EXPECT_EQ(result, IDOK);
    // Labels and edits, ids counted from 1000000 in row order: label, edit, edit, label, edit.
    ASSERT_EQ(laid.controls.size(), 5u);
    const std::vector<std::pair<UINT, CRect>> expected = {
        {1000000, CRect(10, 27, 120, 44)},  {1000001, CRect(140, 27, 340, 45)},
        {1000002, CRect(140, 52, 340, 70)}, {1000003, CRect(10, 77, 120, 94)},
        {1000004, CRect(140, 77, 340, 95)},
    };
    for (const auto& [id, rect] : expected) {
        bool found = false;
        for (const auto& [seen, r] : laid.controls)
            if (seen == id) {
                found = true;
                EXPECT_EQ(r, rect) << id;
            }
        EXPECT_TRUE(found) << id;
    }
    // Height: the y after the last row (20 + 3 x 25) plus 100; buttons 17 above the bottom.
    EXPECT_EQ(laid.height, 20 + 3 * 25 + 100);
    EXPECT_LE(laid.ok.bottom, laid.client.bottom);
    EXPECT_EQ(laid.ok.bottom, laid.cancel.bottom);
    // What was typed is written: a new child for the location, none for the untouched rows.
    EXPECT_TRUE(dialog.m_newNodes.empty());
    ASSERT_EQ(node.m_children.size(), 2u);
    EXPECT_EQ(node.m_children.back()->m_props["sysLocation"], "DC1 rack 4");
    EXPECT_EQ(node.m_children.front()->m_bEdited, 0);
}

TEST_F(EditPropertyDialogTest, ATableGetsNoRowsAndTheShortestDialog) {
    auto attributes = Record(1, "Auto\\Interfaces", "Interfaces");
    AddAttr(*attributes, "Label", "Label", "");
    EntityTreeNode table;
    table.m_nKind = 1;
    CDevPropData pair(&table, attributes.get());
    CEditPropertyDialog dialog;
    dialog.m_pPropData = &pair;
    Laid laid;
    EXPECT_EQ(Run(dialog, {Measure(&laid)}), IDABORT);
    EXPECT_TRUE(laid.controls.empty());
    EXPECT_EQ(laid.height, 120);
}

TEST_F(EditPropertyDialogTest, Picture) {
    auto attributes = Record(1, "Auto\\Vendor", "Vendor");
    AddAttr(*attributes, "zq_Vendor", "Maker", "");
    AddAttr(*attributes, "zq_Model", "Model", "");
    AddAttr(*attributes, "zq_Memory", "Memory", "MB");
    EntityTreeNode vendor;
    vendor.m_strPath = "Auto\\Vendor";
    vendor.m_props["zq_Vendor"] = "Cisco";
    vendor.m_props["zq_Model"] = "WS-C3750G-48TS";
    CDevPropData pair(&vendor, attributes.get());
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        CEditPropertyDialog dialog;
        dialog.m_pPropData = &pair;
        Run(dialog, {[this, tag = std::string(tag)](CEditPropertyDialog& d) {
                Shot("edit-property-" + tag);
                d.PostMessage(WM_NULL, 0, 0);
            }});
    }
}

}  // namespace edit_property_dialog_test
