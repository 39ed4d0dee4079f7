// The tree of topology maps over the local copy, hubs, front-panel drawings and IP lines.
#include <set>

#include "console/maps/hub.h"
#include "console/maps/ip_line.h"
#include "console/maps/logic_map.h"
#include "console/maps/map_files.h"
#include "console/maps/net_panel.h"
#include "console/maps/topo_tree.h"
#include "flowchart/flow_chart_file.h"
#include "maps_fixture.h"

// Checks the models read from the server's keys: the map tree, hubs, panels, IP lines and the
// logic map. For the tree, SetMap writes to the server through nnm_, Export carries a subtree over
// to the local copy, and CTopoTree builds its nodes from that copy, so a server change shows only
// after another export. The fixture starts with sample data, which the expected counts include
// unless a test deletes the key first.
class TopoTreeCacheTest : public MapsFixture {
protected:
    // Also serves to change a map that exists. The caller picks the stamp, so a label can change
    // under an equal stamp. It leaves nnm_ on the key `id`.
    void SetMap(const std::string& id, const std::string& label, const std::string& stamp) {
        MakeKey(nnm_, id);
        ASSERT_EQ(nnm_.ReopenSubKey(id, kMapModeDotted), 1);
        PutMapString(nnm_, "Label", label);
        PutMapString(nnm_, "zq_updatedatatime", stamp);
    }
    // Copies the server's subtree of `id` into the local copy, as the data document does.
    void Export(const std::string& id) {
        // Counts the exports a test makes for its own setup too; to see only those of
        // LoadWithCache, set it back to 0 first.
        ++exports;
        const std::string file = (dir_ / "export.img").string();
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", id, key, kMapModeDotted), 1);
        ASSERT_EQ(ExportSubTree(key, file, true), 1);
        CloseCTHandle(key);
        Cache();
        ASSERT_EQ(ARB_ImportSubTree(cacheFile_, file, false), 1);
    }
    int exports = 0;
};

TEST_F(TopoTreeCacheTest, TreeIsBuiltFromTheCopyAndSkipsKeysThatAreNoMaps) {
    SetMap("Topo.31", "Head office", "t1");
    SetMap("Topo.31.ST.1", "Floor 1", "t1");
    SetMap("Topo.32", "Branch", "t1");
    Export("Topo");
    CTopoTree root;
    // Beside the sample's four maps (the head office with its floor, the group of regional
    // offices with its core links); its "Topo\maintopo" (the discovery dialog's settings) is
    // no map.
    EXPECT_EQ(CTopoTree::BuildFromCache(&root, Cache()), 7);
    // Seven maps but four at the top: two of the sample, "Topo.31" and "Topo.32". The floor hangs
    // below "Topo.31"; the "ST" level between them makes no node of its own.
    ASSERT_EQ(root.m_children.size(), 4u);
    EXPECT_EQ(CTopoTree::FindNode(&root, "maintopo"), nullptr);
    CTopoly* floor = CTopoTree::FindTopoly(&root, "Topo.31.ST.1");
    ASSERT_NE(floor, nullptr);
    EXPECT_EQ(floor->m_strLabel, "Floor 1");
    EXPECT_EQ(floor->m_bLoaded, 0);  // only the summary so far
}

TEST_F(TopoTreeCacheTest, LoadWithCacheRefreshesOnlyOnDifferingStampsAndKeepsLoadedMaps) {
    SetMap("Topo.31", "Head office", "t1");
    SetMap("Topo.31.ST.1", "Floor 1", "t1");
    Export("Topo");
    exports = 0;
    CTopoTree root;
    ASSERT_EQ(CTopoTree::BuildFromCache(&root, Cache()), 6);
    CTopoTree* node = CTopoTree::FindNode(&root, "Topo.31");
    // Marks the node as loaded and gives it a label found in neither store, so that reading it
    // again would show.
    node->m_pMap->m_bLoaded = 1;
    node->m_pMap->m_strLabel = "Edited";
    const auto exportMap = [this](const std::string& id) { Export(id); };
    ASSERT_EQ(CTopoTree::LoadWithCache(nnm_, node, cacheFile_, exportMap), 1);
    EXPECT_EQ(exports, 0);                          // equal stamps
    EXPECT_EQ(node->m_pMap->m_strLabel, "Edited");  // a loaded map is not read again
    // Taken once and used again after the second load, which must therefore refill this object and
    // not replace it.
    CTopoly& child = *node->m_children.front()->m_pMap;
    EXPECT_EQ(child.m_bLoaded, 1);  // its children are

    // The child's own stamp stays "t1"; only the parent's becomes "t2" below. That one difference
    // is enough to export and to read the child again, although it was loaded already.
    SetMap("Topo.31.ST.1", "Floor one", "t1");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.31", kMapModeDotted), 1);
    PutMapString(nnm_, "zq_updatedatatime", "t2");
    ASSERT_EQ(CTopoTree::LoadWithCache(nnm_, node, cacheFile_, exportMap), 1);
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(child.m_strLabel, "Floor one");
    EXPECT_EQ(CTopoTree::LoadWithCache(nnm_, &root, cacheFile_, exportMap), 0);  // no map
    CTopoTree gone;
    gone.m_pMap = std::make_unique<CTopoly>();
    gone.m_pMap->m_strId = "Topo.404";
    // A map the server does not have still returns 1; only m_bLoaded, left at 0, tells that
    // nothing was read.
    EXPECT_EQ(CTopoTree::LoadWithCache(nnm_, &gone, cacheFile_, exportMap), 1);
    EXPECT_EQ(gone.m_pMap->m_bLoaded, 0);
}

class HubPanelLineTest : public MapsFixture {};

TEST_F(HubPanelLineTest, HubsByNumberAndName) {
    HubList hubs;
    // The sample's hubs go first, so the counts below are those of this test alone.
    ASSERT_EQ(nnm_.ReopenSubKey("Hub", kMapModePath), 1);
    ASSERT_EQ(nnm_.DeleteKey(), 1);
    CHub::LoadAll(hubs, nnm_);  // no "Hub" key: nothing
    EXPECT_TRUE(hubs.empty());
    for (const char* path : {"Hub\\12", "Hub\\x"})
        ASSERT_EQ(ReopenOrCreateMapKey(nnm_, path, kMapModePath), 1) << path;
    CHub::LoadAll(hubs, nnm_);
    ASSERT_EQ(hubs.size(), 2u);
    EXPECT_EQ(hubs.front()->DisplayName(), "Hub12");
    // A key name that is no number, here "x", still gives a hub, with number 0.
    EXPECT_EQ(hubs.back()->m_nNumber, 0);
    EXPECT_EQ(FindHubByName(hubs, "Hub12"), hubs.front().get());
    EXPECT_EQ(FindHubByName(hubs, "hub12"), nullptr);
    void* key = reinterpret_cast<void*>(-1);
    // Leaves an open handle in `key` for the caller to close. Only the server key goes: the CHub
    // stays in the list, which is why the recount below reads into a new one.
    EXPECT_EQ(DeleteHubKey(*hubs.front(), "127.0.0.1", key), 1);  // opens its own handle
    EXPECT_EQ(DeleteHubKey(*hubs.front(), "127.0.0.1", key), 1);  // gone already
    CloseCTHandle(key);
    HubList again;
    CHub::LoadAll(again, nnm_);
    EXPECT_EQ(again.size(), 1u);
    FreeHubList(hubs);
    EXPECT_TRUE(hubs.empty());
}

TEST_F(HubPanelLineTest, PanelsAndTheirCharts) {
    ASSERT_EQ(nnm_.ReopenSubKey("Panel", kMapModePath), 1);
    ASSERT_EQ(nnm_.DeleteKey(), 1);  // without the sample's drawing
    ASSERT_EQ(ReopenOrCreateMapKey(nnm_, "Panel\\S3750", kMapModePath), 1);
    PutMapString(nnm_, "sysName", "s3750");
    PutMapInt(nnm_, "Width", 640);
    ASSERT_EQ(ReopenOrCreateMapKey(nnm_, "Panel\\Bare", kMapModePath), 1);
    PutMapString(nnm_, "sysName", "bare");

    std::list<std::unique_ptr<CNetPanel>> panels;
    ASSERT_EQ(CNetPanel::LoadAll(panels, nnm_), 1);
    ASSERT_EQ(panels.size(), 2u);
    // The list follows the order in which the keys were made, not the alphabet: "S3750" comes
    // before "Bare".
    CNetPanel& bare = *panels.back();
    EXPECT_EQ(bare.m_strSysName, "bare");
    std::string path;
    EXPECT_EQ(bare.ExtractChartFile(nnm_, path), 0);  // no "fcs": no file at all
    EXPECT_FALSE(std::filesystem::exists(Topo() / "bare.pz"));
    EXPECT_FALSE(std::filesystem::exists(path));

    CNetPanel& panel = *panels.front();
    EXPECT_EQ(panel.m_nWidth, 640);
    WriteFile(Topo() / "s3750.ps", "front panel");
    ASSERT_EQ(nnm_.ReopenSubKey("Panel\\S3750", kMapModePath), 1);
    // The chart file goes by sysName, "s3750", not by the key name "S3750"; the two differ in
    // case.
    ASSERT_EQ(StoreChartFile(nnm_, "s3750", kPanelChartFiles), 1);
    std::filesystem::remove(Topo() / "s3750.ps");
    ASSERT_EQ(panel.ExtractChartFile(nnm_, path), 1);
    EXPECT_EQ(path, (Topo() / "s3750.ps").string());
    EXPECT_EQ(ReadFile(path), "front panel");

    CNetPanel missing;
    EXPECT_EQ(missing.Load(nnm_, "Nope"), 0);
    // A panel is marked loaded after a failed read as well and keeps the name asked for, so
    // success shows only in the return value.
    EXPECT_EQ(missing.m_bLoaded, 1);
    EXPECT_EQ(missing.m_strName, "Nope");
}

TEST_F(HubPanelLineTest, IpLinesAreNumberedStoredAndRead) {
    // The container must be there before lines are saved; SaveIpLine on the absent "nolines" below
    // returns false.
    ASSERT_EQ(ReopenOrCreateMapKey(nnm_, "testline", kMapModePath), 1);
    CIpLine first;
    first.m_strSrcId = "1.SD.4";
    first.m_nSrcIf = 1;
    first.m_strDestId = "1.SD.1";
    first.m_nDestIf = 2;
    // Above 2147483647, the most a signed 32-bit integer holds, so a value cut to 32 bits on the
    // way would show.
    first.m_nBandwidth = 10000000000LL;
    first.m_dependencies = {"1.SD.4.SubMonitor.Ping_1"};
    // Sets m_nId on the line passed in. Without a "max" the numbering starts at 1, and "max" then
    // holds the next number to try, here 2.
    ASSERT_EQ(AddIpLine("testline", nnm_, first), 1);
    EXPECT_EQ(first.m_nId, 1);
    ASSERT_EQ(nnm_.ReopenSubKey("testline", kMapModePath), 1);
    EXPECT_EQ(GetMapInt(nnm_, "max", 0), 2);

    // "max" says 2 but the keys 2 and 3 exist: the line takes 4 and "max" becomes 5.
    ASSERT_EQ(ReopenOrCreateMapKey(nnm_, "testline\\2", kMapModePath), 1);
    ASSERT_EQ(ReopenOrCreateMapKey(nnm_, "testline\\3", kMapModePath), 1);
    CIpLine second;
    ASSERT_EQ(AddIpLine("testline", nnm_, second), 1);
    EXPECT_EQ(second.m_nId, 4);
    ASSERT_EQ(nnm_.ReopenSubKey("testline", kMapModePath), 1);
    EXPECT_EQ(GetMapInt(nnm_, "max", 0), 5);

    CIpLineList list;
    LoadIpLines(list, nnm_, "testline");
    // The keys 1 to 4; "max" is a property of the container and gives no line.
    ASSERT_EQ(list.m_lines.size(), 4u);
    const CIpLine& read = *list.m_lines.front();
    EXPECT_EQ(read.m_nBandwidth, 10000000000LL);
    EXPECT_EQ(read.m_dependencies, first.m_dependencies);
    const CIpLine& bare = **std::next(list.m_lines.begin());  // line\2: nothing stored
    EXPECT_EQ(bare.m_nSrcIf, -1);
    EXPECT_EQ(bare.m_nBandwidth, 0);

    // An emptied dependency list keeps the stored entries.
    first.m_dependencies.clear();
    ASSERT_TRUE(SaveIpLine(first, "testline", 1, nnm_));
    CIpLine reread;
    ASSERT_EQ(LoadIpLine("testline\\1", nnm_, reread), 1);
    EXPECT_EQ(reread.m_dependencies.size(), 1u);
    EXPECT_FALSE(SaveIpLine(first, "nolines", 1, nnm_));

    CIpLine unnumbered;
    // Id 0 has no key, yet deleting it returns 1. A numbered line whose key is gone returns 0
    // instead, as the repeated delete shows.
    unnumbered.m_nId = 0;
    EXPECT_EQ(DeleteIpLineKey("testline", unnumbered, nnm_), 1);
    EXPECT_EQ(DeleteIpLineKey("testline", first, nnm_), 1);
    EXPECT_EQ(DeleteIpLineKey("testline", first, nnm_), 0);
    EXPECT_EQ(LoadIpLine("testline\\1", nnm_, reread), 0);
}

TEST_F(HubPanelLineTest, NewLineIdsSkipKeysThatExistWhateverMaxSays) {
    // The id is the first free number from "max" upward, and "max" becomes one more. For lines_b,
    // 1 and 2 are taken, so the id is 3 and "max" 4. For lines_c, 4 is taken, giving 5 and 6. For
    // lines_d, 7 is free and used at once: the unused numbers 1 to 6 are not filled in.
    const struct {
        const char* key;
        std::vector<const char*> existing;
        int max;  // 0: no "max" stored
        int id;
        int nextMax;
    } cases[] = {
        {"lines_a", {}, 0, 1, 2},
        {"lines_b", {"1", "2"}, 1, 3, 4},
        {"lines_c", {"4"}, 4, 5, 6},
        {"lines_d", {}, 7, 7, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        ASSERT_EQ(ReopenOrCreateMapKey(nnm_, c.key, kMapModePath), 1);
        // Has to come before the keys below are made, as making them moves the handle off the
        // container.
        if (c.max != 0) {
            ASSERT_EQ(PutMapInt(nnm_, "max", c.max), 1);
        }
        for (const char* name : c.existing)
            ASSERT_EQ(ReopenOrCreateMapKey(nnm_, std::string(c.key) + "\\" + name, kMapModePath),
                      1);
        CIpLine line;
        line.m_strSrcId = "1.SD.1";
        ASSERT_EQ(AddIpLine(c.key, nnm_, line), 1);
        EXPECT_EQ(line.m_nId, c.id);
        ASSERT_EQ(nnm_.ReopenSubKey(c.key, kMapModePath), 1);
        EXPECT_EQ(GetMapInt(nnm_, "max", 0), c.nextMax);
        CIpLine read;
        ASSERT_EQ(LoadIpLine(std::string(c.key) + "\\" + std::to_string(c.id), nnm_, read), 1);
        EXPECT_EQ(read.m_strSrcId, "1.SD.1");
        EXPECT_EQ(read.m_nId, c.id);
    }
}

// The sample set's maps (standins/fixtures/60_maps.txt) read by the models.
TEST_F(TopoTreeCacheTest, SampleMapsReadWhole) {
    // This one call fills the properties and the lists checked below, the sub-topologies included,
    // which a read from the local copy leaves out.
    CTopoly main;
    ASSERT_EQ(CTopoly::LoadObjects(nnm_, main, "Topo.1"), 1);
    EXPECT_EQ(main.m_strLabel, "Head office");
    EXPECT_EQ(main.m_bMainTopo, 1);
    EXPECT_EQ(main.m_keyObjects, (std::list<std::string>{"1.SD.4"}));
    EXPECT_EQ(main.m_objects.size(), 5u);
    EXPECT_EQ(main.m_subTopos.size(), 1u);
    EXPECT_EQ(main.m_subLines.size(), 1u);
    EXPECT_EQ(main.m_lines.size(), 1u);
    ASSERT_EQ(main.m_staticDevs.size(), 1u);
    EXPECT_EQ(main.m_staticDevs.front()->m_bHaveImg, 1);
    EXPECT_EQ(main.m_font, CMapFont::Tahoma());
    // Saved once: its stored chart is one the control reads, each box under the object list's
    // tag and key, and an arrow for each of its lines.
    EXPECT_EQ(main.m_strTopoFile, "/opt/tarvex/topo/Topo.1.fcs");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.1", kMapModeDotted), 1);
    // Two functions share this name: this one writes the stored chart to a local file, and
    // flowchart::LoadChartFile then parses that file.
    ASSERT_EQ(LoadChartFile(nnm_, "Topo.1", kMapChartFiles), 1);
    {
        flowchart::FlowChart drawn;
        ASSERT_TRUE(flowchart::LoadChartFile(drawn, (Topo() / "Topo.1.fcs").string()));
        // Equal counts and a box found for each tag together show that no box is missing and none
        // is left over.
        EXPECT_EQ(drawn.Boxes().size(), main.m_objects.size());
        for (const auto& [tag, key] : main.m_objects) {
            const flowchart::Box* box = drawn.FindBox(tag);
            ASSERT_NE(box, nullptr) << key;
            EXPECT_EQ(box->key, key);
        }
        // A set of texts, since the order of the arrows does not matter and their tags mix short
        // numbers with line keys.
        std::set<std::string> tags;
        for (const auto& arrow : drawn.Arrows()) {
            std::string tag;
            arrow->tag.ToText(&tag);
            tags.insert(tag);
        }
        EXPECT_EQ(tags, (std::set<std::string>{"1", "2", main.m_subLines.front()->m_strKey,
                                               main.m_lines.front()->m_strKey}));
    }

    Export("Topo");
    CTopoTree root;
    EXPECT_EQ(CTopoTree::BuildFromCache(&root, Cache()), 4);
    ASSERT_EQ(root.m_children.size(), 2u);
    EXPECT_EQ(root.m_children.front()->m_children.front()->m_pMap->m_strLabel, "Floor 1");
    // The group of maps and its one map, whose lines take widths by a rule of each kind.
    CTopoTree* group = CTopoTree::FindNode(&root, "Topo.2");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->m_pMap->m_strLabel, "Regional offices");
    ASSERT_EQ(group->m_children.size(), 1u);
    EXPECT_EQ(group->m_children.front()->m_pMap->m_strLabel, "Core links");
    CTopoly cached;
    ASSERT_EQ(CTopoly::LoadFromCache(Cache(), cached, "Topo.1"), 1);
    ASSERT_EQ(cached.m_devImgs.size(), 1u);
    // Works from m_devImgs, so the map must be loaded first. The images land below "devimg" in a
    // folder for the map and in it one for the device.
    CTopoly::SyncDevImgs(Cache(), cached);
    // A PNG file starts with the byte 0x89 and then the letters "PNG", so the check skips one
    // character. On an empty file substr throws, which fails the test too.
    EXPECT_EQ(ReadFile(Program() / "devimg" / "Topo.1" / "1.SD.4" / "red.png").substr(1, 3), "PNG");

    HubList hubs;
    CHub::LoadAll(hubs, nnm_);
    EXPECT_EQ(hubs.size(), 2u);
    EXPECT_NE(FindHubByName(hubs, "Hub2"), nullptr);

    std::list<std::unique_ptr<CNetPanel>> panels;
    ASSERT_EQ(CNetPanel::LoadAll(panels, nnm_), 1);
    ASSERT_EQ(panels.size(), 2u);
    // Finds panels by name, so the test does not rest on their order. No match gives null, hence
    // the two ASSERT_NE before the results are used.
    const auto named = [&](const std::string& name) -> CNetPanel* {
        for (const auto& p : panels)
            if (p->m_strName == name) return p.get();
        return nullptr;
    };
    ASSERT_NE(named("S3750-24"), nullptr);
    ASSERT_NE(named("1.3.6.1.4.1.9.1.717"), nullptr);
    std::string path;
    ASSERT_EQ(named("S3750-24")->ExtractChartFile(nnm_, path), 1);
    EXPECT_NE(ReadFile(path).find("front panel"), std::string::npos);
    // The drawing named by the core switch's sysObjectID is a chart the control loads.
    CNetPanel& own = *named("1.3.6.1.4.1.9.1.717");
    EXPECT_EQ(own.m_strSysName, "ws-24p");
    ASSERT_EQ(own.ExtractChartFile(nnm_, path), 1);
    EXPECT_NE(ReadFile(path).find("tarvex-flowchart"), std::string::npos);

    CIpLineList lines;
    LoadIpLines(lines, nnm_, "line");
    // Must be an ASSERT: the iterator reads below would run past the end of a shorter list.
    ASSERT_EQ(lines.m_lines.size(), 3u);
    auto it = lines.m_lines.begin();
    const CIpLine& first = **it++;
    const CIpLine& second = **it++;
    const CIpLine& third = **it;
    EXPECT_EQ(first.m_strDestId, second.m_strDestId);
    EXPECT_FALSE(first.IsSameLink(second));  // two lines between one pair, other interfaces
    EXPECT_EQ(third.m_dependencies, (std::list<std::string>{"1.SD.4.SubMonitor.Ping_1"}));

    CLogicMap logic;
    ASSERT_EQ(logic.Load(zqse_, "Logic.SD.1", false), 1);
    EXPECT_EQ(logic.m_strLabel, "Business view");
    EXPECT_EQ(logic.m_quotas.size(), 2u);
    ASSERT_EQ(logic.m_lines.size(), 1u);
    EXPECT_EQ(logic.m_lines.front()->m_dependencies.size(), 1u);
    EXPECT_EQ(logic.m_devImgs.size(), 1u);
    EXPECT_EQ(logic.m_staticDevs.size(), 1u);
    auto chart = std::make_unique<CTopoFile>();
    // The chart's settings have a key of their own and are read apart from the map; they hold the
    // tables from tag to object key and from tag to line key.
    ASSERT_EQ(CLogicMap::LoadSettings(zqse_, *chart, "Logic.SD.1.prop.TopoFile.1"), 1);
    EXPECT_EQ(chart->m_objects.size(), 6u);
    EXPECT_EQ(chart->m_lines.at(1), "Logic.SD.1.prop.line.1");
    EXPECT_EQ(chart->m_strTopoFile, "/opt/tarvex/topo/Logic.SD.1.prop.TopoFile.1.fcs");
    ASSERT_EQ(zqse_.ReopenSubKey(chart->m_strKey, kMapModeDotted), 1);
    ASSERT_EQ(LoadChartFile(zqse_, chart->m_strKey, kMapChartFiles), 1);
    {
        flowchart::FlowChart drawn;
        ASSERT_TRUE(
            flowchart::LoadChartFile(drawn, (Topo() / (chart->m_strKey + ".fcs")).string()));
        EXPECT_EQ(drawn.Boxes().size(), chart->m_objects.size());
        for (const auto& [tag, key] : chart->m_objects) {
            const flowchart::Box* box = drawn.FindBox(tag);
            ASSERT_NE(box, nullptr) << key;
            EXPECT_EQ(box->key, key);
        }
        ASSERT_EQ(drawn.Arrows().size(), chart->m_lines.size());
        for (const auto& [tag, key] : chart->m_lines) {
            const flowchart::Arrow* arrow = drawn.FindArrow(tag);
            ASSERT_NE(arrow, nullptr) << key;
            // Taking the front line for each arrow works only while the map has a single line, as
            // asserted above; the key check that follows catches a mismatch.
            const CLogicLine& line = *logic.m_lines.front();
            ASSERT_EQ(line.m_strKey, key);
            // Follows the arrow to the boxes at its ends: their keys must be the line's source and
            // destination, so drawing and model join the same objects.
            EXPECT_EQ(arrow->origin->key, line.m_strSrcId);
            EXPECT_EQ(arrow->destination->key, line.m_strDesId);
        }
    }
    CLogicMap child;
    ASSERT_EQ(child.Load(zqse_, "Logic.SD.1.SD.1", true), 1);
    EXPECT_EQ(child.m_strLabel, "Database tier");
}
