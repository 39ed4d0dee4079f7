// The device report pages over the stand-in data server holding the sample fixtures: a build
// measured from the devices' records (the share of state 1 in the period), its folder, item and
// counter, and the answer in the console's queue; a definition that does not read answers
// "Exit"; what a request must carry; deletes of one report or all; the report files served by
// plain names only, and a report the tree names written again when its folder is missing.
#include "dev_report_pages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <list>
#include <string>

#include "datalane/datalane.h"
#include "testing/tz_guard.h"
#include "zqse_fixture.h"

namespace standins::web {
namespace {

// Covers a report's three places: the definition and its items under ZQ_INI, the files in the
// report folder, and the answer in a message queue. The helpers reach the tree, the record tables
// and the queues through the data server, while the pages are called directly.
class DevReportPagesTest : public ZqseFixture {
protected:
    void SetUp() override {
        ZqseFixture::SetUp();
        // Only the path is set; the folder does not exist until a test or a build creates it.
        context_.reportFolder = (dir_ / "reports").string();
    }
    // A tree property under ZQ_INI, "<none>" when it does not read.
    std::string IniProperty(const std::string& path, const std::string& name) {
        void* key = reinterpret_cast<void*>(-1);
        vorn::VariableData value;
        const bool read =
            OpenKey(host_, "ZQ_INI", path, key, 8) == 1 && GetKeyProperty(key, name, value) == 1;
        CloseCTHandle(key);
        return read ? ValueText(value) : "<none>";
    }
    void PutIni(const std::string& path, const std::string& name, vorn::VariableData value) {
        void* key = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenKey(host_, "ZQ_INI", path, key, 8), 1) << path;
        // Tries to add the property first and changes it when adding fails, so a test can set a
        // value the sample already has.
        if (AppendProperty(key, name, value) != 1) {
            EXPECT_EQ(EditProperty(key, name, value), 1);
        }
        CloseCTHandle(key);
    }
    // Pops the queue's next message: "<label>|<text>", "" when it holds none.
    std::string Answer(const std::string& queue) {
        void* handle = reinterpret_cast<void*>(-1);
        std::string text;
        std::string label;
        std::int64_t time = 0;
        // The queue is opened anew for each call and one message is taken. An empty result means
        // that the queue did not open or that it held nothing.
        const bool popped = OpenMQ(host_, queue, "", handle, 2, 4) == 1 &&
                            PopMQMessage(handle, text, label, time, 0) == 1;
        CloseZQHandle(handle);
        return popped ? label + "|" + text : std::string();
    }
    // Records of one table, times in seconds since 1970.
    void Records(const std::string& table, const std::vector<std::pair<std::int64_t, int>>& rows) {
        void* db = reinterpret_cast<void*>(-1);
        ASSERT_EQ(OpenDB(host_, "zqdb", "", "", db, 1), 1);
        std::list<std::pair<std::string, unsigned char>> fields{{"State", 3}};
        CreateTable(db, table, fields, 2, 0);
        for (const auto& [time, state] : rows) {
            std::list<vorn::VariableData> values{vorn::VariableData(state)};
            // The record is stored under the given time instead of the current one, which lets a
            // test place records exactly on the edges of a period.
            ASSERT_EQ(AppendRecordAndCtime(db, table, values, time), 1);
        }
        CloseDBHandle(db);
    }
    // The page's own reply says only whether the build was accepted and done; the name of the
    // report comes through the queue, read with Answer.
    HttpReply Build(int definition, const char* start, const char* end, const std::string& queue) {
        return DevReportBuildPage({{"cmd", "build"},
                                   {"subId", std::to_string(definition)},
                                   {"tmStart", start},
                                   {"tmEnd", end},
                                   {"Label", "ResponseUsr"},
                                   {"mq", queue}},
                                  context_);
    }
    // Status and type are written only where the caller passes a pointer; the body is returned for
    // refused paths too.
    std::string Served(const std::string& path, int* status = nullptr,
                       std::string* type = nullptr) {
        const HttpReply reply = DevReportDataPage(path, context_);
        if (status != nullptr) *status = reply.status;
        if (type != nullptr) *type = reply.contentType;
        return reply.body;
    }
    // Report times are local times. In May Berlin is two hours ahead of UTC, so a page that read
    // them as UTC would be two hours off and miss the expected record counts. As a member it is in
    // place before SetUp runs.
    tarvex_test::TzGuard zone_{"Europe/Berlin"};
    // The clock is fixed, and the report folder, left empty here, is filled in by SetUp.
    PageContext context_{"127.0.0.1", [] { return std::int64_t{1767225600}; }, "", 0, ""};
};

// Turns a local time into seconds since 1970 in the process's zone, so it gives Berlin times only
// while the fixture's zone_ is in force.
std::int64_t Berlin(int y, int m, int d, int hour) {
    return vorn::TimeFace(y, m, d, hour, 0, 0).GetTime();
}

// Follows one build through every place it leaves a trace: the queue answer, the item in the tree,
// the counter, the page and the picture.
TEST_F(DevReportPagesTest, ABuildMeasuresTheDevicesStoresItsItemAndAnswersTheQueue) {
    // Definition 5: a device with two monitors, one without records, one unknown.
    Put("1.SG.90", {{"zqname", "Lab"}});
    // The markup in the name has to come out escaped in the page.
    Put("1.SG.90.SD.1", {{"zqname", "db <primary>"}});
    Put("1.SG.90.SD.1.SubMonitor.Ping_1", {{"zqname", "Ping"}});
    Put("1.SG.90.SD.1.SubMonitor.Cpu_1", {{"zqname", "Cpu"}});
    Put("1.SG.90.SD.2", {{"zqname", "quiet"}});
    // The period takes in its start and leaves out its end: of these five records those at 0, 8
    // and 16 o'clock count, two of them in state 1. With Cpu's single record that makes 3 of 4, or
    // 75.00.
    Records("1.SG.90.SD.1.SubMonitor.Ping_1",
            {{Berlin(2024, 4, 30, 23), 3},  // before the period
             {Berlin(2024, 5, 1, 0), 1},
             {Berlin(2024, 5, 1, 8), 1},
             {Berlin(2024, 5, 1, 16), 2},
             {Berlin(2024, 5, 2, 0), 3}});  // the end is not in it
    Records("1.SG.90.SD.1.SubMonitor.Cpu_1", {{Berlin(2024, 5, 1, 12), 1}});
    void* key = reinterpret_cast<void*>(-1);
    ASSERT_EQ(OpenKey(host_, "ZQ_INI", "DeviceReport", key, 8), 1);
    std::string name = "S_DEVR5";
    ASSERT_EQ(AppendSubKey(key, name), 1);
    CloseCTHandle(key);
    // The tilde and the asterisk are the separators of the queue answer, so the title shows
    // whether they are replaced there.
    PutIni("DeviceReport\\S_DEVR5", "title", vorn::VariableData("Lab ~daily* <b>"));
    PutIni("DeviceReport\\S_DEVR5", "type", vorn::VariableData(0));
    // Devices are separated by semicolons. The last one does not exist and must not make the build
    // fail.
    PutIni("DeviceReport\\S_DEVR5", "deivce",
           vorn::VariableData("1.SG.90.SD.1;1.SG.90.SD.2;1.SG.90.SD.404"));
    // The counter holds the last number given out, so -1 makes the first item number 0.
    PutIni("DeviceReport\\S_DEVR5", "maxId", vorn::VariableData(-1));

    EXPECT_EQ(Build(5, "2024-05-01$00:00:00", "2024-05-02$00:00:00", "77ResponseCmdMq_77").body,
              "ok");
    // Three of four records of the period are state 1.
    const std::string file = "20240501_20240502_0";
    // The text is title, tilde, folder name, asterisk, definition number. Both separators within
    // the title have become dashes, so a reader can split the answer without doubt. The folder
    // name is start date, end date and item number.
    EXPECT_EQ(Answer("77ResponseCmdMq_77"), "build|Lab -daily- <b>~" + file + "*5");
    EXPECT_EQ(Answer("77ResponseCmdMq_77"), "") << "one answer";
    const std::string item = "DeviceReport\\S_DEVR5\\datalist0";
    EXPECT_EQ(IniProperty(item, "file"), file);
    EXPECT_EQ(IniProperty(item, "nId"), "0");
    EXPECT_EQ(IniProperty(item, "healthPercentage"), "75.00");
    EXPECT_EQ(IniProperty(item, "time_des"), "2024-05-01 00:00:00 - 2024-05-02 00:00:00");
    EXPECT_EQ(IniProperty(item, "type"), "0");
    // The counter moves up with the item, so the next build does not take the same number.
    EXPECT_EQ(IniProperty("DeviceReport\\S_DEVR5", "maxId"), "0");

    int status = 0;
    std::string type;
    const std::string page = Served("DevReportData/5/" + file + "/index.html", &status, &type);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(type, "text/html; charset=utf-8");
    // The page keeps the title's tilde and asterisk, as only the queue answer needs them replaced;
    // here the markup is escaped instead.
    EXPECT_NE(page.find("<h1>Lab ~daily* &lt;b&gt;</h1>"), std::string::npos) << page;
    EXPECT_NE(page.find("db &lt;primary&gt;"), std::string::npos) << "names escaped";
    EXPECT_EQ(page.find("<primary>"), std::string::npos);
    // The figures of the first device: 2 monitors, 4 records, 3 of them in state 1, and the share
    // from these, 3 / 4 = 75.00.
    EXPECT_NE(page.find("<td class=\"n\">2</td><td class=\"n\">4</td><td class=\"n\">3</td>"
                        "<td class=\"n\">75.00</td>"),
              std::string::npos)
        << page;
    // A device without records shows a dash, so it cannot be mistaken for one measured at 0.00.
    EXPECT_NE(page.find("quiet</td><td class=\"n\">0</td><td class=\"n\">0</td><td "
                        "class=\"n\">0</td><td class=\"n\">-</td>"),
              std::string::npos)
        << page;
    const std::string png = Served("DevReportData/5/" + file + "/health.png", &status, &type);
    EXPECT_EQ(status, 200);
    EXPECT_EQ(type, "image/png");
    // The fixed 8 bytes every PNG file starts with.
    EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

    // The next build of the definition is item 1, the counter follows.
    EXPECT_EQ(Build(5, "2024-05-02$00:00:00", "2024-05-03$00:00:00", "78ResponseCmdMq_78").body,
              "ok");
    EXPECT_EQ(Answer("78ResponseCmdMq_78"), "build|Lab -daily- <b>~20240502_20240503_1*5");
    // Ping's state 3 record at 2024-05-02 00:00:00 was left out of the first period as its end but
    // is the start of this one: 0 of 1 records in state 1 gives 0.00.
    EXPECT_EQ(IniProperty("DeviceReport\\S_DEVR5\\datalist1", "healthPercentage"), "0.00")
        << "no record: the default";
    EXPECT_EQ(IniProperty("DeviceReport\\S_DEVR5", "maxId"), "1");
}

// The request itself is well formed and names a queue, so the console waiting there is told: the
// label is Exit and the text the definition number. No folder is left behind.
TEST_F(DevReportPagesTest, ADefinitionThatDoesNotReadAnswersExit) {
    EXPECT_EQ(Build(404, "2024-05-01 00:00:00", "2024-05-02 00:00:00", "9ResponseCmdMq_9").body,
              "error");
    EXPECT_EQ(Answer("9ResponseCmdMq_9"), "Exit|404");
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(context_.reportFolder) / "404"));
}

// Unlike a missing definition, a request that fails its checks sends nothing to any queue; the
// reply "error" is the only answer.
TEST_F(DevReportPagesTest, RequestsThatDoNotReadAreRefusedAndTellNoQueue) {
    struct Case {
        const char* what;
        std::map<std::string, std::string> query;
    };
    const std::map<std::string, std::string> good{{"cmd", "build"},
                                                  {"subId", "0"},
                                                  {"tmStart", "2024-05-01$00:00:00"},
                                                  {"tmEnd", "2024-05-02$00:00:00"},
                                                  {"mq", "1ResponseCmdMq_1"}};
    // Copies the good request and changes or, for a null value, removes one parameter, so each
    // case fails for a single reason.
    const auto with = [&good](const char* name, const char* value) {
        auto q = good;
        if (value == nullptr)
            q.erase(name);
        else
            q[name] = value;
        return q;
    };
    // The end must be later than the start; an equal time is refused as well. A delete needs no
    // times and no queue, so its cases have their own maps with a bad number each.
    const Case cases[] = {
        {"another command", with("cmd", "run")},
        {"no number", with("subId", nullptr)},
        {"a negative number", with("subId", "-1")},
        {"a number with a tail", with("subId", "0; drop")},
        {"no queue", with("mq", nullptr)},
        {"a queue with a path", with("mq", "../x")},
        {"a queue with a blank", with("mq", "a b")},
        {"a time without seconds", with("tmStart", "2024-05-01$00:00")},
        {"a time that is no date", with("tmStart", "2024-13-01$00:00:00")},
        {"an end before the start", with("tmEnd", "2024-04-30$00:00:00")},
        {"an end at the start", with("tmEnd", "2024-05-01$00:00:00")},
        {"a delete of no number", {{"cmd", "delete"}, {"subId", "x"}}},
        {"a delete of a report that is no number",
         {{"cmd", "delete"}, {"subId", "1"}, {"listId", "a"}}},
    };
    // Checked at the reader and at the page, so a refusal by the first cannot be passed over by
    // the second.
    for (const Case& c : cases) {
        DevReportRequest request;
        EXPECT_FALSE(ReadDevReportRequest(c.query, request)) << c.what;
        EXPECT_EQ(DevReportBuildPage(c.query, context_).body, "error") << c.what;
    }
    // This is the queue most of the cases name; after all of them it must still be empty.
    EXPECT_EQ(Answer("1ResponseCmdMq_1"), "");
    DevReportRequest request;
    ASSERT_TRUE(ReadDevReportRequest(good, request));
    // Midnight in Berlin on 1 May 2024 is 22:00 UTC the day before, 1714514400 in seconds.
    EXPECT_EQ(request.start, Berlin(2024, 5, 1, 0));
    EXPECT_EQ(request.end, Berlin(2024, 5, 2, 0));
    ASSERT_TRUE(ReadDevReportRequest(with("tmStart", "2024-05-01 00:00:00"), request))
        << "a blank as sent";
}

// The request for the page causes the folder to be written, from the item the tree holds.
TEST_F(DevReportPagesTest, TheSamplesReportsAreWrittenWhenFirstAskedFor) {
    // The sample's definition 0 names a report whose folder nobody has written yet.
    const std::string file = IniProperty("DeviceReport\\S_DEVR0\\datalist0", "file");
    // Without a real folder name the request below would test nothing, so the test stops here.
    ASSERT_NE(file, "<none>");
    int status = 0;
    const std::string page = Served("DevReportData/0/" + file + "/index.html", &status);
    EXPECT_EQ(status, 200);
    EXPECT_NE(page.find("<h1>" + HtmlText(IniProperty("DeviceReport\\S_DEVR0", "title"))),
              std::string::npos)
        << page;
    // A well-formed folder name the tree does not hold is not made.
    Served("DevReportData/0/20240501_20240502_9/index.html", &status);
    EXPECT_EQ(status, 404);
    // The tree decides which folders come into being: a name that only looks right leaves nothing
    // on disk.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(context_.reportFolder) / "0" /
                                         "20240501_20240502_9"));
}

TEST_F(DevReportPagesTest, OnlyPlainNamesBelowTheReportFolderAreServed) {
    // No item in the tree names r1; a file that is already on disk is served without one.
    const std::filesystem::path folder = std::filesystem::path(context_.reportFolder) / "3" / "r1";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "index.html") << "<p>r1</p>";
    // The file really exists, so the 404 for paths that lead to it comes from the path check and
    // not from a missing file.
    std::ofstream(std::filesystem::path(context_.reportFolder) / "secret.txt") << "no";
    std::ofstream(dir_ / "outside.txt") << "no";
    int status = 0;
    EXPECT_EQ(Served("DevReportData/3/r1/index.html", &status), "<p>r1</p>");
    EXPECT_EQ(status, 200);
    // A path needs exactly a definition number, a folder and a file after DevReportData. Fewer or
    // more parts, a negative or non-numeric definition, and parts with a leading dot or a percent
    // sign are refused.
    for (const char* path :
         {"DevReportData/3/r1/missing.html", "DevReportData/3/../secret.txt",
          "DevReportData/3/r1/../../secret.txt", "DevReportData/3/%2E%2E/secret.txt",
          "DevReportData/3/r1%2F..%2F..%2Fsecret.txt/x", "DevReportData/x/r1/index.html",
          "DevReportData/-3/r1/index.html", "DevReportData/3/r1", "DevReportData/3/r1/",
          "DevReportData/3/.hidden/index.html", "DevReportData/3/r1/index.html/x",
          "DevReportData/3/r1/%00index.html"}) {
        Served(path, &status);
        EXPECT_EQ(status, 404) << path;
    }
    // With no report folder set, even the path served above gives 404.
    PageContext none = context_;
    none.reportFolder.clear();
    EXPECT_EQ(DevReportDataPage("DevReportData/3/r1/index.html", none).status, 404);
}

TEST_F(DevReportPagesTest, DeletesRemoveOneReportOrTheWholeDefinition) {
    const std::filesystem::path root = std::filesystem::path(context_.reportFolder);
    // Item numbers 1, 2 and 12: the last ends in the digit of the second, so a match on the bare
    // end of the name would remove both.
    for (const char* name : {"20240501_20240502_1", "20240502_20240503_2", "20240503_20240504_12"})
        std::filesystem::create_directories(root / "4" / name);
    // The same folder name as one of definition 4's, to show that a delete keeps to its own
    // definition.
    std::filesystem::create_directories(root / "5" / "20240501_20240502_1");
    EXPECT_EQ(
        DevReportBuildPage({{"cmd", "delete"}, {"subId", "4"}, {"listId", "2"}}, context_).body,
        "ok");
    EXPECT_TRUE(std::filesystem::exists(root / "4" / "20240501_20240502_1"));
    EXPECT_FALSE(std::filesystem::exists(root / "4" / "20240502_20240503_2"));
    EXPECT_TRUE(std::filesystem::exists(root / "4" / "20240503_20240504_12")) << "not 12 for 2";
    // Without a listId the definition's whole folder goes, including the reports left by the
    // delete before.
    EXPECT_EQ(DevReportBuildPage({{"cmd", "delete"}, {"subId", "4"}}, context_).body, "ok");
    EXPECT_FALSE(std::filesystem::exists(root / "4"));
    EXPECT_TRUE(std::filesystem::exists(root / "5" / "20240501_20240502_1")) << "another's";
    // Deleting what is not there counts as done, so a repeated delete does not fail.
    EXPECT_EQ(DevReportBuildPage({{"cmd", "delete"}, {"subId", "77"}}, context_).body, "ok")
        << "nothing to remove";
}

// The other tests call the pages directly; here the request line is parsed and dispatched, so the
// routes and the decoding of the query are covered too.
TEST_F(DevReportPagesTest, TheConsolesRequestsReachThePagesThroughTheDispatch) {
    // ParseHttpHead gives 0 for a head it accepts. The head is passed without the blank line that
    // ends it on the wire.
    const auto serve = [this](const std::string& target) {
        HttpRequest request;
        EXPECT_EQ(ParseHttpHead("GET " + target + " HTTP/1.1\r\nHost: x", request), 0) << target;
        return ServePage(request, context_);
    };
    // The console's request as it sends it: blanks made '$'.
    EXPECT_EQ(serve("/buildreport.null?cmd=build&subId=1&tmStart=2024-05-01$00:00:00&tmEnd="
                    "2024-05-02$00:00:00&Label=ResponseUsr&mq=5ResponseCmdMq_5")
                  .body,
              "ok");
    // The build takes item number 0 of the sample's definition 1, and the requests below depend on
    // that folder name.
    EXPECT_EQ(Answer("5ResponseCmdMq_5"), "build|Web server daily~20240501_20240502_0*1");
    const HttpReply page = serve("/DevReportData/1/20240501_20240502_0/index.html");
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.body.find("<h1>Web server daily</h1>"), std::string::npos) << page.body;
    EXPECT_EQ(serve("/DevReportData/1/20240501_20240502_0/../../x").status, 404);
    // This removes the files of item 0 but not its entry under ZQ_INI, which is why the next
    // request can still be answered.
    EXPECT_EQ(serve("/buildreport.null?cmd=delete&subId=1&listId=0").body, "ok");
    EXPECT_EQ(serve("/DevReportData/1/20240501_20240502_0/index.html").status, 200)
        << "the item is still in the tree: the folder is written again";
}

TEST(DevReportPagesRulesTest, HtmlTextEscapesMarkupAndDropsControls) {
    // The five markup characters become entities and the 0x01 byte is dropped, while the line
    // break stays.
    EXPECT_EQ(HtmlText("a<b>&\"c'\x01\n"), "a&lt;b&gt;&amp;&quot;c&#39;\n");
    EXPECT_TRUE(PlainReportComponent("20240501_20240502_0"));
    // Percent signs are refused rather than decoded, so an escaped dot cannot get through as a
    // plain name.
    for (const char* name : {"", ".", "..", ".x", "a/b", "a\\b", "a b", "a:b", "a%2e"})
        EXPECT_FALSE(PlainReportComponent(name)) << name;
}

}  // namespace
}  // namespace standins::web
