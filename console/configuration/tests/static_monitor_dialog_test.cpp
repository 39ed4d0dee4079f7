// The device and monitor statistics: the counting over a table of objects (placeholders left
// out, devices grouped by template label, monitors by plug-in name), and the dialog on the
// headless screen with its lists and totals in English and Chinese
// (<build>/artefacts/console/configuration/).
#include "console/configuration/static_monitor_dialog.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "console/configuration/object_statistics.h"
#include "console/configuration/register.h"
#include "console/core/resource_ini.h"
#include "console/data/comm_obj.h"
#include "console/data/data_host.h"
#include "console/frame/command_dialogs.h"
#include "testing/skin/skin_dialog_fixture.h"

namespace static_monitor_dialog_test {

// Objects of a test: kind, and the plug-in name (monitors) or device type (devices).
struct ObjectRow {
    const char* id;
    int kind;
    const char* value;  // null: the property is missing
};

class Objects {
public:
    explicit Objects(const std::vector<ObjectRow>& rows) {
        for (const ObjectRow& row : rows) {
            auto object = std::make_unique<CCommObj>(SharedText("127.0.0.1"), 8121, SharedText());
            object->m_nType = row.kind;
            if (row.value != nullptr)
                object->SetProp("", row.kind == 1 ? "zqpluginname" : "zqdevicetype", false,
                                PropertyValue(row.value));
            map[row.id] = object.get();
            owned.push_back(std::move(object));
        }
    }
    std::unordered_map<std::string, CCommObj*> map;
    std::vector<std::unique_ptr<CCommObj>> owned;
};

// Template labels of the known device types.
bool LabelOf(const std::string& type, std::string& label) {
    static const std::map<std::string, std::string> labels{
        {"Server\\Windows\\Win2008", "Windows server"},
        {"Server\\Windows\\Win2012", "Windows server"},
        {"Network\\Switch", "Switch"},
        {"Server\\Windows\\NullDevice", "Null"},
    };
    auto it = labels.find(type);
    if (it == labels.end()) return false;
    label = it->second;
    return true;
}

std::map<std::string, int> AsMap(const CTplCountMap& counts) {
    std::map<std::string, int> out;
    for (const CTplCount& group : counts.Groups()) out[group.m_strText] = group.m_nCount;
    return out;
}

TEST(ObjectStatisticsTest, CountsMonitorsByPluginAndDevicesByTemplateLabel) {
    const struct {
        const char* what;
        std::vector<ObjectRow> objects;
        std::map<std::string, int> monitors;
        std::map<std::string, int> devices;
    } cases[] = {
        {"empty", {}, {}, {}},
        {"placeholders left out",
         {{"1.SD.2.SubMonitor.NullPlugin_", 1, "NullPlugin"},
          {"1.SD.9", 2, "Server\\Windows\\NullDevice"},
          {"1.SD.2.SubMonitor.Ping_1", 1, "Ping"}},
         {{"Ping", 1}},
         {}},
        {"one label for two types",
         {{"1.SD.2", 2, "Server\\Windows\\Win2008"},
          {"1.SD.3", 2, "Server\\Windows\\Win2012"},
          {"1.SD.4", 2, "Network\\Switch"}},
         {},
         {{"Windows server", 2}, {"Switch", 1}}},
        {"no template, no type, groups and other kinds",
         {{"1.SD.5", 2, "Unknown\\Type"},
          {"1.SD.6", 2, nullptr},
          {"1.SD.6.SubMonitor.Cpu_1", 1, "Cpu"},
          {"1.SD.6.SubMonitor.Cpu_2", 1, "Cpu"},
          {"1.SD.6.SubMonitor.X", 1, nullptr},
          {"1.SG.1", 3, "Ping"}},
         {{"Cpu", 2}},
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Objects objects(c.objects);
        CTplCountMap monitors, devices;
        CountObjectStatistics(objects.map, LabelOf, monitors, devices);
        EXPECT_EQ(AsMap(monitors), c.monitors);
        EXPECT_EQ(AsMap(devices), c.devices);
        int monitorSum = 0, deviceSum = 0;
        for (const auto& [name, count] : c.monitors) monitorSum += count;
        for (const auto& [name, count] : c.devices) deviceSum += count;
        EXPECT_EQ(monitors.Total(), monitorSum);
        EXPECT_EQ(devices.Total(), deviceSum);
    }
}

TEST(ObjectStatisticsTest, TotalTextTakesTheNumberWithoutBeingAFormat) {
    EXPECT_EQ(CStaticMonitorDialog::FormatTotal("Monitors in all: %d", 12), "Monitors in all: 12");
    EXPECT_EQ(CStaticMonitorDialog::FormatTotal("%s %d %n", 3), "%s 3 %n");
    EXPECT_EQ(CStaticMonitorDialog::FormatTotal("Total", 0), "Total 0");
}

// Texts from Textpack in the language of the test.
class TextHost : public CDataHost {
public:
    CResourceIni texts;
    std::string LoadText(int id) override {
        return id < 0 ? std::string() : CResourceIni::LoadText(&texts, static_cast<unsigned>(id));
    }
};

class StaticMonitorDialogTest : public SkinDialogFixture<::testing::Test> {
protected:
    StaticMonitorDialogTest() : SkinDialogFixture(640, 600, "artefacts/console/configuration") {}
    void SetUp() override {
        SkinDialogFixture::SetUp();
        UseLanguage(1033);
        SetDataHost(&host_);
    }
    void TearDown() override {
        SkinDialogFixture::TearDown();
        SetDataHost(nullptr);
    }
    void UseLanguage(LCID locale) {
        SetThreadLocale(locale);
        host_.texts.UseTextModule(textModule_);
        host_.texts.m_pTable->SetLanguage(locale == 1033 ? 1 : 0);
    }
    static std::vector<std::vector<std::string>> Rows(CDSListCtrl& list) {
        std::vector<std::vector<std::string>> rows;
        for (int i = 0; i < list.GetItemCount(); ++i)
            rows.push_back(
                {list.GetItemText(i, 0).GetString(), list.GetItemText(i, 1).GetString()});
        return rows;
    }
    static std::string TextOf(CWnd& wnd) {
        CString text;
        wnd.GetWindowText(text);
        return text.GetString();
    }
    TextHost host_;
};

TEST_F(StaticMonitorDialogTest, ListsTheCountsWithTheirTotalsInEnglishAndChinese) {
    Objects objects({{"1.SD.2", 2, "Server\\Windows\\Win2008"},
                     {"1.SD.3", 2, "Server\\Windows\\Win2012"},
                     {"1.SD.4", 2, "Network\\Switch"},
                     {"1.SD.2.SubMonitor.Ping_1", 1, "Ping"},
                     {"1.SD.2.SubMonitor.NullPlugin_", 1, "NullPlugin"},
                     {"1.SD.3.SubMonitor.Ping_1", 1, "Ping"},
                     {"1.SD.4.SubMonitor.Cpu_1", 1, "Cpu"}});
    CStaticMonitorDialog::Source source;
    source.objects = [&](std::unordered_map<std::string, CCommObj*>& out) { out = objects.map; };
    source.labelOf = LabelOf;
    const struct {
        LCID locale;
        const char* shot;
    } cases[] = {{1033, "statistics-en"}, {2052, "statistics-zh"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shot);
        UseLanguage(c.locale);
        CStaticMonitorDialog dialog(source);
        ASSERT_TRUE(dialog.Create(CStaticMonitorDialog::kTemplate, nullptr));
        dialog.ShowWindow(SW_SHOW);
        Shot(c.shot);
        auto devices = Rows(dialog.m_listDevice);
        auto monitors = Rows(dialog.m_listMonitor);
        std::sort(devices.begin(), devices.end());
        std::sort(monitors.begin(), monitors.end());
        EXPECT_EQ(devices, (std::vector<std::vector<std::string>>{{"Switch", "1"},
                                                                  {"Windows server", "2"}}));
        EXPECT_EQ(monitors, (std::vector<std::vector<std::string>>{{"Cpu", "1"}, {"Ping", "2"}}));
        EXPECT_EQ(TextOf(dialog.m_stDeviceTotal),
                  CStaticMonitorDialog::FormatTotal(host_.LoadText(kTextStatDeviceTotal), 3));
        EXPECT_EQ(TextOf(dialog.m_stMonitorTotal),
                  CStaticMonitorDialog::FormatTotal(host_.LoadText(kTextStatMonitorTotal), 3));
        EXPECT_EQ(dialog.m_listDevice.GetColumnCount(), 2);
        EXPECT_EQ(dialog.GetDlgItem(CStaticMonitorDialog::kMonitorList), &dialog.m_listMonitor);
        CRect list;
        dialog.m_listDevice.GetWindowRect(&list);
        dialog.ScreenToClient(&list);
        EXPECT_EQ(list, CRect(38, 39, 451, 202));
        dialog.DestroyWindow();
    }
}

TEST_F(StaticMonitorDialogTest, EmptyDocumentGivesEmptyListsAndZeroTotals) {
    CStaticMonitorDialog::Source source;
    source.objects = [](std::unordered_map<std::string, CCommObj*>&) {};
    CStaticMonitorDialog dialog(source);
    ASSERT_TRUE(dialog.Create(CStaticMonitorDialog::kTemplate, nullptr));
    EXPECT_EQ(dialog.m_listDevice.GetItemCount(), 0);
    EXPECT_EQ(dialog.m_listMonitor.GetItemCount(), 0);
    EXPECT_EQ(TextOf(dialog.m_stDeviceTotal),
              CStaticMonitorDialog::FormatTotal(host_.LoadText(kTextStatDeviceTotal), 0));
    EXPECT_EQ(TextOf(dialog.m_stMonitorTotal),
              CStaticMonitorDialog::FormatTotal(host_.LoadText(kTextStatMonitorTotal), 0));
    dialog.DestroyWindow();
}

TEST(StaticMonitorRegistrationTest, TheAreaRegistersTheDialogOnItsCommand) {
    RegisterCommandDialog(CStaticMonitorDialog::kCommand, nullptr);
    EXPECT_FALSE(HasCommandDialog(CStaticMonitorDialog::kCommand));
    RegisterConfiguration();
    EXPECT_TRUE(HasCommandDialog(CStaticMonitorDialog::kCommand));
    RegisterCommandDialog(CStaticMonitorDialog::kCommand, nullptr);
}

}  // namespace static_monitor_dialog_test
