// The property checks of the output dialog apart from its window: the page and its escaping,
// the links the page may follow, reading a check's answer and making its lines, a run on its
// own thread (lines in order, a second start ignored, a stop mid-run), the checks read from the
// local tree file, and a run whose calls reach the stand-in task server.
#include "console/configuration/property_check_run.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "arborstore/arborstore.h"
#include "console/configuration/output_link.h"
#include "console/configuration/output_page.h"
#include "console/configuration/property_check.h"
#include "console/data/data_host.h"
#include "console/data/plugin_label_cache.h"
#include "console/data/return.h"
#include "datalane/datalane.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "standins/task_server.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"

namespace property_check_test {

using namespace std::string_literals;

// The trailing slash matters: the expected marks below have exactly one slash between the folder
// and "Report".
constexpr char kFolder[] = "/opt/tarvex/";
// The two spaces after the tag belong to the mark, and the first entry or message follows them
// directly.
const std::string kSuccess = "<img src='/opt/tarvex/Report/Success.png'/>  ";
const std::string kFailed = "<img src='/opt/tarvex/Report/Failed.png'/>  ";

vorn::VariableData Text(const char* text) { return vorn::VariableData(text); }
vorn::VariableData Binary(const std::string& bytes) {
    // The size is passed explicitly because the bytes hold NULs between entries; a plain C string
    // would end at the first one.
    vorn::VariableData value;
    value.SetBinary(bytes.data(), static_cast<int>(bytes.size()), true);
    return value;
}

TEST(OutputPageTest, ThePageIsHeadBodyTailAndTextsAreEscaped) {
    COutputPage page;
    page.Reset("start");
    // The line goes into the page as given, tags included, so whoever builds a line has to escape
    // the foreign text in it first. The closing "</br>" is added by the page.
    page.AppendLine("<b>line</b>");
    EXPECT_EQ(
        page.Page(),
        "<html><head></head><body style=\"font-size:9pt\">start<b>line</b></br></body></html>");
    // An ampersand made by the escaping must not be escaped again: "<" becomes "&lt;" and not
    // "&amp;lt;", while the text's own "&" becomes "&amp;".
    EXPECT_EQ(COutputPage::EscapeHtml("<b>a&b</b> \"q\" 'x'"),
              "&lt;b&gt;a&amp;b&lt;/b&gt; &quot;q&quot; &#39;x&#39;");
}

TEST(OutputLinkTest, OnlyThePagesActionsAndPlainFilesOfTheProgramFolderAreFollowed) {
    tarvex_test::TempFolder folder("tarvex-output-links");
    const std::string root = folder.Path();
    std::filesystem::create_directories(root + "/Report");
    std::ofstream(root + "/readme.txt") << "x";
    std::ofstream(root + "/Report/guide.html") << "x";
    // Besides the two plain files come entries that exist in the folder and still have to be
    // refused: a script, an executable file without an extension, and a link with a harmless name
    // whose target lies outside.
    std::ofstream(root + "/run.sh") << "#!/bin/sh\n";
    std::ofstream(root + "/tool") << "x";
    ::chmod((root + "/tool").c_str(), 0755);
    std::filesystem::create_symlink("/etc/passwd", root + "/passwd.txt");
    // The four fixed pages map to their actions. Other addresses count as paths below the folder,
    // with a backslash read as a slash, so "Report\guide.html" opens "Report/guide.html". Missing
    // files, directories, parent steps, absolute and drive paths and other schemes are refused.
    const struct {
        const char* address;
        OutputLinkAction action;
        const char* file;  // below the folder, for kOpenFile
    } cases[] = {
        {"about:check.html", OutputLinkAction::kCheck, ""},
        {"about:GetPro.html", OutputLinkAction::kGetProperties, ""},
        {"about:DevSet.html", OutputLinkAction::kDeviceSettings, ""},
        {"about:blank", OutputLinkAction::kBlank, ""},
        {"about:readme.txt", OutputLinkAction::kOpenFile, "readme.txt"},
        {"about:Report\\guide.html", OutputLinkAction::kOpenFile, "Report/guide.html"},
        {"about:missing.txt", OutputLinkAction::kRefused, ""},
        {"about:..\\x", OutputLinkAction::kRefused, ""},
        {"about:Report/../../x", OutputLinkAction::kRefused, ""},
        {"about:/etc/passwd", OutputLinkAction::kRefused, ""},
        {"about:C:\\boot.ini", OutputLinkAction::kRefused, ""},
        {"about:run.sh", OutputLinkAction::kRefused, ""},
        {"about:tool", OutputLinkAction::kRefused, ""},
        {"about:passwd.txt", OutputLinkAction::kRefused, ""},
        {"about:Report", OutputLinkAction::kRefused, ""},
        {"http://example.com/a.txt", OutputLinkAction::kRefused, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        std::string file;
        EXPECT_EQ(ClassifyOutputLink(c.address, root, file), c.action);
        // An empty file column expects an empty result, so a refusal or a fixed action must not
        // leave a path behind. Otherwise the folder is put in front: "readme.txt" expects root +
        // "/readme.txt".
        EXPECT_EQ(file, *c.file ? root + "/" + c.file : "");
    }
}

TEST(CheckAnswerTest, AnswersReadAsEntriesOrAsAFailure) {
    // A binary reply is a run of NUL-terminated entries, so "a=1\0b=2\0\0" reads as two. A reply
    // beginning with "error" or "Error" is a failure whose message is what follows the first "=":
    // "Error=no route=host" gives "no route=host", and "errorcode" gives an empty message. An
    // empty reply was read and did not fail, while an integer is not read at all.
    const struct {
        const char* what;
        vorn::VariableData reply;
        bool read;
        bool failed;
        std::string message;
        std::vector<std::string> entries;
    } cases[] = {
        {"text", Text("a=1"), true, false, "", {"a=1"}},
        {"binary entries", Binary("a=1\0b=2\0\0"s), true, false, "", {"a=1", "b=2"}},
        {"an entry without '='", Binary("plain\0k=\0"s), true, false, "", {"plain", "k="}},
        {"error", Text("error=x"), true, true, "x", {}},
        {"Error, the rest after the first '='",
         Text("Error=no route=host"),
         true,
         true,
         "no route=host",
         {}},
        {"error without a message", Text("errorcode"), true, true, "", {}},
        {"empty", Binary(""), true, false, "", {}},
        {"an integer is no answer", vorn::VariableData().SetInt(3), false, false, "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CheckAnswer answer;
        ASSERT_EQ(ParseCheckAnswer(c.reply, answer), c.read);
        // When the reply was not read, the return value is all that is promised, so the answer's
        // fields are not looked at.
        if (!c.read) continue;
        EXPECT_EQ(answer.failed, c.failed);
        EXPECT_EQ(answer.message, c.message);
        std::vector<std::string> texts;
        for (const CheckEntry& e : answer.entries) texts.push_back(e.text);
        EXPECT_EQ(texts, c.entries);
    }
}

TEST(CheckAnswerTest, ResultLinesShowEntriesReversedWithOutputLabelsAndEscapeEverything) {
    CReturn output;
    output.m_strName = "a";
    output.m_strLabel = "Port <a>";
    // The list holds plain pointers, so output has to outlive each use of it.
    const std::list<CReturn*> outputs{&output};
    CheckAnswer answer;
    ASSERT_TRUE(ParseCheckAnswer(Binary("a=1\0b=<b>\0"s), answer));
    // The entries arrive as a, b and show as b, a. Name "a" matches the output and is replaced by
    // its label, while "b" matches none and keeps its own name; a space follows each entry.
    EXPECT_EQ(CheckResultLine(answer, outputs, kFolder),
              kSuccess + "b=&lt;b&gt; Port &lt;a&gt;=1 ");
    // The same answer object is parsed into again, so this also shows that entries of the earlier
    // reply do not leak into a failure's line.
    ASSERT_TRUE(ParseCheckAnswer(Text("error=<script>"), answer));
    EXPECT_EQ(CheckResultLine(answer, outputs, kFolder), kFailed + "&lt;script&gt;");
    // The help text appears in brackets after the label, and an empty one leaves the brackets out.
    // Both parts are escaped.
    EXPECT_EQ(CheckTitleLine("SNMP <v2>", ""), "SNMP &lt;v2&gt;");
    EXPECT_EQ(CheckTitleLine("SNMP", "community & port"), "SNMP(community &amp; port)");
}

// A run's lines, collected as the dialog would take them.
struct Lines {
    std::shared_ptr<CPropertyCheckRun::Shared> shared =
        std::make_shared<CPropertyCheckRun::Shared>();
    std::mutex lock;
    std::vector<std::string> got;
    Lines() {
        // The receiver owns the line and frees it with delete[], so the run has to allocate it as
        // a char array. The lock is there because a started run delivers from its own thread. The
        // lambda keeps this, so the object must outlive the deliveries.
        shared->deliver = [this](char* line) {
            std::unique_ptr<char[]> owned(line);
            std::lock_guard<std::mutex> g(lock);
            got.emplace_back(owned.get());
            return true;
        };
    }
};

// Fills in everything but the call, which each test sets itself before it runs the job.
PropertyCheckJob JobOf(std::vector<PropertyCheckDef> checks) {
    PropertyCheckJob job;
    job.checks = std::move(checks);
    job.programFolder = kFolder;
    job.passedText = "all passed";
    job.failedText = "some failed";
    job.noAnswerText = "no answer";
    // Each parameter ends in a NUL and one more NUL ends the block. A check's own arguments have
    // to go in before that last one.
    job.deviceParameters = "ip=10.0.0.1\0_DeviceId=1.SD.1\0\0"s;
    return job;
}

PropertyCheckDef Check(const char* label, const char* function) {
    PropertyCheckDef check;
    check.label = label;
    check.dll = "Dovrek.dll";
    check.function = function;
    return check;
}

TEST(PropertyCheckRunTest, LinesComeInOrderAndTheClosingLineSaysWhetherAllPassed) {
    // No checks at all counts as passed. A read error gets its own line after the checks that
    // could be read, and it turns the closing line to failed even though "Port" passed.
    const struct {
        const char* what;
        std::vector<PropertyCheckDef> checks;
        std::string readError;
        std::vector<std::string> lines;
    } cases[] = {
        {"no checks", {}, "", {"all passed"}},
        {"values, then error=x",
         {Check("Port", "Values"), Check("Login", "Fails")},
         "",
         {"Port", kSuccess + "v=1 ", "Login", kFailed + "x", "some failed"}},
        {"no answer",
         {Check("Port", "Silent")},
         "",
         {"Port", kFailed + "no answer", "some failed"}},
        {"a check key that could not be read",
         {Check("Port", "Values")},
         "unreadable,errorid=5",
         {"Port", kSuccess + "v=1 ", "unreadable,errorid=5", "some failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Lines lines;
        PropertyCheckJob job = JobOf(c.checks);
        job.readError = c.readError;
        std::vector<std::string> parameters;
        job.call = [&parameters](const std::string&, const std::string& function,
                                 const std::string& block, vorn::VariableData& reply) {
            parameters.push_back(block);
            // False stands for a call that brought no reply. The run then shows the job's
            // noAnswerText behind the failed mark.
            if (function == "Silent") return false;
            reply = function == "Fails" ? Text("error=x") : Binary("v=1\0"s);
            return true;
        };
        // Just the first check gets an argument, so the first recorded block is the one that shows
        // where it lands.
        if (!job.checks.empty()) job.checks[0].args.emplace_back("port", "161");
        // Run works on the calling thread, unlike Start, so the lines and parameters can be read
        // right afterwards without a lock.
        CPropertyCheckRun::Run(job, *lines.shared);
        EXPECT_EQ(lines.got, c.lines);
        // The device's block gives up its final NUL, "port=161" and its NUL are appended, and the
        // end mark comes back. With no checks nothing was called, and there is no block to
        // compare.
        if (!parameters.empty()) {
            EXPECT_EQ(parameters.front(), "ip=10.0.0.1\0_DeviceId=1.SD.1\0port=161\0\0"s);
        }
        EXPECT_FALSE(lines.shared->running);
    }
}

TEST(PropertyCheckRunTest, ASecondStartWaitsForTheFirstAndAStopEndsTheRunQuietly) {
    Lines lines;
    std::mutex gateLock;
    std::condition_variable gate;
    bool inCall = false, open = false;
    PropertyCheckJob job = JobOf({Check("First", "Values"), Check("Second", "Values")});
    // Holds the worker inside its first call until the test opens the gate, so that the second
    // start and the stop surely fall in the middle of a run.
    job.call = [&](const std::string&, const std::string&, const std::string&,
                   vorn::VariableData& reply) {
        std::unique_lock<std::mutex> g(gateLock);
        inCall = true;
        gate.notify_all();
        gate.wait(g, [&] { return open; });
        reply = Binary("v=1\0"s);
        return true;
    };
    std::thread thread;
    ASSERT_TRUE(CPropertyCheckRun::Start(lines.shared, job, thread));
    {
        std::unique_lock<std::mutex> g(gateLock);
        // Waiting for inCall proves that the run has really begun; the time limit keeps a run that
        // never calls from hanging the test.
        ASSERT_TRUE(gate.wait_for(g, std::chrono::seconds(20), [&] { return inCall; }));
    }
    std::thread second;
    // The refused start leaves second without a thread, so there is nothing to join for it.
    EXPECT_FALSE(CPropertyCheckRun::Start(lines.shared, job, second)) << "one run at a time";
    // The dialog closes: stop, no delivery any more, then the call comes back.
    lines.shared->stop.store(true);
    {
        std::lock_guard<std::mutex> g(lines.shared->lock);
        // Cleared under the shared lock because the worker uses deliver from its own thread. From
        // here on no line can reach a receiver that is going away.
        lines.shared->deliver = nullptr;
    }
    {
        std::lock_guard<std::mutex> g(gateLock);
        // Changed under the gate's lock, so the worker cannot miss the wake-up between testing
        // open and going to sleep.
        open = true;
    }
    gate.notify_all();
    // The call refers to locals of this test, so the thread must have ended before they go out of
    // scope; it also makes reading the lines below free of races.
    thread.join();
    // The title "First" is delivered before its call. The call does come back with "v=1", but
    // neither that result nor anything of "Second" is shown after the stop.
    EXPECT_EQ(lines.got, std::vector<std::string>{"First"});
    EXPECT_FALSE(lines.shared->running);
}

// The checks of a device type in a local tree file, called on the stand-in task server.
class PropertyCheckServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder_.Path().empty());
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        std::string error;
        ASSERT_TRUE(standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                                  options.data_dir, &error))
            << error;
        data_ = std::make_unique<standins::DataServer>(options);
        ASSERT_TRUE(data_->Start(&error)) << error;
        SetServerPort(data_->port());
        SetTimeout(10);
        // Two replies for one function: the plain key answers in general, and the subkey with
        // _DeviceId 1.SD.2 answers for that device. The same check can therefore pass on one
        // device and fail on the other.
        const std::string lines =
            "key ZQ_INI TalkWithQueue\\Dovrek.dll\\CheckSnmp\nprop reply text community=ok\n"
            "key ZQ_INI TalkWithQueue\\Dovrek.dll\\CheckSnmp\\sd2\nprop _DeviceId text 1.SD.2\n"
            "prop reply text error=timeout\n";
        std::filesystem::create_directories(folder_.File("extra"));
        std::ofstream(folder_.File("extra/90_checks.txt")) << lines;
        ASSERT_TRUE(data_->LoadFixtures(folder_.File("extra"), &error)) << error;
        standins::TaskServerOptions taskOptions;
        // The task server needs the port that the data server got when it started, which fixes the
        // order of the two.
        taskOptions.data_port = data_->port();
        tasks_ = std::make_unique<standins::TaskServer>(taskOptions);
        ASSERT_TRUE(tasks_->Start(&error)) << error;
        ASSERT_EQ(ARB_OpenFile(folder_.File("template.arb").c_str(), tree_, 1), 1);
    }
    void TearDown() override {
        ARB_CloseARBFHandle(tree_);
        // Stopped before the data server whose port it was given.
        tasks_.reset();
        data_.reset();
    }
    // EntityTemplate\Server\Windows\Property\Check\<name> with its properties and Args.
    void AddCheck(const std::string& name,
                  const std::vector<std::pair<std::string, std::string>>& props,
                  const std::vector<std::pair<std::string, std::string>>& args) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(ARB_OpenKey(tree_, key, "EntityTemplate", "", 8), 1);
        std::string path;
        for (const std::string& part : {"Server"s, "Windows"s, "Property"s, "Check"s, name}) {
            // Opens the level built so far before appending the next, and so also checks that the
            // previous append worked.
            ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1) << path;
            std::string made = part;
            ARB_AppendSubKey(key, made);
            path += (path.empty() ? "" : "\\") + part;
        }
        ASSERT_EQ(ARB_ReopenSubKey(key, path, 8), 1);
        for (auto [n, v] : props) {
            vorn::VariableData value(v.c_str());
            ASSERT_EQ(ARB_AppendProperty(key, n, value), 1) << n;
        }
        std::string argsKey = "Args";
        ASSERT_EQ(ARB_AppendSubKey(key, argsKey), 1);
        // Moves the key from the check to its Args subkey. The check's own properties have to be
        // written before this, and what is written after it becomes the call's arguments.
        ASSERT_EQ(ARB_ReopenSubKey(key, path + "\\Args", 8), 1);
        for (auto [n, v] : args) {
            vorn::VariableData value(v.c_str());
            ASSERT_EQ(ARB_AppendProperty(key, n, value), 1) << n;
        }
        ARB_CloseARBHandle(key);
    }

    tarvex_test::TempFolder folder_{"tarvex-property-checks"};
    std::unique_ptr<standins::DataServer> data_;
    std::unique_ptr<standins::TaskServer> tasks_;
    void* tree_ = reinterpret_cast<void*>(-1);
};

TEST_F(PropertyCheckServerTest, ChecksReadFromTheTreeRunOnTheTaskServerPerDevice) {
    CPluginLabelCache cache;
    void* main = reinterpret_cast<void*>(-1);
    // Makes sure the main key can be opened while nothing lies below it yet, so the read that
    // follows meets a missing type path and not a missing tree.
    ASSERT_EQ(ARB_OpenKey(tree_, main, "EntityTemplate", "", 1), 1);
    ARB_CloseARBHandle(main);
    PropertyCheckJob empty = JobOf({});
    // The text "unreadable" is for keys that fail to read. A type without checks must not bring it
    // up, or its run would close as failed.
    ReadPropertyChecks(tree_, cache, "Server\\Windows", "unreadable", empty);
    EXPECT_TRUE(empty.checks.empty());
    EXPECT_EQ(empty.readError, "") << "a type without checks reads as none";

    AddCheck("snmp",
             {{"zqlabel", "SNMP"},
              {"zqhelp", "community"},
              {"zqdll", "Dovrek.dll"},
              {"zqdllfunc", "CheckSnmp"}},
             {{"port", "161"}});
    const struct {
        const char* device;
        std::vector<std::string> lines;
    } cases[] = {
        {"1.SD.1", {"SNMP(community)", kSuccess + "community=ok ", "all passed"}},
        {"1.SD.2", {"SNMP(community)", kFailed + "timeout", "some failed"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.device);
        // The checks are read afresh for each device through the same cache, and the second
        // reading has to give the same single check.
        PropertyCheckJob job = JobOf({});
        ReadPropertyChecks(tree_, cache, "Server\\Windows", "unreadable", job);
        ASSERT_EQ(job.checks.size(), 1u);
        EXPECT_EQ(job.checks[0].args,
                  (std::vector<std::pair<std::string, std::string>>{{"port", "161"}}));
        // The two NULs are added as characters, since an appended C string would stop before them.
        // The block becomes "_DeviceId=1.SD.2" with its own end and the block's end, and it
        // replaces the one from JobOf, which names 1.SD.1.
        job.deviceParameters = "_DeviceId="s + c.device + '\0' + '\0';
        Lines lines;
        // The call is given the address of the run's stop flag, so it may be used only while lines
        // exists; Run finishes within the same pass of the loop.
        job.call = MakeRemoteCheckCall(c.device, "127.0.0.1", "", "", &lines.shared->stop);
        CPropertyCheckRun::Run(job, *lines.shared);
        EXPECT_EQ(lines.got, c.lines);
    }
}

}  // namespace property_check_test
