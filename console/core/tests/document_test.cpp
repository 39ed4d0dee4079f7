// The data document's shell: lookups, identity and queue, the client log and its switch.
#include "console/core/hq_data_docoment.h"
#include "console/core/pull_client_log.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "console/data/comm_obj.h"
#include "datalane/datalane.h"
#include "platform/calendar.h"
#include "platform/paths.h"
#include "standins/data_server.h"
#include "testing/temp_folder.h"
#include "testing/test_paths.h"
#include "testing/virtual_clock.h"

namespace {

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::string TodayClientLog() {
    SYSTEMTIME now{};
    GetLocalTime(&now);
    return "client" + std::to_string(now.wYear) + std::to_string(now.wMonth) +
           std::to_string(now.wDay) + ".log";
}

// A program folder of the test's own with a log folder, and its config.ini.
class DocumentTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(folder_.File("log"));
        tarvex::set_program_folder(folder_.Path());
    }
    void TearDown() override { tarvex::set_program_folder(""); }
    void WriteLogSetting(const char* value) {
        folder_.Write("config.ini", value ? std::string("[Client]\nwritelog=") + value + "\n"
                                          : std::string("[Client]\nother=1\n"));
    }
    std::filesystem::path LogFile(const std::string& name) const {
        return std::filesystem::path(folder_.File("log")) / name;
    }
    tarvex_test::TempFolder folder_{"console-document"};
};

TEST_F(DocumentTest, LookupsOfUnknownIdsLeaveTheOutParameterAlone) {
    CHqDataDocoment document;
    CCommObj* object = reinterpret_cast<CCommObj*>(0x1234);
    TreeData* node = reinterpret_cast<TreeData*>(0x5678);
    EXPECT_EQ(document.FindCommObj("1.SD.1", object), 1);
    EXPECT_EQ(object, reinterpret_cast<CCommObj*>(0x1234));
    EXPECT_EQ(document.FindTreeData("1.SD.1", node), 1);
    EXPECT_EQ(node, reinterpret_cast<TreeData*>(0x5678));
    EXPECT_EQ(document.LookupTreeData("1.SD.1"), nullptr);
    EXPECT_EQ(document.LookupTreeData(nullptr), nullptr);

    // Registered, found; removed, gone (the object itself is not the document's to delete).
    document.SetCommObj("1.SD.1", object);
    CCommObj* found = nullptr;
    EXPECT_EQ(document.FindCommObj("1.SD.1", found), 0);
    EXPECT_EQ(found, object);
    EXPECT_TRUE(document.RemoveCommObj("1.SD.1"));
    EXPECT_FALSE(document.RemoveCommObj("1.SD.1"));
    EXPECT_EQ(document.FindCommObj("1.SD.1", found), 1);
}

// An id's object and node are kept apart although they share one entry: removing one leaves
// the other findable, a null set is found as null, and the counts follow each kind alone.
TEST_F(DocumentTest, AnIdsObjectAndNodeComeAndGoApart) {
    auto* const object = reinterpret_cast<CCommObj*>(0x10);
    auto* const node = reinterpret_cast<TreeData*>(0x20);
    enum Step { kSetObject, kSetNullObject, kSetNode, kRemoveObject, kRemoveNode };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        int objectFound;  // FindCommObj's result afterwards
        CCommObj* objectSeen;
        int nodeFound;
        TreeData* nodeSeen;
        std::size_t objects, nodes;
    };
    const Case cases[] = {
        {"object only", {kSetObject}, 0, object, 1, nullptr, 1, 0},
        {"node only", {kSetNode}, 1, nullptr, 0, node, 0, 1},
        {"both", {kSetObject, kSetNode}, 0, object, 0, node, 1, 1},
        {"object removed, node stays",
         {kSetObject, kSetNode, kRemoveObject},
         1,
         nullptr,
         0,
         node,
         0,
         1},
        {"node removed, object stays",
         {kSetNode, kSetObject, kRemoveNode},
         0,
         object,
         1,
         nullptr,
         1,
         0},
        {"both removed",
         {kSetObject, kSetNode, kRemoveNode, kRemoveObject},
         1,
         nullptr,
         1,
         nullptr,
         0,
         0},
        {"null object is found as null", {kSetNullObject, kSetNode}, 0, nullptr, 0, node, 1, 1},
        {"set twice counts once",
         {kSetObject, kSetObject, kSetNode, kSetNode},
         0,
         object,
         0,
         node,
         1,
         1},
        {"removed, then set again",
         {kSetObject, kRemoveObject, kSetObject},
         0,
         object,
         1,
         nullptr,
         1,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CHqDataDocoment document;
        const std::size_t rootNodes = document.TreeDataCount();
        for (Step step : c.steps) {
            switch (step) {
                case kSetObject:
                    document.SetCommObj("1.SD.7", object);
                    break;
                case kSetNullObject:
                    document.SetCommObj("1.SD.7", nullptr);
                    break;
                case kSetNode:
                    document.SetTreeData("1.SD.7", node);
                    break;
                case kRemoveObject:
                    EXPECT_TRUE(document.RemoveCommObj("1.SD.7"));
                    break;
                case kRemoveNode:
                    EXPECT_TRUE(document.RemoveTreeData("1.SD.7"));
                    break;
            }
        }
        CCommObj* foundObject = reinterpret_cast<CCommObj*>(0x99);
        TreeData* foundNode = reinterpret_cast<TreeData*>(0x99);
        EXPECT_EQ(document.FindCommObj("1.SD.7", foundObject), c.objectFound);
        if (c.objectFound == 0) {
            EXPECT_EQ(foundObject, c.objectSeen);
        }
        EXPECT_EQ(document.LookupCommObj("1.SD.7"), c.objectFound == 0 ? c.objectSeen : nullptr);
        EXPECT_EQ(document.FindTreeData("1.SD.7", foundNode), c.nodeFound);
        if (c.nodeFound == 0) {
            EXPECT_EQ(foundNode, c.nodeSeen);
        }
        EXPECT_EQ(document.CommObjCount(), c.objects);
        EXPECT_EQ(document.TreeDataCount(), rootNodes + c.nodes);
        std::vector<std::pair<std::string, CCommObj*>> copied;
        document.CopyCommObjs(copied);
        EXPECT_EQ(copied.size(), c.objects);
        EXPECT_EQ(document.RemoveCommObj("1.SD.7"), c.objects == 1);
        EXPECT_EQ(document.RemoveTreeData("1.SD.7"), c.nodes == 1);
    }
}

// Walks over every object take views of the ids instead of copies; a view stays readable when
// its object, its node or both leave the document meanwhile (AddressSanitizer checks the reads).
TEST_F(DocumentTest, IdViewsOutliveTheRemovalOfTheirObjects) {
    CHqDataDocoment document;
    auto* const object = reinterpret_cast<CCommObj*>(0x10);
    const std::vector<std::string> ids = {"1.SG.2.SD.9.SubMonitor.Ping_1", "1.SG.1", "1.SG.2.SD.9",
                                          "1.SG.10"};
    for (const std::string& id : ids) {
        document.SetCommObj(id, object);
        document.SetTreeData(id, reinterpret_cast<TreeData*>(0x20));
    }
    std::vector<std::pair<std::string_view, CCommObj*>> views;
    document.CopyCommObjIds(views);
    ASSERT_EQ(views.size(), ids.size());
    std::vector<std::string> sorted = ids;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& id : ids) {
        document.RemoveCommObj(id);
        document.RemoveTreeData(id);
    }
    // Many new ids grow the table through rehashes; the views still read their ids, in order.
    for (int i = 0; i < 5000; ++i) document.SetCommObj("1.SD." + std::to_string(i), object);
    for (std::size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i].first, sorted[i]);
        EXPECT_EQ(views[i].second, object);
    }
    std::vector<std::pair<std::string_view, CCommObj*>> after;
    document.CopyCommObjIds(after);
    EXPECT_EQ(after.size(), 5000u) << "removed objects are still walked";
}

// A loaded object, its tree node and the table's key hold one copy of the id; a rename or the
// object's end leaves the node's text and every view handed out intact (ASan checks the reads).
TEST_F(DocumentTest, AnObjectItsNodeAndTheTableHoldOneCopyOfTheId) {
    CHqDataDocoment document;
    const std::string monitorId = "1.SG.2.SD.9.SubMonitor.Ping_1";
    auto registered = std::make_unique<CCommObj>(SharedText(), 8121, SharedText());
    registered->m_strId = monitorId;
    registered->m_strName = "Ping of the database server";
    registered->m_nType = 1;
    document.RegisterCommObj(*registered);
    auto loaded = std::make_unique<CCommObj>(SharedText(), 8121, SharedText());
    loaded->m_strId = "1.SG.2.SD.9";
    loaded->m_strName = "database server";
    loaded->m_nType = 2;
    CCommObj* device = loaded.get();
    document.PutLoadedCommObj("1.SG.2.SD.9", std::move(loaded));
    document.RegisterCommObj(*device);

    for (CCommObj* object : {registered.get(), device}) {
        TreeData* node = nullptr;
        ASSERT_EQ(document.FindTreeData(object->m_strId.str(), node), 0);
        EXPECT_TRUE(node->m_strId.SharesCopyWith(object->m_strId)) << object->m_strId;
        EXPECT_TRUE(node->m_strName.SharesCopyWith(object->m_strName)) << object->m_strId;
    }
    std::vector<std::pair<std::string_view, CCommObj*>> views;
    document.CopyCommObjIds(views);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_EQ(views[0].first.data(), device->m_strId.c_str()) << "the table copied the id";
    EXPECT_EQ(views[1].first.data(), registered->m_strId.c_str()) << "the table copied the id";

    TreeData* node = document.LookupTreeData(monitorId.c_str());
    ASSERT_NE(node, nullptr);
    registered->m_strId = "1.SG.3.SD.1.SubMonitor.Ping_1";  // renamed, then gone
    EXPECT_EQ(node->m_strId, monitorId);
    EXPECT_TRUE(document.RemoveCommObj(monitorId));
    registered.reset();
    EXPECT_EQ(views[1].first, monitorId);
    EXPECT_EQ(node->GetId(), CString(monitorId.c_str()));
    CCommObj* found = nullptr;
    EXPECT_EQ(document.FindCommObj(monitorId, found), 1);
    EXPECT_EQ(document.LookupTreeData(monitorId.c_str()), node);
}

TEST_F(DocumentTest, LookupsStayCorrectWhileALoaderInserts) {
    CHqDataDocoment document;
    constexpr int kObjects = 100000;
    std::vector<std::string> ids;
    ids.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) ids.push_back("1.SD." + std::to_string(i));
    // A few objects exist from the start; readers must find them through every rehash.
    for (int i = 0; i < 8; ++i)
        document.SetCommObj(ids[static_cast<std::size_t>(i)],
                            reinterpret_cast<CCommObj*>(static_cast<std::uintptr_t>(i + 1)));
    std::atomic<bool> loading{true};
    std::atomic<int> wrong{0};
    std::vector<std::thread> readers;
    for (int r = 0; r < 3; ++r) {
        readers.emplace_back([&, r] {
            // A bounded number of rounds, giving way after each: the lock lets readers in ahead
            // of a waiting writer, so readers that never pause could hold the loader off for
            // as long as they run on a machine with fewer cores than threads.
            for (int round = 0; round < 20000 && loading.load(); ++round) {
                for (int i = 0; i < 8; ++i) {
                    CCommObj* found = nullptr;
                    if (document.FindCommObj(ids[static_cast<std::size_t>(i)], found) != 0 ||
                        found != reinterpret_cast<CCommObj*>(static_cast<std::uintptr_t>(i + 1)))
                        ++wrong;
                }
                TreeData* node = nullptr;
                document.FindTreeData(ids[static_cast<std::size_t>(r)], node);
                std::this_thread::yield();
            }
        });
    }
    for (int i = 8; i < kObjects; ++i) {
        document.SetCommObj(ids[static_cast<std::size_t>(i)],
                            reinterpret_cast<CCommObj*>(static_cast<std::uintptr_t>(i + 1)));
        document.SetTreeData(ids[static_cast<std::size_t>(i)],
                             reinterpret_cast<TreeData*>(static_cast<std::uintptr_t>(i + 1)));
    }
    loading.store(false);
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(wrong.load(), 0);
    EXPECT_EQ(document.CommObjCount(), static_cast<std::size_t>(kObjects));
}

TEST_F(DocumentTest, ClientIdentityIsMadeOnceAndTheQueueNameOnFirstUse) {
    CHqDataDocoment first;
    CHqDataDocoment second;
    const std::regex braced("\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}");
    EXPECT_TRUE(std::regex_match(first.GetClientGuid(), braced)) << first.GetClientGuid();
    EXPECT_NE(first.GetClientGuid(), second.GetClientGuid());

    std::string name = first.GetClientQueueName();
    EXPECT_EQ(name.rfind("QVXClient1_", 0), 0u) << name;
    EXPECT_GT(name.size(), std::string("QVXClient1_").size());
    EXPECT_EQ(first.GetClientQueueName(), name);
    EXPECT_NE(second.GetClientQueueName(), name);
}

TEST_F(DocumentTest, TheClientLogIsWrittenOnlyWhenWritelogIsExactlyOne) {
    struct Case {
        const char* setting;  // null: no writelog key
        bool written;
    } cases[] = {{nullptr, false}, {"0", false}, {"1", true}, {"2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting ? c.setting : "absent");
        std::filesystem::remove_all(folder_.File("log"));
        std::filesystem::create_directories(folder_.File("log"));
        WriteLogSetting(c.setting);
        CHqDataDocoment document;
        EXPECT_EQ(document.GetWriteLogFlag(), c.written);
        document.WriteClientLog("End InitAppData");
        std::string text = ReadFile(LogFile(TodayClientLog()));
        if (!c.written) {
            EXPECT_EQ(text, "");
            EXPECT_FALSE(std::filesystem::exists(LogFile(TodayClientLog())));
            continue;
        }
        // "Y-M-D h:m:s " without leading zeros, the text, CR LF.
        EXPECT_TRUE(std::regex_match(
            text, std::regex("\\d{4}-[1-9]\\d?-[1-9]\\d? \\d{1,2}:\\d{1,2}:\\d{1,2} "
                             "End InitAppData\r\n")))
            << text;
        // comm.log is opened with the switch and starts with "exe begin".
        bool commLog = false;
        for (const auto& entry : std::filesystem::directory_iterator(folder_.File("log")))
            if (entry.path().filename().string().rfind("comm", 0) == 0)
                commLog = ReadFile(entry.path()).find("exe begin") != std::string::npos;
        EXPECT_TRUE(commLog);
    }
}

TEST_F(DocumentTest, LinesOfEightThreadsNeverMix) {
    WriteLogSetting("1");
    CHqDataDocoment document;
    constexpr int kThreads = 8, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&document, t] {
            std::string text = "thread " + std::to_string(t) + " " + std::string(300, 'a' + t);
            for (int i = 0; i < kLines; ++i) document.WriteClientLog(text);
        });
    for (std::thread& t : threads) t.join();
    std::istringstream lines(ReadFile(LogFile(TodayClientLog())));
    std::string line;
    int count = 0;
    const std::regex whole("\\S+ \\S+ thread (\\d) ([a-h]{300})\r");
    while (std::getline(lines, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, whole)) << line.substr(0, 80);
        int t = std::stoi(m[1]);
        EXPECT_EQ(m[2].str(), std::string(300, static_cast<char>('a' + t)));
        ++count;
    }
    EXPECT_EQ(count, kThreads * kLines);
}

// The lines of a client log file, without their time prefix ("Y-M-D h:m:s ") and CR LF; a line
// of another form comes back marked "malformed".
std::vector<std::string> LogTexts(const std::string& content) {
    std::vector<std::string> texts;
    std::istringstream lines(content);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t date = line.find(' ');
        const std::size_t time = date == std::string::npos ? date : line.find(' ', date + 1);
        const bool stamped = time != std::string::npos && !line.empty() && line.back() == '\r' &&
                             line.find_first_not_of("0123456789-") == date &&
                             line.find_first_not_of("0123456789:", date + 1) == time;
        texts.push_back(stamped ? line.substr(time + 1, line.size() - time - 2)
                                : "malformed: " + line.substr(0, 80));
    }
    return texts;
}

TEST_F(DocumentTest, AClientLogRemovedOrRotatedIsRecreatedWithinTheCheckInterval) {
    using std::chrono::milliseconds;
    using Texts = std::vector<std::string>;
    struct Case {
        const char* what;
        bool rotate;          // renamed to <name>.1 (else removed)
        milliseconds first;   // clock step before the line written after the removal
        milliseconds second;  // clock step before the next line
        Texts old;            // what the renamed file holds at the end (rotation only)
        Texts current;        // what the file at the day's name holds at the end
    } cases[] = {
        // Within the interval the open file still takes the lines; at the interval the name is
        // looked at again and a new file made there.
        {"removed", false, milliseconds(999), milliseconds(1), {}, {"after"}},
        {"rotated", true, milliseconds(999), milliseconds(1), {"one", "within"}, {"after"}},
        {"rotated, checked at once",
         true,
         milliseconds(1000),
         milliseconds(0),
         {"one"},
         {"within", "after"}},
        // A clock that went back is no reason to keep writing to a file renamed away.
        {"rotated, clock back",
         true,
         milliseconds(-5000),
         milliseconds(0),
         {"one"},
         {"within", "after"}},
    };
    WriteLogSetting("1");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder_.File("log"));
        std::filesystem::create_directories(folder_.File("log"));
        tarvex_test::VirtualClock clock;
        CHqDataDocoment document;
        document.SetClientLogClock(clock.Milliseconds());
        const std::filesystem::path log = LogFile(TodayClientLog());
        const std::filesystem::path rotated = log.string() + ".1";

        document.WriteClientLog("one");
        ASSERT_EQ(LogTexts(ReadFile(log)), Texts{"one"});
        if (c.rotate)
            std::filesystem::rename(log, rotated);
        else
            std::filesystem::remove(log);
        clock.Advance(c.first);
        document.WriteClientLog("within");
        clock.Advance(c.second);
        document.WriteClientLog("after");

        EXPECT_EQ(LogTexts(ReadFile(log)), c.current);
        if (c.rotate) {
            EXPECT_EQ(LogTexts(ReadFile(rotated)), c.old);
        }
    }
}

TEST_F(DocumentTest, LinesOfEightThreadsStayWholeAndNoneIsLostAcrossARotation) {
    WriteLogSetting("1");
    tarvex_test::VirtualClock clock;
    CHqDataDocoment document;
    document.SetClientLogClock(clock.Milliseconds());
    const std::filesystem::path log = LogFile(TodayClientLog());
    const std::filesystem::path rotated = log.string() + ".1";
    constexpr int kThreads = 8, kLines = 300, kRotateAfter = 100;
    auto Line = [](int t) {
        return "thread " + std::to_string(t) + " " + std::string(500, static_cast<char>('a' + t));
    };
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            const std::string text = Line(t);
            for (int i = 0; i < kLines; ++i) {
                document.WriteClientLog(text);
                // One thread rotates the file while the others keep logging, and lets the
                // check interval pass.
                if (t == 0 && i == kRotateAfter) {
                    std::filesystem::rename(log, rotated);
                    clock.Advance(CHqDataDocoment::kClientLogCheckInterval);
                }
            }
        });
    for (std::thread& t : threads) t.join();

    int perThread[kThreads] = {};
    for (const auto& file : {rotated, log}) {
        for (const std::string& text : LogTexts(ReadFile(file))) {
            const int t = text.size() > 7 ? text[7] - '0' : -1;
            ASSERT_TRUE(t >= 0 && t < kThreads) << file << ": " << text.substr(0, 80);
            ASSERT_EQ(text, Line(t)) << file;
            ++perThread[t];
        }
    }
    for (int t = 0; t < kThreads; ++t) EXPECT_EQ(perThread[t], kLines) << "thread " << t;
    // The rotation took effect: the file at the name was made anew and holds the later lines.
    EXPECT_GE(LogTexts(ReadFile(rotated)).size(), static_cast<std::size_t>(kRotateAfter + 1));
    EXPECT_LT(LogTexts(ReadFile(rotated)).size(), static_cast<std::size_t>(kThreads * kLines));
    EXPECT_FALSE(LogTexts(ReadFile(log)).empty());
}

// The console's queue on a stand-in data server.
class DocumentQueueTest : public DocumentTest {
protected:
    void SetUp() override {
        DocumentTest::SetUp();
        standins::DataServerOptions options;
        options.data_dir = folder_.File("data");
        options.port = 0;
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        ASSERT_TRUE(server_->Start(&error)) << error;
        SetServerPort(server_->port());
        SetTimeout(5);
    }
    void TearDown() override {
        server_.reset();
        DocumentTest::TearDown();
    }
    std::unique_ptr<standins::DataServer> server_;
};

TEST_F(DocumentQueueTest, DeleteClientQueueStopsTheListenerAndRemovesTheQueue) {
    CHqDataDocoment document;
    void* queue = nullptr;
    ASSERT_EQ(OpenMQ("127.0.0.1", document.GetClientQueueName(), "", queue, 2, 4), 1);
    vorn::VariableData message("state change");
    ASSERT_EQ(PushMQMessage(queue, message, "1201", 1), 1);
    CloseZQHandle(queue);
    EXPECT_FALSE(document.IsStopping());
    EXPECT_EQ(document.DeleteClientQueue("127.0.0.1"), 1);
    EXPECT_TRUE(document.IsStopping());
    // Gone with its message: a queue of that name holds nothing now.
    queue = nullptr;
    ASSERT_EQ(OpenMQ("127.0.0.1", document.GetClientQueueName(), "", queue, 2, 4), 1);
    std::string text, label;
    std::int64_t time = 0;
    EXPECT_NE(PopMQMessage(queue, text, label, time, 0), 1);
    CloseZQHandle(queue);
}

}  // namespace

namespace {

TEST_F(DocumentTest, TheNoticeLogIsAlwaysWrittenWithZeroPaddedTimes) {
    WriteLogSetting(nullptr);
    WritePullClientLog("1201 state change");
    WritePullClientLog("second");
    SYSTEMTIME now{};
    GetLocalTime(&now);
    std::string name = "pullclient" + std::to_string(now.wYear) + std::to_string(now.wMonth) +
                       std::to_string(now.wDay) + ".log";
    std::string text = ReadFile(LogFile(name));
    EXPECT_TRUE(std::regex_match(
        text, std::regex("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\t1201 state change\n"
                         "\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\tsecond\n")))
        << text;
}

SYSTEMTIME LocalTime(int year, int month, int day, int hour, int minute, int second) {
    SYSTEMTIME t{};
    t.wYear = static_cast<WORD>(year);
    t.wMonth = static_cast<WORD>(month);
    t.wDay = static_cast<WORD>(day);
    t.wHour = static_cast<WORD>(hour);
    t.wMinute = static_cast<WORD>(minute);
    t.wSecond = static_cast<WORD>(second);
    return t;
}

// The day's file is kept open between entries: each entry must still be whole in the file when
// its call returns, and the entry stamped on a new day must open that day's file.
TEST_F(DocumentTest, TheNoticeLogKeepsItsDayFileOpenAndSwitchesAtMidnight) {
    SYSTEMTIME now = LocalTime(2026, 12, 31, 23, 59, 58);
    CPullClientLog log([&now] { return now; });
    struct Step {
        SYSTEMTIME time;
        const char* text;
        const char* file;
        const char* fileText;  // the whole file once the entry returned
    };
    const Step steps[] = {
        {LocalTime(2026, 12, 31, 23, 59, 58), "a,1", "pullclient20261231.log",
         "2026-12-31 23:59:58\ta,1\n"},
        {LocalTime(2026, 12, 31, 23, 59, 59), "b,2", "pullclient20261231.log",
         "2026-12-31 23:59:58\ta,1\n2026-12-31 23:59:59\tb,2\n"},
        {LocalTime(2027, 1, 1, 0, 0, 0), "c,3", "pullclient202711.log",
         "2027-01-01 00:00:00\tc,3\n"},
        {LocalTime(2027, 1, 1, 0, 0, 1), "d,4", "pullclient202711.log",
         "2027-01-01 00:00:00\tc,3\n2027-01-01 00:00:01\td,4\n"},
        // A clock set back: the earlier day's file is opened again and appended to.
        {LocalTime(2026, 12, 31, 23, 0, 0), "e,5", "pullclient20261231.log",
         "2026-12-31 23:59:58\ta,1\n2026-12-31 23:59:59\tb,2\n2026-12-31 23:00:00\te,5\n"},
    };
    for (const Step& step : steps) {
        now = step.time;
        log.Write(step.text);
        SCOPED_TRACE(step.text);
        EXPECT_EQ(log.OpenPath(), LogFile(step.file).string());
        EXPECT_EQ(ReadFile(LogFile(step.file)), step.fileText);
    }
    // The first day's entries were not touched by the second day's.
    EXPECT_EQ(ReadFile(LogFile("pullclient202711.log")),
              "2027-01-01 00:00:00\tc,3\n2027-01-01 00:00:01\td,4\n");

    // Closed (as at shutdown): nothing open; the next entry opens the file again.
    log.Close();
    EXPECT_EQ(log.OpenPath(), "");
    log.Write("f,6");
    EXPECT_EQ(log.OpenPath(), LogFile("pullclient20261231.log").string());
    EXPECT_TRUE(ReadFile(LogFile("pullclient20261231.log")).ends_with("23:00:00\tf,6\n"));
}

// Entries of several threads are whole lines, each written once.
TEST_F(DocumentTest, NoticeLogEntriesOfSeveralThreadsNeverMix) {
    CPullClientLog log([] { return LocalTime(2027, 3, 4, 5, 6, 7); });
    constexpr int kThreads = 4;
    constexpr int kEntries = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&log, t] {
            const std::string text = std::string(300, static_cast<char>('a' + t));
            for (int i = 0; i < kEntries; ++i) log.Write(text + std::to_string(i));
        });
    for (auto& thread : threads) thread.join();
    std::istringstream in(ReadFile(LogFile("pullclient202734.log")));
    std::string line;
    std::vector<int> seen(kThreads * kEntries, 0);
    while (std::getline(in, line)) {
        ASSERT_TRUE(line.starts_with("2027-03-04 05:06:07\t")) << line;
        const std::string text = line.substr(20);
        const int t = text[0] - 'a';
        ASSERT_TRUE(t >= 0 && t < kThreads) << line;
        ASSERT_EQ(text.substr(0, 300), std::string(300, text[0])) << line;
        ++seen[t * kEntries + std::stoi(text.substr(300))];
    }
    for (int count : seen) EXPECT_EQ(count, 1);
}

// The process's log follows a program folder set after its file was opened.
TEST_F(DocumentTest, TheNoticeLogMovesWithTheProgramFolder) {
    WritePullClientLog("first");
    tarvex_test::TempFolder other("console-document-other");
    std::filesystem::create_directories(other.File("log"));
    tarvex::set_program_folder(other.Path());
    WritePullClientLog("second");
    ClosePullClientLog();
    SYSTEMTIME today{};
    GetLocalTime(&today);
    const std::string name = "pullclient" + std::to_string(today.wYear) +
                             std::to_string(today.wMonth) + std::to_string(today.wDay) + ".log";
    EXPECT_TRUE(ReadFile(LogFile(name)).ends_with("\tfirst\n"));
    EXPECT_TRUE(ReadFile(std::filesystem::path(other.File("log")) / name).ends_with("\tsecond\n"));
    EXPECT_EQ(ReadFile(std::filesystem::path(other.File("log")) / name).find("first"),
              std::string::npos);
}

}  // namespace
