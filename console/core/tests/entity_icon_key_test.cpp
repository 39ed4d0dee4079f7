// Icon keys of tree nodes: the template of the node's kind names the icon (read from the data
// server's EntityTemplate keys), the flags give the size, the display state the colour. And the
// skin holds every key the trees may ask for.
#include "console/core/entity_icon_key.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "console/core/document_caches.h"
#include "console/core/entity_base.h"
#include "console/core/entity_template_cache.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "data_server_fixture.h"
#include "platform/modules.h"
#include "skinpack/skinpack.h"

namespace {

// Puts a data server that holds EntityTemplate keys next to a document the test fills by hand. A
// key is built from both sides: the node and its object come from the document, the icon name from
// the server unless the document's template cache has it.
class EntityIconKeyTest : public DataServerFixture {
protected:
    // The base SetUp comes first, since server_ and dir_ are used right after it. The extra keys
    // lie in a folder of their own below dir_, so LoadFixtures is pointed at just this one file.
    void SetUp() override {
        DataServerFixture::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so without this return
        // the code below would go on with a server that may not be there.
        if (HasFatalFailure()) return;
        const std::filesystem::path extra = dir_ / "icons";
        std::filesystem::create_directories(extra);
        // The stream is a temporary: it is flushed and closed at the end of this statement, before
        // LoadFixtures reads the folder. Router has a label but no zqIcon on purpose, which gives
        // the "router without zqIcon" case its COMMON icon. SwtichRouter must keep this spelling,
        // because the snmp 3 case finds its icon under that name.
        std::ofstream(extra / "icons.txt") << "key EntityTemplate Monitor\n"
                                              "prop zqIcon text DOT\n"
                                              "key EntityTemplate CriticalMonitor\n"
                                              "prop zqIcon text SUN\n"
                                              "key EntityTemplate Group\n"
                                              "prop zqIcon text FOLDER\n"
                                              "key EntityTemplate GroupOpen\n"
                                              "prop zqIcon text FOLDER_O\n"
                                              "key EntityTemplate Switch\n"
                                              "prop zqIcon text SWITCH\n"
                                              "key EntityTemplate SwtichRouter\n"
                                              "prop zqIcon text SWITCHROUTER\n"
                                              "key EntityTemplate Router\n"
                                              "prop zqlabel text Router\n";
        std::string error;
        ASSERT_TRUE(server_->LoadFixtures(extra.string(), &error)) << error;
    }

    // An object in loaded form with the given properties, and its node, both in the document.
    TreeData* Add(const std::string& id, int kind, int displayState, int objectState,
                  std::vector<std::pair<std::string, std::string>> props) {
        // The two vectors own the objects and nodes, and the document is handed raw pointers.
        // Holding them through unique_ptr keeps those addresses unchanged when a later Add makes a
        // vector grow.
        objects_.push_back(std::make_unique<CCommObj>(server, 0, ""));
        CCommObj* object = objects_.back().get();
        object->m_strId = id;
        object->m_nType = kind;
        // The object's state and the node's display state are set apart, since some keys depend on
        // both: a VADari monitor with display 3 is white when the object is in state 4, but red
        // when it is in state 3.
        object->m_nState = objectState;
        // The id doubles as the name. It is appended last and the loop assigns by name, so it
        // would replace a zqname passed in by the caller.
        props.emplace_back("zqname", id);
        for (auto& [name, value] : props) object->m_props[name] = PropertyValue(value);
        nodes_.push_back(std::make_unique<TreeData>());
        TreeData* node = nodes_.back().get();
        node->SetId(id);
        node->m_nType = kind;
        node->m_nState = displayState;
        document_.SetCommObj(id, object);
        // Object and node are filed under the same id, which ties them together. A node whose id
        // has no object gets the fixed key checked in
        // NoObjectGivesCommonSmallWhiteWhateverTheFlags.
        document_.SetTreeData(id, node);
        return node;
    }

    // The defaults ask for the small, collapsed icon with alerts on, so a test names just the
    // flags it is about. The call may change the node: for the top group it sets m_nState to 1.
    std::string Key(TreeData* node, bool large = false, bool expanded = false, bool off = false) {
        return GetEntityIconKey(document_, server, node, large, expanded, off).str();
    }

    CHqDataDocoment document_;
    std::vector<std::unique_ptr<CCommObj>> objects_;
    std::vector<std::unique_ptr<TreeData>> nodes_;
};

TEST_F(EntityIconKeyTest, TemplateOfTheKindSizeAndStateMakeTheKey) {
    // kind and display go into the node, objectState into the object, and props are the object's
    // properties that pick the template. The three flags are passed on to the key function
    // unchanged.
    struct Case {
        const char* label;
        int kind;
        int display;
        int objectState;
        std::vector<std::pair<std::string, std::string>> props;
        bool large, expanded, off;
        const char* want;
    };
    // Each row yields icon, size and colour. In "important monitor big", level 7 picks
    // CriticalMonitor and so SUN, large gives B, and display 2 gives YELLOW: SUN_B_YELLOW. Level 6
    // in the next row stays with Monitor, which pins the limit between 6 and 7. The rows also fix
    // that off changes the key only together with large, and that device types are used when
    // _snmpdevicetype is absent or is 1, 5 or -1.
    const std::vector<Case> cases = {
        {"monitor small green", 1, 1, 1, {}, false, false, false, "DOT_S_GREEN"},
        {"important monitor big",
         1,
         2,
         2,
         {{"_important_level", "7"}},
         true,
         false,
         false,
         "SUN_B_YELLOW"},
        {"importance 6 is an ordinary monitor",
         1,
         5,
         5,
         {{"_important_level", "6"}},
         false,
         false,
         false,
         "DOT_S_GRAY"},
        {"big with alerts off", 1, 3, 3, {}, true, false, true, "DOT_B_BELL_FORBIDDEN_RED"},
        {"alerts off alone changes nothing when small",
         1,
         3,
         3,
         {},
         false,
         false,
         true,
         "DOT_S_RED"},
        {"VADari in state 4 shows white for red",
         1,
         3,
         4,
         {{"zqpluginname", "VADari"}},
         false,
         false,
         false,
         "DOT_S_WHITE"},
        {"VADari in state 3 stays red",
         1,
         3,
         3,
         {{"zqpluginname", "VADari"}},
         false,
         false,
         false,
         "DOT_S_RED"},
        {"another plug-in in state 4 stays red",
         1,
         3,
         4,
         {{"zqpluginname", "Ping"}},
         false,
         false,
         false,
         "DOT_S_RED"},
        {"display 0 and 4 and others are white", 1, 4, 4, {}, false, false, false, "DOT_S_WHITE"},
        {"display 9", 1, 9, 1, {}, false, false, false, "DOT_S_WHITE"},
        {"group collapsed", 3, 1, 1, {}, false, false, false, "FOLDER_S_GREEN"},
        {"group expanded", 3, 1, 1, {}, false, true, false, "FOLDER_O_S_GREEN"},
        {"snmp 0 switch",
         2,
         1,
         1,
         {{"_snmpdevicetype", "0"}},
         false,
         false,
         false,
         "SWITCH_S_GREEN"},
        {"snmp 2 switch",
         2,
         2,
         2,
         {{"_snmpdevicetype", "2"}},
         false,
         false,
         false,
         "SWITCH_S_YELLOW"},
        {"snmp 3 spelled SwtichRouter",
         2,
         1,
         1,
         {{"_snmpdevicetype", "3"}},
         false,
         false,
         false,
         "SWITCHROUTER_S_GREEN"},
        {"router without zqIcon",
         2,
         3,
         3,
         {{"_snmpdevicetype", "4"}},
         true,
         false,
         false,
         "COMMON_B_RED"},
        {"snmp read as atoi: '4abc'",
         2,
         3,
         3,
         {{"_snmpdevicetype", "4abc"}},
         false,
         false,
         false,
         "COMMON_S_RED"},
        {"snmp text is 0 by atoi",
         2,
         1,
         1,
         {{"_snmpdevicetype", "x"}, {"zqdevicetype", "Server"}},
         false,
         false,
         false,
         "SWITCH_S_GREEN"},
        {"snmp 1 uses the device type",
         2,
         1,
         1,
         {{"_snmpdevicetype", "1"}, {"zqdevicetype", "Server\\Windows"}},
         false,
         false,
         false,
         "ICON_WINDOWS_S_GREEN"},
        {"snmp 5 uses the device type",
         2,
         1,
         1,
         {{"_snmpdevicetype", "5"}, {"zqdevicetype", "Server"}},
         false,
         false,
         false,
         "ICON_SERVER_S_GREEN"},
        {"snmp negative uses the device type",
         2,
         1,
         1,
         {{"_snmpdevicetype", "-1"}, {"zqdevicetype", "Server"}},
         false,
         false,
         false,
         "ICON_SERVER_S_GREEN"},
        {"no snmp uses the device type",
         2,
         2,
         2,
         {{"zqdevicetype", "Network\\Networkset\\Switch"}},
         true,
         false,
         false,
         "ICON_SWITCH_B_YELLOW"},
        {"unknown device type",
         2,
         2,
         2,
         {{"zqdevicetype", "No\\Such"}},
         false,
         false,
         false,
         "COMMON_S_YELLOW"},
        {"unknown kind", 7, 1, 1, {}, false, false, false, "COMMON_S_GREEN"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The counter gives each row an id of its own, 1.SD.1, 1.SD.2 and so on, so no row finds
        // the object or properties of an earlier one in the shared document.
        TreeData* node =
            Add("1.SD." + std::to_string(++n), c.kind, c.display, c.objectState, c.props);
        EXPECT_EQ(Key(node, c.large, c.expanded, c.off), c.want);
    }
}

TEST_F(EntityIconKeyTest, TopGroupShowsGreenAndItsDisplayStateBecomesOne) {
    // Display state 3 gives RED for other kinds, so both the GREEN in the key and the 1 left in
    // the node come from the rule for the top group.
    TreeData* top = Add("1", TreeData::kKindTopGroup, 3, 3, {});
    EXPECT_EQ(Key(top, true, true), "FOLDER_B_GREEN");  // "Group", expanded or not
    EXPECT_EQ(top->m_nState, 1);
}

TEST_F(EntityIconKeyTest, NoObjectGivesCommonSmallWhiteWhateverTheFlags) {
    // The orphan is not added to the document, so no object is found for its id. State 3 and all
    // three flags would otherwise give a large red icon with the bell; here none of them counts,
    // and the node's state stays as it was.
    TreeData orphan;
    orphan.SetId("1.SD.99");
    orphan.m_nType = TreeData::kKindMonitor;
    orphan.m_nState = 3;
    EXPECT_EQ(Key(&orphan, true, true, true), "COMMON_S_WHITE");
    EXPECT_EQ(Key(nullptr, true), "COMMON_S_WHITE");
    EXPECT_EQ(orphan.m_nState, 3);
}

TEST_F(EntityIconKeyTest, UnreachableServerGivesTheCommonIcon) {
    // The object exists here, unlike in the test before, so losing the server costs just the icon
    // name: COMMON replaces DOT, while size and colour still follow the flags and the node.
    TreeData* node = Add("1.SD.1", TreeData::kKindMonitor, 1, 1, {});
    server_->Stop();
    EXPECT_EQ(Key(node), "COMMON_S_GREEN");
}

// The document's template cache answers before the server: a cached record's icon is used even
// when the server's key names another or the server cannot be reached; names the cache does not
// hold still go to the server.
TEST_F(EntityIconKeyTest, TheTemplateCacheAnswersBeforeTheServer) {
    CEntityTemplateCache& cache = document_.Caches().Templates();
    // The server names DOT for Monitor, so the made-up CACHED_DOT can come only from the cache. An
    // icon name equal to the server's would prove nothing.
    cache.Store(
        std::make_unique<CEntityBase>(CString("Monitor"), CString("CACHED_DOT"), CString()));
    cache.Store(std::make_unique<CEntityBase>(CString("Server\\Windows"), CString("CACHED_WIN"),
                                              CString()));
    TreeData* monitor = Add("1.SD.1.SubMonitor.Ping_1", TreeData::kKindMonitor, 1, 1, {});
    TreeData* device =
        Add("1.SD.1", TreeData::kKindDevice, 3, 3, {{"zqdevicetype", "Server\\Windows"}});
    // Group is left out of the cache on purpose. It gives FOLDER while the server runs and COMMON
    // after Stop, so the first answer from the server is not kept for the second call.
    TreeData* group = Add("1.SG.1", TreeData::kKindGroup, 2, 2, {});
    EXPECT_EQ(Key(monitor), "CACHED_DOT_S_GREEN");
    EXPECT_EQ(Key(device, true), "CACHED_WIN_B_RED");
    EXPECT_EQ(Key(group), "FOLDER_S_YELLOW");  // not cached: the server's zqIcon
    server_->Stop();
    EXPECT_EQ(Key(monitor, true, false, true), "CACHED_DOT_B_BELL_FORBIDDEN_GREEN");
    EXPECT_EQ(Key(group), "COMMON_S_YELLOW");
}

// Every icon a shipped template may name (the built-in ones and those of the sample fixtures),
// in every size and colour, is an image of the skin: a missing image key fails the first paint
// that asks for it.
TEST(EntityIconSkinTest, EveryIconKeyATemplateMayNameIsInTheSkin) {
    // These names are checked even if no fixture mentions them. The set merges them with the
    // fixtures' icons, so a name used by several templates is tested once.
    std::set<std::string> icons = {"FOLDER", "FOLDER_O",     "DOT",    "SUN",   "RHOMBUS",
                                   "SWITCH", "SWITCHROUTER", "ROUTER", "COMMON"};
    // regex_match must cover the whole line, and the closing \s* lets a trailing carriage return
    // or blanks pass. From "prop zqIcon text DOT" the group takes DOT.
    const std::regex zqIcon("^prop zqIcon \\w+ (\\S+)\\s*$");
    for (const auto& entry :
         std::filesystem::directory_iterator(tarvex_test::SourcePath("standins/fixtures"))) {
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_match(line, m, zqIcon)) icons.insert(m[1]);
        }
    }
    // Without this check, a fixture folder with no matching line would leave the built-in names
    // alone in the set, and the test could pass without having looked at one fixture icon.
    EXPECT_TRUE(icons.count("ICON_SWITCH")) << "the fixtures' icons were read";

    HMODULE module = LoadLibraryA("Skinpack.dll");
    ASSERT_NE(module, nullptr) << tarvex::last_load_error();
    auto get = reinterpret_cast<GetResConfigFn>(GetProcAddress(module, "GetResConfig"));
    ASSERT_NE(get, nullptr);
    // A lambda without captures converts to the plain function pointer that GetResConfig takes, so
    // the set travels through the void pointer and is cast back inside. Each key is copied into a
    // std::string, and the set does not depend on the module's memory.
    std::set<std::string> images;
    get([](void* keys, const char* key,
           const char*) { static_cast<std::set<std::string>*>(keys)->insert(key); },
        &images, "BufferConfig");
    for (const std::string& icon : icons)
        for (const char* size : kEntityIconSizes)
            for (const char* colour : kEntityIconColours) {
                // The parts are joined without separators, so the size and colour texts must bring
                // their own underscores.
                const std::string key = icon + size + colour;
                EXPECT_TRUE(images.count(key)) << key << " is not an image of the skin";
            }
    FreeLibrary(module);
}

}  // namespace
