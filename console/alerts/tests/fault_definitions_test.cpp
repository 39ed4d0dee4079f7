// Fault categories and fault report definitions in the stand-in's tree of keys: ids and
// counters, the stored layout, the defaults of missing properties, the scope texts, listing and
// deleting, and the document's two collections.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "alert_document_fixture.h"
#include "alert_servers.h"
#include "console/alerts/fault_category.h"
#include "console/alerts/fault_category_collection.h"
#include "console/alerts/fault_collection.h"
#include "console/alerts/fault_collection_access.h"
#include "console/alerts/fault_data.h"
#include "console/alerts/fault_definitions.h"
#include "console/alerts/fault_report_family.h"
#include "console/core/document_slots.h"
#include "console/data/key_properties.h"

namespace fault_definitions_test {

using alerts::CFaultCategory;
using alerts::CFaultCategoryCollection;
using alerts::CFaultCollection;
using alerts::CFaultData;

class FaultDefinitionsTest : public ::testing::Test {
protected:
    // The sample's tree of keys without its faultcategory and faultreport keys.
    FaultDefinitionsTest() : servers_(true, false) { alerts_test::DropFaultKeys(); }

    std::string Prop(const std::string& path, const std::string& name) {
        std::string text;
        if (ReopenSubKey(key_.handle, path, 8) != 1 ||
            !ReadKeyPropertyString(name, key_.handle, text))
            return "<none>";
        return text;
    }
    // Writes one property directly, past the functions under test, to build records they would not
    // write themselves. MakeIniKey leaves the handle on the new key, which is where the property
    // then goes. A failed ASSERT here returns from the helper only; the calling test goes on.
    void PutText(const std::string& path, const std::string& name, const std::string& text) {
        ASSERT_EQ(alerts_test::MakeIniKey(key_.handle, path), 1) << path;
        ASSERT_TRUE(PutKeyPropertyString(name, text, key_.handle));
    }
    void PutInt(const std::string& path, const std::string& name, int value) {
        ASSERT_EQ(alerts_test::MakeIniKey(key_.handle, path), 1) << path;
        ASSERT_TRUE(PutKeyPropertyInt(name, value, key_.handle));
    }
    // A handle standing on a key that was deleted answers nothing else: open it afresh.
    void Reopen() {
        CloseCTHandle(key_.handle);
        ASSERT_EQ(OpenKey("127.0.0.1", "ZQ_INI", "", key_.handle, 8), 1);
    }
    // The id is left unset because AddFaultCategory fills it in. The name differs from the label,
    // so a mix-up of the two properties would show.
    static CFaultCategory Category(const std::string& label, std::vector<std::string> scope) {
        CFaultCategory category;
        category.m_strLabel = label;
        category.m_strName = label + " name";
        category.m_scope = std::move(scope);
        return category;
    }

    // Must stay declared before key_: the servers have to exist when the handle opens, and they
    // are destroyed after it.
    alerts_test::AlertServers servers_;
    alerts_test::IniKey key_;
};

TEST_F(FaultDefinitionsTest, FirstRecordsOnAnEmptyServerGetIdOneAndRaiseTheCounters) {
    ASSERT_EQ(key_.opened, 1);
    // One group and one monitor nested below a device, so ids with several dots and an underscore
    // pass through the stored text.
    CFaultCategory category = Category("Branch", {"1.SG.1", "1.SD.1.SubMonitor.Ping_1"});
    ASSERT_TRUE(alerts::AddFaultCategory(key_.handle, category));
    EXPECT_EQ(category.m_nCategoryId, 1);
    // The counter holds the next id to give, not the last one given: after id 1 it reads 2.
    EXPECT_EQ(Prop("faultcategory", "CategoryMax"), "2");
    EXPECT_EQ(Prop("faultcategory\\CategoryO1", "CategoryId"), "1");
    EXPECT_EQ(Prop("faultcategory\\CategoryO1", "Label"), "Branch");
    EXPECT_EQ(Prop("faultcategory\\CategoryO1", "Name"), "Branch name");
    EXPECT_EQ(Prop("faultcategory\\CategoryO1", "IncludeType"), "0");
    // Each entry, the last one too, is closed by a semicolon. The reader drops text after the last
    // semicolon, so leaving out the final one would lose an entry.
    EXPECT_EQ(Prop("faultcategory\\CategoryO1", "Scope"), "1.SG.1;1.SD.1.SubMonitor.Ping_1;");

    CFaultData definition;
    definition.m_strLabel = "Daily faults";
    definition.m_strEmail = "ops@example.com;lead@example.com";
    definition.m_nHour = 7;
    definition.m_nMinute = 30;
    definition.m_nType = CFaultData::kTypeWeek;
    definition.m_bMakeReport = 1;
    definition.m_bSendReport = 1;
    // Not 5, the value read for a missing property, so the 10 read back below must come from the
    // stored key.
    definition.m_nFaultMinMinutes = 10;
    // No category 4 exists here; the add stores the ids as given and does not check them against
    // the categories.
    definition.m_scope = {1, 4};
    ASSERT_TRUE(alerts::AddFaultReportDef(key_.handle, definition));
    EXPECT_EQ(definition.m_nFaultId, 1);
    // Reports count apart from categories, under their own property, so both kinds start at id 1.
    EXPECT_EQ(Prop("faultreport", "TopNMax"), "2");
    EXPECT_EQ(Prop("faultreport\\FaultO1", "Scope"), "1;4;");
    EXPECT_EQ(Prop("faultreport\\FaultO1", "Min"), "30");

    // A fresh record, so the values compared below come from the server and not from the object
    // that was added.
    CFaultData read;
    ASSERT_TRUE(alerts::LoadFaultReportDef(key_.handle, 1, read));
    EXPECT_EQ(read.m_strLabel, definition.m_strLabel);
    EXPECT_EQ(read.m_strEmail, definition.m_strEmail);
    EXPECT_EQ(read.m_nHour, 7);
    EXPECT_EQ(read.m_nMinute, 30);
    EXPECT_EQ(read.m_nType, CFaultData::kTypeWeek);
    EXPECT_EQ(read.m_bMakeReport, 1);
    EXPECT_EQ(read.m_bSendReport, 1);
    EXPECT_EQ(read.m_nFaultMinMinutes, 10);
    EXPECT_EQ(read.m_scope, (std::vector<int>{1, 4}));

    CFaultCategory back;
    ASSERT_TRUE(alerts::LoadFaultCategory(1, back, key_.handle));
    EXPECT_EQ(back.m_strLabel, "Branch");
    EXPECT_EQ(back.m_scope, category.m_scope);
}

// Ids come from the stored counter and not from the keys present, so deleting the only record does
// not free its number. A reused id would make a report scope that still lists the old category
// point at the new one.
TEST_F(FaultDefinitionsTest, AnIdIsNeverGivenTwice) {
    CFaultCategory first = Category("A", {"1"});
    ASSERT_TRUE(alerts::AddFaultCategory(key_.handle, first));
    // Delete takes the server address and not the handle, so key_ is still standing on the key
    // that has just gone; hence the Reopen before the next add.
    ASSERT_TRUE(alerts::DeleteFaultCategory(first, "127.0.0.1"));
    Reopen();
    CFaultCategory second = Category("B", {"1"});
    ASSERT_TRUE(alerts::AddFaultCategory(key_.handle, second));
    EXPECT_EQ(first.m_nCategoryId, 1);
    EXPECT_EQ(second.m_nCategoryId, 2);
    EXPECT_EQ(Prop("faultcategory\\CategoryO1", "Label"), "<none>");

    // Both are left at their defaults: the add itself asks for no label, address or scope.
    CFaultData one, two;
    ASSERT_TRUE(alerts::AddFaultReportDef(key_.handle, one));
    ASSERT_TRUE(alerts::DeleteFaultReportDef(one, "127.0.0.1"));
    Reopen();
    ASSERT_TRUE(alerts::AddFaultReportDef(key_.handle, two));
    EXPECT_EQ(two.m_nFaultId, 2);
    // A second delete of the same key finds nothing to delete.
    EXPECT_FALSE(alerts::DeleteFaultReportDef(one, "127.0.0.1"));
}

// Uses a plain TEST with its own servers, since the fixture would drop the very keys that are read
// here.
TEST(FaultSampleTest, TheSampleHoldsTwoCategoriesAndADailyReportOfBoth) {
    alerts_test::AlertServers servers(true, false);
    alerts::CFaultCategoryCollection categories;
    // Without a handle the loader finds the server by itself; the fixture's tests pass one in.
    ASSERT_TRUE(alerts::LoadFaultCategories(categories));
    ASSERT_EQ(categories.m_map.size(), 2u);
    EXPECT_EQ(categories.m_map.at(1)->m_scope, std::vector<std::string>{"1"});
    EXPECT_EQ(categories.m_map.at(2)->m_scope, std::vector<std::string>{"1.SD.1"});
    CFaultCollection definitions;
    ASSERT_TRUE(alerts::LoadFaultReportDefs(definitions, "127.0.0.1"));
    ASSERT_EQ(definitions.m_map.size(), 1u);
    const CFaultData& daily = *definitions.m_map.at(1);
    EXPECT_EQ(daily.m_strLabel, "Daily faults");
    // These are category ids, matching the two map keys checked above.
    EXPECT_EQ(daily.m_scope, (std::vector<int>{1, 2}));
    EXPECT_EQ(daily.m_bMakeReport, 1);
    EXPECT_EQ(daily.m_bSendReport, 1);
    EXPECT_EQ(daily.m_nFaultMinMinutes, 5);
    // The next ones take ids 3 and 2.
    alerts_test::IniKey key;
    // An empty record is enough, as only the id it receives matters.
    CFaultCategory next;
    ASSERT_TRUE(alerts::AddFaultCategory(key.handle, next));
    EXPECT_EQ(next.m_nCategoryId, 3);
    CFaultData another;
    ASSERT_TRUE(alerts::AddFaultReportDef(key.handle, another));
    EXPECT_EQ(another.m_nFaultId, 2);
}

// The family hands records out as untyped pointers, which its callers keep. The test therefore
// follows the pointers themselves through load, rename, delete and release.
TEST_F(FaultDefinitionsTest, TheReportsTreeFamilyOverTheDocumentsDefinitions) {
    CFaultData daily, weekly;
    daily.m_strLabel = "Daily";
    weekly.m_strLabel = "Weekly";
    ASSERT_TRUE(alerts::AddFaultReportDef(key_.handle, daily));
    ASSERT_TRUE(alerts::AddFaultReportDef(key_.handle, weekly));
    // Registered before the document is built and before its collections are asked for.
    alerts::RegisterFaultCollectionSlots();
    alerts_test::AlertDocument document;
    alerts::CFaultReportFamily family(&alerts_test::AlertDocument::Document());
    void* key = reinterpret_cast<void*>(-1);
    family.Load("127.0.0.1", key);
    std::vector<void*> walked;
    family.Walk([&walked](void* definition) { walked.push_back(definition); });
    ASSERT_EQ(walked.size(), 2u);
    // The family works on the document's own collection and not on a copy, so a change through one
    // is seen through the other.
    EXPECT_EQ(family.Collection(),
              alerts::GetFaultCollection(alerts_test::AlertDocument::Document()));
    EXPECT_EQ(family.Label(walked[0]), "Daily");
    EXPECT_EQ(family.Id(walked[1]), 2);
    EXPECT_TRUE(family.Holds(walked[0]));
    // A proper record of the right type, but not in the collection, so Holds must answer no.
    CFaultData stranger;
    EXPECT_FALSE(family.Holds(&stranger));
    // A second load keeps the records pages may hold.
    family.Load("127.0.0.1", key);
    std::vector<void*> again;
    family.Walk([&again](void* definition) { again.push_back(definition); });
    // Compares addresses, not contents: a reload that rebuilt the records would leave callers with
    // dangling pointers.
    EXPECT_EQ(again, walked);
    // Renamed on the server first; deleted, then released.
    ASSERT_TRUE(family.Rewrite("127.0.0.1", walked[0], "Every day", ""));
    // The label is checked in memory and then on the server, since Rewrite has to change both.
    EXPECT_EQ(family.Label(walked[0]), "Every day");
    EXPECT_EQ(Prop("faultreport\\FaultO1", "Label"), "Every day");
    ASSERT_TRUE(family.Delete("127.0.0.1", walked[1]));
    // Delete removes the server's key, and Release then takes the record out of the collection.
    // The order lets a failed delete leave the record in the list. walked[1] must not be used
    // after this.
    family.Release(walked[1]);
    std::vector<void*> left;
    family.Walk([&left](void* definition) { left.push_back(definition); });
    EXPECT_EQ(left, std::vector<void*>{walked[0]});
}

TEST(FaultScopeTextTest, EntriesEndAtSemicolonsAndAnEmptyOneEndsTheList) {
    // In "1.SD.1;;1.SD.2;" the first semicolon closes 1.SD.1 and the second closes an empty entry,
    // which ends the list, so 1.SD.2 is never reached. A leading semicolon gives no entries at all
    // for the same reason.
    struct Case {
        const char* text;
        std::vector<std::string> ids;
    } cases[] = {
        {"1.SG.1;1.SD.2;", {"1.SG.1", "1.SD.2"}},
        {"1.SG.1;1.SD.2", {"1.SG.1"}},  // text after the last ";" is dropped
        {"", {}},
        {"1.SD.1", {}},
        {";1.SD.1;", {}},
        {"1.SD.1;;1.SD.2;", {"1.SD.1"}},
        {"a b;c;", {"a b", "c"}},
    };
    for (const Case& c : cases) EXPECT_EQ(alerts::SplitFaultScope(c.text), c.ids) << c.text;
    // An entry that is no number becomes 0 instead of being skipped, so positions are kept; the 7
    // has no closing semicolon and is dropped.
    EXPECT_EQ(alerts::SplitFaultDefinitionScope("3;abc;12;7"), (std::vector<int>{3, 0, 12}));
}

TEST_F(FaultDefinitionsTest, MissingPropertiesReadWithTheirDefaults) {
    PutInt("faultreport\\FaultO9", "FaultId", 9);
    // Only 1 was seen to switch a flag on: the 2 stored here reads back as 0, while the 1 in
    // MakeReport stays 1.
    PutInt("faultreport\\FaultO9", "SendReport", 2);
    PutInt("faultreport\\FaultO9", "MakeReport", 1);
    CFaultData definition;
    ASSERT_TRUE(alerts::LoadFaultReportDef(key_.handle, 9, definition));
    EXPECT_EQ(definition.m_nFaultMinMinutes, 5);
    EXPECT_EQ(definition.m_bSendReport, 0);
    EXPECT_EQ(definition.m_bMakeReport, 1);
    // A missing hour, minute or type reads as -1, which can't be confused with midnight or with
    // type 0.
    EXPECT_EQ(definition.m_nHour, -1);
    EXPECT_EQ(definition.m_nMinute, -1);
    EXPECT_EQ(definition.m_nType, -1);
    EXPECT_TRUE(definition.m_scope.empty());
    EXPECT_TRUE(definition.m_strLabel.empty());

    CFaultData missing;
    missing.m_strLabel = "kept";
    // A failed load has already set the id asked for but leaves the label as it was, so callers
    // must look at the result and not at the id.
    EXPECT_FALSE(alerts::LoadFaultReportDef(key_.handle, 4, missing));
    EXPECT_EQ(missing.m_nFaultId, 4);
    EXPECT_EQ(missing.m_strLabel, "kept");
}

TEST_F(FaultDefinitionsTest, ListingSkipsForeignKeysAndKeysWithoutAnId) {
    CFaultCategory a = Category("A", {"1.SD.1"});
    CFaultCategory b = Category("B", {"1.SG.1"});
    ASSERT_TRUE(alerts::AddFaultCategory(key_.handle, a));
    ASSERT_TRUE(alerts::AddFaultCategory(key_.handle, b));
    // Has a valid id but the wrong key name, and the next one has the right name but no id. Either
    // alone is enough to be skipped; if both counted, the list would hold four.
    PutText("faultcategory\\Other", "CategoryId", "7");
    PutText("faultcategory\\CategoryO8", "Label", "no id");
    CFaultData d;
    d.m_strLabel = "D";
    ASSERT_TRUE(alerts::AddFaultReportDef(key_.handle, d));
    PutText("faultreport\\Elsewhere", "FaultId", "5");
    PutText("faultreport\\FaultO6", "Label", "no id");

    CFaultCategoryCollection categories;
    ASSERT_TRUE(alerts::LoadFaultCategories(categories, key_.handle));
    EXPECT_TRUE(categories.m_bLoaded);
    ASSERT_EQ(categories.m_map.size(), 2u);
    EXPECT_EQ(categories.m_map.at(2)->m_strLabel, "B");

    CFaultCollection definitions;
    // This loader takes the server address and finds the keys itself, whatever key the shared
    // handle stands on.
    ASSERT_TRUE(alerts::LoadFaultReportDefs(definitions, "127.0.0.1"));
    EXPECT_TRUE(definitions.m_bLoaded);
    ASSERT_EQ(definitions.m_map.size(), 1u);
    EXPECT_EQ(definitions.m_map.at(1)->m_strLabel, "D");
}

// The two loaders differ on purpose of these checks: a missing category parent is a failure, while
// for reports a missing parent and an unreachable server both give success with no records. A
// caller can't tell those last two apart.
TEST_F(FaultDefinitionsTest, ListingWithoutTheParentKeys) {
    // No faultcategory key: the listing fails and the flag stays.
    CFaultCategoryCollection categories;
    EXPECT_FALSE(alerts::LoadFaultCategories(categories, key_.handle));
    EXPECT_FALSE(categories.m_bLoaded);
    // No faultreport key, or no server at all: an empty list marked loaded.
    for (const char* server : {"127.0.0.1", "127.0.0.2"}) {
        // Made anew for each server, so the loaded flag of the first pass can't satisfy the
        // second.
        CFaultCollection definitions;
        EXPECT_TRUE(alerts::LoadFaultReportDefs(definitions, server)) << server;
        EXPECT_TRUE(definitions.m_bLoaded) << server;
        EXPECT_TRUE(definitions.m_map.empty()) << server;
    }
}

TEST_F(FaultDefinitionsTest, AFailedWriteFailsTheAddAndTheSave) {
    // Label and Scope exist in both record kinds, so one injected fault reaches the category add
    // and the report add alike.
    for (const char* property : {"Label", "Scope"}) {
        standins::Fault fault;
        fault.kind = standins::FaultKind::ForceStatus;
        fault.status = 0;
        fault.count = 0;
        fault.name = property;
        // Stays active until ClearFaults, so it covers both adds that follow.
        servers_.data().InjectFault(fault);
        CFaultCategory category = Category("X", {"1"});
        EXPECT_FALSE(alerts::AddFaultCategory(key_.handle, category)) << property;
        CFaultData definition;
        EXPECT_FALSE(alerts::AddFaultReportDef(key_.handle, definition)) << property;
        servers_.data().ClearFaults();
        // With the fault cleared, the same two records can be saved, so a failed add does not
        // leave them unusable.
        EXPECT_TRUE(alerts::SaveFaultCategory(key_.handle, category)) << property;
        EXPECT_TRUE(alerts::SaveFaultReportDef(definition, key_.handle)) << property;
    }
}

TEST_F(FaultDefinitionsTest, TheDocumentKeepsBothCollections) {
    CFaultCategory category = Category("Core", {"1.SD.1"});
    ASSERT_TRUE(alerts::AddFaultCategory(key_.handle, category));
    CFaultData definition;
    definition.m_scope = {1};
    ASSERT_TRUE(alerts::AddFaultReportDef(key_.handle, definition));

    alerts::RegisterFaultCollectionSlots();
    alerts_test::AlertDocument document;
    CFaultCategoryCollection* categories =
        alerts::GetFaultCategoryCollection(alerts_test::AlertDocument::Document());
    CFaultCollection* definitions =
        alerts::GetFaultCollection(alerts_test::AlertDocument::Document());
    ASSERT_NE(categories, nullptr);
    ASSERT_NE(definitions, nullptr);
    // The test never loads the collection itself; asking the document for it has done so.
    EXPECT_TRUE(categories->m_bLoaded);
    // Stops the test when the id is absent, before at() would throw.
    ASSERT_EQ(categories->m_map.count(1), 1u);
    EXPECT_EQ(categories->m_map.at(1)->m_strLabel, "Core");
    ASSERT_EQ(definitions->m_map.count(1), 1u);

    // A refresh drops what the server no longer holds and keeps the same collection.
    ASSERT_TRUE(alerts::DeleteFaultCategory(category, "127.0.0.1"));
    // The true asks for a refresh. The same address comes back, so pointers to the collection stay
    // good, but pointers to records in it may not.
    EXPECT_EQ(alerts::GetFaultCategoryCollection(alerts_test::AlertDocument::Document(), true),
              categories);
    EXPECT_TRUE(categories->m_map.empty());
}

}  // namespace fault_definitions_test
