// The Unix server settings and the URL device chooser on the headless screen. Unix: opened by
// EditDeviceRequest with the Unix flag, as the monitor tree opens it; the protocol choice fills
// in the port of a text field only, and only after the opening; OK comes enabled once opened
// (never view-only); the fetch buttons and the task-server notice do nothing. URL: only devices
// whose type path holds "URL" (case-sensitive), the placeholder without one, OK's outputs.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "console/common/request_dialogs.h"
#include "console/common/requests/edit_device_request.h"
#include "console/configuration/register.h"
#include "console/configuration/unix_device_dialog.h"
#include "console/configuration/url_device_dlg.h"
#include "console/controls/control_wnd.h"
#include "console/controls/dyn_evt_button.h"
#include "console/controls/dyn_evt_combo_box.h"
#include "console/data/comm_obj.h"
#include "console/data/property_value.h"
#include "local_tree_fixture.h"
#include "testing/dialog_script_owner.h"

namespace unix_url_device_dlg_test {

using local_tree_writer::TreeRow;

// These paths serve both as the device's stored type and as the request's template name, so they
// must match the paths in UnixTemplateRows letter for letter.
constexpr const char* kLinux = "Server\\UnixServer\\Linux RedHat";
constexpr const char* kAix = "Server\\UnixServer\\IBM AIX";

// Linux: the protocol choice and a text port; AIX: the port is a combo, which the choice leaves
// alone.
const std::vector<TreeRow>& UnixTemplateRows() {
    // Each row is a tree path, a value name and the value. The numbered parameters give a combo
    // its items in order: the name is the text shown and the content the value stored, so item 1
    // of the Linux protocol (counted from 0) shows "Telnet" and stands for "2". zqparamnum has to
    // agree with the number of name and content pairs below it.
    static const std::vector<TreeRow> rows = {
        {"Server\\UnixServer", "zqlabel", "Unix"},
        {"Server\\UnixServer\\Property\\InputProperty\\_target_ip", "zqcontroltype", "textbox"},
        {"Server\\UnixServer\\Property\\InputProperty\\_target_ip", "zqlabel", "Address"},
        {"Server\\UnixServer\\Linux RedHat", "zqlabel", "Linux"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type",
         "zqcontroltype", "combobox"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type", "zqlabel",
         "Protocol"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type", "zqparamnum",
         "3"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type",
         "zqparam1name", "SSH"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type",
         "zqparam1content", "1"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type",
         "zqparam2name", "Telnet"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type",
         "zqparam2content", "2"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type",
         "zqparam3name", "Rexec"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_protocol_type",
         "zqparam3content", "3"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_port", "zqcontroltype",
         "textbox"},
        {"Server\\UnixServer\\Linux RedHat\\Property\\InputProperty\\_port", "zqlabel", "Port"},
        {"Server\\UnixServer\\IBM AIX", "zqlabel", "AIX"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_protocol_type", "zqcontroltype",
         "combobox"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_protocol_type", "zqlabel",
         "Protocol"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_protocol_type", "zqparamnum", "2"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_protocol_type", "zqparam1name",
         "SSH"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_protocol_type", "zqparam1content",
         "1"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_protocol_type", "zqparam2name",
         "Telnet"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_protocol_type", "zqparam2content",
         "2"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_port", "zqcontroltype",
         "combobox"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_port", "zqlabel", "Port"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_port", "zqparamnum", "1"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_port", "zqparam1name", "22"},
        {"Server\\UnixServer\\IBM AIX\\Property\\InputProperty\\_port", "zqparam1content", "22"},
    };
    return rows;
}

// Writes the template rows into the fixture's tree file and registers the configuration dialogs,
// so that a test can open the dialog from a request alone and compare what the controls show with
// what the device object holds afterwards.
class UnixDeviceDialogTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    void SetUp() override {
        // The base fixture goes first, since the template rows are written to the tree file of its
        // host.
        LocalTreeDialogTest::SetUp();
        local_tree_writer::WriteLocalTree(host_.treeFile, "EntityTemplate", UnixTemplateRows());
        // The registrations are shared by the whole test program. Clearing them first means that
        // just those of RegisterConfiguration decide which dialog a request opens.
        ClearRequestRegistrations();
        RegisterConfiguration();
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp, so no registration is left for the next test.
        ClearRequestRegistrations();
        LocalTreeDialogTest::TearDown();
    }
    // Builds a device as if it had been loaded with its settings. The caller owns it, while the
    // request holds a plain pointer to it, so it must outlive the run of the dialog.
    static std::unique_ptr<CCommObj> StoredServer(const char* type, const char* protocol,
                                                  const char* port) {
        auto device = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
        // Kind 2 is a device. The URL chooser test below uses kind 1 for an object that must not
        // be offered.
        device->m_nType = 2;
        device->m_strName = "db1";
        for (const auto& [name, value] :
             std::vector<std::pair<const char*, const char*>>{{"zqname", "db1"},
                                                              {"zqdevicetype", type},
                                                              {"_target_ip", "10.0.0.9"},
                                                              {"_protocol_type", protocol},
                                                              {"_port", port}})
            device->SetProp("", name, true, PropertyValue(value));
        return device;
    }
    // Finds a field by the name it is saved under, such as "_port". The pointer is borrowed from
    // the dialog and ends with it; null means that the template gave no such field.
    static CControlWnd* Field(CDeviceSetDlg& d, const std::string& name) {
        for (const auto& field : d.Fields())
            if (field->m_strSaveName == name) return field.get();
        return nullptr;
    }
    // The value the field's control shows, read back as OK reads it.
    static std::string Shown(CDeviceSetDlg& d, const std::string& name) {
        CControlWnd* field = Field(d, name);
        // A missing field answers a text of its own, so a failed comparison can tell it from a
        // field that is there but empty.
        if (field == nullptr) return "<none>";
        // GetValue brings the control's present content into m_strValue. Without this call the
        // member could still hold an earlier value.
        field->GetValue();
        return field->m_strValue;
    }
    // Chooses the protocol combo's item `row` as the operator does (the reflected selection).
    static void ChooseProtocol(CDeviceSetDlg& d, int row) {
        // The function returns void because ASSERT_NE needs that. A failed assertion leaves only
        // this helper, and the calling step goes on.
        auto* combo = dynamic_cast<CDynEvtComboBox*>(Field(d, "_protocol_type")->GetControl());
        ASSERT_NE(combo, nullptr);
        combo->SetCurSel(row);
        // SetCurSel sends no CBN_SELCHANGE of its own, so the notice is sent by hand in the form
        // Windows uses: control id in the low word, notification code in the high word, the
        // combo's handle in lParam. SendMessage returns after the handler has run, so the port can
        // be read straight afterwards.
        d.BasePage().SendMessage(WM_COMMAND, MAKEWPARAM(combo->GetDlgCtrlID(), CBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(combo->m_hWnd));
    }
    // Through the registry, as the monitor tree opens it.
    INT_PTR Run(EditDeviceRequest& request, std::vector<std::function<void(CDSDialog&)>> steps) {
        // RunDialog picks the dialog class from the request, so the steps receive the common base
        // CDSDialog and cast it to the class they expect. The answer is the dialog's own result,
        // such as IDOK.
        return RunDialogScriptWith<CDSDialog>(
            std::move(steps), [&](CWnd& owner) { return RunDialog(owner.m_hWnd, request); });
    }
};

TEST_F(UnixDeviceDialogTest, TheProtocolFillsInATextPortAfterTheOpening) {
    // The stored port 2222 is neither 22 nor 23, so any filling in shows. Row 1 on Linux holds
    // content "2", for which PortOfProtocol answers "23", and that replaces 2222. Row 2 holds "3",
    // which has no port, so 2222 stays. On AIX row 1 is Telnet as well, yet the port combo keeps
    // 22.
    const struct {
        const char* type;
        const char* storedPort;
        int row;
        const char* port;  // shown after the choice
    } cases[] = {
        {kLinux, "2222", 0, "22"},    // SSH
        {kLinux, "2222", 1, "23"},    // Telnet
        {kLinux, "2222", 2, "2222"},  // any other choice: untouched
        {kAix, "22", 1, "22"},        // a combo port is left alone
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.type) + " row " + std::to_string(c.row));
        // Protocol "3" is stored in every case, so choosing SSH or Telnet is a real change from
        // what the dialog opened with.
        auto device = StoredServer(c.type, "3", c.storedPort);
        EditDeviceRequest request;
        request.object = device.get();
        request.unixServer = true;
        request.templateName = c.type;
        // The step copies its findings into these locals because the dialog and its fields are
        // gone once Run returns.
        std::string opened, after;
        bool unixDialog = false, okEnabled = false;
        const INT_PTR result = Run(request, {[&](CDSDialog& dialog) {
                                       auto* d = dynamic_cast<CUnixDeviceDialog*>(&dialog);
                                       // Noted before the assertion, which leaves only the lambda;
                                       // the check after Run reads this flag.
                                       unixDialog = d != nullptr;
                                       ASSERT_NE(d, nullptr);
                                       okEnabled = d->GetDlgItem(IDOK)->IsWindowEnabled();
                                       // Has to be read before the protocol is chosen, as it shows
                                       // what the opening alone did to the port.
                                       opened = Shown(*d, "_port");
                                       ChooseProtocol(*d, c.row);
                                       after = Shown(*d, "_port");
                                       // The same command a click on OK sends. It is handled
                                       // before SendMessage returns, so saving is part of this
                                       // step.
                                       d->SendMessage(WM_COMMAND, IDOK, 0);
                                   }});
        EXPECT_TRUE(unixDialog);
        EXPECT_TRUE(okEnabled) << "OK is enabled once the opening has finished";
        EXPECT_EQ(opened, c.storedPort) << "showing the stored values rewrites nothing";
        EXPECT_EQ(after, c.port);
        EXPECT_EQ(result, IDOK);
        PropertyValue port;
        // Read from the device object itself, not from the dialog: request.object points to it,
        // and OK writes the fields back there.
        ASSERT_TRUE(device->GetPropertyValue("_port", port));
        EXPECT_EQ(port.m_strValue, c.port) << "the shown port is what OK saves";
    }
}

TEST_F(UnixDeviceDialogTest, ViewOnlyKeepsOkDisabledAndFetchNoticesDoNothing) {
    auto device = StoredServer(kLinux, "1", "22");
    EditDeviceRequest request;
    request.object = device.get();
    request.unixServer = true;
    request.viewOnly = 1;
    request.templateName = kLinux;
    // Starts as true, the opposite of what is expected, so the test also fails if the step never
    // runs.
    bool okEnabled = true;
    // Collects the text of the message boxes shown while the dialog runs, which lets the test
    // check that the task-server notice is absent.
    std::string boxes = Boxes([&] {
        Run(request, {[&](CDSDialog& dialog) {
                okEnabled = dialog.GetDlgItem(IDOK)->IsWindowEnabled();
                // A fetch button's notice would ask for a task server in the plain dialog.
                dialog.SendMessage(CDeviceSetDlg::kFetchButtonMessage, 0, 1);
                dialog.SendMessage(CDeviceSetDlg::kServerChangedMessage, 0, 0);
                // OK is disabled in view-only mode, so the step ends the dialog itself.
                dialog.EndDialog(IDCANCEL);
            }});
    });
    EXPECT_FALSE(okEnabled);
    EXPECT_EQ(boxes.find(Text(CDeviceSetDlg::kTextNoTaskServer)), std::string::npos) << boxes;
    // Without the Unix flag the plain dialog opens.
    request.unixServer = false;
    bool plain = false;
    Run(request, {[&](CDSDialog& dialog) {
            // Both casts are needed: the Unix dialog is itself a CDeviceSetDlg, so the second cast
            // would succeed for it too.
            plain = dynamic_cast<CUnixDeviceDialog*>(&dialog) == nullptr &&
                    dynamic_cast<CDeviceSetDlg*>(&dialog) != nullptr;
            dialog.EndDialog(IDCANCEL);
        }});
    EXPECT_TRUE(plain);
    // The argument is the protocol's stored content and not a port, hence "22" has no answer.
    // EXPECT_STREQ tells a null pointer from an empty text, so an unknown or empty protocol must
    // give "" and not null.
    for (const auto& [protocol, port] : std::vector<std::pair<const char*, const char*>>{
             {"1", "22"}, {"2", "23"}, {"0", ""}, {"22", ""}, {"", ""}})
        EXPECT_STREQ(CUnixDeviceDialog::PortOfProtocol(protocol), port) << protocol;
}

TEST_F(UnixDeviceDialogTest, ScreenshotsInBothLanguages) {
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        // The language is set before the dialog opens, so that its texts load in it; the tag keeps
        // the two pictures under separate names.
        UseLanguage(locale);
        auto device = StoredServer(kLinux, "1", "22");
        EditDeviceRequest request;
        request.object = device.get();
        request.unixServer = true;
        request.templateName = kLinux;
        request.title = "db1";
        Run(request, {[&](CDSDialog& dialog) {
                Shot(std::string("unix-device-settings-") + tag);
                dialog.EndDialog(IDCANCEL);
            }});
    }
}

// Stands in for the monitor tree: the tests add objects to the fixture, and Source hands them to
// the chooser through callbacks.
class UrlDeviceDlgTest : public local_tree_writer::LocalTreeDialogTest {
protected:
    CCommObj* Add(const std::string& id, int kind, const char* type, const char* name) {
        // Held by unique_ptr, so the plain pointers handed out stay valid when the vector grows.
        objects_.push_back(std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText()));
        CCommObj* object = objects_.back().get();
        object->m_nType = kind;
        object->m_strName = name;
        // A null type leaves the property unset, which is different from storing an empty path.
        if (type != nullptr) object->SetProp("", "zqdevicetype", true, PropertyValue(type));
        // The node name differs from the object's own name on purpose of comparison: the list must
        // show "node portal", while OK must answer "portal".
        names_[id] = std::string("node ") + name;
        return object;
    }
    CUrlDeviceDlg::Source Source() {
        CUrlDeviceDlg::Source source;
        // The callbacks capture the fixture and read its lists when called, so objects added
        // before the dialog opens are seen, and the fixture must outlive the dialog.
        source.objects = [this](std::vector<std::pair<std::string, CCommObj*>>& out) {
            int i = 0;
            // Ids and objects are paired by position, so both lists must have the same length and
            // order. Tests therefore add through AddWithId and not through Add alone.
            for (const auto& object : objects_) out.emplace_back(ids_[i++], object.get());
        };
        source.nodeName = [this](const std::string& id) {
            const auto found = names_.find(id);
            return found != names_.end() ? found->second : std::string();
        };
        return source;
    }
    CCommObj* AddWithId(const std::string& id, int kind, const char* type, const char* name) {
        ids_.push_back(id);
        return Add(id, kind, type, name);
    }

    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::string> ids_;
    std::map<std::string, std::string> names_;
};

TEST_F(UrlDeviceDlgTest, OnlyUrlDevicesAreOfferedAndOkGivesTheChosenOne) {
    AddWithId("1.SD.1", 2, "Application\\URL\\Http", "shop");
    AddWithId("1.SD.2", 2, "Application\\url\\Http", "lower");  // the test is case-sensitive
    AddWithId("1.SD.3", 2, "Network\\Router", "router");
    AddWithId("1.SD.4", 1, "Application\\URL\\Http", "monitor");  // not a device
    AddWithId("1.SD.5", 2, "Others\\URLCheck", "portal");
    AddWithId("1.SD.6", 2, nullptr, "untyped");
    // -1 clears the selection, and OK then answers empty texts. Item 1 is the second one shown but
    // the fifth object added, so the answer "1.SD.5" proves that the chooser maps the item to its
    // device and not to a position in the source.
    for (const int chosen : {-1, 1}) {
        SCOPED_TRACE(chosen);
        std::vector<std::string> shown;
        std::string id, name;
        INT_PTR result = RunDialogScriptWith<CUrlDeviceDlg>(
            {[&](CUrlDeviceDlg& d) {
                for (int i = 0; i < d.m_cbDevices.GetCount(); ++i) {
                    CString text;
                    d.m_cbDevices.GetLBText(i, text);
                    shown.push_back(text.GetString());
                }
                d.m_cbDevices.SetCurSel(chosen);
                d.SendMessage(WM_COMMAND, IDOK, 0);
            }},
            [&](CWnd& owner) {
                CUrlDeviceDlg dialog(Source(), &owner);
                const INT_PTR r = dialog.DoModal();
                // The outputs are members of the dialog, which lives only inside this lambda, so
                // they are copied out after DoModal and before it is destroyed.
                id = dialog.m_strDeviceId;
                name = dialog.m_strDeviceName;
                return r;
            });
        EXPECT_EQ(result, IDOK);
        // The two matches come in the order of the source. "Others\\URLCheck" counts because "URL"
        // may stand anywhere in the path, even as part of a longer word.
        EXPECT_EQ(shown, (std::vector<std::string>{"node shop", "node portal"}));
        EXPECT_EQ(id, chosen < 0 ? "" : "1.SD.5");
        EXPECT_EQ(name, chosen < 0 ? "" : "portal");
    }
}

TEST_F(UrlDeviceDlgTest, WithoutUrlDevicesThePlaceholderShowsAndOkGivesNothing) {
    AddWithId("1.SD.3", 2, "Network\\Router", "router");
    for (const auto& [locale, tag] : {std::pair<LCID, const char*>{1033, "en"}, {2052, "zh"}}) {
        UseLanguage(locale);
        // The id starts as "unset", so the empty text expected below can only have come from the
        // dialog.
        std::string face, id = "unset";
        INT_PTR result = RunDialogScriptWith<CUrlDeviceDlg>(
            {[&](CUrlDeviceDlg& d) {
                face = d.m_cbDevices.GetText().GetString();
                EXPECT_EQ(d.m_cbDevices.GetCount(), 1);
                EXPECT_EQ(d.m_cbDevices.GetItemData(0), 0u) << "the notice stands for no device";
                Shot(std::string("url-device-none-") + tag);
                d.SendMessage(WM_COMMAND, IDOK, 0);
            }},
            [&](CWnd& owner) {
                CUrlDeviceDlg dialog(Source(), &owner);
                const INT_PTR r = dialog.DoModal();
                id = dialog.m_strDeviceId;
                return r;
            });
        EXPECT_EQ(result, IDOK);
        // Compared inside the loop, while the language the dialog was opened in is still the
        // current one.
        EXPECT_EQ(face, Text(CUrlDeviceDlg::kTextNoDevice));
        EXPECT_EQ(id, "");
    }
    // The language is still 2052 from the last pass of the loop, hence the "zh" picture. With this
    // device added, the chooser has a real item to select at 0 in place of the notice.
    AddWithId("1.SD.7", 2, "Application\\URL", "shop");
    RunDialogScriptWith<CUrlDeviceDlg>({[&](CUrlDeviceDlg& d) {
                                           d.m_cbDevices.SetCurSel(0);
                                           Shot("url-device-one-zh");
                                           d.EndDialog(IDCANCEL);
                                       }},
                                       [&](CWnd& owner) {
                                           CUrlDeviceDlg dialog(Source(), &owner);
                                           return dialog.DoModal();
                                       });
}

}  // namespace unix_url_device_dlg_test
