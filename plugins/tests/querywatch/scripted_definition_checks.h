// What the scripted definition run (Add, "billing_files" with its statement, Next, Set as
// Counter on row 1's size as "Size" in KB, Next, Filish, on the Database\Mssql device 1.SD.6)
// leaves in the tree and tells the console, on the headless screen and on X11 alike.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/win_types.h"
#include "tree_reads.h"

namespace querywatch_windows_test {

inline void ExpectBillingFilesWritten(const std::string& server,
                                      const std::vector<std::pair<UINT, std::string>>& notes) {
    using plugins_test::TreeProp;
    const std::string output = "billing_files\\Output\\size";
    EXPECT_EQ(TreeProp(server, "PluginData", "billing_files", "zqsqltitle"),
              "select name, size from files");
    EXPECT_EQ(TreeProp(server, "PluginData", output, "zqlabel"), "Size");
    EXPECT_EQ(TreeProp(server, "PluginData", output, "zqunit"), "KB");
    EXPECT_EQ(TreeProp(server, "PluginData", output, "zqrow"), "1");
    EXPECT_EQ(TreeProp(server, "PluginData", output, "zqcol"), "3");
    EXPECT_EQ(
        TreeProp(server, "PluginData", "billing_files\\Threshold\\Warning", "zq_conditioncount"),
        "1");
    EXPECT_EQ(
        TreeProp(server, "EntityTemplate", "Database\\Mssql\\MonitorEx\\billing_files", "zqtype"),
        "2");
    // One notification of the save, with the definition's text.
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].first, 0x81Cu);
    EXPECT_EQ(notes[0].second, "Database\\Mssql\\MonitorEx\\billing_files");
}

}  // namespace querywatch_windows_test
