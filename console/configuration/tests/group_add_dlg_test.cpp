// The group dialog on the headless screen, opened as its callers open it (GroupAddRequest,
// EditGroupRequest through the registry), over a local tree file written by the suite: the
// group template's pages (a page not shown, a page naming a plug-in with and without its
// export), their field ids and defaults; adding a group; editing, which writes only what
// changed and keeps the dependencies and a timed disabling; the refusals (empty name, a required
// field); read-only; the two sizes; screenshots in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/group_add_dlg.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_group_request.h"
#include "console/common/requests/group_add_request.h"
#include "console/configuration/group_simple_prop_dialog.h"
#include "console/configuration/register.h"
#include "console/controls/control_wnd.h"
#include "console/data/comm_obj.h"
#include "console/data/property_value.h"
#include "local_tree_fixture.h"
#include "skin/controls/ds_property_sheet.h"
#include "skin/controls/ds_title_bar.h"
#include "testing/dialog_script_owner.h"

namespace group_add_dlg_test {

using local_tree_writer::TreeRow;

// Contact (a required owner, a phone with a default) and Location (its plug-in named whole)
// are pages; Notes names a module without its export; Hidden is not shown.
const std::vector<TreeRow>& GroupTemplateRows() {
    static const std::vector<TreeRow> rows = {
        {"_Group\\Property\\SelfGetProperty\\Contact", "zqlabel", "Contact"},
        {"_Group\\Property\\SelfGetProperty\\Contact", "zqshowtype", "1", true},
        {"_Group\\Property\\SelfGetProperty\\Contact\\owner", "zqcontroltype", "textbox"},
        {"_Group\\Property\\SelfGetProperty\\Contact\\owner", "zqlabel", "Owner"},
        {"_Group\\Property\\SelfGetProperty\\Contact\\owner", "zqismust", "1", true},
        {"_Group\\Property\\SelfGetProperty\\Contact\\phone", "zqcontroltype", "textbox"},
        {"_Group\\Property\\SelfGetProperty\\Contact\\phone", "zqlabel", "Phone"},
        {"_Group\\Property\\SelfGetProperty\\Contact\\phone", "zqdefault", "none"},
        {"_Group\\Property\\SelfGetProperty\\Hidden", "zqlabel", "Hidden"},
        {"_Group\\Property\\SelfGetProperty\\Hidden", "zqshowtype", "0", true},
        {"_Group\\Property\\SelfGetProperty\\Hidden\\secret", "zqcontroltype", "textbox"},
        {"_Group\\Property\\SelfGetProperty\\Location", "zqlabel", "Location"},
        {"_Group\\Property\\SelfGetProperty\\Location", "zqshowtype", "1", true},
        {"_Group\\Property\\SelfGetProperty\\Location", "zqdll", "Site.dll"},
        {"_Group\\Property\\SelfGetProperty\\Location", "zqdllfun", "GetSite"},
        {"_Group\\Property\\SelfGetProperty\\Location\\site", "zqcontroltype", "textbox"},
        {"_Group\\Property\\SelfGetProperty\\Location\\site", "zqlabel", "Site"},
        {"_Group\\Property\\SelfGetProperty\\Notes", "zqlabel", "Notes"},
        {"_Group\\Property\\SelfGetProperty\\Notes", "zqshowtype", "1", true},
        {"_Group\\Property\\SelfGetProperty\\Notes", "zqdll", "Notes.dll"},
    };
    return rows;
}

class GroupAddDlgTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    void SetUp() override {
        LocalTreeDialogTest::SetUp();
        local_tree_writer::WriteLocalTree(host_.treeFile, "EntityTemplate", GroupTemplateRows());
        ClearRequestRegistrations();
        RegisterConfiguration();
    }
    void TearDown() override {
        ClearRequestRegistrations();
        LocalTreeDialogTest::TearDown();
    }
    // Runs `request` through the registry with the steps on the group dialog.
    template <class Request>
    INT_PTR Run(Request& request, std::vector<std::function<void(CGroupAddDlg&)>> steps) {
        return RunDialogScriptWith<CGroupAddDlg>(
            std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    }
    static CControlWnd* Field(CGroupAddDlg& d, const std::string& name) {
        for (const auto& page : d.PropertyPages())
            for (const auto& field : page->Fields())
                if (field->m_strSaveName == name) return field.get();
        return nullptr;
    }
    static void Type(CGroupAddDlg& d, const std::string& name, const char* text) {
        CControlWnd* field = Field(d, name);
        ASSERT_NE(field, nullptr) << name;
        ASSERT_NE(field->GetControl(), nullptr) << name;
        field->GetControl()->SetWindowText(text);
    }
    static std::string Shown(CGroupAddDlg& d, const std::string& name) {
        CControlWnd* field = Field(d, name);
        CString text;
        if (field != nullptr && field->GetControl() != nullptr)
            field->GetControl()->GetWindowText(text);
        return text.GetString();
    }
    static void Base(CGroupAddDlg& d, int id, const char* text) {
        d.BasePage().GetDlgItem(id)->SetWindowText(text);
    }
    static std::string BaseText(CGroupAddDlg& d, int id) {
        CString text;
        d.BasePage().GetDlgItem(id)->GetWindowText(text);
        return text.GetString();
    }
    static void Tick(CGroupAddDlg& d, bool on) {
        d.BasePage()
            .GetDlgItem(CGroupBaseDlg::kDisabled)
            ->SendMessage(BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    std::string Ok(CGroupAddDlg& d) {
        return Boxes([&] { d.SendMessage(WM_COMMAND, IDOK, 0); });
    }
    // The page the sheet shows.
    static CWnd* Active(CGroupAddDlg& d) {
        for (int i = 0; i < d.Sheet()->GetPageCount(); ++i)
            if (d.Sheet()->GetPage(i)->IsWindowVisible()) return d.Sheet()->GetPage(i);
        return nullptr;
    }
    static PropertyValue Held(CCommObj& object, const char* name) {
        PropertyValue value;
        if (!object.GetPropertyValue(name, value)) value.m_strValue = "<none>";
        return value;
    }
    // A stored group whose every property carries a shown text of its own, so that a property
    // written again shows by its text.
    static std::unique_ptr<CCommObj> StoredGroup(const char* disable) {
        auto group = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
        group->m_nType = 3;
        group->m_strName = "Core";
        group->m_nDisabled = std::string(disable) == "1" ? 1 : 0;
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, const char*>>{{"zqname", "Core"},
                                                              {"zqdescription", "Core routers"},
                                                              {"zqdependscondition", "2"},
                                                              {"zqdependson", "1.SD.4"},
                                                              {"zqdisable", disable},
                                                              {"owner", "Ann"},
                                                              {"phone", "110"}}) {
            PropertyValue stored(value);
            stored.m_strText = "stored";
            group->SetProp("", name, true, stored);
        }
        return group;
    }
};

TEST_F(GroupAddDlgTest, PagesComeFromTheGroupTemplateWithTheirIdsAndDefaults) {
    GroupAddRequest request;
    request.parentId = "1.SG.1";
    std::vector<std::string> tabs;
    std::vector<bool> plugin;
    std::vector<int> firstIds;
    std::string phone, okText;
    Run(request, {[&](CGroupAddDlg& d) {
            CDSPropertySheet& sheet = *d.Sheet();
            for (int i = 0; i < sheet.GetPageCount(); ++i) {
                TCITEMA item{};
                char title[128] = {};
                item.mask = TCIF_TEXT;
                item.pszText = title;
                item.cchTextMax = sizeof title;
                sheet.GetTabCtrl().GetItem(i, &item);
                tabs.push_back(title);
            }
            for (const auto& page : d.PropertyPages()) {
                CWnd* button = page->GetDlgItem(CGroupSimplePropDialog::kPluginButton);
                plugin.push_back(button != nullptr && (button->GetStyle() & WS_VISIBLE) != 0);
                firstIds.push_back(page->Fields().empty() || !page->Fields()[0]->GetControl()
                                       ? 0
                                       : page->Fields()[0]->GetControl()->GetDlgCtrlID());
            }
            phone = Shown(d, "phone");
            CString text;
            d.GetDlgItem(IDOK)->GetWindowText(text);
            okText = text.GetString();
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(tabs, (std::vector<std::string>{Text(CGroupAddDlg::kTextBaseTab), "Contact",
                                              "Location", "Notes"}))
        << "a page definition not shown is no page";
    EXPECT_EQ(plugin, (std::vector<bool>{false, true, false}))
        << "the plug-in button only with both the module and its export";
    ASSERT_EQ(firstIds.size(), 3u);
    EXPECT_GE(firstIds[0], 900);
    EXPECT_LT(firstIds[0], 1800);
    EXPECT_GE(firstIds[1], 1800);
    EXPECT_LT(firstIds[1], 2700);
    EXPECT_EQ(phone, "none") << "a field shows its default";
    EXPECT_EQ(okText, Text(CGroupAddDlg::kTextAdd));

    // Without a group template only the first page is there.
    ARB_CloseARBFHandle(host_.treeFile);
    host_.treeFile = reinterpret_cast<void*>(-1);
    ASSERT_EQ(ARB_OpenFile(folder_.File("empty.arb").c_str(), host_.treeFile, 1), 1);
    int pages = -1;
    Run(request, {[&](CGroupAddDlg& d) {
            pages = d.Sheet()->GetPageCount();
            d.EndDialog(IDCANCEL);
        }});
    EXPECT_EQ(pages, 1);
}

TEST_F(GroupAddDlgTest, AddingMakesTheGroupWithItsPagesValues) {
    const struct {
        bool disabled;
        const char* disable;
    } cases[] = {{false, "0"}, {true, "1"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.disable);
        GroupAddRequest request;
        request.parentId = "1.SG.1";
        std::string boxes;
        ASSERT_EQ(Run(request, {[&](CGroupAddDlg& d) {
                          Base(d, CGroupBaseDlg::kName, "Branch routers");
                          Base(d, CGroupBaseDlg::kDescription, "All of the branch");
                          Tick(d, c.disabled);
                          Type(d, "owner", "Bob");
                          Type(d, "site", "Hall 2");
                          boxes = Ok(d);
                      }}),
                  IDOK);
        EXPECT_EQ(boxes, "");
        ASSERT_NE(request.group, nullptr);
        CCommObj& group = *request.group;
        EXPECT_EQ(group.m_nType, 3);
        EXPECT_STREQ(group.m_strName.c_str(), "Branch routers");
        EXPECT_EQ(group.m_nDisabled, c.disabled ? 1 : 0);
        EXPECT_EQ(Held(group, "zqname").m_strText, "Branch routers");
        EXPECT_EQ(Held(group, "zqdescription").m_strValue, "All of the branch");
        EXPECT_EQ(Held(group, "zqdependscondition").m_strValue, "0");
        EXPECT_EQ(Held(group, "zqdependson").m_strValue, "<none>") << "empty before and after";
        const PropertyValue disable = Held(group, "zqdisable");
        EXPECT_EQ(disable.m_strValue, c.disable);
        EXPECT_EQ(disable.m_strText,
                  Text(c.disabled ? CGroupAddDlg::kTextChecked : CGroupAddDlg::kTextUnchecked));
        EXPECT_EQ(disable.m_strName, Text(CGroupAddDlg::kTextDisableLabel));
        EXPECT_EQ(Held(group, "owner").m_strValue, "Bob");
        EXPECT_EQ(Held(group, "phone").m_strValue, "none");
        EXPECT_EQ(Held(group, "site").m_strValue, "Hall 2");
        EXPECT_EQ(Held(group, "secret").m_strValue, "<none>") << "no page, no field";
    }
}

TEST_F(GroupAddDlgTest, OkRefusesAnEmptyNameAndARequiredFieldAndWritesNothing) {
    auto group = StoredGroup("0");
    EditGroupRequest request;
    request.object = group.get();
    request.id = "1.SG.1";
    request.name = "Core";
    std::string noName, noOwner;
    const CWnd* shownAfterName = nullptr;
    const CWnd* shownAfterOwner = nullptr;
    const CWnd* contact = nullptr;
    const CWnd* base = nullptr;
    const INT_PTR result = Run(request, {[&](CGroupAddDlg& d) {
                                   contact = d.PropertyPages()[0].get();
                                   base = &d.BasePage();
                                   d.Sheet()->SetActivePage(2);
                                   Base(d, CGroupBaseDlg::kName, "");
                                   Type(d, "owner", "");
                                   noName = Ok(d);
                                   shownAfterName = Active(d);
                                   Base(d, CGroupBaseDlg::kName, "Renamed");
                                   noOwner = Ok(d);
                                   shownAfterOwner = Active(d);
                                   d.EndDialog(IDCANCEL);
                               }});
    EXPECT_EQ(result, IDCANCEL) << "both refusals keep the dialog open";
    EXPECT_NE(noName.find(Text(CGroupAddDlg::kTextNoName)), std::string::npos) << noName;
    EXPECT_NE(noOwner.find(Text(CGroupAddDlg::kTextFieldMissing)), std::string::npos) << noOwner;
    EXPECT_EQ(shownAfterName, base) << "the name's page is shown";
    EXPECT_EQ(shownAfterOwner, contact) << "the failing page is shown";
    EXPECT_STREQ(group->m_strName.c_str(), "Core");
    EXPECT_EQ(Held(*group, "zqname").m_strText, "stored");
    EXPECT_EQ(Held(*group, "owner").m_strValue, "Ann");
}

// An edit writes only what changed: the dependencies, which the dialog does not show, stay as
// stored, and a timed disabling stays while the box is left clear.
TEST_F(GroupAddDlgTest, EditingWritesOnlyWhatChangedAndKeepsWhatItDoesNotShow) {
    const struct {
        const char* what;
        const char* stored;
        bool tick;
        const char* owner;  // typed, null: left
        const char* disable;
        const char* disableText;
        int flag;
    } cases[] = {
        {"unchanged, timed", "time", false, nullptr, "time", "stored", 0},
        {"ticked over timed", "time", true, nullptr, "1", "checked", 1},
        {"cleared", "1", false, nullptr, "0", "unchecked", 0},
        {"unchanged, disabled", "1", true, nullptr, "1", "stored", 1},
        {"owner changed", "0", false, "Carl", "0", "stored", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto group = StoredGroup(c.stored);
        EditGroupRequest request;
        request.object = group.get();
        request.id = "1.SG.1";
        request.name = "Core";
        std::string name, description, owner;
        int ticked = -1;
        ASSERT_EQ(Run(request, {[&](CGroupAddDlg& d) {
                          name = BaseText(d, CGroupBaseDlg::kName);
                          description = BaseText(d, CGroupBaseDlg::kDescription);
                          ticked = static_cast<int>(d.BasePage()
                                                        .GetDlgItem(CGroupBaseDlg::kDisabled)
                                                        ->SendMessage(BM_GETCHECK, 0, 0));
                          owner = Shown(d, "owner");
                          Tick(d, c.tick);
                          if (c.owner != nullptr) Type(d, "owner", c.owner);
                          Ok(d);
                      }}),
                  IDOK);
        EXPECT_EQ(name, "Core");
        EXPECT_EQ(description, "Core routers");
        EXPECT_EQ(ticked, std::string(c.stored) == "1" ? BST_CHECKED : BST_UNCHECKED);
        EXPECT_EQ(owner, "Ann") << "a stored value replaces the default";
        for (const char* kept :
             {"zqname", "zqdescription", "zqdependscondition", "zqdependson", "phone"})
            EXPECT_EQ(Held(*group, kept).m_strText, "stored") << kept << " written again";
        EXPECT_EQ(Held(*group, "zqdependscondition").m_strValue, "2");
        EXPECT_EQ(Held(*group, "zqdependson").m_strValue, "1.SD.4");
        const PropertyValue disable = Held(*group, "zqdisable");
        EXPECT_EQ(disable.m_strValue, c.disable);
        const std::string text =
            std::string(c.disableText) == "checked"     ? Text(CGroupAddDlg::kTextChecked)
            : std::string(c.disableText) == "unchecked" ? Text(CGroupAddDlg::kTextUnchecked)
                                                        : std::string("stored");
        EXPECT_EQ(disable.m_strText, text);
        EXPECT_EQ(group->m_nDisabled, c.flag);
        EXPECT_EQ(Held(*group, "owner").m_strValue, c.owner != nullptr ? c.owner : "Ann");
        EXPECT_EQ(Held(*group, "owner").m_strText, c.owner != nullptr ? c.owner : "stored");
    }
}

TEST_F(GroupAddDlgTest, ReadOnlyShowsTheGroupWithOkDisabledAndChangesNothing) {
    auto group = StoredGroup("0");
    EditGroupRequest request;
    request.object = group.get();
    request.name = "Core";
    request.viewOnly = 1;
    bool okEnabled = true;
    std::string title, okText;
    const INT_PTR result =
        Run(request, {[&](CGroupAddDlg& d) {
                          okEnabled = d.GetDlgItem(IDOK)->IsWindowEnabled() != FALSE;
                          title = d.GetTitleBar()->GetTitle();
                          CString text;
                          d.GetDlgItem(IDOK)->GetWindowText(text);
                          okText = text.GetString();
                          Base(d, CGroupBaseDlg::kName, "Changed");
                          d.SendMessage(WM_COMMAND, IDOK, 0);
                      },
                      [&](CGroupAddDlg& d) { d.SendMessage(WM_COMMAND, IDCANCEL, 0); }});
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(title, "Core");
    EXPECT_EQ(okText, Text(CGroupAddDlg::kTextSave));
    EXPECT_STREQ(group->m_strName.c_str(), "Core");
    EXPECT_EQ(Held(*group, "zqname").m_strText, "stored");
}

TEST_F(GroupAddDlgTest, TheNoteBoxTogglesTheExpandedSizeAndScreenshots) {
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        auto group = StoredGroup("0");
        EditGroupRequest request;
        request.object = group.get();
        request.name = "Core";
        CRect compact, expanded, again;
        Run(request, {[&](CGroupAddDlg& d) {
                d.GetWindowRect(&compact);
                Shot(std::string("group-dialog-base-") + tag);
                d.Sheet()->SetActivePage(1);
                Shot(std::string("group-dialog-contact-") + tag);
                d.Sheet()->SetActivePage(2);
                Shot(std::string("group-dialog-location-") + tag);
                d.GetDlgItem(CGroupAddDlg::kDetailsBox)->SendMessage(BM_SETCHECK, BST_CHECKED, 0);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupAddDlg::kDetailsBox, BN_CLICKED), 0);
                d.GetWindowRect(&expanded);
                Shot(std::string("group-dialog-expanded-") + tag);
                d.GetDlgItem(CGroupAddDlg::kDetailsBox)->SendMessage(BM_SETCHECK, BST_UNCHECKED, 0);
                d.SendMessage(WM_COMMAND, MAKEWPARAM(CGroupAddDlg::kDetailsBox, BN_CLICKED), 0);
                d.GetWindowRect(&again);
                d.EndDialog(IDCANCEL);
            }});
        EXPECT_EQ(expanded.Height(), compact.Height() + CGroupAddDlg::kExpandedExtra);
        EXPECT_EQ(expanded.TopLeft(), compact.TopLeft());
        EXPECT_EQ(again, compact);
    }
}

}  // namespace group_add_dlg_test
