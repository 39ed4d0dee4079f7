// The catalogue of command bars: the bars in registration order, the items at the positions
// callers address, texts fetched per id and literal captions in the process code page, and the
// shared view-layout and chart-type pop-ups copied into each bar that holds one.
#include "console/frame/command_bar_catalogue.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "platform/modules.h"
#include "platform/threads.h"
#include "skin/controls/ds_menu_item.h"
#include "textpack/textpack.h"

namespace {

// Frees through FreeDSMenuItem rather than delete, so a bar is released even when a failed ASSERT
// leaves the test early. Sub-items are handed around as raw pointers into the tree and must not be
// used once the Tree that holds them is gone.
struct TreeDeleter {
    void operator()(DSMenuItem* item) const { FreeDSMenuItem(item); }
};
using Tree = std::unique_ptr<DSMenuItem, TreeDeleter>;

// FakeText has no object to record into, so the list is reached through this global. It is null
// except while a test points it at a local vector; that test must set it back to null before the
// vector goes out of scope, or the next lookup would write into a dead vector.
std::vector<unsigned>* g_lookups = nullptr;

// Texts "T<id>", each lookup recorded.
std::string FakeText(unsigned id) {
    if (g_lookups != nullptr) g_lookups->push_back(id);
    // The id stays readable in the result, so a caption of "T33158" shows that the item asked for
    // text 33158, without loading the text module.
    return "T" + std::to_string(id);
}

// Builds a bar by key with the fake texts. An unknown key is reported as a failure and gives an
// empty Tree. EXPECT is used because gtest's ASSERT macros only work in functions that return
// void.
Tree Build(const char* key) {
    const CommandBarRow* row = FindCommandBarRow(key);
    EXPECT_NE(row, nullptr) << key;
    return Tree(row != nullptr ? BuildCommandBar(*row, &FakeText) : nullptr);
}

// Entry i must equal the key of catalogue row i. A new bar has to be entered here at the same
// place, otherwise the count check fails, and with it the comparison of the rows behind it.
const char* const kRegistrationOrder[] = {
    "TOOL_MONITOR_GROUP",
    "TOOL_SE",
    "TOOL_GROUP_OPERATE",
    "TOOL_DEVICE_OPERATE",
    "TOPO_TOPOGROUP_L",
    "MAINTOPO_L",
    "TOOL_STATISTIC_VIEW",
    "TOOL_MONITOR_OBJECT",
    "TOOL_MONITOR_SITE",
    "TOOL_TASK_VISA",
    "TOOL_TASK_ABSOLUT",
    "TOOL_TASK_SYSSET",
    "TOOL_OPERATELOGVIEW",
    "TOOL_ALERTLOGVIEW",
    "TOOL_EVENTVIEW",
    "TOOL_SYSLOGVIEW",
    "TOOL_ALERTGROUP",
    "TOOL_ALERTSETVIEW",
    "TOOL_ALERTGROUPADD",
    "TOOL_ALERTGROUPEDIT",
    "TOOL_ALERTTREESETADD",
    "TOOL_ALERTTREESETEDIT",
    "TOOL_EMAIL_SEND",
    "TOOL_EMAIL_RECEIVE",
    "TOOL_SMSCOM_SEND",
    "TOOL_SMS_RECEIVE",
    "TOOL_SMSDLL_SEND",
    "TOOL_ALERTTEMPLATEMSG",
    "TOOL_ALERTTEMPLATEEMIAL",
    "TOOL_DEVICE_DROP_EDIT",
    "TOOL_DEVICE_DROP_EDITNAME",
    "TOOL_VSIO_VIEW",
    "TOOL_ALLDEVICE_VIEW",
    "TOOL_VIEWMONITOR_VIEW",
    "TOOL_MONITOR_VIEWPOP",
    "TOOL_MONOTOR_TEST",
    "TOOL_HANDTAIL_VIEW",
    "TOOL_MYVIEW",
    "TOOL_HANDTAIL_GROUP",
    "TOOL_MYVIEW_GROUP",
    "TOOL_ADD_REALREPORT",
    "TOOL_EDIT_REALREPORT",
    "TOOL_REALREPORT",
    "TOOL_REALREPORT_MONITOR",
    "TOOL_ALERTREPORT",
    "TOOL_HISTORYFLOW_TCHART",
    "TOOL_HISTORYFLOW_LIST",
    "TOOL_HISTORYFLOW_CONFIG",
    "TOOL_FAULTCATEGORY_ADD",
    "TOOL_FAULTCATEGORY",
    "TOOL_FAULTSTATIS",
    "TOOL_DEVICEALERTEVENT",
    "TOOL_FAULTSTATIS_ADD",
    "TOOL_FAULTREPORT",
    "TOOL_SITEREPORTNETWORK",
    "TOOL_SITE_REPORT",
    "TOOL_SITE_REPORTEX",
    "TOOL_SITE_LIST",
    "TOOL_SE_GROUP",
    "TOOL_TOTAL_REPORT",
    "TOOL_TOTAL_REPORT_PC",
    "TOOL_LISTTOEXCEL",
    "TOOL_USER",
    "TOOL_USERGROUP",
    "TOOL_STATISREPORT",
    "TOOL_STATISLISTREPORT",
    "TOOL_STATISREPORTEDIT",
    "TOOL_STATISTREEEDIT",
    "TOOL_HISTORYFLOW_EDIT",
    "TOPO_RIGHTTOPOROOT",
    "TOPO_RIGHTTOPOGROUPTOOL",
    "TOPO_RIGHTTOPOTOOL",
    "TOPO_RIGHTTOPOONLYTOOL",
    "TOPO_MAINTOPOVIEWWHITESPACE",
    "TOPO_SUBTOPOVIEWWHITESPACE",
    "TOOL_MENU_LOGICMAP",
    "TOOL_ACCENDANT",
    "TOOL_MAINTAIN",
    "TOOL_MONITORSTATIS",
    "TOOL_DEVICEALLDLG_MENU",
    "TOOL_DEVICECOMDLG_MENU",
    "TOOL_VISIOSHOW",
    "TOOL_TOPN_MENU",
    "TOOL_TOPN_ALERT_MENU",
    "TOOL_TOPN_DMNG_MENU",
    "TOOL_TOPN_DDETAIL_MENU",
    "TOOL_TOPN_ADD_MENU",
    "TOOL_TOPN_EDIT_MENU",
    "TOOL_TOPN_TCHART_MENU",
    "TOOL_TOPN_ALERTDETAIL_MENU",
    "TOOL_TOPN_LIST_MENU",
    "TOOL_GISTOPO",
    "TOOL_ALERTEVENTVIEW",
    "TOOL_MENU_LOGICMNG",
    "TOOL_NIMBUSMNGVIEW",
    "TOOL_SYSLOG_MENU",
    "TOOL_SNMPTRAP_MENU",
    "TOOL_ORIGINALREPORT",
    "TOOL_HISTORYFLOWLIST",
    "TOOL_URLFAULTREPORT",
    "TOOL_STATISLIST",
    "TOOL_ORIGINALLIST",
    "TOOL_GROUPDEVICE_MENU",
    "TOOL_OVERVIEW_MENU",
    "TOPO_RIGHT_POP",
    "TOOL_TOPOBOX_HUB",
    "TOOL_TOPOBOX_STATIC",
    "TOOL_TOPOBOX_CHILDTOP",
    "TOOL_TOPOBOX_CONTAINER",
    "TOOL_TOPOCHART_CLICKE",
    "TOOL_TOPOLOGIC_LINE",
    "TOOL_TOPLREADER_LINE",
    "TOOL_LOGICTOPO_MENU",
    "TOOL_LOGICDEVICE_MENU",
    "TOOL_LOGICMAPMENU",
    "TOOL_LOGICSTATICMENU",
    "TOOL_LOGICQUOTAMENU",
    "TOOL_LOGICCONTAINMENU",
    "TOOL_LOGICLINEMENU",
    "TOOL_DEVICE_REPORT_MENU",
    "TOOL_DEVICE_REPORT_DLV_MENU",
    "TOOL_DEVICE_REPORT_DATAREP_MENU",
    "TOOL_NETCFG_OBJECT",
    "TOOL_SNMPTRAP_OBJECT",
    "TOOL_SYSLOG_OBJECT",
    "TOOL_SYSLOGCENTER_OBJECT",
    "TOOL_SNMPTRAPCENTER_OBJECT",
};

TEST(CommandBarCatalogueTest, HoldsEveryBarOnceInRegistrationOrder) {
    auto bars = CommandBarCatalogue();
    // Fatal, because the loop indexes kRegistrationOrder by the catalogue's size and would read
    // past its end if the catalogue were longer.
    ASSERT_EQ(bars.size(), std::size(kRegistrationOrder));
    std::set<std::string> seen;
    for (size_t i = 0; i < bars.size(); ++i) {
        EXPECT_STREQ(bars[i].key, kRegistrationOrder[i]) << i;
        // insert reports false in second when the key was there already, which catches a key
        // entered twice.
        EXPECT_TRUE(seen.insert(bars[i].key).second) << bars[i].key;
        // Compares addresses, so the lookup has to return the catalogue's own row and not a copy
        // or another row with an equal key.
        EXPECT_EQ(FindCommandBarRow(bars[i].key), &bars[i]);
    }
    // The upper-case form of this key is the first row, so a null result shows that case counts in
    // the lookup.
    EXPECT_EQ(FindCommandBarRow("tool_monitor_group"), nullptr);
    EXPECT_EQ(FindCommandBarRow(""), nullptr);
}

TEST(CommandBarCatalogueTest, EveryBarIsAPopupRootLabelledWithItsKey) {
    for (const CommandBarRow& row : CommandBarCatalogue()) {
        SCOPED_TRACE(row.key);
        Tree bar(BuildCommandBar(row, &FakeText));
        ASSERT_NE(bar, nullptr);
        // Kind 1 is a pop-up. The root has neither command nor icon, and its caption is the plain
        // key, not a "T" text, so no text id is spent on it.
        EXPECT_EQ(bar->nKind, 1);
        EXPECT_EQ(bar->nCommandId, 0);
        EXPECT_EQ(bar->nState, 0);
        EXPECT_STREQ(bar->szIconKey, "");
        EXPECT_STREQ(bar->szCaption, row.key);
        EXPECT_STREQ(bar->szTip, row.key);
        // Counts direct children only, separators included. The entries of a nested pop-up belong
        // to that pop-up: TOPO_RIGHT_POP counts 21, without the six tools below its position 17.
        EXPECT_EQ(GetDSMenuSubItemCount(bar.get()), row.itemCount);
        // Separators carry nothing; every other item has both ids alike at creation.
        for (int i = 0; i < GetDSMenuSubItemCount(bar.get()); ++i) {
            DSMenuItem* item = GetDSMenuSubItem(bar.get(), i);
            // The two ids part later: the registry's SetCommandBarItem changes nCommandId and
            // leaves nFindId, so searches still work by the id given here.
            EXPECT_EQ(item->nCommandId, item->nFindId);
            // Kind 256 is a separator.
            if (item->nKind == 256) {
                EXPECT_EQ(item->nCommandId, 0);
                EXPECT_STREQ(item->szCaption, "");
                EXPECT_STREQ(item->szIconKey, "");
                EXPECT_EQ(item->nState, 0);
            }
        }
    }
}

// What callers count on at given positions: separators counted, kinds, ids, flags.
TEST(CommandBarCatalogueTest, ItemsSitAtThePositionsCallersAddress) {
    // Positions start at 0 and include separators, so adding or removing one shifts the items
    // behind it. Kind 16 is a command, 1 a pop-up, 256 a separator; 0x1010 is 16 with the 0x1000
    // bit added. In state, 0x10 means hidden, as for TOOL_MENU_LOGICMAP at 10, and 0x10000 an open
    // pop-up. The group is compared with nValue, and children counts direct sub-items.
    struct Case {
        const char* key;
        int position;
        int kind, command, state, group, children;
        const char* icon;
        const char* caption;
    } cases[] = {
        {"TOOL_TASK_SYSSET", 0, 256, 0, 0, 0, 0, "", ""},
        {"TOOL_TASK_SYSSET", 1, 16, 257, 0, 0, 0, "ICON_EDIT", "T33158"},
        {"TOOL_ALERTGROUP", 3, 256, 0, 0, 0, 0, "", ""},
        {"TOOL_ALERTGROUP", 6, 16, 309, 0, 0, 0, "ICON_REFRESH", "T33401"},
        {"TOPO_RIGHT_POP", 17, 1, 534, 0, 0, 6, "ICON_ORDER", "T33473"},
        {"TOPO_RIGHT_POP", 20, 16, 436, 0, 0, 0, "", "设为核心设备"},
        {"TOPO_RIGHT_POP", 9, 16, 465, 0, 0, 0, "", "T62872"},
        {"TOOL_MENU_LOGICMAP", 10, 16, 435, 0x10, 0, 0, "ICON_EDIT", "T34495"},
        {"TOOL_MENU_LOGICMAP", 9, 16, 434, 0, 0, 0, "ICON_EDIT", "T34785"},
        {"TOOL_SNMPTRAP_OBJECT", 0, 0x1010, 361, 0x1000, 1, 0, "ICON_FIND", "T32967"},
        {"TOOL_SNMPTRAP_OBJECT", 1, 0x1010, 363, 0, 1, 0, "ICON_FIND", "T32809"},
        {"TOOL_SNMPTRAPCENTER_OBJECT", 0, 0x1010, 361, 0x1000, 1, 0, "ICON_FIND", "T32967"},
        {"TOOL_SYSLOG_OBJECT", 0, 0x1010, 361, 0x1000, 1, 0, "ICON_FIND", "T32967"},
        {"TOOL_SYSLOGCENTER_OBJECT", 0, 0x1010, 361, 0x1000, 1, 0, "ICON_FIND", "T32967"},
        {"TOOL_SYSLOGCENTER_OBJECT", 8, 1, 257, 0, 0, 4, "ICON_ORDER", "T34590"},
        {"TOOL_ALERTREPORT", 0, 0x1010, 361, 0, 0, 0, "ICON_FIND", "T32967"},
        {"TOOL_MONITOR_GROUP", 7, 1, 257, 0, 0, 4, "ICON_ORDER", "T32813"},
        {"TOOL_ALLDEVICE_VIEW", 0, 1, 256, 0x10000, 0, 5, "ICON_ORDER", "T34591"},
        {"TOOL_ALLDEVICE_VIEW", 1, 1, 256, 0x10000, 0, 2, "ICON_ORDER", "T33615"},
        {"TOOL_SITE_REPORT", 6, 16, 330, 0, 2, 0, "ICON_AREA", "T33553"},
        {"TOOL_NETCFG_OBJECT", 13, 16, 639, 0, 0, 0, "NETCONFIG_CLEAR", "T61371"},
        {"TOOL_OVERVIEW_MENU", 10, 16, 309, 0, 0, 0, "ICON_REFRESH", "T33401"},
        {"TOOL_DEVICEALERTEVENT", 3, 0x1010, 3, 0, 1, 0, "ICON_FIND", "T34592"},
        {"TOOL_LOGICTOPO_MENU", 23, 16, 437, 0, 0, 0, "", "返回上一级"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.position));
        Tree bar = Build(c.key);
        DSMenuItem* item = GetDSMenuSubItem(bar.get(), c.position);
        // Stops at a position the bar does not have, before the item is read.
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->nKind, c.kind);
        EXPECT_EQ(item->nCommandId, c.command);
        EXPECT_EQ(item->nState, c.state);
        EXPECT_EQ(item->nValue, c.group);
        EXPECT_EQ(GetDSMenuSubItemCount(item), c.children);
        EXPECT_STREQ(item->szIconKey, c.icon);
        // Compared as strings, so a difference is printed as text and not as two addresses.
        EXPECT_EQ(std::string(item->szCaption), c.caption);
    }
}

TEST(CommandBarCatalogueTest, RemoteToolsPopupHoldsItsSixLiteralEntries) {
    Tree bar = Build("TOPO_RIGHT_POP");
    // Fatal, since position 17 is read next. The registry's mask for the remote tools addresses
    // the pop-up by the same position, so moving it breaks both.
    ASSERT_EQ(GetDSMenuSubItemCount(bar.get()), 21);
    DSMenuItem* tools = GetDSMenuSubItem(bar.get(), 17);
    const std::vector<std::string> names = {"Ping",       "Telnet",          "SSH",
                                            "TraceRoute", "Terminal Client", "Https"};
    ASSERT_EQ(GetDSMenuSubItemCount(tools), 6);
    for (int i = 0; i < 6; ++i) {
        DSMenuItem* entry = GetDSMenuSubItem(tools, i);
        // The commands run on from the pop-up's own 534: Ping at 0 is 535, SSH at 2 is 537, Https
        // at 5 is 540. The order of the names therefore decides which command each one sends.
        EXPECT_EQ(entry->nCommandId, 535 + i);
        EXPECT_EQ(entry->nKind, 16);
        EXPECT_EQ(entry->szCaption, names[i]);
        EXPECT_EQ(entry->szTip, names[i]);
    }
}

// One command id may stand for several items that only their texts and selection tell apart.
TEST(CommandBarCatalogueTest, SharedCommandIdsKeepTheirOwnTexts) {
    Tree group = Build("TOOL_SE_GROUP");
    // The entries sit one level down, in the pop-up at position 8, so they are fetched from that
    // item and not from the bar.
    DSMenuItem* radio = GetDSMenuSubItem(group.get(), 8);
    ASSERT_EQ(GetDSMenuSubItemCount(radio), 4);
    const char* captions[] = {"T33690", "T32812", "T34352", "T34601"};
    for (int i = 0; i < 4; ++i) {
        DSMenuItem* entry = GetDSMenuSubItem(radio, i);
        // All four entries share command 257 and group 1. A search by id can return only one of
        // them, so the others have to be addressed by position.
        EXPECT_EQ(entry->nCommandId, 257);
        EXPECT_EQ(entry->nValue, 1);
        EXPECT_STREQ(entry->szCaption, captions[i]);
    }
    Tree view = Build("TOOL_HANDTAIL_VIEW");
    EXPECT_EQ(GetDSMenuSubItem(view.get(), 4)->nCommandId, 334);
    EXPECT_EQ(GetDSMenuSubItem(view.get(), 5)->nCommandId, 334);
    EXPECT_STREQ(GetDSMenuSubItem(view.get(), 4)->szCaption, "T33270");
    EXPECT_STREQ(GetDSMenuSubItem(view.get(), 5)->szCaption, "T34429");
    // Caption and tooltip by their own ids.
    EXPECT_STREQ(GetDSMenuSubItem(view.get(), 3)->szCaption, "T32894");
    EXPECT_STREQ(GetDSMenuSubItem(view.get(), 3)->szTip, "T34455");
    // A literal with a tooltip of its own.
    Tree chart = Build("TOOL_TOPOCHART_CLICKE");
    // Literal captions may carry a different literal as their tooltip; entry 1 has a longer
    // caption than tip.
    DSMenuItem* lines = GetDSMenuSubItem(chart.get(), 10);
    ASSERT_EQ(GetDSMenuSubItemCount(lines), 8);
    EXPECT_STREQ(GetDSMenuSubItem(lines, 1)->szCaption, "不显示本图和子图线路信息");
    EXPECT_STREQ(GetDSMenuSubItem(lines, 1)->szTip, "不显示线路信息");
}

TEST(CommandBarCatalogueTest, CaptionAndTooltipAreLookedUpApartEvenWithOneId) {
    std::vector<unsigned> lookups;
    g_lookups = &lookups;
    // The two bars are built in separate statements because the expected list depends on this
    // order: first the lookups of TOOL_TASK_SYSSET, then those of TOOL_LOGICDEVICE_MENU.
    Tree sysset = Build("TOOL_TASK_SYSSET");
    Tree pop = Build("TOOL_LOGICDEVICE_MENU");
    // Recording ends before the vector is compared and before it goes out of scope.
    g_lookups = nullptr;
    // The separator asks for nothing, the command twice.
    std::vector<unsigned> want = {33158, 33158};
    // Literal captions ask for nothing: 450 (33158), "复制", the pop-up 33847 with 32856 and
    // 34621, 408, 409, 452, 392, ...
    const std::vector<unsigned> logic = {33158, 33158, 33847, 33847, 32856, 32856, 34621, 34621,
                                         34620, 34620, 34493, 34493, 33578, 33578, 33580, 33580,
                                         33990, 33990, 34742, 34742, 34741, 34741};
    want.insert(want.end(), logic.begin(), logic.end());
    // Compared as a sequence, so order and repeats count. Lookups run depth first: pop-up 33847
    // asks twice, then its children 32856 and 34621 twice each, and only then comes the next
    // sibling, 34620. Fetching a text once and using it for both caption and tooltip would shorten
    // the list and fail here.
    EXPECT_EQ(lookups, want);
}

TEST(CommandBarCatalogueTest, LiteralCaptionsAreHandedOutInTheProcessCodePage) {
    const UINT saved = tarvex::ansi_code_page();
    // Set before building, because literals are converted while the bar is built. 936 is the
    // Windows code page for GBK.
    ASSERT_TRUE(tarvex::set_ansi_code_page(936));
    Tree root = Build("TOPO_RIGHTTOPOROOT");
    Tree pop = Build("TOPO_RIGHT_POP");
    // Put back at once, as the setting belongs to the process and other tests compare Chinese
    // captions byte for byte. The checks below still find GBK bytes, so a built bar keeps the code
    // page it was built in.
    tarvex::set_ansi_code_page(saved);
    // "搜索设备" in GBK.
    EXPECT_EQ(std::string(GetDSMenuSubItem(root.get(), 2)->szCaption),
              "\xCB\xD1\xCB\xF7\xC9\xE8\xB1\xB8");
    // Four characters at two bytes each. The tooltip repeats the caption here and has to go
    // through the same conversion.
    EXPECT_EQ(std::string(GetDSMenuSubItem(root.get(), 2)->szTip),
              "\xCB\xD1\xCB\xF7\xC9\xE8\xB1\xB8");
    // Plain ASCII stays as it is.
    EXPECT_STREQ(GetDSMenuSubItem(GetDSMenuSubItem(pop.get(), 17), 3)->szCaption, "TraceRoute");
}

TEST(CommandBarCatalogueTest, SharedPopupsAreFreshCopiesWithTheirGroups) {
    Tree view = Build("TOOL_HANDTAIL_VIEW");
    Tree mine = Build("TOOL_MYVIEW");
    DSMenuItem* layouts = GetDSMenuSubItem(view.get(), 0);
    DSMenuItem* charts = GetDSMenuSubItem(view.get(), 1);
    DSMenuItem* myLayouts = GetDSMenuSubItem(mine.get(), 0);
    // Each bar needs its own copy: opening, hiding or replacing an entry in one bar would
    // otherwise show in the other.
    ASSERT_NE(layouts, myLayouts);
    for (DSMenuItem* l : {layouts, myLayouts}) {
        EXPECT_EQ(l->nKind, 1);
        EXPECT_EQ(l->nCommandId, 0);
        EXPECT_EQ(l->nState, 0);  // not open
        EXPECT_STREQ(l->szCaption, "T33061");
        ASSERT_EQ(GetDSMenuSubItemCount(l), 15);
        for (int i = 0; i < 15; ++i) {
            DSMenuItem* entry = GetDSMenuSubItem(l, i);
            // Layout commands are the position plus one, so they run from 1 at position 0 to 15 at
            // position 14.
            EXPECT_EQ(entry->nCommandId, i + 1);
            EXPECT_EQ(entry->nValue, 1);
            EXPECT_STREQ(entry->szIconKey, "ICON_VIEW");
        }
    }
    // The chart types are open in this bar.
    EXPECT_EQ(charts->nState, 0x10000);
    EXPECT_STREQ(charts->szCaption, "T33015");
    // Listed by position, not by id: 330 comes before 329, so an entry's place cannot be worked
    // out from its command.
    const int ids[] = {328, 330, 329, 331};
    const char* icons[] = {"ICON_LINE", "ICON_AREA", "ICON_BAR", "HDANTAIL_ROOT"};
    ASSERT_EQ(GetDSMenuSubItemCount(charts), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(GetDSMenuSubItem(charts, i)->nCommandId, ids[i]);
        // Chart types carry group 2 and layouts group 1, which keeps the two sets apart although
        // both pop-ups sit in the same bar.
        EXPECT_EQ(GetDSMenuSubItem(charts, i)->nValue, 2);
        EXPECT_STREQ(GetDSMenuSubItem(charts, i)->szIconKey, icons[i]);
    }
    // The builders on their own give the same trees.
    Tree alone(BuildChartTypeMenu(&FakeText));
    ASSERT_NE(alone, nullptr);
    // Built on its own the pop-up is closed. The open state 0x10000 seen above thus comes from the
    // bar that holds the copy, not from the builder.
    EXPECT_EQ(alone->nState, 0);
    EXPECT_EQ(GetDSMenuSubItemCount(alone.get()), 4);
    Tree layoutAlone(BuildViewLayoutMenu(&FakeText));
    EXPECT_EQ(GetDSMenuSubItemCount(layoutAlone.get()), 15);
}

// Every text id a bar names is in the shipped text module, in English and in Chinese: a missing
// one would show an empty row.
TEST(CommandBarCatalogueTest, EveryTextIdExistsInBothLanguages) {
    std::vector<unsigned> ids;
    // Building every bar with FakeText collects the ids from the same path the console uses, so a
    // newly added bar is covered without a list to maintain here.
    g_lookups = &ids;
    for (const CommandBarRow& row : CommandBarCatalogue()) {
        Tree bar(BuildCommandBar(row, &FakeText));
        ASSERT_NE(bar, nullptr);
    }
    // The shared pop-ups are also built on their own, so their ids are checked whether or not a
    // bar holds them.
    Tree layouts(BuildViewLayoutMenu(&FakeText));
    Tree charts(BuildChartTypeMenu(&FakeText));
    g_lookups = nullptr;
    // Ids repeat, since caption and tooltip each ask and bars share texts. The set leaves one
    // check per id and language.
    const std::set<unsigned> unique(ids.begin(), ids.end());
    // Guards against a hollow pass: if recording stopped working, the loop below would have
    // nothing to check and still succeed.
    ASSERT_GT(unique.size(), 200u);

    HMODULE module = LoadLibraryA("Textpack.dll");
    ASSERT_NE(module, nullptr) << tarvex::last_load_error();
    // The export is spelled "LoadStirng". GetProcAddress matches names exactly, so a corrected
    // spelling here would return null.
    auto load = reinterpret_cast<LoadStirngFn>(GetProcAddress(module, "LoadStirng"));
    ASSERT_NE(load, nullptr);
    // The language follows the thread's locale, which outlives this test and is therefore saved.
    const LCID saved = GetThreadLocale();
    // 1033 is English (United States), 2052 Chinese (Simplified, China).
    for (LCID locale : {LCID(1033), LCID(2052)}) {
        SetThreadLocale(locale);
        for (unsigned id : unique) {
            char text[256] = {};
            // EXPECT and not ASSERT: one run lists each missing id, and the test still reaches the
            // lines that restore the locale and release the module.
            EXPECT_GT(load(id, text, sizeof text), 0) << "text " << id << " locale " << locale;
        }
    }
    SetThreadLocale(saved);
    FreeLibrary(module);
}

}  // namespace
