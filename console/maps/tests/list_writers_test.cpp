// The list writers of both map kinds: exactly which server calls each edit mark makes, and the
// mends (bounded appends, deleted static keys, picture-less statics, changed quotas, the logic
// map's save result).
#include "console/maps/logic_map.h"
#include "console/maps/map_item_lists.h"
#include "console/maps/topoly.h"
#include "maps_fixture.h"

// Drives the list writers on the fixture's server keys, mostly through a RecordingKeys wrapper
// whose log of writes is compared with an exact expected sequence. Each test builds items with
// chosen edit marks or faults, runs the writer, then checks the log, what stays in the list and
// what the server holds. Setup goes straight to zqse_ and so never shows in the log. StoredItem
// has to make an item's key before the writer is asked to rewrite or delete it.
class ListWritersTest : public MapsFixture {
protected:
    // A stored line (or quota, static, set) key below the container, named beyond the numbers
    // the server gives new keys.
    std::string StoredItem(const std::string& container, int n) {
        const std::string key = container + "." + std::to_string(n);
        MakeKey(zqse_, key);
        return key;
    }
    template <class T>
    static std::unique_ptr<T> Item(const std::string& key, int mark) {
        // An empty key stands for an item the server does not hold yet; the writers look at the
        // key as well as the mark, so the tests pair both.
        auto item = std::make_unique<T>();
        item->m_strKey = key;
        item->m_nEditState = mark;
        return item;
    }
};

TEST_F(ListWritersTest, LinesByMark) {
    const std::string container = "Logic.SD.77.prop.line";
    LogicLineList lines;
    // The five lines cover the cases in list order: stored and deleted gives one delete, never
    // stored and deleted gives no call, new gives an append, stored and changed is rewritten in
    // place, and stored and unchanged is left alone.
    lines.push_back(Item<CLogicLine>(StoredItem(container, 11), kMapItemDeleted));
    lines.push_back(Item<CLogicLine>("", kMapItemDeleted));
    lines.push_back(Item<CLogicLine>("", kMapItemChanged));
    // The list holds unique_ptr, so this pointer stays good while more lines are added. It is
    // needed after the save, when the server has given the line its key.
    CLogicLine* made = lines.back().get();
    lines.push_back(Item<CLogicLine>(StoredItem(container, 12), kMapItemChanged));
    lines.push_back(Item<CLogicLine>(StoredItem(container, 13), kMapItemUnchanged));
    RecordingKeys keys(zqse_);
    ASSERT_EQ(SaveLineList(keys, "Logic.SD.77", lines), 1);
    const std::vector<std::string> props = {"put _srcid", "put _desid", "put _topoid",
                                            "put _lineStyle", "put _lineWidth"};
    std::vector<std::string> expected = {"delete -> 1", "append '' -> 1"};
    expected.insert(expected.end(), props.begin(), props.end());
    // The dependency container is asked for even though neither line has dependencies, and only
    // after the line's own five properties are put.
    expected.push_back("append '" + made->m_strKey + ".Depends' -> 1");
    expected.insert(expected.end(), props.begin(), props.end());
    expected.push_back("append '" + container + ".12.Depends' -> 1");
    EXPECT_EQ(keys.Writes(), expected);
    // Five lines less the two marked deleted; the never-stored one is dropped too, although it
    // caused no server call.
    EXPECT_EQ(lines.size(), 3u);
    EXPECT_FALSE(HasKey(zqse_, container + ".11"));
    EXPECT_EQ(made->m_nEditState, kMapItemChanged);  // marks are not reset
}

TEST_F(ListWritersTest, StaticDevicesByMarkAndTheirMends) {
    const std::string container = "Logic.SD.77.prop.static";
    StaticDevList devices;
    devices.push_back(Item<CStaticDev>(StoredItem(container, 11), kMapItemDeleted));
    devices.push_back(Item<CStaticDev>("", kMapItemDeleted));
    // The missing key decides before the mark does: this device is appended although it is marked
    // unchanged.
    devices.push_back(Item<CStaticDev>("", kMapItemUnchanged));  // new, without a picture
    CStaticDev* made = devices.back().get();
    made->m_strText = "New rack";
    devices.push_back(Item<CStaticDev>(StoredItem(container, 12), kMapItemChanged));
    CStaticDev* renamed = devices.back().get();
    renamed->m_strText = "Renamed";
    devices.push_back(Item<CStaticDev>(StoredItem(container, 13), kMapItemUnchanged));
    RecordingKeys keys(zqse_);
    ASSERT_EQ(SaveStaticDevList(keys, "Logic.SD.77", devices), 1);
    // Without a picture file these three properties are all that is put; no "img" write may
    // appear, for the new device or for the renamed one.
    const std::vector<std::string> texts = {"put text", "put updatetime", "put format"};
    std::vector<std::string> expected = {"delete -> 1", "append '' -> 1"};
    expected.insert(expected.end(), texts.begin(), texts.end());
    expected.insert(expected.end(), texts.begin(), texts.end());
    EXPECT_EQ(keys.Writes(), expected);
    // The deleted device's key is gone, so it does not come back at the next load; the
    // picture-less ones kept their captions.
    EXPECT_FALSE(HasKey(zqse_, container + ".11"));
    EXPECT_EQ(Prop(zqse_, made->m_strKey, "text"), "New rack");
    EXPECT_EQ(Prop(zqse_, renamed->m_strKey, "text"), "Renamed");
    CLogicMap reloaded;
    ASSERT_EQ(reloaded.Load(zqse_, "Logic.SD.77", false), 1);
    // The three are the appended device, the renamed one and the untouched 13.
    EXPECT_EQ(reloaded.m_staticDevs.size(), 3u);
}

TEST_F(ListWritersTest, StaticDevicePictureIsCopiedAndStored) {
    // Create appends below this container, so the container is made first.
    MakeKey(zqse_, "Logic.SD.77.prop.static");
    WriteFile(dir_ / "rack.png", "PNG bytes");
    WriteFile(dir_ / "plain", "raw bytes");
    CStaticDev device;
    device.m_strImgFile = (dir_ / "rack.png").string();
    ASSERT_EQ(device.Create(zqse_, "Logic.SD.77"), 1);
    // The copy is named after the key the server gave, so its path can only be worked out once
    // Create has returned. The original name survives only in its extension.
    const auto copy = Program() / "devimg" / "Logic.SD.77" / (device.m_strKey + ".png");
    EXPECT_EQ(device.m_strImgFile, copy.string());
    EXPECT_EQ(ReadFile(copy), "PNG bytes");
    // Properties are read from the key that is open at the moment, hence the reopen before asking
    // for "img".
    ASSERT_EQ(zqse_.ReopenSubKey(device.m_strKey, kMapModeDotted), 1);
    vorn::VariableData img;
    ASSERT_EQ(zqse_.GetKeyProperty("img", img), 1);
    EXPECT_EQ(MapBlobBytes(img), "PNG bytes");

    CStaticDev plain;
    plain.m_strImgFile = (dir_ / "plain").string();
    ASSERT_EQ(plain.Create(zqse_, "Logic.SD.77"), 1);
    // A source file without an extension still gets the dot, so the copy is called by the key
    // followed by "." and nothing more.
    EXPECT_EQ(ReadFile(Program() / "devimg" / "Logic.SD.77" / (plain.m_strKey + ".")), "raw bytes");
}

TEST_F(ListWritersTest, QuotasAreRewrittenOnlyWhenChanged) {
    MakeKey(zqse_, "Logic.SD.77.prop.quota");
    CLogicMap map;
    map.m_strId = "Logic.SD.77";
    for (const char* param : {"Data0", "Data1", "Data2"}) {
        auto quota = std::make_unique<CMonitorQuota>();
        quota->m_strParam = param;
        map.m_quotas.push_back(std::move(quota));
    }
    // None of the quotas has a key yet, so this first save stores all three; the load that follows
    // gives a second map with the stored keys and values to compare against.
    ASSERT_EQ(map.SaveQuotas(zqse_), 1);
    CLogicMap loaded;
    ASSERT_EQ(loaded.Load(zqse_, "Logic.SD.77", false), 1);
    ASSERT_EQ(loaded.m_quotas.size(), 3u);
    auto it = loaded.m_quotas.begin();
    (*it)->m_bDeleted = 1;
    // Held as a copy, so the check after the save does not depend on the deleted quota still being
    // in the list.
    const std::string deletedKey = (*it)->m_strKey;
    CMonitorQuota* changed = (++it)->get();
    // Only the label is altered and no mark is set: the writer itself has to notice that the quota
    // differs from what was loaded.
    changed->m_strLabel = "Renamed";
    RecordingKeys keys(zqse_);
    ASSERT_EQ(loaded.SaveQuotas(keys), 1);
    // One delete for Data0, five puts for Data1 and nothing at all for Data2, which was loaded and
    // not touched.
    EXPECT_EQ(keys.Writes(),
              (std::vector<std::string>{"delete -> 1", "put zqlabel", "put _monitorId",
                                        "put _param", "put _topoid", "put _havek"}));
    EXPECT_EQ(Prop(zqse_, changed->m_strKey, "zqlabel"), "Renamed");
    EXPECT_FALSE(HasKey(zqse_, deletedKey));
    keys.Clear();
    ASSERT_EQ(loaded.SaveQuotas(keys), 1);
    EXPECT_TRUE(keys.Writes().empty());  // saved again unchanged: nothing written
}

TEST_F(ListWritersTest, PictureSetsByMark) {
    const std::string container = "Logic.SD.77.prop.devimg";
    DevImgMap sets;
    // The first constructor argument is the edit mark. Sets a and b are deleted, with and without
    // a key, c is new, d is stored and changed, e is stored and unchanged.
    sets["a"] = std::make_unique<CDevImg>(kMapItemDeleted, "a", "png", "t");
    sets["a"]->m_strKey = StoredItem(container, 11);
    sets["b"] = std::make_unique<CDevImg>(kMapItemDeleted, "b", "png", "t");
    sets["c"] = std::make_unique<CDevImg>(kMapItemUnchanged, "c", "png", "t");
    sets["d"] = std::make_unique<CDevImg>(kMapItemChanged, "d", "png", "t");
    sets["d"]->m_strKey = StoredItem(container, 12);
    sets["e"] = std::make_unique<CDevImg>(kMapItemUnchanged, "e", "png", "t");
    sets["e"]->m_strKey = StoredItem(container, 13);
    RecordingKeys keys(zqse_);
    ASSERT_EQ(SaveDevImgMap(keys, "Logic.SD.77", sets), 1);
    const std::vector<std::string> texts = {"put id", "put updatetime", "put format"};
    // The delete belongs to a, the append and first three puts to c, the last three to d; b and e
    // cause no call, and a and b leave the map.
    std::vector<std::string> expected = {"delete -> 1", "append '' -> 1"};
    expected.insert(expected.end(), texts.begin(), texts.end());
    expected.insert(expected.end(), texts.begin(), texts.end());
    EXPECT_EQ(keys.Writes(), expected);
    EXPECT_EQ(sets.size(), 3u);
}

TEST_F(ListWritersTest, AppendsAnsweredSixteenGiveUpAfterTheBound) {
    MakeKey(zqse_, "Logic.SD.77.prop.line");
    MakeKey(nnm_, "Topo");
    RecordingKeys keys(zqse_);
    // Every append is now answered 16, an answer the writers retry. Without a bound Create would
    // never return.
    keys.appendAnswer = 16;
    CLogicLine line;
    EXPECT_EQ(line.Create(keys, "Logic.SD.77"), 0);
    // The default bound counts all tries, the first included: 100 appends in total, then a plain
    // failure.
    EXPECT_EQ(keys.appends, 100);
    // The limit is not tied to one map kind: set once here, it stops the topology map's key
    // creation at five appends as well.
    SetMapAppendRetryLimit(5);
    RecordingKeys topo(nnm_);
    topo.appendAnswer = 16;
    CTopoly map;
    EXPECT_EQ(CTopoly::CreateKey(topo, map, "Topo"), 0);
    EXPECT_EQ(topo.appends, 5);
    CLogicMap logic;
    EXPECT_EQ(logic.CreateKey("Logic", keys), 0);
}

TEST_F(ListWritersTest, LogicMapSaveFailsWhenAnyWriterFails) {
    MakeKey(zqse_, "Logic.SD.77");
    CLogicMap map;
    map.m_strId = "Logic.SD.77";
    map.m_strLabel = "L";
    RecordingKeys keys(zqse_);
    // The same map saves cleanly first, so the 0 further down can only come from the failure set
    // up there.
    EXPECT_EQ(map.SaveObjects(keys), 1);
    // The quota writer, the first, loses its container after the save made it; the writers
    // after it succeed, and the save still reports the failure.
    RecordingKeys failing(zqse_);
    failing.failSuffix = ".prop.quota";
    // Skipping one match lets the save make the container; the failure then hits the quota writer
    // when it comes to the same key.
    failing.failSkip = 1;
    EXPECT_EQ(map.SaveObjects(failing), 0);
    EXPECT_EQ(Prop(zqse_, "Logic.SD.77", "zqlabel"), "L");
}
