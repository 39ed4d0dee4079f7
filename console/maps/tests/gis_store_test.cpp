// The GIS items of ZQ_INI "GIS" on the stand-in data server (the sample's three points and three
// links): loading, adding with "maxId", saving, deleting (a point with its links), the property
// look-ups, and the document slot RegisterMaps adds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "console/core/document_slots.h"
#include "console/core/hq_data_docoment.h"
#include "console/data/key_handle_pool.h"
#include "console/data/key_properties.h"
#include "console/maps/gis_data_set.h"
#include "console/maps/gis_pro_set.h"
#include "console/maps/register.h"
#include "datalane/datalane.h"
#include "maps_fixture.h"

namespace {

// The tests share one lazily opened handle, iniKey_, which reopening moves from key to key, while
// the checks read through handles of their own and leave it where it is.
class GisStoreTest : public MapsFixture {
protected:
    // The handle is closed and the pools destroyed before the base fixture is torn down. Clearing
    // the slot types undoes RegisterMaps, so a registration does not carry over into the next
    // test.
    void TearDown() override {
        CloseCTHandle(iniKey_);
        ClearDocumentSlotTypes();
        DestroyKeyPoolRegistry();
        MapsFixture::TearDown();
    }
    // Opens ZQ_INI at its root on first use; -1 stands for "not open". It returns a reference
    // because the reopen calls move this very handle to another key, and a following Key() then
    // works on that key.
    void*& Key() {
        if (iniKey_ == reinterpret_cast<void*>(-1)) {
            EXPECT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", iniKey_, 8), 1);
        }
        return iniKey_;
    }
    // The properties of GIS\<name> in stored order, "name=text" each; empty without the key.
    std::vector<std::string> Stored(const std::string& name) {
        std::vector<std::string> out;
        // A handle of its own, so looking at the stored properties does not move the one under
        // test. It is closed at the end whether or not the open succeeded.
        void* key = reinterpret_cast<void*>(-1);
        PropertyList list;
        if (OpenKey("127.0.0.1", "ZQ_INI", "GIS\\" + name, key, 8) == 1 &&
            SelectKeyPropertys(key, list) == 1)
            for (const auto& [property, value] : list)
                out.push_back(property + "=" + VariableDataToString(value));
        CloseCTHandle(key);
        return out;
    }
    std::list<std::string> Names() {
        std::list<std::string> names;
        ListIniSubKeys("127.0.0.1", "GIS", names);
        return names;
    }
    int MaxId() {
        void* key = reinterpret_cast<void*>(-1);
        // A value no counter here reaches, so a maxId that could not be read is not mistaken for a
        // real 0.
        int value = -100;
        if (OpenKey("127.0.0.1", "ZQ_INI", "GIS", key, 8) == 1)
            ReadKeyPropertyInt("maxId", key, value);
        CloseCTHandle(key);
        return value;
    }
    // ASSERT_EQ leaves only this helper: after a failure the calling test is marked failed but
    // runs on.
    void DropGis() { ASSERT_EQ(DeleteSubKey("GIS", 8, Key()), 1); }
    // Leaves the shared handle on GIS\<name>. An existing property of that name is replaced, which
    // the tests use to spoil one value of a complete item.
    void Put(const std::string& name, const std::string& property, vorn::VariableData value) {
        ASSERT_EQ(ReopenOrCreateSubKey(Key(), "GIS\\" + name, 8), 1);
        ASSERT_TRUE(PutKeyProperty(Key(), property, value)) << property;
    }
    // The type is left at its default, a point. In the store x goes to "li_rb" and y to "lgi_lt",
    // as the Beijing point shows with 116.40 and 39.90.
    static std::unique_ptr<CDGisItem> Point(const char* label, double x, double y) {
        auto item = std::make_unique<CDGisItem>();
        item->m_strLabel = label;
        item->m_strTopId = "Topo.1";
        item->m_dBeginX = x;
        item->m_dBeginY = y;
        return item;
    }
    // from and to are ids of GIS points, not of devices. The end device stays empty, so these
    // links name a device at their begin only.
    static std::unique_ptr<CDGisItem> Link(int from, int to) {
        auto item = std::make_unique<CDGisItem>();
        item->m_nType = CDGisItem::kLink;
        item->m_nBGisId = from;
        item->m_nEGisId = to;
        item->m_strDeviceId = "1.SD.4";
        item->m_nBPos = 1;
        item->m_nEPos = 2;
        return item;
    }
    // The raw pointer is taken first because a successful add empties item. It stays valid either
    // way: the set owns the item after success, the parameter after a failure.
    int Add(CGisDataSet& set, std::unique_ptr<CDGisItem> item) {
        CDGisItem* raw = item.get();
        EXPECT_EQ(AddGisItem(set, Key(), item), 1);
        EXPECT_EQ(item, nullptr) << "the set took it";
        return raw->m_nId;
    }

    void* iniKey_ = reinterpret_cast<void*>(-1);
};

// The three look-ups differ in what qualifies. The integer goes through the text form, so "12abc"
// gives 12 and the later 7 is not reached. The double accepts only finite values stored as
// doubles, which makes 1.25 the first. The string accepts a number too, 42 becoming "42".
TEST(GisProSetTest, TheFirstQualifyingEntryOfTheNameWins) {
    PropertyList list;
    list.emplace_back("n", vorn::VariableData("12abc"));
    list.emplace_back("n", vorn::VariableData(7));
    list.emplace_back("x", vorn::VariableData("3.5"));
    list.emplace_back("x", vorn::VariableData(std::numeric_limits<double>::infinity()));
    list.emplace_back("x", vorn::VariableData(std::nan("")));
    list.emplace_back("x", vorn::VariableData(1.25));
    list.emplace_back("x", vorn::VariableData(2.5));
    list.emplace_back("t", vorn::VariableData(42));
    list.emplace_back("t", vorn::VariableData("later"));
    list.emplace_back("only", vorn::VariableData("text"));
    int number = -5;
    EXPECT_TRUE(GetIntFromProSet(list, "n", number));
    EXPECT_EQ(number, 12) << "through the text form of the first";
    double coordinate = -5;
    EXPECT_TRUE(GetDoubleFromProSet(list, "x", coordinate));
    EXPECT_EQ(coordinate, 1.25) << "texts, infinities and NaNs are passed over";
    std::string text;
    EXPECT_TRUE(GetStringFromProSet(list, "t", text));
    EXPECT_EQ(text, "42");
    // Nothing qualifies: false, the output untouched.
    coordinate = -5;
    // The start value -5 survives a failed look-up, which lets a caller set a default beforehand
    // and ignore the result.
    EXPECT_FALSE(GetDoubleFromProSet(list, "only", coordinate));
    EXPECT_FALSE(GetDoubleFromProSet(list, "none", coordinate));
    EXPECT_EQ(coordinate, -5);
    number = -5;
    EXPECT_FALSE(GetIntFromProSet(list, "none", number));
    EXPECT_EQ(number, -5);
    text = "kept";
    EXPECT_FALSE(GetStringFromProSet(list, "none", text));
    EXPECT_EQ(text, "kept");
}

// LoadGisItem relies on these defaults: a property it cannot read keeps its start value, so an id
// of -1 afterwards means the key named none.
TEST(GisItemTest, ANewItemStartsUnnumberedAsAPoint) {
    const CDGisItem item;
    EXPECT_EQ(item.m_nId, -1);
    EXPECT_EQ(item.m_nType, CDGisItem::kPoint);
    EXPECT_EQ(item.m_nBPos, -1);
    EXPECT_EQ(item.m_nEPos, -1);
    EXPECT_EQ(item.m_nBGisId, 0);
    EXPECT_EQ(item.m_nState, 0);
    EXPECT_EQ(item.m_dBeginX, 0.0);
}

TEST_F(GisStoreTest, TheSampleLoadsThreePointsAndThreeLinks) {
    CGisDataSet set;
    EXPECT_EQ(set.LoadGisData(Key()), 1);
    ASSERT_EQ(set.m_items.size(), 6u);
    const CDGisItem* office = set.Find(0);
    ASSERT_NE(office, nullptr);
    EXPECT_EQ(office->m_strLabel, "Head office");
    EXPECT_EQ(office->m_strTopId, "Topo.1");
    EXPECT_DOUBLE_EQ(office->m_dBeginX, 116.4);
    EXPECT_DOUBLE_EQ(office->m_dBeginY, 39.9);
    const CDGisItem* link = set.Find(5);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(link->IsLink());
    EXPECT_EQ(link->m_nBGisId, 1);
    EXPECT_EQ(link->m_nEGisId, 2);
    EXPECT_EQ(link->m_strDeviceId, "1.SD.2");
    EXPECT_EQ(link->m_strEndDeviceId, "1.SD.4");
    EXPECT_EQ(link->m_nBPos, 2);
    EXPECT_EQ(link->m_nEPos, 2);
    EXPECT_DOUBLE_EQ(link->m_dEndX, 113.26);
    // A link counts for a point at either end: link 4 is listed under both 0 and 2. The ids come
    // in ascending order.
    EXPECT_EQ(set.LinksOfPoint(0), (std::vector<int>{3, 4}));
    EXPECT_EQ(set.LinksOfPoint(2), (std::vector<int>{4, 5}));
}

TEST_F(GisStoreTest, PartlyReadItemsEnterUnderTheirIdAndUnnumberedOnesStayOut) {
    // A link without "zq_ePos", a point whose X is stored as text, one whose Y is infinite, a
    // key with no "zq_id" at all, and an empty key.
    CDGisItem link = *Link(0, 1);
    // Ids from 7 up keep clear of the sample's own items, 0 to 5.
    link.m_nId = 7;
    link.m_dEndX = 100.5;
    ASSERT_EQ(CGisDataSet::WriteGisItemKey(link, Key(), "Gis_7"), 1);
    // Moves the shared handle onto the item's key, which is where the property is then deleted.
    ASSERT_EQ(ReopenSubKey(Key(), "GIS\\Gis_7", 8), 1);
    ASSERT_EQ(DeleteProperty(Key(), "zq_ePos"), 1);
    CDGisItem point = *Point("Text X", 0, 0);
    point.m_nId = 8;
    ASSERT_EQ(CGisDataSet::WriteGisItemKey(point, Key(), "Gis_8"), 1);
    // The item was written complete before; only X is replaced by a text, which the look-up for
    // doubles passes over although "101.5" reads as a number.
    Put("Gis_8", "li_rb", vorn::VariableData("101.5"));
    point.m_nId = 9;
    ASSERT_EQ(CGisDataSet::WriteGisItemKey(point, Key(), "Gis_9"), 1);
    Put("Gis_9", "lgi_lt", vorn::VariableData(std::numeric_limits<double>::infinity()));
    Put("Gis_10", "zq_type", vorn::VariableData(1));
    ASSERT_EQ(ReopenOrCreateSubKey(Key(), "GIS\\Gis_11", 8), 1);

    // The result is 1 only for a fully read item, yet the id is filled in whenever it is stored.
    // Key, result and id therefore separate three cases: complete (1 and 0), partly read (0 and
    // 7), and no id at all (0 and -1).
    const struct {
        const char* key;
        int result;
        int id;
    } cases[] = {{"GIS\\Gis_7", 0, 7},   {"GIS\\Gis_8", 0, 8},   {"GIS\\Gis_9", 0, 9},
                 {"GIS\\Gis_10", 0, -1}, {"GIS\\Gis_11", 0, -1}, {"GIS\\Gis_99", 0, -1},
                 {"GIS\\Gis_0", 1, 0}};
    for (const auto& c : cases) {
        // A new item for each row, so an id left by the previous key cannot pass for one that was
        // read.
        CDGisItem item;
        EXPECT_EQ(item.LoadGisItem(Key(), c.key), c.result) << c.key;
        EXPECT_EQ(item.m_nId, c.id) << c.key;
    }
    CDGisItem partial;
    partial.LoadGisItem(Key(), "GIS\\Gis_7");
    EXPECT_EQ(partial.m_nEPos, -1) << "the missing end interface stays at its start";
    EXPECT_EQ(partial.m_nBPos, 1);
    EXPECT_EQ(partial.m_strDeviceId, "1.SD.4");
    EXPECT_DOUBLE_EQ(partial.m_dEndX, 100.5);

    CGisDataSet set;
    // Partly read items do not make the load fail; what decides entry into the set is the id, not
    // the item's own result.
    EXPECT_EQ(set.LoadGisData(Key()), 1);
    EXPECT_NE(set.Find(7), nullptr) << "partly read, in the set all the same";
    EXPECT_NE(set.Find(8), nullptr);
    EXPECT_NE(set.Find(9), nullptr);
    EXPECT_EQ(set.Find(-1), nullptr) << "keys that name no id stay out";
    // The sample's 6 and the three partly read ones, 7, 8 and 9; Gis_10 and Gis_11 name no id.
    EXPECT_EQ(set.m_items.size(), 9u);
}

TEST_F(GisStoreTest, TheFirstAddMakesGisAndIdsAreNeverHandedOutTwice) {
    DropGis();
    CGisDataSet set;
    EXPECT_EQ(set.LoadGisData(Key()), 0) << "no GIS yet";
    // The counter holds the next free id: the first add finds no GIS key, takes 0 and leaves maxId
    // at 1.
    EXPECT_EQ(Add(set, Point("Beijing", 116.4, 39.9)), 0);
    EXPECT_EQ(MaxId(), 1);
    EXPECT_EQ(Names(), (std::list<std::string>{"Gis_0"}));
    // The names and their order are the stored format, and the order is checked too. A point has
    // these eight; a link has the same eight followed by eight of its own, which is why
    // "zq_BGisId" sits at index 8 below.
    EXPECT_EQ(Stored("Gis_0"), (std::vector<std::string>{
                                   "zq_id=0", "zq_type=1", "zq_lable=Beijing", "zq_TopId=Topo.1",
                                   "zq_EndTopId=", "zq_statue=0", "lgi_lt=39.90", "li_rb=116.40"}));
    EXPECT_EQ(Add(set, Point("Shanghai", 121.47, 31.23)), 1);
    EXPECT_EQ(Add(set, Link(0, 1)), 2);
    EXPECT_EQ(Stored("Gis_2").size(), 16u);
    EXPECT_EQ(Stored("Gis_2")[8], "zq_BGisId=0");
    EXPECT_EQ(Stored("Gis_2")[15], "zq_ePos=2");
    // Deletes this one item and no more: link 2 still names point 1 and its key is still listed
    // afterwards. Taking the links along is the work of DeleteGisItemWithLinks.
    ASSERT_EQ(set.DeleteGisItem(Key(), set.Find(1)), 1);
    EXPECT_EQ(set.Find(1), nullptr);
    // Id 1 is free again but is not reused; the counter stood at 3, so the new point is 3 and
    // maxId becomes 4.
    EXPECT_EQ(Add(set, Point("Guangzhou", 113.26, 23.13)), 3);
    EXPECT_EQ(MaxId(), 4);
    EXPECT_EQ(Names(), (std::list<std::string>{"Gis_0", "Gis_2", "Gis_3"}));
    // Coordinates are stored as doubles, and a reload gives the same items.
    CGisDataSet reread;
    // A second handle from the root reads what the server holds, independent of the set and handle
    // that wrote it.
    void* fresh = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", fresh, 8), 1);
    EXPECT_EQ(reread.LoadGisData(fresh), 1);
    CloseCTHandle(fresh);
    ASSERT_EQ(reread.m_items.size(), 3u);
    EXPECT_DOUBLE_EQ(reread.Find(3)->m_dBeginX, 113.26);
    EXPECT_EQ(reread.Find(2)->m_nEPos, 2);
}

TEST_F(GisStoreTest, AFailedAddLeavesTheItemWithItsCaller) {
    CGisDataSet set;
    // The key of the next id exists already: the write fails, the id stays used.
    ASSERT_EQ(ReopenOrCreateSubKey(Key(), "GIS\\Gis_6", 8), 1);
    // The set was not loaded and is empty, so the id must come from the stored counter, not from
    // the items in memory.
    std::unique_ptr<CDGisItem> item = Point("Clash", 1, 2);
    EXPECT_EQ(AddGisItem(set, Key(), item), 0);
    ASSERT_NE(item, nullptr);
    // The counter is raised before the key is written, so the failed add has used up 6: maxId is 7
    // and the retry becomes Gis_7. An existing key is never overwritten by an add.
    EXPECT_EQ(item->m_nId, 6);
    EXPECT_TRUE(set.m_items.empty());
    EXPECT_EQ(MaxId(), 7);
    EXPECT_EQ(AddGisItem(set, Key(), item), 1) << "the next try takes the next id";
    EXPECT_EQ(set.Find(7)->m_strLabel, "Clash");
    std::unique_ptr<CDGisItem> none;
    // An empty pointer is refused with 0.
    EXPECT_EQ(AddGisItem(set, Key(), none), 0);
}

TEST_F(GisStoreTest, SavingRewritesOnlyTheItemsOwnKey) {
    CGisDataSet set;
    ASSERT_EQ(set.LoadGisData(Key()), 1);
    // Find returns the set's own item, so changes to it are visible in memory at once but reach
    // the store only with a save.
    CDGisItem* office = set.Find(0);
    office->m_nState = 3;
    office->m_strLabel = "Head office (north)";
    EXPECT_EQ(CGisDataSet::UpdateGisItem(*office, Key()), 1);
    EXPECT_EQ(Stored("Gis_0")[2], "zq_lable=Head office (north)");
    EXPECT_EQ(Stored("Gis_0")[5], "zq_statue=3");
    EXPECT_EQ(Stored("Gis_0").size(), 8u) << "nothing added";
    // Another console deletes the item: the save finds no key and makes none.
    CDGisItem* floor = set.Find(1);
    // Goes past the set on purpose: the item is still in memory while its key is gone.
    ASSERT_EQ(DeleteSubKey("GIS\\Gis_1", 8, Key()), 1);
    floor->m_nState = 2;
    EXPECT_EQ(CGisDataSet::UpdateGisItem(*floor, Key()), 0);
    EXPECT_EQ(floor->SaveGisItem(Key()), 0);
    EXPECT_TRUE(Stored("Gis_1").empty());
    // Five keys are left of six, so the refused saves did not bring Gis_1 back.
    EXPECT_EQ(Names().size(), 5u);
    // A delete that cannot reach the key keeps the item alive in the set.
    EXPECT_EQ(set.DeleteGisItem(Key(), floor), 0);
    // The item leaves the set only after its key was deleted, so floor is still a valid pointer
    // here.
    EXPECT_EQ(set.Find(1), floor);
    EXPECT_EQ(floor->m_nState, 2);
    EXPECT_EQ(set.DeleteGisItem(Key(), nullptr), 0);
}

TEST_F(GisStoreTest, AHandleWhoseConnectionWasLostIsOpenedAgain) {
    // The handle has to be opened before the server goes down. Key() opens on first use, so a
    // first call after the restart would simply make a new connection and test nothing.
    void*& key = Key();
    const uint16_t port = server_->port();
    server_.reset();
    standins::DataServerOptions options;
    options.data_dir = (dir_ / "data").string();
    // The same port and data directory, so the old handle's address is valid again and the reload
    // finds the same six items. The first server is reset beforehand to free the port.
    options.port = port;
    server_ = std::make_unique<standins::DataServer>(options);
    std::string error;
    ASSERT_TRUE(server_->Start(&error)) << error;
    CGisDataSet set;
    EXPECT_EQ(set.LoadGisData(key), 1);
    EXPECT_EQ(set.m_items.size(), 6u);
}

TEST_F(GisStoreTest, DeletingAPointDeletesItsLinksFirstEachOnItsOwn) {
    CGisDataSet set;
    ASSERT_EQ(set.LoadGisData(Key()), 1);
    // A third link on the Guangzhou point: it has three now.
    std::unique_ptr<CDGisItem> extra = Link(0, 2);
    ASSERT_EQ(AddGisItem(set, Key(), extra), 1);
    EXPECT_EQ(set.LinksOfPoint(2), (std::vector<int>{4, 5, 6}));
    std::vector<int> removed;
    // The result counts the deleted items, three links and the point: 4. The callback gets their
    // ids in the order of deletion, links first, so a stop halfway would not leave links to a
    // point that no longer exists.
    EXPECT_EQ(DeleteGisItemWithLinks(set, 2, [&](int id) { removed.push_back(id); }), 4);
    EXPECT_EQ(removed, (std::vector<int>{4, 5, 6, 2}));
    EXPECT_EQ(Names(), (std::list<std::string>{"Gis_0", "Gis_1", "Gis_3"}));
    EXPECT_EQ(set.m_items.size(), 3u);
    // A link alone: the points stay.
    removed.clear();
    EXPECT_EQ(DeleteGisItemWithLinks(set, 3, [&](int id) { removed.push_back(id); }), 1);
    EXPECT_EQ(removed, (std::vector<int>{3}));
    EXPECT_EQ(Names(), (std::list<std::string>{"Gis_0", "Gis_1"}));
    // Nothing is found, so the result is 0 and the null callback is not needed.
    EXPECT_EQ(DeleteGisItemWithLinks(set, 3, nullptr), 0) << "gone already";
    EXPECT_EQ(MaxId(), 7) << "deletions hand no id back";
}

TEST_F(GisStoreTest, TheDocumentSlotLoadsTheSetOnceForTheDocumentsLife) {
    // Registers the slot type before the document is asked for its set; without it GetGisDataSet
    // would have no slot to load.
    RegisterMaps();
    CHqDataDocoment document;
    CGisDataSet* set = GetGisDataSet(document);
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->m_items.size(), 6u);
    // Changes the store behind the set. The count of 6 afterwards shows that neither the second
    // look-up nor the one asking for a reload read the store again, and pointers into the set
    // therefore stay valid.
    ASSERT_EQ(DeleteSubKey("GIS\\Gis_0", 8, Key()), 1);
    EXPECT_EQ(GetGisDataSet(document), set);
    EXPECT_EQ(document.GetDocumentSlot<CGisDataSet>(true), set) << "a reload keeps it";
    EXPECT_EQ(set->m_items.size(), 6u);
}

}  // namespace
