// The TopN device and TopN alert definitions on the data server: the first add makes the main
// key with "maxId" -1 and stores item 0, a main key without "maxId" takes no item, numbers are
// claimed past another console's, every list form reads back (and by table), a stored item
// without "nId" loads as -1 and cannot be saved or deleted, saves rewrite in place, a refused
// write or delete keeps the collection as it was.
#include "console/reports/topndevice/topn_deivce_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/reports/topndevice/topn_alert_reprot_data.h"
#include "console/reports/topndevice/topn_definition_codecs.h"
#include "report_store_fixture.h"

namespace topn_device_data_test {

using Texts = std::vector<std::string>;

// An empty text gives no items, while a semicolon with nothing beside it gives an empty item, so
// "a;b;" is three items, the last one empty. Dropping empties would shift the positions of later
// items.
TEST(TopNDefinitionCodecsTest, JoinedTextsCutAtEverySemicolon) {
    struct Case {
        const char* text;
        Texts items;
    };
    // Each row is read in both directions, so a text and its list have to be exact inverses. "A-x"
    // stays whole because the dash means nothing at this level; it is cut later, inside a single
    // item.
    const Case cases[] = {
        {"", {}},
        {"a;b;c", {"a", "b", "c"}},
        {"a;;b", {"a", "", "b"}},
        {"a;b;", {"a", "b", ""}},
        {"A-x", {"A-x"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(topn_codecs::SplitTexts(c.text), c.items) << c.text;
        EXPECT_EQ(topn_codecs::JoinTexts(c.items), c.text) << c.text;
    }
}

// The first dash ends the order and the second ends the type; what follows belongs to the name,
// dashes included. "2-A-b-c" is therefore order 2, type "A", name "b-c", and a type must not
// contain a dash itself, or it would read back shortened.
TEST(TopNDefinitionCodecsTest, IndicatorsKeepTheirOrderTypeAndAFullName) {
    std::vector<std::unique_ptr<MonitorIndicate>> three;
    const MonitorIndicate values[] = {{0, "A", "x"}, {1, "A", "y"}, {2, "B", "z"}};
    for (const MonitorIndicate& v : values) three.push_back(std::make_unique<MonitorIndicate>(v));
    EXPECT_EQ(topn_codecs::EncodeIndicators(three), "0-A-x;1-A-y;2-B-z");
    std::vector<std::unique_ptr<MonitorIndicate>> dashed;
    dashed.push_back(std::make_unique<MonitorIndicate>(MonitorIndicate{2, "A", "b-c"}));
    EXPECT_EQ(topn_codecs::EncodeIndicators(dashed), "2-A-b-c");
    EXPECT_EQ(topn_codecs::EncodeIndicators({}), "");

    struct Case {
        const char* text;
        std::vector<MonitorIndicate> read;
    };
    // The last two rows are incomplete texts, which still give one entry each. "7-Ping" has no
    // second dash, so its name is empty; "x" has no dash at all, so the order is 0 and both texts
    // are empty.
    const Case cases[] = {
        {"2-A-b-c", {{2, "A", "b-c"}}},
        {"0-A-x;1-A-y;2-B-z", {{0, "A", "x"}, {1, "A", "y"}, {2, "B", "z"}}},
        {"", {}},
        {"7-Ping", {{7, "Ping", ""}}},
        {"x", {{0, "", ""}}},
    };
    for (const Case& c : cases) {
        std::vector<std::unique_ptr<MonitorIndicate>> read;
        topn_codecs::DecodeIndicators(c.text, read);
        // This has to stop the test on a mismatch, because the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(read.size(), c.read.size()) << c.text;
        for (std::size_t i = 0; i < read.size(); ++i) {
            EXPECT_EQ(read[i]->order, c.read[i].order) << c.text;
            EXPECT_EQ(read[i]->monitorType, c.read[i].monitorType) << c.text;
            EXPECT_EQ(read[i]->returnName, c.read[i].returnName) << c.text;
        }
    }
    // The sort indicator carries no order, so its text is cut at the first dash: "Ping-round-trip"
    // is type "Ping" and name "round-trip". The same object is decoded into three times, so a call
    // must overwrite what the one before it left.
    MonitorIndicate sort;
    topn_codecs::DecodeSortIndicator("Ping-round-trip", sort);
    EXPECT_EQ(sort.monitorType, "Ping");
    EXPECT_EQ(sort.returnName, "round-trip");
    topn_codecs::DecodeSortIndicator("A-x", sort);
    EXPECT_EQ(topn_codecs::EncodeSortIndicator(sort), "A-x");
    // Without a dash the whole text becomes both type and name, unlike the list form above, where
    // a missing dash leaves the name empty.
    topn_codecs::DecodeSortIndicator("plain", sort);
    EXPECT_EQ(sort.monitorType, "plain");
    EXPECT_EQ(sort.returnName, "plain");
}

// Starts each test with both main keys dropped and one open handle at the root of ZQ_INI, which
// the tests pass to the collections as store_. Results are then checked through the base fixture's
// own helpers such as Prop and Exists, not just through the collection that wrote them.
class TopNDeviceDataTest : public ReportStoreFixture {
protected:
    void SetUp() override {
        ReportStoreFixture::SetUp();
        Drop(CTopNDeivceData::kMainKey);
        Drop(CTopNAlertReprotData::kMainKey);
        // A fatal failure here keeps the test body from running, so the bodies can rely on an open
        // store_.
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", store_, 8), 1);
    }
    void TearDown() override {
        CloseCTHandle(store_);
        ReportStoreFixture::TearDown();
    }
    // The main key below the table's root, as another console's first add made it.
    void MainKey() {
        // No "maxId" is put here: a test that expects its add to succeed has to put the counter
        // itself, and one test relies on its absence.
        Fresh();
        std::string name = CTopNDeivceData::kMainKey;
        ASSERT_EQ(AppendSubKey(key_, name), 1);
    }
    // Count 5, calc 1 and sort 1 differ from the 20, 2 and 0 that an item loaded without those
    // properties shows, so a property lost on the way to the store can't pass unnoticed. The name
    // "round-trip" takes a dash through the whole write and read.
    static std::unique_ptr<TopNDeviceItem> Device(const std::string& title) {
        auto item = std::make_unique<TopNDeviceItem>();
        item->title = title;
        item->count = 5;
        item->calc = 1;
        item->sort = 1;
        item->lstDeivce = {"1.SD.1", "1.SG.1", "1.SD.2.SubMonitor.Ping_1"};
        item->lstMonitor.push_back(
            std::make_unique<MonitorIndicate>(MonitorIndicate{0, "Cpu", "usage"}));
        item->lstMonitor.push_back(
            std::make_unique<MonitorIndicate>(MonitorIndicate{1, "Ping", "round-trip"}));
        *item->sortMonitor = MonitorIndicate{0, "Ping", "round-trip"};
        return item;
    }
    // Given a definite value because gtest runs TearDown, and with it the close, even when SetUp
    // failed before the key was opened.
    void* store_ = reinterpret_cast<void*>(-1);
};

TEST_F(TopNDeviceDataTest, TheFirstAddMakesTheMainKeyAndStoresItemZero) {
    CTopNDeivceData devices;
    auto item = Device("Busiest");
    // AddNew takes the pointer by reference and empties it only on success; after a refusal the
    // caller still owns the item and may change or retry it.
    ASSERT_TRUE(devices.AddNew(item, store_));
    EXPECT_EQ(item, nullptr) << "the collection took it";
    ASSERT_EQ(devices.Items().size(), 1u);
    EXPECT_EQ(devices.Items()[0]->nId, 0);
    // The counter holds the last number given, neither the next one nor a count: it goes from -1
    // to 0 here and to 1 with the second add. The same number names the sub-key and is stored in
    // it as "nId".
    EXPECT_EQ(Prop("TopnDevcie", "maxId"), "0");
    EXPECT_EQ(Prop("TopnDevcie\\TopN0", "nId"), "0");
    EXPECT_EQ(Prop("TopnDevcie\\TopN0", "lstDeivce"), "1.SD.1;1.SG.1;1.SD.2.SubMonitor.Ping_1");
    EXPECT_EQ(Prop("TopnDevcie\\TopN0", "lstMonitor"), "0-Cpu-usage;1-Ping-round-trip");
    EXPECT_EQ(Prop("TopnDevcie\\TopN0", "sortMonitor"), "Ping-round-trip");
    auto second = Device("Slowest");
    ASSERT_TRUE(devices.AddNew(second, store_));
    EXPECT_EQ(devices.Items()[1]->nId, 1);
    EXPECT_EQ(Prop("TopnDevcie", "maxId"), "1");

    CTopNAlertReprotData alerts;
    auto alert = std::make_unique<TopNAlertItem>();
    EXPECT_EQ(alert->count, 20);
    alert->title = "Noisiest";
    alert->deivce = {"1.SD.1", "", "1.SD.2"};
    // Alerts count under their own main key, so this one gets 0 although the devices have already
    // reached 1.
    ASSERT_TRUE(alerts.AddNew(alert, store_));
    EXPECT_EQ(Prop("TopNA", "maxId"), "0");
    EXPECT_EQ(Prop("TopNA\\S_TopNA0", "deivce"), "1.SD.1;;1.SD.2");

    // Read back as a new console reads them.
    CTopNDeivceData read;
    // This collection starts empty, so what Find returns below was rebuilt from the store and is
    // not the item that AddNew kept.
    ASSERT_TRUE(read.LoadAll(store_));
    ASSERT_EQ(read.Items().size(), 2u);
    const TopNDeviceItem* busiest = read.Find(0);
    ASSERT_NE(busiest, nullptr);
    EXPECT_EQ(busiest->title, "Busiest");
    EXPECT_EQ(busiest->count, 5);
    EXPECT_EQ(busiest->calc, 1);
    EXPECT_EQ(busiest->sort, 1);
    EXPECT_EQ(busiest->lstDeivce, (Texts{"1.SD.1", "1.SG.1", "1.SD.2.SubMonitor.Ping_1"}));
    ASSERT_EQ(busiest->lstMonitor.size(), 2u);
    EXPECT_EQ(busiest->lstMonitor[1]->returnName, "round-trip");
    EXPECT_EQ(busiest->sortMonitor->monitorType, "Ping");
    CTopNAlertReprotData readAlerts;
    ASSERT_TRUE(readAlerts.LoadAll(store_));
    ASSERT_EQ(readAlerts.Items().size(), 1u);
    EXPECT_EQ(readAlerts.Items()[0]->deivce, (Texts{"1.SD.1", "", "1.SD.2"}));
}

// A missing main key is created by the add, but one that exists without "maxId" is refused:
// nothing is written under number 0, nor under -1.
TEST_F(TopNDeviceDataTest, AMainKeyWithoutItsCounterTakesNoItem) {
    MainKey();
    Put("TopnDevcie", "other", "x");
    CTopNDeivceData devices;
    auto item = Device("Refused");
    EXPECT_FALSE(devices.AddNew(item, store_));
    EXPECT_NE(item, nullptr) << "still the caller's";
    EXPECT_TRUE(devices.Items().empty());
    EXPECT_FALSE(Exists("TopnDevcie\\TopN0"));
    EXPECT_FALSE(Exists("TopnDevcie\\TopN-1"));
}

TEST_F(TopNDeviceDataTest, AnAddAfterAnotherConsoleTookTheNumberTakesTheNext) {
    // Both consoles read "maxId" 2; the other one made TopN3 first and has not yet raised it.
    MainKey();
    PutInt("TopnDevcie", "maxId", 2);
    Put("TopnDevcie\\TopN3", "title", "theirs");
    CTopNDeivceData devices;
    auto item = Device("Ours");
    // Counting goes 2, then 3, which is found taken, then 4. The counter must end at the number
    // really claimed, 4; at 3 it would lag behind the stored items.
    ASSERT_TRUE(devices.AddNew(item, store_));
    EXPECT_EQ(devices.Items()[0]->nId, 4);
    EXPECT_EQ(Prop("TopnDevcie\\TopN4", "title"), "Ours");
    EXPECT_EQ(Prop("TopnDevcie\\TopN3", "title"), "theirs") << "theirs is untouched";
    EXPECT_EQ(Prop("TopnDevcie", "maxId"), "4");
}

TEST_F(TopNDeviceDataTest, AnItemWithoutItsNumberLoadsAsMinusOneAndCannotBeAddressed) {
    MainKey();
    PutInt("TopnDevcie", "maxId", 0);
    Put("TopnDevcie\\Stray", "title", "no number");
    Put("TopnDevcie\\TopN0", "title", "numbered");
    PutInt("TopnDevcie\\TopN0", "nId", 0);
    CTopNDeivceData devices;
    ASSERT_TRUE(devices.LoadAll(store_));
    ASSERT_EQ(devices.Items().size(), 2u) << "every sub-key loads, whatever its name";
    // The number is read from the "nId" property and not from the key's name, so Find reaches the
    // stray by -1. The pointer still belongs to the collection.
    const TopNDeviceItem* stray = devices.Find(-1);
    ASSERT_NE(stray, nullptr);
    // From here to the empty lists are the values an item shows when its properties are absent.
    EXPECT_EQ(stray->count, 20);
    EXPECT_EQ(stray->calc, 2);
    EXPECT_EQ(stray->sort, 0);
    EXPECT_TRUE(stray->lstDeivce.empty());
    EXPECT_TRUE(stray->lstMonitor.empty());
    EXPECT_FALSE(devices.Save(stray, store_));
    // Null means the delete was refused and the collection still owns the item; on success the
    // caller receives the ownership.
    EXPECT_EQ(devices.Delete(stray, store_), nullptr);
    EXPECT_EQ(devices.Items().size(), 2u) << "a refused delete keeps the item";
    EXPECT_TRUE(Exists("TopnDevcie\\Stray"));
}

TEST_F(TopNDeviceDataTest, ASaveRewritesInPlaceAndRefusedStepsKeepTheCollection) {
    CTopNDeivceData devices;
    auto item = Device("Busiest");
    ASSERT_TRUE(devices.AddNew(item, store_));
    // A borrowed pointer: edits through it change the collection's item in memory, and the store
    // sees them only once Save is called.
    TopNDeviceItem* stored = devices.Items()[0].get();
    stored->title = "Renamed";
    // One id replaces three, so the saved text must be the new list alone, with nothing left of
    // the longer one.
    stored->lstDeivce = {"1.SD.9"};
    ASSERT_TRUE(devices.Save(stored, store_));
    EXPECT_EQ(Prop("TopnDevcie\\TopN0", "title"), "Renamed");
    EXPECT_EQ(Prop("TopnDevcie\\TopN0", "lstDeivce"), "1.SD.9");

    Refuse(8);  // every delete
    EXPECT_EQ(devices.Delete(stored, store_), nullptr);
    ASSERT_EQ(devices.Items().size(), 1u);
    // The same address, not just an equal item, must remain, since callers hold raw pointers such
    // as stored across a refused delete.
    EXPECT_EQ(devices.Items()[0].get(), stored);
    // The fault stays in force until it is cleared, so the same delete can only succeed after
    // this.
    server_->ClearFaults();
    std::unique_ptr<TopNDeviceItem> gone = devices.Delete(stored, store_);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(devices.Items().empty());
    EXPECT_FALSE(Exists("TopnDevcie\\TopN0"));

    Refuse(7);  // every property append: the sub-key stays with what was written
    auto refused = Device("Half");
    EXPECT_FALSE(devices.AddNew(refused, store_));
    EXPECT_NE(refused, nullptr);
    EXPECT_TRUE(devices.Items().empty());
    server_->ClearFaults();
    auto next = Device("Next");
    ASSERT_TRUE(devices.AddNew(next, store_));
    // Number 0 went to the deleted item and 1 to the refused add, whose sub-key stayed behind, so
    // the next free number is 2.
    EXPECT_EQ(devices.Items()[0]->nId, 2) << "numbers are never given twice";
}

}  // namespace topn_device_data_test
