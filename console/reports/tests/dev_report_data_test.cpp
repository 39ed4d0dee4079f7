// The device report definitions on the data server: no main key loads nothing and the first add
// makes it with "maxId" -1 and stores definition 0; every property reads back; device texts by
// table; reports below a definition read with their defaults and are read again only when the
// definition's counter moved; two consoles adding at once get two numbers; a refused step keeps
// the collection as it was; deletes of definitions and reports.
#include "console/reports/devreport/dev_report_data.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "report_store_fixture.h"

namespace dev_report_data_test {

using Texts = std::vector<std::string>;

// Each row is checked both ways, so parsing and joining must undo each other exactly. The empty
// text gives no entry at all, while an empty piece between or after semicolons is kept: "a;" gives
// "a" and "", which joins back to "a;". Dropping empty pieces would break the third and fourth
// round trips.
TEST(DevReportDeviceListTest, TheStoredTextCutsAtEverySemicolon) {
    struct Case {
        const char* text;
        Texts devices;
    };
    const Case cases[] = {
        {"", {}},
        {"1.SD.1", {"1.SD.1"}},
        {"1.SD.1;1.SD.2", {"1.SD.1", "1.SD.2"}},
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDevReportData::ParseDeviceList(c.text), c.devices) << c.text;
        EXPECT_EQ(CDevReportData::JoinDeviceList(c.devices), c.text) << c.text;
    }
    // The definition number goes into the parent key and the report number into the child: 3 and
    // 12 give report 12 below S_DEVR3.
    EXPECT_EQ(CDevReportData::ItemPath(3, 12), "DeviceReport\\S_DEVR3\\datalist12");
}

// The two times are 2400 seconds apart: 23:30 plus 40 minutes is 00:10 of the next local day, so
// the text moves on one date although the UTC date stays the same.
TEST(DevReportDeviceListTest, TheAddDateIsTodayAtMidnightInTheLocalZone) {
    const char* before = std::getenv("TZ");
    // The value is copied because the later setenv may invalidate the pointer getenv returned.
    // After that the pointer serves only to tell "was set" from "was not set".
    const std::string kept = before != nullptr ? before : "";
    setenv("TZ", "Asia/Shanghai", 1);
    // The C library takes up the changed TZ here; without it the conversions could still use the
    // former zone.
    tzset();
    // 2024-05-01 23:30 in Shanghai is 15:30 UTC.
    EXPECT_EQ(CDevReportData::MidnightText(1714577400), "2024-05-01 00:00:00");
    // 00:10 on 2024-05-02 in Shanghai, still the 1st in UTC.
    EXPECT_EQ(CDevReportData::MidnightText(1714579800), "2024-05-02 00:00:00");
    // An unset TZ has to be unset again: an empty value is not the same as none, and would change
    // the zone for tests that run later in this process.
    if (before != nullptr)
        setenv("TZ", kept.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

class DevReportDataTest : public ReportStoreFixture {
protected:
    void SetUp() override {
        ReportStoreFixture::SetUp();
        // The main key goes before each test, so numbering starts again and the first definition
        // added gets 0.
        Drop(CDevReportData::kMainKey);
        ASSERT_EQ(OpenKey(server, "ZQ_INI", "", store_, 8), 1);
    }
    void TearDown() override {
        // Closed in the reverse order of SetUp, while what the base fixture set up is still there.
        CloseCTHandle(store_);
        ReportStoreFixture::TearDown();
    }
    // Leaves nId and maxId alone, since AddDefinition fills them in. The devices are two, so a
    // stored text shows the semicolon between them.
    static std::unique_ptr<DevReportDefinition> Definition(const std::string& title, int type) {
        auto d = std::make_unique<DevReportDefinition>();
        d->title = title;
        d->description = title + " of the week";
        d->type = type;
        d->devices = {"1.SD.1", "1.SD.2"};
        return d;
    }
    // A report as the web service writes it below definition `n`.
    void Report(int n, int m, const std::string& file, bool health = true) {
        // Writes straight to the server and past any CDevReportData, so a collection already
        // loaded knows nothing of the report until it reads again. With `health` false the
        // property is left out altogether, which is how the default gets tested.
        const std::string path = CDevReportData::ItemPath(n, m);
        Put(path, "file", file);
        PutInt(path, "nId", m);
        if (health) Put(path, "healthPercentage", "87.50");
        Put(path, "time_des", "2024-05-01 - 2024-05-08");
        PutInt(path, "type", 1);
        // The counter is the highest report number, not a count, and is set to `m` as given.
        // Reports must therefore be written in rising order: writing 1 and then 0 would leave it
        // at 0 and hide report 1.
        PutInt(CDevReportData::DefinitionPath(n), "maxId", m);
    }
    void* store_ = reinterpret_cast<void*>(-1);
};

TEST_F(DevReportDataTest, TheFirstAddMakesTheMainKeyAndStoresDefinitionZero) {
    CDevReportData empty;
    EXPECT_FALSE(empty.LoadAll(store_)) << "no main key yet";
    EXPECT_TRUE(empty.Definitions().empty());

    CDevReportData reports;
    // AddDefinition takes the pointer by reference. It is null after a successful add and still
    // set after a refused one, so the caller can tell who owns the definition.
    auto weekly = Definition("Core switches", 1);
    // 2024-05-01 15:30 UTC.
    ASSERT_TRUE(reports.AddDefinition(weekly, store_, 1714577400));
    EXPECT_EQ(weekly, nullptr) << "the collection took it";
    ASSERT_EQ(reports.Definitions().size(), 1u);
    const DevReportDefinition& stored = *reports.Definitions()[0];
    EXPECT_EQ(stored.nId, 0);
    EXPECT_EQ(stored.maxId, -1);
    // There are two counters with one name. This one, on the main key, holds the last definition
    // number given out; the one on S_DEVR0 holds its last report number and stays -1 until there
    // is a report.
    EXPECT_EQ(Prop("DeviceReport", "maxId"), "0");
    const std::string path = "DeviceReport\\S_DEVR0";
    EXPECT_EQ(Prop(path, "title"), "Core switches");
    EXPECT_EQ(Prop(path, "nId"), "0");
    EXPECT_EQ(Prop(path, "type"), "1");
    EXPECT_EQ(Prop(path, "description"), "Core switches of the week");
    EXPECT_EQ(Prop(path, "deivce"), "1.SD.1;1.SD.2");
    EXPECT_EQ(Prop(path, "maxId"), "-1");
    // Compared with MidnightText of the same time rather than a fixed date, because the result
    // depends on the zone of the machine running the test.
    EXPECT_EQ(Prop(path, "updatetime"), CDevReportData::MidnightText(1714577400));
    auto monthly = Definition("Edge", 2);
    ASSERT_TRUE(reports.AddDefinition(monthly, store_));
    EXPECT_EQ(reports.Definitions()[1]->nId, 1);
    EXPECT_EQ(Prop("DeviceReport", "maxId"), "1");

    // A second collection has nothing in memory, so what it shows must have come from the store.
    CDevReportData read;
    ASSERT_TRUE(read.LoadAll(store_));
    ASSERT_EQ(read.Definitions().size(), 2u);
    const DevReportDefinition* core = read.Find(0);
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(core->title, "Core switches");
    EXPECT_EQ(core->description, "Core switches of the week");
    EXPECT_EQ(core->type, 1);
    EXPECT_EQ(core->maxId, -1);
    EXPECT_EQ(core->devices, (Texts{"1.SD.1", "1.SD.2"}));
    EXPECT_TRUE(core->items.empty());
    EXPECT_EQ(read.Find(1)->type, 2);
}

TEST_F(DevReportDataTest, ReportsReadWithDefaultsAndAgainOnlyWhenTheCounterMoved) {
    CDevReportData reports;
    auto weekly = Definition("Core switches", 1);
    ASSERT_TRUE(reports.AddDefinition(weekly, store_));
    Report(0, 0, "20240501");
    Report(0, 1, "20240508", false);
    // Overwrites the two devices with an empty text, which must read as no device and not as one
    // device with an empty name.
    Put("DeviceReport\\S_DEVR0", "deivce", "");

    CDevReportData read;
    ASSERT_TRUE(read.LoadAll(store_));
    DevReportDefinition* core = read.Find(0);
    ASSERT_NE(core, nullptr);
    EXPECT_TRUE(core->devices.empty()) << "an empty text gives no device";
    EXPECT_EQ(core->maxId, 1);
    ASSERT_EQ(core->items.size(), 2u);
    EXPECT_EQ(core->items[0]->file, "20240501");
    EXPECT_EQ(core->items[0]->healthPercentage, "87.50");
    EXPECT_EQ(core->items[0]->type, 1);
    EXPECT_EQ(core->items[0]->time_des, "2024-05-01 - 2024-05-08");
    EXPECT_EQ(core->items[1]->healthPercentage, "0.00") << "none stored";

    // The counter unchanged: the records stay as they are, a third report unseen.
    const DevReportDataItem* first = core->items[0].get();
    // Only the report's key is written. The definition's "maxId" stays 1, equal to the value the
    // collection holds, so the refresh has no reason to read.
    Put(CDevReportData::ItemPath(0, 2), "file", "unseen");
    ASSERT_TRUE(read.RefreshDataList(store_, core));
    ASSERT_EQ(core->items.size(), 2u);
    // The same address shows that the records were kept, not read again into equal ones.
    EXPECT_EQ(core->items[0].get(), first);
    // The web service raised it: all read again.
    Report(0, 2, "20240515");
    // The store now says 2 and the record 1, so the list is rebuilt. Pointers to reports taken
    // earlier, such as `first`, must not be used from here on.
    ASSERT_TRUE(read.RefreshDataList(store_, core));
    ASSERT_EQ(core->items.size(), 3u);
    EXPECT_EQ(core->maxId, 2);
    EXPECT_EQ(core->items[2]->file, "20240515");

    // Ownership passes to the caller, so the record can still be read after it has left both the
    // list and the store.
    std::unique_ptr<DevReportDataItem> gone =
        read.DeleteDataItem(store_, core->items[1].get(), core);
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->file, "20240508");
    EXPECT_EQ(core->items.size(), 2u);
    EXPECT_FALSE(Exists(CDevReportData::ItemPath(0, 1)));
    EXPECT_TRUE(Exists(CDevReportData::ItemPath(0, 0)));
    // A report that is not in the definition's list is refused with null; membership goes by the
    // object itself.
    DevReportDataItem stranger;
    EXPECT_EQ(read.DeleteDataItem(store_, &stranger, core), nullptr);
}

TEST_F(DevReportDataTest, TwoConsolesAddingAtOnceGetTwoNumbers) {
    // Both read "maxId" 0; the other console made S_DEVR1 first and has not yet raised it.
    CDevReportData ours;
    auto first = Definition("First", 0);
    ASSERT_TRUE(ours.AddDefinition(first, store_));
    // Writing a property creates the key S_DEVR1 while the main "maxId" still says 0, just as if
    // the other console had stopped between its two steps.
    Put("DeviceReport\\S_DEVR1", "title", "theirs");
    auto second = Definition("Ours", 0);
    ASSERT_TRUE(ours.AddDefinition(second, store_));
    // The add tries 0 + 1 = 1, finds that key taken and moves on to 2. The main counter then
    // becomes 2, the number really used, so the next add does not meet either key again.
    EXPECT_EQ(ours.Definitions()[1]->nId, 2);
    EXPECT_EQ(Prop("DeviceReport\\S_DEVR2", "title"), "Ours");
    EXPECT_EQ(Prop("DeviceReport\\S_DEVR1", "title"), "theirs") << "theirs is untouched";
    EXPECT_EQ(Prop("DeviceReport", "maxId"), "2");
}

TEST_F(DevReportDataTest, RefusedStepsKeepTheCollectionAndSavesRewriteInPlace) {
    CDevReportData reports;
    auto weekly = Definition("Core switches", 1);
    ASSERT_TRUE(reports.AddDefinition(weekly, store_));
    // The plain pointer stays good as long as the collection holds the definition; it is used down
    // to the delete below.
    DevReportDefinition* stored = reports.Definitions()[0].get();
    stored->title = "Renamed";
    stored->type = 2;
    stored->devices = {"1.SD.9"};
    ASSERT_TRUE(reports.SaveDefinition(store_, stored));
    EXPECT_EQ(Prop("DeviceReport\\S_DEVR0", "title"), "Renamed");
    EXPECT_EQ(Prop("DeviceReport\\S_DEVR0", "type"), "2");
    EXPECT_EQ(Prop("DeviceReport\\S_DEVR0", "deivce"), "1.SD.9");
    // A save must not write the report counter, because the web service raises it and an older
    // value from memory would hide newer reports.
    EXPECT_EQ(Prop("DeviceReport\\S_DEVR0", "maxId"), "-1") << "not touched by a save";
    EXPECT_FALSE(reports.SaveDefinition(store_, nullptr));

    Refuse(7);  // every property append
    auto refused = Definition("Half", 0);
    EXPECT_FALSE(reports.AddDefinition(refused, store_));
    EXPECT_NE(refused, nullptr) << "still the caller's";
    EXPECT_EQ(reports.Definitions().size(), 1u);
    server_->ClearFaults();

    Refuse(8);  // every delete
    // Null means nothing was deleted: the collection still owns `stored`, which is why it can be
    // used again below.
    EXPECT_EQ(reports.DeleteDefinition(store_, stored), nullptr);
    ASSERT_EQ(reports.Definitions().size(), 1u);
    server_->ClearFaults();
    // This report is added behind the collection's back. Its key must still go with the
    // definition's, so the delete cannot depend on the reports in memory.
    Report(0, 0, "20240501");
    std::unique_ptr<DevReportDefinition> gone = reports.DeleteDefinition(store_, stored);
    ASSERT_NE(gone, nullptr);
    EXPECT_TRUE(reports.Definitions().empty());
    EXPECT_FALSE(Exists("DeviceReport\\S_DEVR0"));
    EXPECT_FALSE(Exists(CDevReportData::ItemPath(0, 0))) << "its reports went with it";
    // The object is alive in `gone` but no longer in the collection, so a second delete finds no
    // match and returns null.
    EXPECT_EQ(reports.DeleteDefinition(store_, gone.get()), nullptr) << "not ours any more";
}

TEST_F(DevReportDataTest, ADefinitionThatDoesNotReadIsLeftOutAndBrokenReportsStopTheList) {
    CDevReportData reports;
    auto a = Definition("Readable", 0);
    ASSERT_TRUE(reports.AddDefinition(a, store_));
    Report(0, 0, "20240501");
    Report(0, 1, "20240502");
    auto b = Definition("Hidden", 0);
    ASSERT_TRUE(reports.AddDefinition(b, store_));
    // Reopening the second definition's key and the second report's key fails.
    Refuse(4, "DeviceReport\\S_DEVR1", 14);
    // The two refusals end differently. Definition 1 is skipped and loading goes on, while failing
    // report 1 ends the list of definition 0 and leaves just report 0.
    Refuse(4, CDevReportData::ItemPath(0, 1), 14);
    CDevReportData read;
    // One unreadable definition does not make the whole load fail; the result is still true.
    ASSERT_TRUE(read.LoadAll(store_));
    ASSERT_EQ(read.Definitions().size(), 1u);
    EXPECT_EQ(read.Definitions()[0]->title, "Readable");
    EXPECT_EQ(read.Definitions()[0]->items.size(), 1u) << "the reports read before stay";
}

}  // namespace dev_report_data_test
