// Topology maps on the stand-in data server: creation, saving, loading, the stamp walk, the
// entry containers and the local copy.
#include "console/maps/topoly.h"
#include "console/maps/map_files.h"
#include "maps_fixture.h"

// Drives the static save, load and delete calls of CTopoly against the fixture's server keys and
// reads the results back. The helpers that put a value name no key: they write where the handle
// last reopened stands, so each group of puts follows its own ReopenSubKey. RecordingKeys wraps
// the handle to list the calls a save makes, and Cache() gives the separate local copy. Charts are
// files in Topo() named after the map key with ".fcs" added.
class TopolyTest : public MapsFixture {
protected:
    // A map key below "Topo" made by CreateKey, its chart file written first under the name
    // the server will give (the server's next name is found by making and deleting a key).
    std::string CreateMap(CTopoly& map, const std::string& parent = "Topo") {
        EXPECT_EQ(nnm_.ReopenSubKey(parent, kMapModeDotted), 1);
        std::string probe;
        EXPECT_EQ(AppendNewMapSubKey(nnm_, probe), 1);
        // The chart has to exist before CreateKey runs, yet the map's name is known only
        // afterwards; the probe key gives it away. After a probe "Topo.9" the map will be
        // "Topo.10".
        const std::string next = NextName(probe);
        WriteFile(Topo() / (next + ".fcs"), "chart of " + next);
        // Deleting the probe does not hand its number back, and NextName relies on that; with
        // reused numbers the check on m_strId below would fail.
        EXPECT_EQ(nnm_.ReopenSubKey(probe, kMapModeDotted), 1);
        EXPECT_EQ(nnm_.DeleteKey(), 1);
        EXPECT_EQ(CTopoly::CreateKey(nnm_, map, parent), 1);
        EXPECT_EQ(map.m_strId, next);
        return map.m_strId;
    }
    // The name after a generated one: the store counts its names up per parent.
    static std::string NextName(const std::string& name) {
        // Only the part behind the last dot is counted up: "Topo.60.ST.4" splits into
        // "Topo.60.ST." and 4 and gives "Topo.60.ST.5". That part must start with a number, or
        // std::stoi throws.
        const std::size_t dot = name.rfind('.');
        return name.substr(0, dot + 1) + std::to_string(std::stoi(name.substr(dot + 1)) + 1);
    }
};

TEST_F(TopolyTest, NewMapIsSavedWithItsDefaultsAndContainers) {
    CTopoly map;
    const std::string id = CreateMap(map);
    struct Expect {
        const char* name;
        const char* value;
    };
    // KeyObj is stored although it is empty, while LineFontName is not stored at all, since
    // SetLineFont is 0; Prop gives "<absent>" for a property that is not there.
    for (const Expect& e :
         {Expect{"ShowLineType", "4"}, Expect{"ShowStyle", "1"}, Expect{"ShowDeviceType", "1"},
          Expect{"ReScan", "1"}, Expect{"BackScaleByBox", "1"}, Expect{"TopoReadOnly", "0"},
          Expect{"LinePerChange", "0"}, Expect{"SetLineFont", "0"}, Expect{"TopoShowToolTip", "0"},
          Expect{"ShowLineOrg", "0"}, Expect{"KeyObj", ""}, Expect{"LineFontName", "<absent>"}})
        EXPECT_EQ(Prop(nnm_, id, e.name), e.value) << e.name;
    for (const char* container : {".subline", ".ST", ".topoobj"})
        EXPECT_TRUE(HasKey(nnm_, id + container)) << container;
    EXPECT_NE(Prop(nnm_, "Topo", "zq_updatedatatime"), "<absent>");

    // The chart went up as "fcs" and comes back on another console folder byte for byte.
    std::filesystem::remove(Topo() / (id + ".fcs"));
    // With the local file gone, the bytes compared below can only come from the key.
    ASSERT_EQ(nnm_.ReopenSubKey(id, kMapModeDotted), 1);
    EXPECT_EQ(LoadChartFile(nnm_, id, kMapChartFiles), 1);
    EXPECT_EQ(ReadFile(Topo() / (id + ".fcs")), "chart of " + id);
}

TEST_F(TopolyTest, ANewMapWithoutAChartFileStartsWithAnEmptyChart) {
    MakeKey(nnm_, "Topo.60.ST");
    CTopoly map;
    map.m_strLabel = "Rack";
    ASSERT_EQ(CTopoly::CreateKey(nnm_, map, "Topo.60.ST"), 1);
    const std::string id = map.m_strId;
    EXPECT_EQ(id.rfind("Topo.60.ST.", 0), 0u) << id;
    EXPECT_EQ(Prop(nnm_, id, "Label"), "Rack");
    EXPECT_EQ(ReadFile(Topo() / (id + ".fcs")), "");
    // The empty chart went up as "fcs" and comes back.
    WriteFile(Topo() / (id + ".fcs"), "stale");
    // The file holds "stale" now, so the load has to overwrite it with nothing; one that skipped
    // an empty chart would leave the old bytes.
    ASSERT_EQ(nnm_.ReopenSubKey(id, kMapModeDotted), 1);
    EXPECT_EQ(LoadChartFile(nnm_, id, kMapChartFiles), 1);
    EXPECT_EQ(ReadFile(Topo() / (id + ".fcs")), "");
}

TEST_F(TopolyTest, LoadTakesStoredValuesAndTheDefaultsOfMissingOnes) {
    MakeKey(nnm_, "Topo.50");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.50", kMapModeDotted), 1);
    PutMapInt(nnm_, "ReScan", 2);
    PutMapInt(nnm_, "TopoReadOnly", 2);
    // The list ends at the first empty entry: "a;;b;" gives just "a", and the "b" behind the
    // double semicolon is not read.
    PutMapString(nnm_, "KeyObj", "a;;b;");
    PutMapString(nnm_, "Label", "Core");
    PutMapInt(nnm_, "SetLineFont", 1);
    PutMapString(nnm_, "LineFontName", "Courier");
    CMapFont stored = CMapFont::Tahoma();
    stored.height = 90000;
    stored.weight = 700;
    PutMapBlob(nnm_, "FontDesc", stored.ToRecordBytes());
    MakeKey(nnm_, "Topo.50.topoobj");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.50.topoobj", kMapModeDotted), 1);
    // Name and value swap roles on loading: the property "1.SD.1" with value 7 becomes the entry 7
    // -> "1.SD.1" in m_objects. A value that is no number, like "x", lands under tag 0.
    PutMapInt(nnm_, "1.SD.1", 7);
    PutMapString(nnm_, "1.SD.2", "x");

    CTopoly map;
    map.m_lineFont.face = "Mine";
    ASSERT_EQ(CTopoly::LoadObjects(nnm_, map, "Topo.50"), 1);
    EXPECT_EQ(map.m_bLoaded, 1);
    EXPECT_EQ(map.m_bReScan, 0);    // only exactly 1 sets it
    EXPECT_EQ(map.m_bReadOnly, 1);  // any value but 0
    // A load has other defaults than a new object: a missing ShowDeviceType reads as 0, though a
    // fresh CTopoly holds 1. A missing ShowLineType reads as 4.
    EXPECT_EQ(map.m_nShowDeviceType, 0);
    EXPECT_EQ(map.m_bBackScaleByBox, 0);
    EXPECT_EQ(map.m_nShowLineType, 4);
    EXPECT_EQ(map.m_strLabel, "Core");
    EXPECT_EQ(map.m_keyObjects, (std::list<std::string>{"a"}));
    EXPECT_EQ(map.m_font.face, "Tahoma");
    EXPECT_EQ(map.m_font.height, 90000);
    EXPECT_EQ(map.m_font.weight, 700);
    EXPECT_EQ(map.m_objects.at(7), "1.SD.1");
    EXPECT_EQ(map.m_objects.at(0), "1.SD.2");
    // The server load leaves the line font as the map had it.
    EXPECT_EQ(map.m_bSetLineFont, 0);
    EXPECT_EQ(map.m_lineFont.face, "Mine");

    // A missing key leaves the map unchanged.
    CTopoly missing;
    EXPECT_EQ(CTopoly::LoadObjects(nnm_, missing, "Topo.404"), 0);
    // Still the value of a fresh object; had the load applied its defaults for missing properties,
    // this would be 0.
    EXPECT_EQ(missing.m_nShowDeviceType, 1);
    EXPECT_TRUE(missing.m_strId.empty());
}

TEST_F(TopolyTest, FontBlobLongerThanARecordIsIgnoredByTheMapLoad) {
    MakeKey(nnm_, "Topo.51");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.51", kMapModeDotted), 1);
    PutMapBlob(nnm_, "FontDesc", std::string(40, '\x05'));
    CTopoly map;
    // The load succeeds all the same: a font blob it does not take costs only the font, which
    // stays Tahoma.
    ASSERT_EQ(CTopoly::LoadObjects(nnm_, map, "Topo.51"), 1);
    EXPECT_EQ(map.m_font, CMapFont::Tahoma());
}

TEST_F(TopolyTest, ChildMapStampsEveryOwnerAndTheLineFontIsKeptWhenNotOwn) {
    MakeKey(nnm_, "Topo.5.ST.7");
    ASSERT_EQ(nnm_.ReopenSubKey("Topo.5.ST.7", kMapModeDotted), 1);
    PutMapString(nnm_, "LineFontName", "Stored");
    WriteFile(Topo() / "Topo.5.ST.7.fcs", "c");
    CTopoly map;
    map.m_strId = "Topo.5.ST.7";
    map.m_lineFont.face = "Other";
    RecordingKeys keys(nnm_);
    ASSERT_EQ(CTopoly::Save(keys, map), 1);
    const std::string stamp = map.m_strUpdateTime;
    EXPECT_FALSE(stamp.empty());
    // One stamp serves the whole walk: from "Topo.5.ST.7" it reaches "Topo.5" and then "Topo", and
    // both get the string kept in m_strUpdateTime.
    EXPECT_EQ(Prop(nnm_, "Topo.5", "zq_updatedatatime"), stamp);
    EXPECT_EQ(Prop(nnm_, "Topo", "zq_updatedatatime"), stamp);
    EXPECT_EQ(Prop(nnm_, "Topo.5.ST.7", "SetLineFont"), "0");
    EXPECT_EQ(Prop(nnm_, "Topo.5.ST.7", "LineFontName"), "Stored");
    for (const std::string& call : keys.calls) EXPECT_NE(call, "put LineFontDesc");

    map.m_bSetLineFont = 1;
    map.m_lineFont = CMapFont::Tahoma();
    map.m_lineFont.face = "Verdana";
    ASSERT_EQ(CTopoly::Save(nnm_, map), 1);
    EXPECT_EQ(Prop(nnm_, "Topo.5.ST.7", "LineFontName"), "Verdana");

    // The local copy reads the line font from the key.
    CCacheMapKeys& cache = Cache();
    MakeKey(cache, "Topo.5.ST.7");
    ASSERT_EQ(cache.ReopenSubKey("Topo.5.ST.7", kMapModeDotted), 1);
    PutMapInt(cache, "SetLineFont", 1);
    PutMapString(cache, "LineFontName", "Cached");
    // The record is made from Tahoma, yet the face read below is "Cached": LineFontName decides
    // the face, not the record.
    PutMapBlob(cache, "LineFontDesc", CMapFont::Tahoma().ToRecordBytes());
    MakeKey(cache, "Topo.5.ST.7.subtopo.1");
    MakeKey(cache, "Topo.5.ST.7.subline.1");
    ASSERT_EQ(cache.ReopenSubKey("Topo.5.ST.7.subline.1", kMapModeDotted), 1);
    PutMapString(cache, "srcid", "1.SD.1");
    CTopoly cached;
    ASSERT_EQ(CTopoly::LoadFromCache(cache, cached, "Topo.5.ST.7"), 1);
    EXPECT_EQ(cached.m_bSetLineFont, 1);
    EXPECT_EQ(cached.m_lineFont.face, "Cached");
    EXPECT_EQ(cached.m_lineFont.height, 65000);
    EXPECT_TRUE(cached.m_subTopos.empty());  // the copy does not read sub-topologies
    ASSERT_EQ(cached.m_subLines.size(), 1u);
    EXPECT_EQ(cached.m_subLines.front()->m_strSrcId, "1.SD.1");
    // Only srcid was stored; a missing interface number reads as -1, not 0.
    EXPECT_EQ(cached.m_subLines.front()->m_nSrcIf, -1);
}

TEST_F(TopolyTest, EntryWritersByMark) {
    MakeKey(nnm_, "Topo.60");
    CTopoly map;
    map.m_strId = "Topo.60";
    auto unsaved = std::make_unique<CSubLine>();
    unsaved->m_bDeleted = 1;
    map.m_subLines.push_back(std::move(unsaved));
    RecordingKeys keys(nnm_);
    ASSERT_EQ(CTopoly::SaveSubLines(keys, map), 1);
    // The container is made; the deleted entry that was never stored costs no call.
    EXPECT_EQ(keys.Writes(), (std::vector<std::string>{"append 'Topo.60.subline' -> 1"}));
    // A save also takes entries marked deleted off the list and so frees them; pointers to them
    // end here.
    EXPECT_TRUE(map.m_subLines.empty());

    auto line = std::make_unique<CSubLine>();
    line->m_strSrcId = "1.SD.1";
    line->m_nSrcIf = 3;
    map.m_subLines.push_back(std::move(line));
    auto topo = std::make_unique<CSubTopo>();
    topo->m_strLabel = "Branch";
    topo->m_strTopoId = "Topo.61";
    map.m_subTopos.push_back(std::move(topo));
    // Saving a new entry fills in its m_strKey, which the delete step further down needs.
    ASSERT_EQ(CTopoly::SaveSubLines(nnm_, map), 1);
    ASSERT_EQ(CTopoly::SaveSubTopos(nnm_, map), 1);

    CTopoly loaded;
    ASSERT_EQ(CTopoly::LoadSubLines(nnm_, loaded, "Topo.60"), 1);
    ASSERT_EQ(CTopoly::LoadSubTopos(nnm_, loaded, "Topo.60"), 1);
    ASSERT_EQ(loaded.m_subLines.size(), 1u);
    EXPECT_EQ(loaded.m_subLines.front()->m_nSrcIf, 3);
    EXPECT_EQ(loaded.m_subLines.front()->m_nDestIf, -1);
    ASSERT_EQ(loaded.m_subTopos.size(), 1u);
    EXPECT_EQ(loaded.m_subTopos.front()->m_strTopoId, "Topo.61");
    EXPECT_EQ(CTopoly::FindSubLine(loaded, loaded.m_subLines.front()->m_strKey),
              loaded.m_subLines.front().get());

    // A deleted stored entry loses its key.
    const std::string key = map.m_subTopos.front()->m_strKey;
    // Deleting takes two steps: the mark changes only the object in memory, and the next save
    // removes the key.
    map.m_subTopos.front()->m_bDeleted = 1;
    ASSERT_EQ(CTopoly::SaveSubTopos(nnm_, map), 1);
    EXPECT_FALSE(HasKey(nnm_, key));
}

TEST_F(TopolyTest, SaveShowLineTypeAndDelete) {
    MakeKey(nnm_, "Topo.70");
    CTopoly map;
    map.m_strId = "Topo.70";
    EXPECT_EQ(CTopoly::SaveShowLineType(nnm_, map, 2), 1);
    EXPECT_EQ(Prop(nnm_, "Topo.70", "ShowLineType"), "2");
    // The new stamp goes to the key and to the map object alike, so the two stay equal after the
    // call.
    EXPECT_EQ(Prop(nnm_, "Topo.70", "zq_updatedatatime"), map.m_strUpdateTime);
    EXPECT_EQ(DeleteTopoKey(nnm_, map), 1);
    EXPECT_FALSE(HasKey(nnm_, "Topo.70"));
    // The second call finds no key to delete and reports that with 0.
    EXPECT_EQ(DeleteTopoKey(nnm_, map), 0);
}
