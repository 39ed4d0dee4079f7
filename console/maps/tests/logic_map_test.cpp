// Logic maps on the stand-in data server and in a local copy: loads, saves, stamps, the
// dependency container and the chart files.
#include "console/maps/logic_map.h"
#include "console/maps/map_files.h"
#include "maps_fixture.h"

// Stores logic maps on the server keys or in the local copy, loads them back into fresh CLogicMap
// objects and compares fields, lists and stored properties. StoreSampleMap is the common start: it
// lets CreateKey choose the map's id and returns that id for the later loads and saves. A key has
// to be reopened before a test puts properties on it directly, since the puts go to the key that
// is open.
class LogicMapTest : public MapsFixture {
protected:
    // A stored map Logic.SD.<n> with one record in each container.
    std::string StoreSampleMap(CMapKeys& keys) {
        MakeKey(keys, "Logic.SD");
        CLogicMap map;
        map.m_strLabel = "Business";
        map.m_monitorIds = {"1.SD.1.SubMonitor.Ping_1"};
        auto quota = std::make_unique<CMonitorQuota>();
        quota->m_strMonitorId = "1.SD.1.SubMonitor.Ping_1";
        quota->m_strParam = "Data0";
        map.m_quotas.push_back(std::move(quota));
        auto device = std::make_unique<CStaticDev>();
        device->m_strText = "Rack";
        map.m_staticDevs.push_back(std::move(device));
        // CreateKey sets m_strId and stores the quota and the static device along with the map.
        // The line is added afterwards and stored by its own writer, which needs that id.
        EXPECT_EQ(map.CreateKey("Logic", keys), 1);
        auto line = std::make_unique<CLogicLine>();
        line->m_strSrcId = "1.SD.1";
        line->m_dependencies = {"1.SD.2"};
        map.m_lines.push_back(std::move(line));
        EXPECT_EQ(map.SaveLines(keys), 1);
        return map.m_strId;
    }
};

TEST_F(LogicMapTest, FullAndLabelOnlyLoads) {
    const std::string id = StoreSampleMap(zqse_);
    ASSERT_EQ(zqse_.ReopenSubKey(id, kMapModeDotted), 1);
    // A stored 3 has to come back as the flag value 1, not as 3.
    PutMapInt(zqse_, "TopoReadOnly", 3);

    CLogicMap label;
    ASSERT_EQ(label.Load(zqse_, id, true), 1);
    EXPECT_EQ(label.m_strLabel, "Business");
    // A label-only load leaves the map marked stale, which tells it apart from a full load whose
    // lists are really empty.
    EXPECT_EQ(label.m_bStale, 1);
    EXPECT_TRUE(label.m_quotas.empty());

    CLogicMap full;
    ASSERT_EQ(full.Load(zqse_, id, false), 1);
    EXPECT_EQ(full.m_bStale, 0);
    EXPECT_EQ(full.m_bReadOnly, 1);
    ASSERT_EQ(full.m_quotas.size(), 1u);
    EXPECT_EQ(full.m_quotas.front()->m_strParam, "Data0");
    ASSERT_EQ(full.m_lines.size(), 1u);
    EXPECT_EQ(full.m_lines.front()->m_dependencies, (std::list<std::string>{"1.SD.2"}));
    ASSERT_EQ(full.m_staticDevs.size(), 1u);
    EXPECT_EQ(full.m_staticDevs.front()->m_strText, "Rack");
    EXPECT_TRUE(full.m_monitorIds.empty());  // the server load leaves the monitor list alone

    // A key that does not exist makes the load return 0.
    EXPECT_EQ(CLogicMap().Load(zqse_, "Logic.SD.404", false), 0);
}

TEST_F(LogicMapTest, MissingContainersAndPropertiesTakeTheLoadDefaults) {
    // Only bare keys are made, with no properties, and there is no static or devimg container. The
    // load must still succeed, filling in defaults and leaving those lists empty.
    MakeKey(zqse_, "Logic.SD.9.prop.quota.1");
    MakeKey(zqse_, "Logic.SD.9.prop.line.1");
    CLogicMap map;
    ASSERT_EQ(map.Load(zqse_, "Logic.SD.9", false), 1);
    ASSERT_EQ(map.m_quotas.size(), 1u);
    EXPECT_EQ(map.m_quotas.front()->m_nTopoId, -1);
    EXPECT_EQ(map.m_quotas.front()->m_bHaveK, 1);
    ASSERT_EQ(map.m_lines.size(), 1u);
    EXPECT_EQ(map.m_lines.front()->m_nLineWidth, 1);
    // Two defaults that must stay apart: a line built in memory is 2 wide, while a stored line
    // without a width loads as 1.
    EXPECT_EQ(CLogicLine().m_nLineWidth, 2);
    EXPECT_TRUE(map.m_staticDevs.empty());
    EXPECT_TRUE(map.m_devImgs.empty());
}

TEST_F(LogicMapTest, LaterPictureSetOfTheSameIdWins) {
    // Both sets carry the id "1.SD.1" and the map is keyed by id, so only one can stay. They are
    // read in key order, and number 2 replaces number 1.
    for (const char* key : {"Logic.SD.8.prop.devimg.1", "Logic.SD.8.prop.devimg.2"}) {
        MakeKey(zqse_, key);
        ASSERT_EQ(zqse_.ReopenSubKey(key, kMapModeDotted), 1);
        PutMapString(zqse_, "id", "1.SD.1");
        PutMapString(zqse_, "updatetime", key);
    }
    CLogicMap map;
    ASSERT_EQ(map.Load(zqse_, "Logic.SD.8", false), 1);
    ASSERT_EQ(map.m_devImgs.size(), 1u);
    EXPECT_EQ(map.m_devImgs.at("1.SD.1")->m_strKey, "Logic.SD.8.prop.devimg.2");
}

TEST_F(LogicMapTest, SecondSaveRewritesMonitorsAndStampsAgain) {
    const std::string id = StoreSampleMap(zqse_);
    CLogicMap map;
    ASSERT_EQ(map.Load(zqse_, id, false), 1);
    // The server load leaves this list empty, so it is filled again here; the save writes the
    // monitors from it.
    map.m_monitorIds = {"1.SD.1.SubMonitor.Ping_1"};
    RecordingKeys keys(zqse_);
    // Moving the clock on gives the second save a stamp of its own, so the check on "Logic" cannot
    // pass with the stamp of the first.
    host_.now += 60;
    ASSERT_EQ(map.SaveObjects(keys), 1);
    // The loaded quota, line and static device are unchanged and write nothing. The label is put
    // regardless, and the monitor's property is deleted before it is put again.
    const std::vector<std::string> expected = {
        "put zq_updatedatatime",        "put zqlabel", "delprop 1.SD.1.SubMonitor.Ping_1",
        "put 1.SD.1.SubMonitor.Ping_1",
        "put zq_updatedatatime",  // Logic
        "put zq_updatedatatime",  // the walk's end at the table's root
    };
    EXPECT_EQ(keys.Writes(), expected);
    EXPECT_EQ(Prop(zqse_, "Logic", "zq_updatedatatime"), map.m_strUpdateTime);
}

TEST_F(LogicMapTest, LocalCopyReadsTheMonitorList) {
    CCacheMapKeys& cache = Cache("ZQSE");
    MakeKey(cache, "Logic.SD.3.prop.monitor");
    ASSERT_EQ(cache.ReopenSubKey("Logic.SD.3.prop.monitor", kMapModeDotted), 1);
    PutMapString(cache, "m1", "");
    PutMapString(cache, "m2", "");
    CLogicMap map;
    // The old entry shows that the load replaces the list instead of adding to it. The ids are the
    // property names under the container; their values are empty.
    map.m_monitorIds = {"stale"};
    ASSERT_EQ(map.LoadFromCache(cache, "Logic.SD.3", false), 1);
    EXPECT_EQ(map.m_monitorIds, (std::list<std::string>{"m1", "m2"}));
}

TEST_F(LogicMapTest, DependencyContainerFailureShowsItsNameAndCode) {
    MakeKey(zqse_, "Logic.SD.4.prop.line.1");
    CLogicLine line;
    line.m_strKey = "Logic.SD.4.prop.line.1";
    line.m_dependencies = {"x"};
    RecordingKeys keys(zqse_);
    // Calls on the ".Depends" key fail, while the line's own key still works.
    keys.failSuffix = ".Depends";
    EXPECT_EQ(line.Save(keys), 1);  // the line's own properties are written
    ASSERT_EQ(host_.boxes.size(), 1u);
    EXPECT_EQ(host_.boxes[0], "Logic.SD.4.prop.line.1.Depends 21");
    // The 2 is the constructor's width, stored although the dependency container failed.
    EXPECT_EQ(Prop(zqse_, "Logic.SD.4.prop.line.1", "_lineWidth"), "2");
}

TEST_F(LogicMapTest, DeleteKeyAndShowLineType) {
    const std::string id = StoreSampleMap(zqse_);
    CLogicMap map;
    map.m_strId = id;
    // With no chart key the call still answers 1, and it must not make the key as a side effect.
    EXPECT_EQ(map.SetShowLineType(3, zqse_), 1);  // no chart: the first chart's key
    EXPECT_EQ(Prop(zqse_, id + ".prop.TopoFile.1", "ShowLineType"), "<no key>");
    MakeKey(zqse_, id + ".prop.TopoFile.1");
    EXPECT_EQ(map.SetShowLineType(3, zqse_), 1);
    EXPECT_EQ(Prop(zqse_, id + ".prop.TopoFile.1", "ShowLineType"), "3");
    EXPECT_EQ(map.DeleteKey(zqse_), 1);
    EXPECT_FALSE(HasKey(zqse_, id));
    // The key is already gone, so a second delete reports 0.
    EXPECT_EQ(map.DeleteKey(zqse_), 0);
}
