// VarbindWatch's storage against the stand-in data server: type ids from zqIndex past ids
// already taken, the layout a new type writes, an edit that drops an OID, the stored list's
// rest, saves that fail leaving nothing behind (and never another console's template copy),
// two consoles adding at once, and deletions that only count keys that are gone.
#include "varbindwatch/snmp_monitor_definition.h"

#include <algorithm>
#include <list>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "plugin_servers_fixture.h"
#include "tree_reads.h"
#include "varbindwatch/oid_list.h"

namespace snmp_definition_test {

using plugins_test::TreeKeyExists;
using plugins_test::TreeProp;
using plugins_test::TreeSubKeys;
using varbindwatch::OidOutputItem;
using varbindwatch::SnmpMonitorDefinition;

// Unit and data type are the same for each item, so a test that reads zqdatatype back can expect
// "int32". The caller owns the item until AddOutput takes it.
std::unique_ptr<OidOutputItem> Item(const std::string& oid, const std::string& name) {
    auto item = std::make_unique<OidOutputItem>();
    item->oid = oid;
    item->returnName = name;
    item->unit = "%";
    item->dataType = "int32";
    return item;
}

TEST(OidListTest, EntriesEndAtTheirSemicolon) {
    using V = std::vector<std::string>;
    // The semicolon ends an entry instead of separating two, so "c" has no end and is dropped.
    EXPECT_EQ(varbindwatch::ParseOidList("a;b;c"), (V{"a", "b"}));
    // An empty entry keeps its place, so the entries after it do not move up.
    EXPECT_EQ(varbindwatch::ParseOidList("a;;b;"), (V{"a", "", "b"}));
    EXPECT_EQ(varbindwatch::ParseOidList(""), V{});
    // The last entry gets its semicolon too; without it ParseOidList would lose that entry on the
    // way back.
    EXPECT_EQ(varbindwatch::JoinOidList({"a", "c"}), "a;c;");
    EXPECT_EQ(varbindwatch::JoinOidList({}), "");
}

TEST(OidListTest, StorableOidsAndSafeKeyNames) {
    // This is no syntax check of OIDs: the empty string and a symbolic name pass as well.
    for (const char* oid : {"1.3.6.1.2.1.1.3.0", "", "sysUpTime"})
        EXPECT_TRUE(varbindwatch::IsStorableOid(oid)) << oid;
    // A semicolon inside an OID would make two entries of one: "1.3;1.4" joined and parsed again
    // gives "1.3" and "1.4".
    for (const char* oid : {"1.3;1.4", "a=b", "1.3\t", "1.3\n"})
        EXPECT_FALSE(varbindwatch::IsStorableOid(oid)) << oid;
    EXPECT_TRUE(varbindwatch::IsSafeKeyName("Oid_7"));
    // 255 characters is the longest name accepted. A backslash is refused below because it
    // separates the levels of a key path.
    EXPECT_TRUE(varbindwatch::IsSafeKeyName(std::string(255, 'k')));
    for (const std::string& name :
         {std::string(), std::string(256, 'k'), std::string("a\\b"), std::string("a\x01")})
        EXPECT_FALSE(varbindwatch::IsSafeKeyName(name)) << name.size();
}

class SnmpDefinitionTest : public plugins_test::PluginServersFixture {
protected:
    std::unique_ptr<SnmpMonitorDefinition> Definition(const std::string& type = "Net\\Switch") {
        auto definition = std::make_unique<SnmpMonitorDefinition>();
        definition->SetTarget(server, type, "");
        return definition;
    }
    // Lists the keys directly under PluginData that start with "PluginDataTemplate_". The
    // underscore matters: the shared key "PluginDataTemplate" does not count, so an empty result
    // means no save left a working copy of its own.
    std::vector<std::string> Copies() {
        std::vector<std::string> copies;
        for (const std::string& name : TreeSubKeys(server, "PluginData", ""))
            if (name.rfind("PluginDataTemplate_", 0) == 0) copies.push_back(name);
        return copies;
    }
};

TEST_F(SnmpDefinitionTest, TypeIdsCountFromOneAndStepOverIdsTaken) {
    // zqIndex holds the next number to try, so drawing Oid_1 leaves 2 behind.
    EXPECT_EQ(varbindwatch::NextOidTemplateName(server), "Oid_1");
    EXPECT_EQ(TreeProp(server, "ZQ_INI", "PluginDataTemplate", "zqIndex"), "2");
    EXPECT_EQ(varbindwatch::NextOidTemplateName(server), "Oid_2");
    EXPECT_EQ(TreeProp(server, "ZQ_INI", "PluginDataTemplate", "zqIndex"), "3");
    // Oid_7 is already a key (another console drew it): it is not handed out again.
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "PluginDataTemplate", key, 8), 1);
    vorn::VariableData seven(7);
    // Points the counter at a taken number: 7 is skipped, Oid_8 is handed out and 9 is stored, one
    // past the id given.
    EditProperty(key, "zqIndex", seven);
    CloseCTHandle(key);
    EXPECT_EQ(varbindwatch::NextOidTemplateName(server), "Oid_8");
    EXPECT_EQ(TreeProp(server, "ZQ_INI", "PluginDataTemplate", "zqIndex"), "9");
}

TEST_F(SnmpDefinitionTest, WithoutTheTemplateNoTypeId) {
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(server, "ZQ_INI", "PluginDataTemplate", key, 8), 1);
    ASSERT_EQ(DeleteKey(key), 1);
    CloseCTHandle(key);
    // The counter lives in the deleted key. The empty string is the only sign of failure, so a
    // caller has to test for it before saving.
    EXPECT_EQ(varbindwatch::NextOidTemplateName(server), "");
}

TEST_F(SnmpDefinitionTest, ANewTypeWritesTheLayoutAndAnEditRewritesTheOutputs) {
    // Read before the save, because the check further down only asks that the version changed, not
    // what it became.
    const std::string before = TreeProp(server, "PluginData", "", "zq_version");
    auto definition = Definition();
    for (const char* oid : {"1.1", "1.2", "1.3"}) {
        auto item = Item(oid, std::string("v") + oid);
        ASSERT_TRUE(definition->AddOutput(item));
    }
    // Duplicates are found by OID alone: the name "again" differs from the stored "v1.2" and the
    // item is still refused.
    auto twice = Item("1.2", "again");
    EXPECT_FALSE(definition->AddOutput(twice));
    EXPECT_NE(twice, nullptr);  // left to the caller
    ASSERT_EQ(definition->SaveNew("Oid_1", "CPU load", "Load of the CPUs"),
              varbindwatch::kSnmpSaved);
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1", "zqlabel"), "CPU load");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1", "zqhelp"), "Load of the CPUs");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1", "zqdll"), "Hollin.dll");
    // The list keeps the order of adding, and an output's key number is its place in it counted
    // from one: 1.3 is third, so its name is under Oid3.
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Input\\page1\\_oid", "zqdefault"),
              "1.1;1.2;1.3;");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Output\\Oid3", "zqlabel"), "v1.3");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Output\\Oid3", "zqdatatype"), "int32");
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "Oid_1\\Threshold\\Warning"));
    EXPECT_NE(TreeProp(server, "PluginData", "", "zq_version"), before);
    const std::string monitor = "Net\\Switch\\MonitorEx\\Oid_1";
    EXPECT_EQ(TreeProp(server, "EntityTemplate", monitor, "zqpluginname"), "Oid_1");
    EXPECT_EQ(TreeProp(server, "EntityTemplate", monitor, "zqlabel"), "CPU load");
    EXPECT_EQ(TreeProp(server, "EntityTemplate", monitor, "zqtype"), "0");
    // Besides the type's own key, MonitorEx carries a property named after the type; a deletion
    // has to remove both.
    EXPECT_EQ(TreeProp(server, "EntityTemplate", "Net\\Switch\\MonitorEx", "Oid_1"), "0");
    EXPECT_TRUE(Copies().empty());

    // The edit without 1.2: Oid1 = 1.1, Oid2 = 1.3, no Oid3.
    auto edit = Definition();
    edit->Load(server, monitor);
    ASSERT_EQ(edit->m_outputs.size(), 3u);
    edit->RemoveOutput(edit->m_outputs[1].get());
    edit->SetTarget(server, "Net\\Switch", "Oid_1");
    ASSERT_EQ(edit->SaveEdited("Oid_1", "CPU load", "Both ends"), varbindwatch::kSnmpSaved);
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Input\\page1\\_oid", "zqdefault"), "1.1;1.3;");
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1\\Output\\Oid2", "zqlabel"), "v1.3");
    // Outputs are renumbered without gaps, so 1.3 moves from Oid3 to Oid2. A leftover Oid3 would
    // be an output with no OID in the list.
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "Oid_1\\Output\\Oid3"));
    EXPECT_EQ(TreeProp(server, "PluginData", "Oid_1", "zqhelp"), "Both ends");
}

TEST_F(SnmpDefinitionTest, LoadReadsTheListWithoutItsOpenRest) {
    auto definition = Definition();
    definition->Load(server, "Net\\Switch\\MonitorEx\\Oid_7");
    EXPECT_EQ(definition->m_strName, "Oid_7");
    EXPECT_EQ(definition->m_strLabel, "Ports");
    EXPECT_EQ(definition->m_strHelp, "Port counters");
    ASSERT_EQ(definition->m_outputs.size(), 2u);  // "1.3.6.1.9" lacks its ";"
    EXPECT_EQ(definition->m_outputs[0]->oid, "1.3.6.1.2.1.2.1.0");
    EXPECT_EQ(definition->m_outputs[0]->returnName, "ifNumber");
    EXPECT_EQ(definition->m_outputs[1]->unit, "s");
    EXPECT_EQ(definition->m_outputs[1]->dataType, "double");
}

TEST_F(SnmpDefinitionTest, FailedNewSavesLeaveNothingAndNoForeignCopyIsDeleted) {
    {
        // The id names a key already: 1020, no copy made.
        auto taken = Definition();
        EXPECT_EQ(taken->SaveNew("Oid_7", "Ports again", "x"), varbindwatch::kSnmpNameTaken);
        EXPECT_TRUE(Copies().empty());
        // A device type without MonitorEx: the last step fails, everything made goes again.
        auto lonely = Definition("No\\Such\\Type");
        auto item = Item("1.1", "v");
        ASSERT_TRUE(lonely->AddOutput(item));
        // The PluginData half is undone when the monitor half fails. If Oid_30 stayed, the retry
        // below would end in kSnmpNameTaken.
        EXPECT_EQ(lonely->SaveNew("Oid_30", "Lonely", "x"), varbindwatch::kSnmpMonitorFailed);
        EXPECT_FALSE(TreeKeyExists(server, "PluginData", "Oid_30"));
        EXPECT_TRUE(Copies().empty());
        // A retry with the same id is not refused.
        lonely->SetTarget(server, "Net\\Switch", "");
        EXPECT_EQ(lonely->SaveNew("Oid_30", "Lonely", "x"), varbindwatch::kSnmpSaved);
    }
    // The copy another console left under the shared name stays.
    EXPECT_EQ(TreeProp(server, "PluginData", "PluginDataTemplate", "zqlabel"),
              "left by another console");
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SnmpDefinitionTest, TwoConsolesAddingAtOnceGetDistinctCompleteTypes) {
    // Each thread writes only its own slot, and the slots are read after both joins, so no lock is
    // needed.
    std::string ids[2];
    varbindwatch::SnmpSaveResult results[2] = {};
    std::vector<std::thread> consoles;
    for (int c = 0; c < 2; ++c)
        consoles.emplace_back([&, c] {
            auto definition = Definition();
            auto item = Item("1." + std::to_string(c), "v");
            definition->AddOutput(item);
            // Drawing the id and saving under it are separate steps, so both consoles may hold the
            // same id; SaveNew has to decide who gets it.
            ids[c] = varbindwatch::NextOidTemplateName(server);
            results[c] = definition->SaveNew(ids[c], "Type " + std::to_string(c), "x");
        });
    for (std::thread& t : consoles) t.join();
    // A lost race on the id ends in 1020, never in one type overwriting the other.
    for (int c = 0; c < 2; ++c)
        if (results[c] == varbindwatch::kSnmpSaved) {
            // The label carries the console's number, so a type overwritten by the other console
            // would show up here.
            EXPECT_EQ(TreeProp(server, "PluginData", ids[c], "zqlabel"),
                      "Type " + std::to_string(c));
            EXPECT_EQ(TreeProp(server, "PluginData", ids[c] + "\\Output\\Oid1", "zqlabel"), "v");
        } else {
            EXPECT_EQ(results[c], varbindwatch::kSnmpNameTaken);
        }
    if (results[0] == varbindwatch::kSnmpSaved && results[1] == varbindwatch::kSnmpSaved) {
        EXPECT_NE(ids[0], ids[1]);
    }
    EXPECT_TRUE(Copies().empty());
}

TEST_F(SnmpDefinitionTest, DeleteCountsOnlyKeysThatAreGone) {
    auto empty = Definition();
    empty->SetTarget(server, "Net\\Switch", "Net\\Switch\\MonitorEx\\Oid_7");
    // An empty path means the root of PluginData in these trees, so an empty name must be refused
    // before anything is deleted.
    EXPECT_FALSE(empty->Delete(""));
    EXPECT_TRUE(TreeKeyExists(server, "PluginData", "Oid_7"));

    auto definition = Definition();
    definition->SetTarget(server, "Net\\Switch", "Net\\Switch\\MonitorEx\\Oid_7");
    standins::Fault down;
    down.kind = standins::FaultKind::ForceStatus;
    down.status = 107;
    down.service = 3;
    down.command = 3;
    down.operation = 'E';  // opens of EntityTemplate
    data_->InjectFault(down);
    // False does not mean that nothing changed: the PluginData half is deleted first and is
    // already gone when the EntityTemplate half fails.
    EXPECT_FALSE(definition->Delete("Oid_7"));
    // Cleared before the next check, which has to open EntityTemplate itself.
    data_->ClearFaults();
    EXPECT_TRUE(TreeKeyExists(server, "EntityTemplate", "Net\\Switch\\MonitorEx\\Oid_7"));
    // The retry finishes; PluginData\Oid_7 is gone already (14 counts as deleted).
    EXPECT_TRUE(definition->Delete("Oid_7"));
    EXPECT_FALSE(TreeKeyExists(server, "PluginData", "Oid_7"));
    EXPECT_FALSE(TreeKeyExists(server, "EntityTemplate", "Net\\Switch\\MonitorEx\\Oid_7"));
    // The property on the parent key must go along with the subkey.
    EXPECT_EQ(TreeProp(server, "EntityTemplate", "Net\\Switch\\MonitorEx", "Oid_7"),
              "<no property>");
}

}  // namespace snmp_definition_test
