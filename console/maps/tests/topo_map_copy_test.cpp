// Copies of topology maps from the local copy to the server: the chart taken alone from the
// server's archive, the map with its child maps and lines under new ids, and the object entries
// moved to a device's new id.
#include <unistd.h>

#include "console/maps/map_files.h"
#include "console/maps/topo_map_copy.h"
#include "console/maps/topo_tree.h"
#include "maps_fixture.h"
#include "outside_zip/zip_archive.h"

class TopoMapCopyTest : public MapsFixture {
protected:
    void SetUp() override {
        MapsFixture::SetUp();
        if (HasFatalFailure()) return;
        // The private temporary folder of the copies, inside the test's folder.
        std::filesystem::create_directories(dir_ / "tmp");
        ::setenv("TMPDIR", (dir_ / "tmp").c_str(), 1);
    }
    void TearDown() override {
        ::unsetenv("TMPDIR");
        MapsFixture::TearDown();
    }
    // An archive of the given entries (name -> bytes), stored as "fcs" of `id` in the local copy.
    void PutArchive(const std::string& id,
                    const std::vector<std::pair<std::string, std::string>>& entries) {
        CZipMemFile out;
        {
            CZipArchive zip;
            zip.Open(out, CZipArchive::zipCreate);
            for (const auto& [name, bytes] : entries) {
                CZipMemFile entry(bytes.data(), bytes.size());
                ASSERT_TRUE(zip.AddNewFile(entry, name.c_str()));
            }
            ASSERT_TRUE(zip.Close());
        }
        CCacheMapKeys& cache = Cache();
        MakeKey(cache, id);
        ASSERT_EQ(cache.ReopenSubKey(id, kMapModeDotted), 1);
        PutMapBlob(cache, "fcs",
                   std::string(reinterpret_cast<const char*>(out.GetData()), out.GetLength()));
    }
    // Copies the server's subtree of `id` into the local copy, as the data document does.
    void Export(const std::string& id) {
        const std::string file = (dir_ / "export.img").string();
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey("127.0.0.1", "NNM", id, key, kMapModeDotted), 1);
        ASSERT_EQ(ExportSubTree(key, file, true), 1);
        CloseCTHandle(key);
        Cache();
        ASSERT_EQ(ARB_ImportSubTree(cacheFile_, file, false), 1);
    }
    static std::vector<std::string> Children(CMapKeys& keys, const std::string& container) {
        std::list<std::string> names;
        if (keys.ReopenSubKey(container, kMapModeDotted) == 1) keys.SelectSubKeys(names);
        return {names.begin(), names.end()};
    }
};

TEST_F(TopoMapCopyTest, ChartCopyTakesOnlyTheSourcesOwnEntry) {
    WriteFile(Topo() / "Topo.9.fcs", "chart of another map");
    PutArchive("Topo.7", {{"../escape.txt", "outside"},
                          {"Topo.9.fcs", "replaced chart"},
                          {"Topo.7.fcs", "chart of seven"},
                          {"nested/Topo.7.fcs", "not this one"}});
    ASSERT_EQ(CopyChartFile("Topo.7", "Topo.8", Cache()), 1);
    EXPECT_EQ(ReadFile(Topo() / "Topo.8.fcs"), "chart of seven");
    EXPECT_EQ(ReadFile(Topo() / "Topo.9.fcs"), "chart of another map");
    EXPECT_FALSE(std::filesystem::exists(Program() / "escape.txt"));
    EXPECT_FALSE(std::filesystem::exists(Topo() / "Topo.7.fcs"));
    EXPECT_FALSE(std::filesystem::exists(Topo() / "nested"));
    // Nothing of the archive stays in the private folder either.
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_ / "tmp"))
        if (entry.is_regular_file()) left.push_back(entry.path().string());
    EXPECT_TRUE(left.empty()) << left.front();
}

TEST_F(TopoMapCopyTest, ChartCopyRefusesIdsThatCouldNameOtherFiles) {
    PutArchive("Topo.7", {{"Topo.7.fcs", "chart of seven"}});
    struct Case {
        const char* source;
        const char* target;
    };
    for (const Case& c : {Case{"Topo.7", "../Topo.8"}, Case{"Topo.7", "a/b"},
                          Case{"Topo.7", "a\\b"}, Case{"Topo.7", ""}, Case{"Topo.7", "Topo..8"},
                          Case{"../Topo.7", "Topo.8"}, Case{"Topo.7", "Topo 8"}}) {
        EXPECT_EQ(CopyChartFile(c.source, c.target, Cache()), 0) << c.source << " " << c.target;
    }
    EXPECT_FALSE(std::filesystem::exists(Topo() / "Topo.8.fcs"));
    for (const char* id : {"Topo.7", "Topo.1.ST.2", "a-b_c.9"}) EXPECT_TRUE(IsPlainMapId(id)) << id;
    // An archive without the source's own chart writes nothing; a map without one fails.
    PutArchive("Topo.6", {{"Topo.9.fcs", "other"}});
    EXPECT_EQ(CopyChartFile("Topo.6", "Topo.8", Cache()), 0);
    MakeKey(Cache(), "Topo.5");
    EXPECT_EQ(CopyChartFile("Topo.5", "Topo.8", Cache()), 0);
    EXPECT_FALSE(std::filesystem::exists(Topo() / "Topo.8.fcs"));
}

TEST_F(TopoMapCopyTest, MapWithTwoChildMapsIsCopiedUnderNewIdsWithItsLines) {
    // The sample's main map with a second child map, and a line between the two children.
    MakeKey(nnm_, "Topo.1.ST.2");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.1.ST.2", kMapModeDotted), 1);
    PutMapString(nnm_, "Label", "Floor 2");
    MakeKey(nnm_, "Topo.1.prop.line.2");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.1.prop.line.2", kMapModeDotted), 1);
    PutMapString(nnm_, "_srcid", "Topo.1.ST.1");
    PutMapString(nnm_, "_desid", "Topo.1.ST.2");
    Export("Topo");

    const std::string copy = CopyMapTree("Topo.1", "Topo", Cache(), nnm_);
    ASSERT_FALSE(copy.empty());
    EXPECT_NE(copy, "Topo.1");
    EXPECT_EQ(Prop(nnm_, copy, "Label"), "Head office");
    EXPECT_EQ(Prop(nnm_, copy, "MainTopo"), "<absent>");  // a copy is never the main map
    const std::vector<std::string> children = Children(nnm_, copy + ".ST");
    ASSERT_EQ(children.size(), 2u);
    std::vector<std::string> labels;
    for (const std::string& child : children) labels.push_back(Prop(nnm_, child, "Label"));
    std::sort(labels.begin(), labels.end());
    EXPECT_EQ(labels, (std::vector<std::string>{"Floor 1", "Floor 2"}));

    // The copy's lines: the device line as it was, the children's line between the new ids.
    std::vector<std::pair<std::string, std::string>> ends;
    for (const std::string& line : Children(nnm_, copy + ".prop.line"))
        ends.emplace_back(Prop(nnm_, line, "_srcid"), Prop(nnm_, line, "_desid"));
    std::sort(ends.begin(), ends.end());
    std::vector<std::pair<std::string, std::string>> expected{{"1.SD.4", "1.SD.1"}};
    std::vector<std::string> sorted = children;
    // Children come back in creation order: the copy of ST.1 first.
    expected.emplace_back(children[0], children[1]);
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(ends, expected);
    // The child-map box of the copy names the copied child, the static device its new key.
    ASSERT_EQ(nnm_.ReopenSubKey(copy + ".topoobj", kMapModeDotted), 1);
    MapPropertyList objects;
    nnm_.SelectKeyPropertys(objects);
    std::vector<std::string> names;
    for (const auto& [name, value] : objects) names.push_back(name);
    EXPECT_NE(std::find(names.begin(), names.end(), children[0]), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Topo.1.ST.1"), names.end());
    EXPECT_EQ(std::find(names.begin(), names.end(), "Topo.1.prop.static.1"), names.end());
    ASSERT_EQ(Children(nnm_, copy + ".prop.static").size(), 1u);
    EXPECT_NE(std::find(names.begin(), names.end(), Children(nnm_, copy + ".prop.static")[0]),
              names.end());
    // The source stays as it was.
    EXPECT_EQ(Children(nnm_, "Topo.1.ST").size(), 2u);
    EXPECT_EQ(Prop(nnm_, "Topo.1", "MainTopo"), "1");
    // The chart went with it: the copy's own chart file and "fcs".
    EXPECT_TRUE(std::filesystem::exists(Topo() / (copy + ".fcs")));
}

TEST_F(TopoMapCopyTest, ObjectEntriesFollowAMovedDeviceInNestedMaps) {
    const std::list<std::string> changed =
        RekeyMapObjects(nnm_, {{"1.SD.2", "1.SD.9"}, {"1.SD.77", "1.SD.78"}});
    // The device is on the head office's child map and on the core links' map (a child of the
    // group of regional offices); the main map names other objects.
    EXPECT_EQ(changed, (std::list<std::string>{"Topo.1.ST.1", "Topo.2.ST.1"}));
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.1.ST.1.topoobj", kMapModeDotted), 1);
    EXPECT_EQ(GetMapInt(nnm_, "1.SD.9", -1), 1);
    EXPECT_EQ(GetMapInt(nnm_, "1.SD.2", -1), -1);
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.1.topoobj", kMapModeDotted), 1);
    EXPECT_EQ(GetMapInt(nnm_, "1.SD.1", -1), 2);
    EXPECT_TRUE(RekeyMapObjects(nnm_, {{"1.SD.404", "1.SD.405"}}).empty());
}
