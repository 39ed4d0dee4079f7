// The device settings on the headless screen, opened as the device tree opens them
// (DeviceSetRequest to add, EditDeviceRequest to edit) over a local tree file written by the
// suite: the fields of every level of the type path, the fixed rows and the pages; adding a
// device; editing, which writes only what changed; the refusals (a required field, also on the
// network page that is not shown; a fetch without a task server); the syslog device; the
// advanced page's dependencies; the simple property pages over the device data; the two sizes;
// screenshots in English and Chinese (<build>/artefacts/console/configuration/).
#include "console/configuration/device_set_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/device_set_request.h"
#include "console/common/requests/edit_device_request.h"
#include "console/configuration/device_simple_prop_dialog.h"
#include "console/configuration/register.h"
#include "console/controls/control_wnd.h"
#include "console/controls/dyn_evt_button.h"
#include "console/core/hq_base_app.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/comm_obj_parts.h"
#include "console/data/dependency_set.h"
#include "console/data/entity_tree.h"
#include "console/data/packed_values.h"
#include "console/data/property_value.h"
#include "hubclient/hubclient.h"
#include "local_tree_fixture.h"
#include "skin/controls/ds_property_sheet.h"
#include "skin/controls/ds_title_bar.h"
#include "testing/dialog_script_owner.h"

namespace device_set_dlg_test {

using local_tree_writer::TreeRow;

// Type paths run from the most general level down, separated by backslashes. kRouter has two
// levels with rows of their own in the template, Network\Router and Network\Router\Cisco, so its
// fields come from both. It is also the type StoredRouter writes into zqdevicetype, so an edit
// under kRouter leaves that property alone, while one under kSyslog has to change it.
constexpr const char* kRouter = "Network\\Router\\Cisco";
constexpr const char* kSwitch = "Network\\Switch";
constexpr const char* kSyslog = "Others\\PassiveDevice\\Syslog";

// The task servers Hubclient lists to the task-server row.
int ListTaskServers(const char*, TSInfoList** out) {
    // The list is built by prepending, so it reaches the caller in reverse of the loop: ts-west
    // first, then ts-east. The nodes are handed over through `out`, and no pointer to them stays
    // here.
    TSInfoList* head = nullptr;
    for (const char* name : {"ts-east", "ts-west"}) {
        auto* record = new TSInfoList;
        record->name = name;
        record->label = std::string(name) + " label";
        record->address = std::string("10.1.0.") + (name[3] == 'e' ? "1" : "2");
        record->next = head;
        head = record;
    }
    *out = head;
    return 0;
}

// Cisco routers: an address on the router level, a community (a password) and an SNMP switch on
// their own; a contact page of their own and a site page of every type (_Comm). Switches: a
// required login on the network-configuration page. "Flat" has one level only.
const std::vector<TreeRow>& DeviceTemplateRows() {
    // The tests quote these rows, so labels, defaults and field names can't be changed here alone:
    // "Address" comes back as the name of the _target_ip property, and "public" as the community
    // of an added router. Contact and Hidden differ in zqshowtype, and with "0" Hidden must not
    // turn up among the tabs. Rows under _Comm reach even the one-level type Flat, which gets the
    // Site page when edited.
    static const std::vector<TreeRow> rows = {
        {"Flat", "zqlabel", "Flat device"},
        {"Network\\Router", "zqlabel", "Routers"},
        {"Network\\Router\\Property\\InputProperty\\_target_ip", "zqcontroltype", "textbox"},
        {"Network\\Router\\Property\\InputProperty\\_target_ip", "zqlabel", "Address"},
        {"Network\\Router\\Property\\InputProperty\\_target_ip", "zqismust", "1", true},
        {"Network\\Router\\Cisco", "zqlabel", "Cisco router"},
        {"Network\\Router\\Cisco\\Property\\InputProperty\\_community", "zqcontroltype",
         "passwordtextbox"},
        {"Network\\Router\\Cisco\\Property\\InputProperty\\_community", "zqlabel", "Community"},
        {"Network\\Router\\Cisco\\Property\\InputProperty\\_community", "zqdefault", "public"},
        {"Network\\Router\\Cisco\\Property\\InputProperty\\snmpon", "zqcontroltype", "checkbox"},
        {"Network\\Router\\Cisco\\Property\\InputProperty\\snmpon", "zqlabel", "Use SNMP"},
        {"Network\\Router\\Cisco\\Property\\InputProperty\\snmpon", "zqdefault", "1"},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Contact", "zqlabel", "Contact"},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Contact", "zqshowtype", "1", true},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Contact\\owner", "zqcontroltype",
         "textbox"},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Contact\\owner", "zqlabel", "Owner"},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Contact\\phone", "zqcontroltype",
         "textbox"},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Contact\\phone", "zqlabel", "Phone"},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Hidden", "zqlabel", "Hidden"},
        {"Network\\Router\\Cisco\\Property\\SelfGetProperty\\Hidden", "zqshowtype", "0", true},
        {"_Comm\\Property\\SelfGetProperty\\Site", "zqlabel", "Site"},
        {"_Comm\\Property\\SelfGetProperty\\Site", "zqshowtype", "1", true},
        {"_Comm\\Property\\SelfGetProperty\\Site", "zqdll", "Site.dll"},
        {"_Comm\\Property\\SelfGetProperty\\Site\\room", "zqcontroltype", "textbox"},
        {"_Comm\\Property\\SelfGetProperty\\Site\\room", "zqlabel", "Room"},
        {"Network\\Switch", "zqlabel", "Switch"},
        {"Network\\Switch\\Property\\InputPage\\NetworkConfig\\cfguser", "zqcontroltype",
         "textbox"},
        {"Network\\Switch\\Property\\InputPage\\NetworkConfig\\cfguser", "zqlabel", "Login"},
        {"Network\\Switch\\Property\\InputPage\\NetworkConfig\\cfguser", "zqismust", "1", true},
        {"Others\\PassiveDevice\\Syslog", "zqlabel", "Syslog"},
    };
    return rows;
}

// Tests hand Run a list of steps. Each step gets the live dialog, works its controls and copies
// what it sees into locals of the test. The checks on the request and the device follow after the
// dialog is gone, so a step must not keep a pointer to a window or field for later.
class DeviceSetDlgTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    using Step = std::function<void(CDeviceSetDlg&)>;

    // The base class goes first, because the template rows are written to its host_.treeFile.
    // Registrations are cleared before RegisterConfiguration, so the registry holds what this call
    // adds and nothing left from an earlier test.
    void SetUp() override {
        LocalTreeDialogTest::SetUp();
        local_tree_writer::WriteLocalTree(host_.treeFile, "EntityTemplate", DeviceTemplateRows());
        ClearRequestRegistrations();
        RegisterConfiguration();
        root_.SetId("");
        // The ids given here are the ones the dependency test stores and expects. A device's name
        // is what the advanced page shows in its row, so 1.SD.1 appears there as "Gateway".
        TreeData* head = Add(&root_, "1", "Head office", TreeData::kKindTopGroup);
        Add(head, "1.SD.1", "Gateway", TreeData::kKindDevice);
        Add(head, "1.SD.2", "Firewall", TreeData::kKindDevice);
        Add(head, "1.SD.3", "Mail server", TreeData::kKindDevice);
        Add(head, "1.SD.4", "Printer", TreeData::kKindDevice);
    }
    // Undoes SetUp in reverse: the registrations go first, while the base fixture is still in
    // place.
    void TearDown() override {
        ClearRequestRegistrations();
        LocalTreeDialogTest::TearDown();
    }
    // Makes a node, links it to its parent in both directions and returns a plain pointer to it.
    // nodes_ holds the nodes through unique_ptr, so when the vector grows it moves the owners and
    // not the nodes, and pointers handed out earlier, such as `head` in SetUp, stay valid.
    TreeData* Add(TreeData* parent, const std::string& id, const std::string& name, int kind) {
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id.c_str());
        node->SetName(name.c_str());
        node->m_nType = kind;
        node->m_pParent = parent;
        TreeData::AddChild(node, parent);
        return node;
    }
    // Gives the picker the fixture's tree in place of a live document. Two of the callbacks
    // capture `this`, so the source must not be used after the fixture is gone.
    CMonitorComboEx::Source Objects() {
        CMonitorComboEx::Source source;
        source.root = [this] { return &root_; };
        source.findNode = [this](const std::string& id) -> TreeData* {
            for (const auto& node : nodes_)
                if (node->GetId() == id.c_str()) return node.get();
            // An unknown id ends here as null. The dependency test relies on it: its stored 9.SD.9
            // is in no node and so gets no row. root_ is not in nodes_ either, so a search never
            // returns it.
            return nullptr;
        };
        // No id leads to a live object, so the names the picker and the dependency rows show have
        // to come from the tree nodes.
        source.findObject = [](const std::string&) -> CCommObj* { return nullptr; };
        source.iconKey = [](TreeData*) { return std::string("COMMON_S_WHITE"); };
        return source;
    }
    // The dialog made from `request` as the registry makes it, with the seams of the suite: no
    // server for the network-configuration question, the suite's objects for the picker, and
    // fields that ask no plug-in.
    template <class Request>
    INT_PTR Run(Request& request, std::vector<Step> steps, bool configManaged = false) {
        // One template serves adding and editing, since the dialog is constructed from either
        // request. The dialog lives on the stack of this lambda until DoModal returns, and that
        // return value is what the tests compare with IDOK or IDCANCEL. The replacements are
        // assigned before DoModal, because the pages and fields are built while it runs.
        return RunDialogScriptWith<CDeviceSetDlg>(std::move(steps), [&](CWnd& owner) {
            CDeviceSetDlg dialog(request);
            dialog.m_pParentWnd = &owner;
            // The answer ignores which device is asked about. True brings up the
            // network-configuration tab for a type that has such a page. With the default false
            // the page stays out of the sheet, which the required-field test needs for its switch
            // case.
            dialog.m_configManaged = [configManaged](const std::string&) { return configManaged; };
            dialog.m_objectSource = Objects();
            dialog.m_taskServerSource = &ListTaskServers;
            dialog.m_fieldFetcher = [](const ChoiceFetchRequest&, const std::atomic<bool>&,
                                       std::string& reply) {
                // The length has to be given, because a string built from the bare literal would
                // stop at the first null. The literal has five visible characters, the written
                // null and the one the compiler appends, 5 + 1 + 1 = 7, so the reply ends in two
                // nulls. A greater length would read past the literal.
                reply = std::string("1=one\0", 7);
                return true;
            };
            return dialog.DoModal();
        });
    }
    // Finds a field by its save name: first the base page, then the network page, even when the
    // sheet doesn't show it, then the property pages. The first match wins, so the template rows
    // need names that are unique across all pages of a type. The dialog keeps ownership of the
    // field.
    static CControlWnd* Field(CDeviceSetDlg& d, const std::string& name) {
        for (const TemplateFieldList* list : {&d.Fields(), &d.NetworkFields()})
            for (const auto& field : *list)
                if (field->m_strSaveName == name) return field.get();
        for (const auto& page : d.SimplePages())
            for (const auto& field : page->Fields())
                if (field->m_strSaveName == name) return field.get();
        // Null means that no page has the field. Type turns this into a failure, and Shown into an
        // empty text.
        return nullptr;
    }
    // Enters text through the field's control, as a user would, so the dialog has to read it back
    // on OK. The ASSERT macros need a void function and leave just this helper: after a failure
    // the calling step still runs on, and the test is marked as failed.
    static void Type(CDeviceSetDlg& d, const std::string& name, const char* text) {
        CControlWnd* field = Field(d, name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_NE(field->GetControl(), nullptr) << name;
        field->GetControl()->SetWindowText(text);
    }
    static std::string Shown(CDeviceSetDlg& d, const std::string& name) {
        CControlWnd* field = Field(d, name);
        CString text;
        if (field != nullptr && field->GetControl() != nullptr)
            field->GetControl()->GetWindowText(text);
        return text.GetString();
    }
    // Presses OK and returns the text of the message boxes raised meanwhile, empty when there were
    // none. SendMessage returns after the dialog has handled the command. When OK is refused the
    // dialog stays open, and the step has to end it itself.
    std::string Ok(CDeviceSetDlg& d) {
        return Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
    }
    // Reads the tab titles from the tab control in sheet order, so both the set of pages and their
    // order can be compared.
    static std::vector<std::string> Tabs(CDeviceSetDlg& d) {
        std::vector<std::string> tabs;
        CDSPropertySheet& sheet = *d.Sheet();
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            // The tab control copies the title into a buffer the caller supplies, so the mask, the
            // pointer and the size must all be set before GetItem. Item and buffer are fresh and
            // zeroed in each round, so a failed read gives an empty title and not the one of the
            // previous tab.
            TCITEMA item{};
            char title[128] = {};
            item.mask = TCIF_TEXT;
            item.pszText = title;
            item.cchTextMax = sizeof title;
            sheet.GetTabCtrl().GetItem(i, &item);
            tabs.push_back(title);
        }
        return tabs;
    }
    static PropertyValue Held(CCommObj& object, const char* name) {
        PropertyValue value;
        if (!object.GetPropertyValue(name, value)) value.m_strValue = "<none>";
        return value;
    }
    // A stored Cisco router whose every property carries a shown text of its own, so that a
    // property written again shows by its text; the community was stored without its flag.
    static std::unique_ptr<CCommObj> StoredRouter(const char* disable) {
        // The caller owns the device, and a request gets just a plain pointer to it, so the device
        // has to outlive the run. It stands for a router whatever type the request names: some
        // tests open it as a switch or a syslog device.
        auto device = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
        device->m_nType = 2;
        device->m_strName = "Edge";
        // The flag follows the text "1" alone. A device stored with "time" has m_nDisabled 0 while
        // its zqdisable property reads "time".
        device->m_nDisabled = std::string(disable) == "1" ? 1 : 0;
        // These are the fixed rows and the router's three fields. None of them is cfguser, so a
        // dialog opened on this device as a switch starts with that required field empty.
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, const char*>>{{"zqname", "Edge"},
                                                              {"zqdevicetype", kRouter},
                                                              {"zqdescription", "Edge router"},
                                                              {"zqdisable", disable},
                                                              {"zq_fixtsserver", ""},
                                                              {"zq_canbeloadwhilenofixserver", "1"},
                                                              {"_target_ip", "10.0.0.1"},
                                                              {"_community", "secret"},
                                                              {"snmpon", "1"}}) {
            // The value is what the dialog reads, and the text is the marker. A write replaces the
            // marker with a text of the dialog's own, so "stored" still being there proves the
            // property was left alone, which comparing the value could not show.
            PropertyValue stored(value);
            stored.m_strText = "stored";
            device->SetProp("", name, true, stored);
        }
        *device->Parts().m_strDescription = "Edge router";
        return device;
    }

    // The root is a member of its own, while nodes_ owns the nodes below it. The links between
    // them are plain pointers, so nodes must not be taken out of nodes_ while a dialog may still
    // walk the tree.
    TreeData root_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

// Covers the way through the registry, which the other tests bypass by building the dialog in Run.
TEST_F(DeviceSetDlgTest, TheRequestsOpenTheDeviceSettings) {
    EXPECT_TRUE(HasDialog<DeviceSetRequest>());
    EXPECT_TRUE(HasDialog<EditDeviceRequest>());
    // Through the registry itself: a type the local file lacks is refused and nothing is made.
    DeviceSetRequest request;
    // The template rows have Network\Router and Network\Switch but no Network\Nowhere, so the
    // lookup of the type fails.
    request.templateName = "Network\\Nowhere";
    std::string boxes;
    INT_PTR result = 0;
    // The script has no steps, because the refusal should come before there is a dialog to work
    // on. `result` starts at 0, which is not IDCANCEL (2), so the check below also fails if the
    // run never sets it.
    boxes = Boxes([&] {
        result = RunDialogScriptWith<CDeviceSetDlg>(
            {}, [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    });
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_NE(boxes.find(Text(CDeviceSetDlg::kTextNoTemplate)), std::string::npos) << boxes;
    EXPECT_EQ(request.device, nullptr);
}

// Fields come level by level, the most general first, with ids from 15000; the content is at
// least 250 high when adding and 380 when editing; the tabs follow the type.
TEST_F(DeviceSetDlgTest, PagesAndFieldsFollowTheTypePath) {
    // Adding gives no property pages: the router has Contact and Site when edited, but just the
    // advanced tab when added. The switch lists no fields although it has cfguser, since that one
    // belongs to NetworkFields and not to Fields. The syslog device has the base tab alone,
    // without even the Site page that every type would otherwise get.
    const struct {
        const char* type;
        bool edit;
        bool managed;
        std::vector<std::string> fields;
        std::vector<std::string> tabs;  // after the first; "A" advanced, "N" network
        int minimumBottom;
    } cases[] = {
        {"Flat", false, false, {}, {"A"}, 250},
        {"Flat", true, false, {}, {"A", "Site"}, 380},
        {kRouter, false, false, {"_target_ip", "_community", "snmpon"}, {"A"}, 250},
        {kRouter,
         true,
         false,
         {"_target_ip", "_community", "snmpon"},
         {"A", "Contact", "Site"},
         380},
        {kSwitch, false, true, {}, {"N", "A"}, 250},
        {kSyslog, true, false, {}, {}, 380},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + (c.edit ? " edit" : " add"));
        // Serves the edit cases. The device is a stored router in every one of them, so the pages
        // compared below have to come from the request's templateName and not from the device's
        // own zqdevicetype.
        auto device = StoredRouter("0");
        std::vector<std::string> fields, tabs;
        std::vector<int> ids;
        int bottom = 0, pageHeight = 0;
        std::string title, okText;
        // Copies everything to be compared into locals, because the fields and pages are gone once
        // Run returns. A field without a control is noted with id 0, which fails the range check
        // below instead of crashing the step.
        auto step = [&](CDeviceSetDlg& d) {
            for (const auto& field : d.Fields()) {
                fields.push_back(field->m_strSaveName);
                ids.push_back(field->GetControl() ? field->GetControl()->GetDlgCtrlID() : 0);
            }
            tabs = Tabs(d);
            bottom = d.ContentBottom();
            CRect page;
            d.BasePage().GetClientRect(&page);
            pageHeight = page.Height();
            title = d.GetTitleBar()->GetTitle();
            CString text;
            d.GetDlgItem(IDOK)->GetWindowText(text);
            okText = text.GetString();
            // Ends the run without OK, so this test saves nothing.
            d.EndDialog(IDCANCEL);
        };
        if (c.edit) {
            EditDeviceRequest request;
            request.object = device.get();
            request.templateName = c.type;
            request.syslogFlag = std::string(c.type) == kSyslog ? 1 : 0;
            request.title = "Edit";
            Run(request, {step}, c.managed);
        } else {
            DeviceSetRequest request;
            request.templateName = c.type;
            request.title = "Add";
            Run(request, {step}, c.managed);
        }
        EXPECT_EQ(fields, c.fields);
        // The step adds to `fields` and `ids` in pairs, so one index serves both. With the first
        // id at 15000, the ids must lie from 15000 to 15099.
        for (std::size_t i = 0; i < ids.size(); ++i) {
            EXPECT_GE(ids[i], CDeviceSetDlg::kFirstFieldId) << fields[i];
            EXPECT_LT(ids[i], CDeviceSetDlg::kFirstFieldId + 100) << fields[i];
        }
        // Turns the short marks into the texts of the current language, after the base tab that
        // every case starts with. Other entries are labels from the template rows and are taken as
        // they stand. For the switch, {"N", "A"} becomes base, network, advanced.
        std::vector<std::string> expected{Text(CDeviceSetDlg::kTextBaseTab)};
        for (const std::string& tab : c.tabs)
            expected.push_back(tab == "A"   ? Text(CDeviceSetDlg::kTextAdvancedTab)
                               : tab == "N" ? Text(CDeviceSetDlg::kTextNetworkTab)
                                            : tab);
        EXPECT_EQ(tabs, expected);
        EXPECT_GE(bottom, c.minimumBottom);
        // The page must reach below its content: with a content bottom of 250 it has to be at
        // least 298 high, and with 380 at least 428.
        EXPECT_GE(pageHeight, bottom + 50 - 2) << "the page holds its content";
        EXPECT_NE(title, "") << "the type's label or the caller's title";
        EXPECT_EQ(okText, Text(c.edit ? CDeviceSetDlg::kTextSave : CDeviceSetDlg::kTextAdd));
    }
}

TEST_F(DeviceSetDlgTest, AddingMakesTheDeviceFromItsFieldsAndFixedRows) {
    // The second case leaves the name row empty. The name is then taken from the first field of
    // the type path, which for the router is _target_ip, so the device is called 192.168.1.1.
    const struct {
        const char* what;
        const char* name;  // typed in the name row
        bool disable;
        const char* expectedName;
    } cases[] = {
        {"named", "Core gateway", false, "Core gateway"},
        {"unnamed takes the first field", "", false, "192.168.1.1"},
        {"disabled", "Lab", true, "Lab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DeviceSetRequest request;
        request.parentId = "1.SG.1";
        request.templateName = kRouter;
        std::string boxes, shownCommunity;
        ASSERT_EQ(Run(request, {[&](CDeviceSetDlg& d) {
                          // Must be read before anything is typed, since it checks the default
                          // from the template.
                          shownCommunity = Shown(d, "_community");
                          Type(d, "_target_ip", "192.168.1.1");
                          d.NameEdit()->SetWindowText(c.name);
                          d.DisableBox()->SetCheck(c.disable ? BST_CHECKED : BST_UNCHECKED, FALSE);
                          boxes = Ok(d);
                      }}),
                  IDOK);
        EXPECT_EQ(boxes, "");
        EXPECT_EQ(shownCommunity, "public") << "a field shows its default";
        // A cancelled or refused dialog leaves request.device null, so this check comes before the
        // pointer is used. The dialog is already destroyed here, and the device has to outlive it.
        ASSERT_NE(request.device, nullptr);
        CCommObj& device = *request.device;
        EXPECT_EQ(device.m_nType, 2);
        EXPECT_STREQ(device.m_strName.c_str(), c.expectedName);
        // Whether a device is disabled is held twice, in this member and in the zqdisable property
        // checked further down, and OK has to set both alike.
        EXPECT_EQ(device.m_nDisabled, c.disable ? 1 : 0);
        EXPECT_EQ(Held(device, "zqdevicetype").m_strValue, kRouter);
        EXPECT_EQ(Held(device, "zqname").m_strValue, c.expectedName);
        EXPECT_EQ(Held(device, "_target_ip").m_strValue, "192.168.1.1");
        EXPECT_EQ(Held(device, "_target_ip").m_strName, "Address");
        // The community was not typed: its default is stored just like an entered value. The
        // secret flag follows from the field's control type, passwordtextbox.
        const PropertyValue community = Held(device, "_community");
        EXPECT_EQ(community.m_strValue, "public");
        EXPECT_EQ(community.m_bFlag, 1) << "a password is stored as a secret";
        const PropertyValue snmp = Held(device, "snmpon");
        EXPECT_EQ(snmp.m_strValue, "1");
        EXPECT_EQ(snmp.m_strText, Text(CDeviceSetDlg::kTextChecked)) << "a box shows its state";
        const PropertyValue disable = Held(device, "zqdisable");
        EXPECT_EQ(disable.m_strValue, c.disable ? "1" : "0");
        EXPECT_EQ(disable.m_strName, Text(CDeviceSetDlg::kTextDisableLabel));
        // No task server was chosen, so the property must be missing altogether. One stored with
        // an empty value would give "" here and fail.
        EXPECT_EQ(Held(device, "zq_fixtsserver").m_strValue, "<none>") << "Auto stays empty";
        EXPECT_EQ(Held(device, "zq_canbeloadwhilenofixserver").m_strValue, "1");
    }
}

// An edit writes only what changed: a password stored without its flag is written once with it,
// and a timed disabling stays while the box is left clear.
TEST_F(DeviceSetDlgTest, EditingWritesOnlyWhatChanged) {
    // The box knows two states but zqdisable three: "0", "1" and "time". A clear box over "time"
    // therefore counts as unchanged and keeps "time", while a clear box over "1" is a change and
    // writes "0". A ticked box over "time" writes "1". In the last case "0" and a clear box agree,
    // so nothing is written.
    const struct {
        const char* what;
        const char* stored;
        bool tick;
        const char* address;  // typed, null: left
        const char* disable;
        bool disableWritten;
    } cases[] = {
        {"unchanged, timed", "time", false, nullptr, "time", false},
        {"ticked over timed", "time", true, nullptr, "1", true},
        {"cleared", "1", false, nullptr, "0", true},
        {"address changed", "0", false, "10.0.0.9", "0", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = StoredRouter(c.stored);
        EditDeviceRequest request;
        request.object = device.get();
        request.templateName = kRouter;
        request.title = "Edge";
        std::string name, address, description;
        ASSERT_EQ(
            Run(request, {[&](CDeviceSetDlg& d) {
                    CString text;
                    d.NameEdit()->GetWindowText(text);
                    name = text.GetString();
                    address = Shown(d, "_target_ip");
                    d.AdvancedPage()->GetDlgItem(CDeviceAdvDlg::kDescription)->GetWindowText(text);
                    description = text.GetString();
                    // The box is set in every case, whatever the dialog showed at first, so the
                    // outcome depends on the stored value and the `tick` column alone.
                    d.DisableBox()->SetCheck(c.tick ? BST_CHECKED : BST_UNCHECKED, FALSE);
                    if (c.address != nullptr) Type(d, "_target_ip", c.address);
                    Ok(d);
                }}),
            IDOK);
        EXPECT_EQ(name, "Edge");
        EXPECT_EQ(address, "10.0.0.1") << "a stored value replaces the default";
        EXPECT_EQ(description, "Edge router");
        // None of the cases touches these properties, so a dialog that saved all its rows on OK
        // would replace the marker and fail here, even though the values stayed the same.
        for (const char* kept :
             {"zqname", "zqdevicetype", "zqdescription", "zq_canbeloadwhilenofixserver", "snmpon"})
            EXPECT_EQ(Held(*device, kept).m_strText, "stored") << kept << " written again";
        // The value is unchanged, but StoredRouter left the flag unset on a password field. That
        // difference alone makes OK write the property, which the text shows by turning from
        // "stored" into "secret".
        const PropertyValue community = Held(*device, "_community");
        EXPECT_EQ(community.m_strValue, "secret");
        EXPECT_EQ(community.m_bFlag, 1);
        EXPECT_EQ(community.m_strText, "secret") << "rewritten once for its flag";
        const PropertyValue disable = Held(*device, "zqdisable");
        EXPECT_EQ(disable.m_strValue, c.disable);
        // Compares two booleans: the marker is gone exactly when the case expects a write. For
        // "unchanged, timed" the text is still "stored", and both sides are false.
        EXPECT_EQ(disable.m_strText != "stored", c.disableWritten);
        const PropertyValue target = Held(*device, "_target_ip");
        EXPECT_EQ(target.m_strValue, c.address != nullptr ? c.address : "10.0.0.1");
        EXPECT_EQ(target.m_strText, c.address != nullptr ? c.address : "stored");
    }
}

// A required field left empty blocks OK, also on the network page the sheet does not show;
// the dialog stays and nothing is written.
TEST_F(DeviceSetDlgTest, ARequiredFieldBlocksOkOnEitherPage) {
    // The two fields are empty for different reasons: the router has a stored address that the
    // step clears, while the stored device has no cfguser at all, so the switch case needs no
    // typing.
    const struct {
        const char* type;
        const char* field;
    } cases[] = {{kRouter, "_target_ip"}, {kSwitch, "cfguser"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        auto device = StoredRouter("0");
        EditDeviceRequest request;
        request.object = device.get();
        request.templateName = c.type;
        std::string boxes;
        // Starts as true so that the check for false can't pass unless the step has run and asked
        // the dialog.
        bool mayClose = true;
        const INT_PTR result = Run(request, {[&](CDeviceSetDlg& d) {
                                       if (std::string(c.field) == "_target_ip")
                                           Type(d, c.field, "");
                                       // The name is changed before OK, so a save that wrote some
                                       // rows before finding the empty field would show up in the
                                       // checks below.
                                       d.NameEdit()->SetWindowText("Renamed");
                                       boxes = Ok(d);
                                       mayClose = d.MayClose();
                                       // The refused OK has left the dialog open, so the step
                                       // closes it. The IDCANCEL checked below comes from this
                                       // call, and a dialog that OK had closed would give IDOK
                                       // instead.
                                       d.EndDialog(IDCANCEL);
                                   }});
        EXPECT_EQ(result, IDCANCEL);
        EXPECT_NE(boxes.find(Text(CDeviceSetDlg::kTextFieldMissing)), std::string::npos) << boxes;
        EXPECT_FALSE(mayClose);
        // The name is held in the member and in the zqname property, so both are checked for a
        // partial write.
        EXPECT_STREQ(device->m_strName.c_str(), "Edge");
        EXPECT_EQ(Held(*device, "zqname").m_strText, "stored");
    }
}

// This type has no advanced page, and so no description box to read on OK. The stored description
// has to survive without one, and must not be overwritten with an empty text.
TEST_F(DeviceSetDlgTest, TheSyslogDeviceKeepsItsDescriptionAndHasNoFurtherPages) {
    auto device = StoredRouter("0");
    EditDeviceRequest request;
    request.object = device.get();
    request.templateName = kSyslog;
    request.syslogFlag = 1;
    // Both start with values that would fail the checks, so a step that didn't run can't pass for
    // a dialog without pages.
    bool advanced = true;
    std::size_t pages = 99;
    ASSERT_EQ(Run(request, {[&](CDeviceSetDlg& d) {
                      advanced = d.AdvancedPage() != nullptr;
                      pages = d.SimplePages().size();
                      d.NameEdit()->SetWindowText("Syslog collector");
                      Ok(d);
                  }}),
              IDOK);
    EXPECT_FALSE(advanced);
    EXPECT_EQ(pages, 0u);
    EXPECT_EQ(Held(*device, "zqdescription").m_strValue, "Edge router");
    EXPECT_EQ(Held(*device, "zqname").m_strValue, "Syslog collector");
    // The device was stored as a Cisco router, so this value shows that OK writes the type the
    // dialog was opened with.
    EXPECT_EQ(Held(*device, "zqdevicetype").m_strValue, kSyslog);
}

// Both refusals need a dialog that stays open: a view-only dialog must not save, and a fetch with
// no task server chosen must say so.
TEST_F(DeviceSetDlgTest, ReadOnlyAndAFetchWithoutATaskServer) {
    auto device = StoredRouter("0");
    EditDeviceRequest request;
    request.object = device.get();
    request.templateName = kRouter;
    request.viewOnly = 1;
    bool okEnabled = true;
    std::string boxes;
    const INT_PTR result = Run(
        request, {[&](CDeviceSetDlg& d) {
                      okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
                      // The task server row shows "Auto": a fetch has nowhere to go.
                      boxes =
                          Boxes([&] { d.SendMessage(CDeviceSetDlg::kFetchButtonMessage, 0, 0); });
                      // The command is sent straight to the dialog, past the disabled button, so
                      // the handler has to refuse by itself. The second step then closes the
                      // dialog. Had OK been accepted, the result would be IDOK and the device
                      // would be called "Changed".
                      d.NameEdit()->SetWindowText("Changed");
                      d.SendMessage(WM_COMMAND, IDOK, 0);
                  },
                  [&](CDeviceSetDlg& d) { d.EndDialog(IDCANCEL); }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_NE(boxes.find(Text(CDeviceSetDlg::kTextNoTaskServer)), std::string::npos) << boxes;
    EXPECT_STREQ(device->m_strName.c_str(), "Edge");
}

// The advanced page over a device that depends on the gateway (first choice) and the firewall
// (second): the rows, a change of relation, a removal; OK hands the whole set over, so what was
// removed goes on the next save and nothing appears twice.
TEST_F(DeviceSetDlgTest, DependenciesRoundTripAndRemovedOnesStayRemoved) {
    struct Case {
        const char* what;
        std::function<void(CDeviceAdvDlg&)> act;
        std::vector<std::pair<std::string, std::string>> expected;
    };
    // A relation is stored as "1" for first choice and "3" for second. DSLM_CHECKED carries the
    // row and then the column, with column 1 for the first choice and 2 for the second: (0, 2)
    // turns Gateway from "1" into "3", and (1, 1) turns Firewall from "3" into "1". Applying the
    // picker builds the rows anew, so Firewall loses its "3" and all three come out as "1".
    const std::vector<Case> cases = {
        {"unchanged", [](CDeviceAdvDlg&) {}, {{"1.SD.1", "1"}, {"1.SD.2", "3"}}},
        {"second choice of the first row",
         [](CDeviceAdvDlg& page) { page.SendMessage(DSLM_CHECKED, 0, 2); },
         {{"1.SD.1", "3"}, {"1.SD.2", "3"}}},
        {"first choice of the second row",
         [](CDeviceAdvDlg& page) { page.SendMessage(DSLM_CHECKED, 1, 1); },
         {{"1.SD.1", "1"}, {"1.SD.2", "1"}}},
        {"second row removed",
         [](CDeviceAdvDlg& page) {
             // Removal works on the selected row, here row 1, the firewall. The next case makes
             // the same call with nothing selected and expects both rows to stay.
             page.List().SelectItem(1);
             page.OnRemoveDependencies();
         },
         {{"1.SD.1", "1"}}},
        {"remove without a selection",
         [](CDeviceAdvDlg& page) { page.OnRemoveDependencies(); },
         {{"1.SD.1", "1"}, {"1.SD.2", "3"}}},
        {"a third ticked rebuilds with first choices",
         [](CDeviceAdvDlg& page) {
             page.Picker().CheckItemById("1.SD.3", TRUE);
             page.SendMessage(CMonitorComboEx::kAppliedMessage, 0, 0);
         },
         {{"1.SD.1", "1"}, {"1.SD.2", "1"}, {"1.SD.3", "1"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto device = StoredRouter("0");
        // Loaded before the dialog opens, since the page fills its rows from the device. The id
        // without a row is missing from every expected set, also from "unchanged": what the page
        // can't show is dropped on OK.
        ValueMap stored;
        stored["1.SD.1"] = vorn::VariableData("1");
        stored["1.SD.2"] = vorn::VariableData("3");
        stored["9.SD.9"] = vorn::VariableData("1");  // unknown to the document: no row
        device->Parts().m_depends->Load(stored);
        EditDeviceRequest request;
        request.object = device.get();
        request.templateName = kRouter;
        std::vector<std::string> rows;
        std::vector<int> firstTicks;
        ASSERT_EQ(Run(request, {[&](CDeviceSetDlg& d) {
                          CDeviceAdvDlg& page = *d.AdvancedPage();
                          // Read before the case acts, so the same starting rows are expected in
                          // all cases. Column 0 holds the name and column 1 the tick for first
                          // choice, which gives 1 for Gateway and 0 for Firewall.
                          for (int row = 0; row < page.List().GetItemCount(); ++row) {
                              rows.push_back(page.List().GetItemText(row, 0).GetString());
                              firstTicks.push_back(page.List().GetCheck(row, 1));
                          }
                          c.act(page);
                          Ok(d);
                      }}),
                  IDOK);
        EXPECT_EQ(rows, (std::vector<std::string>{"Gateway", "Firewall"}));
        EXPECT_EQ(firstTicks, (std::vector<int>{1, 0}));
        // The save hands the set to the record: it holds exactly what the page showed.
        ValueMap saved;
        // Takes the set out as a save would and compares it whole, so a leftover, doubled or
        // missing dependency fails as well as a wrong relation. The values are turned into text to
        // match the table.
        device->Parts().m_depends->TakeInto(saved);
        std::vector<std::pair<std::string, std::string>> got;
        for (const auto& [id, value] : saved) got.emplace_back(id, FormatVariableValue(value));
        EXPECT_EQ(got, c.expected);
    }
}

// The property pages edit the dialog's copy of the device data; OK hands it to the device. A
// child the server keyed by a longer path is edited in place, an empty field makes no child.
TEST_F(DeviceSetDlgTest, SimplePropertyPagesEditTheDeviceData) {
    auto device = StoredRouter("0");
    // The stored branch is built by hand, so both directions have to be set for each node:
    // m_pParent upwards and m_children downwards.
    EntityTree& data = *device->Parts().m_deviceData;
    auto* contact = new EntityTreeNode();
    contact->m_strPath = "Contact";
    contact->m_pParent = &data;
    data.m_children.push_back(contact);
    auto* owner = new EntityTreeNode();
    // The path here is the long form, Contact\owner, while a child the page makes itself is keyed
    // by the field name alone, as "room" is below. The page has to recognise both, or it would add
    // a second owner next to this one.
    owner->m_strPath = "Contact\\owner";
    owner->m_props["owner"] = "Ann";
    owner->m_pParent = contact;
    contact->m_children.push_back(owner);
    EditDeviceRequest request;
    request.object = device.get();
    request.templateName = kRouter;
    std::string shownOwner;
    std::vector<bool> plugin;
    ASSERT_EQ(
        Run(request, {[&](CDeviceSetDlg& d) {
                shownOwner = Shown(d, "owner");
                // Looks at the plug-in button on each property page, Contact and then Site. A
                // button that is missing and one that is hidden both count as false.
                for (const auto& page : d.SimplePages()) {
                    CWnd* button = page->GetDlgItem(CDeviceSimplePropDialog::kPluginButton);
                    plugin.push_back(button != nullptr && (button->GetStyle() & WS_VISIBLE) != 0);
                }
                // Covers a change to a stored child and a new child in a branch the device lacks.
                // The phone on the Contact page is left empty on purpose.
                Type(d, "owner", "Bob");
                Type(d, "room", "B12");
                Ok(d);
            }}),
        IDOK);
    EXPECT_EQ(shownOwner, "Ann");
    EXPECT_EQ(plugin, (std::vector<bool>{false, false})) << "Site names a module only";
    // Fetched again from the device instead of reusing `data`, because OK hands over the dialog's
    // copy and the earlier reference need not lead to the saved tree.
    EntityTree& saved = *device->Parts().m_deviceData;
    EntityTreeNode* page = EntityTreeNode::FindPath(saved, "Contact");
    ASSERT_NE(page, nullptr);
    // Contact has two fields, so a count of one covers two rules: Ann's node was changed and not
    // doubled, and the empty phone added no node.
    ASSERT_EQ(page->m_children.size(), 1u) << "the owner is edited in place, not doubled";
    EXPECT_EQ(page->m_children.front()->m_props["owner"], "Bob");
    // The changed node has to be marked as edited as well as carry the new value.
    EXPECT_EQ(page->m_children.front()->m_bEdited, 1);
    EntityTreeNode* site = EntityTreeNode::FindPath(saved, "Site");
    ASSERT_NE(site, nullptr) << "a page's branch is made when the device has none";
    ASSERT_EQ(site->m_children.size(), 1u) << "the empty phone makes no child";
    EXPECT_EQ(site->m_children.front()->m_strPath, "room");
    EXPECT_EQ(site->m_children.front()->m_props["room"], "B12");
}

// Compares window sizes and takes screenshots in one run per language. 1033 is the locale id of US
// English and 2052 that of simplified Chinese.
TEST_F(DeviceSetDlgTest, TheHelpBoxTogglesTheExpandedSizeAndScreenshots) {
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        // The language is set before the dialogs are made, because they load their texts while
        // they are being built.
        UseLanguage(locale);
        auto device = StoredRouter("0");
        ValueMap stored;
        stored["1.SD.1"] = vorn::VariableData("1");
        stored["1.SD.2"] = vorn::VariableData("3");
        device->Parts().m_depends->Load(stored);
        EditDeviceRequest request;
        request.object = device.get();
        request.templateName = kRouter;
        request.title = "Edge";
        CRect compact, expanded, again;
        Run(request, {[&](CDeviceSetDlg& d) {
                d.GetWindowRect(&compact);
                Shot(std::string("device-settings-base-") + tag);
                // The page numbers follow the tab order of an edited router: 0 base, 1 advanced, 2
                // Contact, 3 Site. A change to the template's pages can shift them.
                d.Sheet()->SetActivePage(1);
                Shot(std::string("device-settings-advanced-") + tag);
                d.Sheet()->SetActivePage(2);
                Shot(std::string("device-settings-contact-") + tag);
                // Goes back to the base page, so the expanded screenshot can be compared with the
                // first one.
                d.Sheet()->SetActivePage(0);
                // BM_SETCHECK changes the tick without notifying the parent, so the click is sent
                // as a command of its own. The tick has to come first, so that the dialog finds
                // the new state when it handles the click.
                d.GetDlgItem(CDeviceSetDlg::kDetailsBox)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(CDeviceSetDlg::kDetailsBox, BN_CLICKED), 0);
                d.GetWindowRect(&expanded);
                Shot(std::string("device-settings-expanded-") + tag);
                d.GetDlgItem(CDeviceSetDlg::kDetailsBox)
                    ->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
                // The second click, now with the box clear, has to bring back the first size.
                d.SendMessage(WM_COMMAND, MAKEWPARAM(CDeviceSetDlg::kDetailsBox, BN_CLICKED), 0);
                d.GetWindowRect(&again);
                d.EndDialog(IDCANCEL);
            }});
        // GetWindowRect gives screen coordinates, so an equal top left corner means the window
        // grew downwards without moving. The last comparison is of whole rectangles, so toggling
        // must leave no difference in place, width or height.
        EXPECT_EQ(expanded.Height(), compact.Height() + CDeviceSetDlg::kExpandedExtra);
        EXPECT_EQ(expanded.TopLeft(), compact.TopLeft());
        EXPECT_EQ(again, compact);
        // A second dialog in the same language, since adding has fewer tabs and another button
        // text than editing.
        DeviceSetRequest add;
        add.templateName = kRouter;
        add.title = "Add";
        Run(add, {[&](CDeviceSetDlg& d) {
                Shot(std::string("device-settings-add-") + tag);
                d.EndDialog(IDCANCEL);
            }});
    }
}

}  // namespace device_set_dlg_test
