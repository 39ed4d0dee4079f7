// tarvex-wmic's answers over a small fixture node: the account, the password from standard
// input, get and list brief as tables, and the errors of a wrong command.
#include "outside_wmic/wmic_run.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "testing/temp_folder.h"

namespace {

class WmicRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ofstream(folder_.File("10.0.0.7.txt"))
            << "user ops admin\npassword s\"3cret\n"
               "[os]\nCaption=Microsoft Windows Server 2019 Standard\nVersion=10.0.17763\n"
               "[cpu]\nName=CPU0\nLoadPercentage=12\n[cpu]\nName=CPU1\nLoadPercentage=7\n";
    }
    WmicResult Run(std::vector<std::string> command, const std::string& user = "/USER:ops admin",
                   const std::string& stdinText = "s\"3cret\n") {
        std::vector<std::string> arguments = {"--fixtures", folder_.Path(), user, "/PASSWORD:-",
                                              "/NODE:10.0.0.7"};
        arguments.insert(arguments.end(), command.begin(), command.end());
        return RunWmic(arguments, stdinText, "");
    }
    tarvex_test::TempFolder folder_{"wmic-run"};
};

TEST_F(WmicRunTest, GetAndListBriefAnswerTablesOfTheNodesInstances) {
    WmicResult os = Run({"os", "get", "Caption"});
    EXPECT_EQ(os.exitCode, 0);
    // The column is as wide as its widest text (38) plus two blanks.
    EXPECT_EQ(os.output, "Caption" + std::string(33, ' ') + "\r\n" +
                             "Microsoft Windows Server 2019 Standard  \r\n\r\n");
    WmicResult cpu = Run({"CPU", "get", "name,loadpercentage"});
    EXPECT_EQ(cpu.output,
              "Name  LoadPercentage  \r\nCPU0  12              \r\nCPU1  7               \r\n\r\n");
    EXPECT_EQ(Run({"cpu", "list", "brief"}).output, cpu.output);
    EXPECT_EQ(Run({"process", "list", "brief"}).output, "No Instance(s) Available.\r\n");
    EXPECT_EQ(Run({"os", "get", "Caption"}, "/USER:ops admin", "s\"3cret\r\n").exitCode, 0)
        << "a CR LF line end";
}

TEST_F(WmicRunTest, WrongAccountsNodesAndCommandsAreErrors) {
    const struct {
        const char* what;
        std::vector<std::string> command;
        std::string user;
        std::string input;
        const char* output;
    } cases[] = {
        {"wrong password",
         {"os", "get", "Caption"},
         "/USER:ops admin",
         "secret\n",
         "ERROR:\r\nDescription = Access is denied.\r\n"},
        {"wrong user",
         {"os", "get", "Caption"},
         "/USER:ops",
         "s\"3cret\n",
         "ERROR:\r\nDescription = Access is denied.\r\n"},
        {"unknown alias",
         {"bios", "get", "Name"},
         "/USER:ops admin",
         "s\"3cret\n",
         "bios - Alias not found.\r\n"},
        {"unknown property",
         {"os", "get", "Owner"},
         "/USER:ops admin",
         "s\"3cret\n",
         "Node - 10.0.0.7\r\nERROR:\r\nDescription = Invalid query\r\n"},
        {"no verb", {"os"}, "/USER:ops admin", "s\"3cret\n", "Invalid Verb Switch.\r\n"},
        {"get without names",
         {"os", "get"},
         "/USER:ops admin",
         "s\"3cret\n",
         "Invalid Verb Switch.\r\n"},
        {"no command",
         {},
         "/USER:ops admin",
         "s\"3cret\n",
         "ERROR:\r\nDescription = No command was given.\r\n"},
    };
    for (const auto& c : cases) {
        const WmicResult r = Run(c.command, c.user, c.input);
        EXPECT_EQ(r.exitCode, 1) << c.what;
        EXPECT_EQ(r.output, c.output) << c.what;
    }
    for (const char* node : {"/NODE:10.0.0.8", "/NODE:../10.0.0.7", "/NODE:"}) {
        const WmicResult r = RunWmic({"--fixtures", folder_.Path(), "/USER:ops admin",
                                      "/PASSWORD:s\"3cret", node, "os", "get", "Caption"},
                                     "", "");
        EXPECT_EQ(r.output, "ERROR:\r\nDescription = The RPC server is unavailable.\r\n") << node;
    }
}

}  // namespace
