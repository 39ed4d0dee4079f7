// The records the monitor tree's messages carry, held to their wire layout and defaults, and the
// edit registry's reserve and release.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "console/common/edit_keys.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/self_get_property.h"
#include "console/core/state_change_data.h"
#include "console/core/tree_data.h"

namespace tree_message_records_test {

void PutU32(std::vector<unsigned char>& block, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) block[at + i] = static_cast<unsigned char>(value >> (8 * i));
}

TEST(TreeMessageRecordsTest, StateChangeKeepsItsWireLayoutAndDefaults) {
    EXPECT_EQ(sizeof(StateChangeData), 1048u);
    EXPECT_EQ(offsetof(StateChangeData, m_szId), 0u);
    EXPECT_EQ(offsetof(StateChangeData, m_nState), 1028u);
    EXPECT_EQ(offsetof(StateChangeData, m_nValue), 1032u);
    EXPECT_EQ(offsetof(StateChangeData, m_nShowState), 1040u);
    const StateChangeData record;
    EXPECT_EQ(record.GetId(), "");
    for (char c : record.m_szId) ASSERT_EQ(c, 0);
    EXPECT_EQ(record.m_nState, -1);
    EXPECT_EQ(record.m_nValue, -1);  // both halves of the notice number
    EXPECT_EQ(record.m_nShowState, -1);
}

TEST(TreeMessageRecordsTest, AWireBlockIsReadFieldByField) {
    std::vector<unsigned char> block(StateChangeData::kSize, 0);
    const std::string id(1024, 'm');  // the longest id: its zero is byte 1024
    std::memcpy(block.data(), id.data(), id.size());
    PutU32(block, 1028, 3);
    PutU32(block, 1032, 0x89abcdefu);
    PutU32(block, 1036, 0x01234567u);
    PutU32(block, 1040, 3);
    StateChangeData record;
    record.CopyFrom(block.data(), block.size());
    EXPECT_EQ(record.GetId(), id);
    EXPECT_EQ(record.m_szId[1024], 0);
    EXPECT_EQ(record.m_nState, 3);
    EXPECT_EQ(record.m_nValue, 0x0123456789abcdefLL);
    EXPECT_EQ(record.m_nShowState, 3);

    std::vector<unsigned char> written(StateChangeData::kSize, 0xff);
    record.CopyTo(written.data());
    EXPECT_EQ(written, block);

    // A sender never writes past the id field: a longer id is cut at 1024 characters.
    StateChangeData longer;
    longer.SetId(std::string(2000, 'x'));
    EXPECT_EQ(longer.GetId(), std::string(1024, 'x'));
    EXPECT_EQ(longer.m_nState, -1);
}

TEST(TreeMessageRecordsTest, ABlockShortOfAFieldLeavesItsDefault) {
    std::vector<unsigned char> block(1036, 0);
    std::memcpy(block.data(), "1.SD.4.2", 8);
    PutU32(block, 1028, 2);
    StateChangeData record;
    record.CopyFrom(block.data(), block.size());
    EXPECT_EQ(record.GetId(), "1.SD.4.2");
    EXPECT_EQ(record.m_nState, 2);
    EXPECT_EQ(record.m_nValue, -1);
    EXPECT_EQ(record.m_nShowState, -1);
}

TEST(TreeMessageRecordsTest, APropertyFetchJobStartsEmpty) {
    const PropertyFetchJob job;
    EXPECT_EQ(job.m_nReserved, 0);
    EXPECT_EQ(job.m_pObject, nullptr);
    EXPECT_EQ(job.m_pWindow, nullptr);
    EXPECT_EQ(job.m_pParams, nullptr);
    EXPECT_EQ(job.m_nParamLength, 0);
    EXPECT_EQ(job.m_nMergeFlag, 0);
    EXPECT_EQ(job.m_nQuiet, 0);
}

TEST(TreeMessageRecordsTest, ReservingAndReleasingAnEditKeyLeavesTheRegistryAsItWas) {
    CHqDataDocoment document;
    TreeData node;
    node.SetId("1.SD.1");
    document.SetTreeData("1.SD.1", &node);
    document.SetEditingObject("1.SD.2", 7);  // another dialog's, untouched throughout
    EXPECT_FALSE(IsEditKeyReserved(document, "1.SD.1"));
    EXPECT_EQ(ReserveEditKey(document, "1.SD.1"), "1.SD.1");
    EXPECT_TRUE(IsEditKeyReserved(document, "1.SD.1"));
    std::uint32_t value = 99;
    EXPECT_TRUE(document.FindEditingObject("1.SD.1", value));
    EXPECT_EQ(value, 0u);  // reserved: no dialog yet
    ReleaseEditKey(document, "1.SD.1");
    EXPECT_FALSE(IsEditKeyReserved(document, "1.SD.1"));
    ReleaseEditKey(document, "1.SD.1");  // twice: still nothing
    value = 0;
    EXPECT_EQ(document.RemoveEditingObject("1.SD.2"), 1);
    document.RemoveTreeData("1.SD.1");
}

}  // namespace tree_message_records_test
