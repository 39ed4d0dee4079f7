// One update against the stand-in web service and data server: the checked download, the
// unpack, the install and what config.ini records, with the faults an operator's network and
// package can bring.
#include "update/update_job.h"

#include <zip.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "datalane/datalane.h"
#include "platform/handles.h"
#include "platform/message_box.h"
#include "platform/process.h"
#include "platform/profile.h"
#include "platform/threads.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/web_service.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "update/update_ids.h"
#include "update/update_offer.h"
#include "update_servers_fixture.h"

namespace {

namespace fs = std::filesystem;

// Runs the job on the test's own thread without a dialog, so once Run returns, the sink can be
// read without waiting.
class UpdateJobTest : public update_test::UpdateServersTest {
protected:
    // The folder is copied out because the job ends with this call. The sink is not cleared here,
    // so a test that runs several jobs must replace it before each one.
    UpdateOutcome Run(const UpdateArguments& arguments) {
        CUpdateJob job(arguments, program_, limits_, sink_);
        const UpdateOutcome outcome = job.Run();
        folder_ = job.DownloadFolder();
        return outcome;
    }
    update_test::RecordingSink sink_;
    std::string folder_;
};

TEST_F(UpdateJobTest, ACheckedPackageIsInstalledAndItsVersionRecorded) {
    const std::string package =
        update_test::ZipOf({{"TarvexEx", "console 2.1"}, {"res/a.txt", "a"}});
    Publish("2.1", "client_2.1.zip", package);
    // The temporary stream closes at the end of this statement, so the old program is complete on
    // disk before the job runs and the later read shows a real replacement.
    std::ofstream(program_ + "/TarvexEx") << "console 2.0";
    EXPECT_EQ(Run(Arguments("2.1", "client_2.1.zip", package.size())), UpdateOutcome::kInstalled);
    // The program folder starts without any numbered folder, so the first run gets number 1.
    EXPECT_EQ(folder_, program_ + "/TarvexEx_1");
    EXPECT_EQ(update_test::Read(folder_ + "/update.zip"), package) << "the download folder is kept";
    EXPECT_EQ(update_test::Read(program_ + "/TarvexEx"), "console 2.1");
    EXPECT_EQ(update_test::Read(program_ + "/res/a.txt"), "a");
    EXPECT_EQ(update_test::IniValue(Ini(), "Servers", "clientverion"), "2.1");
    EXPECT_EQ(update_test::IniValue(Ini(), "Client", "GGVersion"), "<none>")
        << "written on Finish only";
    // Whole lists are compared, so an extra, repeated or reordered report fails as well. The
    // single 100 is what a complete install reports; the failing runs below report no progress at
    // all.
    EXPECT_EQ(sink_.progress, std::vector<int>{100});
    EXPECT_EQ(sink_.statuses, (std::vector<std::string>{LoadUpdateText(IDS_UPDATE_DOWNLOADED),
                                                        LoadUpdateText(IDS_UPDATE_INSTALLING),
                                                        LoadUpdateText(IDS_UPDATE_DONE)}));
    EXPECT_TRUE(sink_.messages.empty());
}

// Each case breaks one thing and expects the same end: one status, no package left in the download
// folder, nothing installed and no version recorded.
TEST_F(UpdateJobTest, PackagesThatFailACheckAreNeverUnpacked) {
    const std::string package = update_test::ZipOf({{"TarvexEx", "console 2.1"}});
    Publish("2.1", "good.zip", package);
    // The digest is well formed, 32 hexadecimal digits, but belongs to other bytes. The empty one
    // on the next line stores no md5 property, which must be refused too rather than taken as
    // nothing to check.
    Publish("2.1", "wrong_md5.zip", package, "ffffffffffffffffffffffffffffffff");
    Publish("2.1", "no_md5.zip", package, "");
    Publish("2.1", "no_file.zip", package, nullptr, false);
    struct Case {
        const char* what;
        const char* name;
        long long sizeChange;
        standins::FaultKind fault;
        int status;
    } cases[] = {
        {"a 500 answer", "good.zip", 0, standins::FaultKind::HttpError, IDS_UPDATE_DOWNLOAD_FAILED},
        {"a cut body", "good.zip", 0, standins::FaultKind::CutBody, IDS_UPDATE_DOWNLOAD_FAILED},
        {"a longer body", "good.zip", -1, standins::FaultKind::None, IDS_UPDATE_DOWNLOAD_FAILED},
        {"a shorter body", "good.zip", 1, standins::FaultKind::None, IDS_UPDATE_DOWNLOAD_FAILED},
        {"a wrong digest", "wrong_md5.zip", 0, standins::FaultKind::None,
         IDS_UPDATE_DOWNLOAD_FAILED},
        {"no digest", "no_md5.zip", 0, standins::FaultKind::None, IDS_UPDATE_DOWNLOAD_FAILED},
        {"no package", "no_file.zip", 0, standins::FaultKind::None, IDS_UPDATE_NOT_FOUND},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh sink per case is needed, since the status list is compared as a whole and would
        // otherwise still hold the earlier cases' lines.
        sink_ = update_test::RecordingSink();
        if (c.fault != standins::FaultKind::None) {
            standins::WebFault fault;
            fault.kind = c.fault;
            // Ties the fault to the download request by its path, the one that Arguments puts into
            // the address.
            fault.match = "download_client_update_file.cud";
            web_->InjectFault(fault);
        }
        // The change is applied to the size the updater is told, not to the body sent: with -1 it
        // expects one byte fewer than arrives, hence "a longer body". The sum is made in a signed
        // type so that -1 subtracts.
        const auto size =
            static_cast<std::size_t>(static_cast<long long>(package.size()) + c.sizeChange);
        EXPECT_EQ(Run(Arguments("2.1", c.name, size)), UpdateOutcome::kNotDownloaded);
        EXPECT_EQ(sink_.statuses, std::vector<std::string>{LoadUpdateText(c.status)});
        EXPECT_FALSE(fs::exists(folder_ + "/update.zip"));
        EXPECT_FALSE(fs::exists(program_ + "/TarvexEx"));
        EXPECT_EQ(update_test::IniValue(Ini(), "Servers", "clientverion"), "<none>");
        EXPECT_TRUE(sink_.progress.empty());
        // Cases without a fault of their own rely on none being left over from the case before.
        web_->ClearFaults();
    }
    // Failed runs leave their numbered folders behind, so seven cases end at 7. Adding or removing
    // a case changes this number.
    EXPECT_EQ(folder_, program_ + "/TarvexEx_7") << "each run takes the next free number";

    // The same text id must follow the thread's locale. It is set back by hand because this
    // fixture, unlike the dialog's, has no TearDown that does so.
    SetThreadLocale(2052);
    EXPECT_EQ(LoadUpdateText(IDS_UPDATE_NOT_FOUND), "升级文件不存在！");
    SetThreadLocale(1033);
}

// One of the package's two files cannot be placed. The other stays installed, but the run counts
// as incomplete and the recorded version is left alone.
TEST_F(UpdateJobTest, AnIncompleteInstallRecordsNoVersion) {
    const std::string package = update_test::ZipOf({{"TarvexEx", "console 2.1"}, {"conf", "file"}});
    Publish("2.1", "p.zip", package);
    fs::create_directories(program_ + "/conf/sub");  // a folder where the package has a file
    // With numbers 1 and 2 taken, the job must go on to 3 instead of reusing a folder.
    fs::create_directories(program_ + "/TarvexEx_1");
    fs::create_directories(program_ + "/TarvexEx_2");
    EXPECT_EQ(Run(Arguments("2.1", "p.zip", package.size())), UpdateOutcome::kIncomplete);
    EXPECT_EQ(folder_, program_ + "/TarvexEx_3");
    EXPECT_EQ(update_test::Read(program_ + "/TarvexEx"), "console 2.1");
    // An assertion that stops the test, since the next line reads element 0.
    ASSERT_EQ(sink_.messages.size(), 1u);
    EXPECT_NE(sink_.messages[0].find(folder_ + "/conf"), std::string::npos) << sink_.messages[0];
    EXPECT_EQ(sink_.statuses.back(), LoadUpdateText(IDS_UPDATE_FAILED));
    EXPECT_EQ(update_test::IniValue(Ini(), "Servers", "clientverion"), "<none>");
    EXPECT_TRUE(sink_.progress.empty()) << "Finish stays disabled";
}

TEST_F(UpdateJobTest, ARunningConsoleIsEndedOnlyWhenTheOperatorSaysSo) {
    // The package holds only a readme, so the install does not touch the running program file and
    // the second round can start the same copy.
    const std::string package = update_test::ZipOf({{"readme.txt", "2.1"}});
    Publish("2.1", "p.zip", package);
    // A sleep program under the console's name stands for a running console. Started with 60, it
    // outlasts the 20-second wait below, so its end in the OK round is not its own doing.
    fs::copy_file("/bin/sleep", program_ + "/TarvexEx");
    fs::permissions(program_ + "/TarvexEx", fs::perms::owner_all);
    for (int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer == IDOK ? "OK" : "Cancel");
        sink_ = update_test::RecordingSink();
        // The answer is scripted for the one expected box; the size check below catches a second
        // one.
        sink_.answers = {answer};
        const std::string program = program_ + "/TarvexEx";
        // CreateProcess wants a writable command line, hence a string passed through data(). The
        // quotes keep a path with spaces in one word.
        std::string line = "\"" + program + "\" 60";
        STARTUPINFOA startup{};
        PROCESS_INFORMATION console{};
        ASSERT_TRUE(CreateProcessA(program.c_str(), line.data(), nullptr, nullptr, FALSE, 0,
                                   nullptr, nullptr, &startup, &console));
        EXPECT_EQ(Run(Arguments("2.1", "p.zip", package.size(), false)), UpdateOutcome::kInstalled)
            << "Cancel still installs";
        ASSERT_EQ(sink_.messages.size(), 1u);
        // Searching backwards from position 0 can match only at the start, so this tests that the
        // message begins with the name.
        EXPECT_EQ(sink_.messages[0].rfind("TarvexEx", 0), 0u);
        EXPECT_EQ(sink_.types[0] & MB_TYPEMASK, MB_OKCANCEL);
        // After OK the process has up to 20 seconds to end. After Cancel a wait of 0 just looks:
        // WAIT_TIMEOUT means that it is still running.
        EXPECT_EQ(WaitForSingleObject(console.hProcess, answer == IDOK ? 20000 : 0),
                  answer == IDOK ? WAIT_OBJECT_0 : WAIT_TIMEOUT);
        // After Cancel the process still runs; it is ended and waited for so that the next round
        // meets no second one of the same name.
        TerminateProcess(console.hProcess, 0);
        WaitForSingleObject(console.hProcess, 20000);
        CloseHandle(console.hThread);
        CloseHandle(console.hProcess);
    }
}

}  // namespace
