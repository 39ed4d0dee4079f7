// The alert pages' readers and writers, each beside a peer or a floor in the same run:
//   UrlEncodeRule6   the percent-encoding of a rule of six actions (its styled JSON, about 3 KB)
//                    as the rule requests send it (vorn::UrlEncode, letters, digits and "*-._="
//                    kept), against curl_easy_escape on the same bytes; before timing, both
//                    outputs are compared (the JSON holds none of the few bytes the two keep
//                    differently, so they must be equal);
//   RuleJson6        the same rule written as the service's JSON and read back into records
//                    (CAlert::Json, CAlert::Jsonin: each action its own JSON text inside the
//                    rule) against nlohmann::json building, dumping and parsing the same members;
//   EventLoad10k/50k the open alert events of AlertEventLog, 10,000 and 50,000 generated rows in
//                    the stand-in data server, read into rows as the alert-event list reloads
//                    them (CAlertEvntChildView::LoadCurrentEvents over Datalane), against the
//                    floor: sqlite3 reading the same rows from a table of the same columns.
// Every comparison runs its sides in turns, five of each, in wall time.
#include <curl/curl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <list>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/alerts/alert_evnt_child_view.h"
#include "console/alerts/alert_rule_requests.h"
#include "console/data/alert_json_record.h"
#include "datalane/datalane.h"
#include "foundation/http/url_helpers.h"
#include "standins/data_server.h"

namespace {

// Builds the one rule that the encoders and both JSON sides work on, so their inputs can't drift
// apart. Members not set here keep the record's defaults. The texts avoid "*", "=" and "~" on
// purpose of EncodersAgree: adding one of them here makes that check fail, and the UrlEncodeRule6
// comparison is then not registered.
AlertJsonRecord SixActionRule() {
    AlertJsonRecord rule;
    rule.AlertId = 12;
    rule.GroupId = 3;
    rule.Label = "Database server unreachable from the branch office";
    rule.Remark = "Mail the operators, text the on-call phone, sound the control room";
    rule.Scope = "1.SD.1;1.SD.2;1.SG.1.SD.5;1.SG.1.SD.5.SubMonitor.Ping_1;";
    rule.TplId = "Ping;Cpu;Disk;Oracle;";
    rule.TplCondition = 1;
    // The six actions differ by number: kind 0 gives ActionId 1, ActionType 0 and "action 0", kind
    // 5 gives ActionId 6, ActionType 5 and "action 5".
    for (int kind = 0; kind < 6; ++kind) {
        auto action = std::make_unique<AlertActionJsonRecord>();
        action->ActionId = kind + 1;
        action->ActionType = kind;
        action->ActionStat = "1;2;3;";
        action->ActionLabel = "action " + std::to_string(kind);
        action->ActionCondition = 1;
        action->ActionParam = "param";
        action->caltime = 10;
        action->maxnum = 10;
        action->outtime = 5;
        // Gives every text slot of an action the same value, "value-3" for kind 3. The nlohmann
        // side reads slots 0 to 4 by index.
        for (std::string& text : action->m_strText) text = "value-" + std::to_string(kind);
        action->m_nIntA = 162;
        rule.actions.push_back(std::move(action));
    }
    return rule;
}

const std::string& RuleText() {
    // Written once, on the first call, and shared afterwards. The reference stays valid until the
    // program ends, and the cost of writing the JSON stays out of the encoders' timed loops.
    static const std::string text = ::CAlert::Json(SixActionRule());
    return text;
}

void UrlEncodeRule6_ours(benchmark::State& state) {
    const std::string& text = RuleText();
    for (auto _ : state) {
        // The text goes in as a plain C string, so its end is the first zero byte, while curl is
        // given an explicit length. The two see the same bytes as long as the JSON holds no zero
        // byte.
        std::string encoded = vorn::UrlEncode(text.c_str(), vorn::kUrlKeepUnreserved, false);
        benchmark::DoNotOptimize(encoded);
    }
    // Counts the bytes going in, not the longer encoded output, so both sides' rates rest on the
    // same number.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

void UrlEncodeRule6_curl(benchmark::State& state) {
    const std::string& text = RuleText();
    // One handle serves the whole run, which leaves its set-up and clean-up outside the timed
    // loop.
    CURL* curl = curl_easy_init();
    for (auto _ : state) {
        char* encoded = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(encoded);
        // The escaped string is allocated by libcurl and must go back through curl_free. The
        // release is timed, just as the other side's std::string is destroyed within its
        // iteration.
        curl_free(encoded);
    }
    curl_easy_cleanup(curl);
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(text.size()));
}

// Both encoders on the rule's bytes: equal, or the comparison is not printed.
bool EncodersAgree() {
    const std::string& text = RuleText();
    // These are the bytes the two encoders treat differently: "*" and "=" stay as they are in
    // UrlEncode but become %2A and %3D in curl, while curl keeps "~" and UrlEncode doesn't. With
    // one of them in the text the outputs would differ without either being wrong, so the check
    // gives up before encoding.
    if (text.find_first_of("*=~") != std::string::npos) return false;
    CURL* curl = curl_easy_init();
    char* theirs = curl_easy_escape(curl, text.data(), static_cast<int>(text.size()));
    // The null test has to come first: curl_easy_escape returns null on failure, and a std::string
    // can't be built from a null pointer.
    const bool same = theirs != nullptr && vorn::UrlEncode(text.c_str(), vorn::kUrlKeepUnreserved,
                                                           false) == std::string(theirs);
    curl_free(theirs);
    curl_easy_cleanup(curl);
    return same;
}

void RuleJson6_ours(benchmark::State& state) {
    // Built once before the loop, so that only writing and reading back are timed.
    const AlertJsonRecord rule = SixActionRule();
    for (auto _ : state) {
        const std::string text = ::CAlert::Json(rule);
        // A new record for each pass, so the actions counted below come from this pass's text
        // alone.
        AlertJsonRecord back;
        ::CAlert::Jsonin(text, back);
        benchmark::DoNotOptimize(back.actions.size());
    }
    // One item is a full round trip: the rule written to text and read back.
    state.SetItemsProcessed(state.iterations());
}

void RuleJson6_nlohmann(benchmark::State& state) {
    const AlertJsonRecord rule = SixActionRule();
    for (auto _ : state) {
        nlohmann::json out = {{"IsGroup", rule.IsGroup},
                              {"AlertId", rule.AlertId},
                              {"GroupId", rule.GroupId},
                              {"Label", rule.Label},
                              {"Remark", rule.Remark},
                              {"Scope", rule.Scope},
                              {"TplCondition", rule.TplCondition},
                              {"TplId", rule.TplId},
                              {"IncludeType", rule.IncludeType},
                              {"AlertDisable", rule.AlertDisable},
                              {"ActionMax", rule.ActionMax}};
        // Raised before use, so the members are named Action_1 to Action_6. The reading loop below
        // counts from 1 as well.
        int n = 0;
        for (const auto& a : rule.actions) {
            nlohmann::json action = {{"ActionId", a->ActionId},
                                     {"ActionType", a->ActionType},
                                     {"ActionStat", a->ActionStat},
                                     {"ActionLabel", a->ActionLabel},
                                     {"ActionCondition", a->ActionCondition},
                                     {"ActionParam", a->ActionParam},
                                     {"ActionStopNum", a->ActionStopNum},
                                     {"sendbeOk", a->sendbeOk},
                                     {"useflow", a->useflow},
                                     {"caltime", a->caltime},
                                     {"maxnum", a->maxnum},
                                     {"outtime", a->outtime},
                                     {"netouttime", a->netouttime},
                                     {"flowintvtime", a->flowintvtime},
                                     {"noticeatime", a->noticeatime},
                                     {"Text0", a->m_strText[0]},
                                     {"Text1", a->m_strText[1]},
                                     {"Text2", a->m_strText[2]},
                                     {"Text3", a->m_strText[3]},
                                     {"Text4", a->m_strText[4]},
                                     {"Port", a->m_nIntA}};
            // The action is stored as a string holding JSON, not as a nested object. The outer
            // dump therefore escapes its quotes and line breaks, and the reader has to parse
            // twice: first the rule, then each action's text.
            out["Action_" + std::to_string(++n)] = action.dump(3);
        }
        const std::string text = out.dump(3);
        const nlohmann::json in = nlohmann::json::parse(text);
        AlertJsonRecord back;
        // value() falls back to its second argument when the key is absent, so a missing AlertId
        // would read as -1.
        back.AlertId = in.value("AlertId", -1);
        back.Label = in.value("Label", std::string());
        // No count of actions is stored, so the loop runs until a number is missing or isn't a
        // string. With six actions it reads Action_1 to Action_6 and stops at i = 7; a gap in the
        // numbering would hide the actions after it.
        for (int i = 1;; ++i) {
            const auto found = in.find("Action_" + std::to_string(i));
            if (found == in.end() || !found->is_string()) break;
            const nlohmann::json action = nlohmann::json::parse(found->get<std::string>());
            auto record = std::make_unique<AlertActionJsonRecord>();
            record->ActionId = action.value("ActionId", -1);
            record->ActionType = action.value("ActionType", 0);
            record->ActionStat = action.value("ActionStat", std::string());
            record->ActionLabel = action.value("ActionLabel", std::string());
            for (int t = 0; t < 5; ++t)
                record->m_strText[t] = action.value("Text" + std::to_string(t), std::string());
            back.actions.push_back(std::move(record));
        }
        benchmark::DoNotOptimize(back.actions.size());
    }
    state.SetItemsProcessed(state.iterations());
}

// ---- The open events of a generated table ----

constexpr const char* kEventFields[][2] = {
    {"UpdateTime", "t"}, {"BeginTime", "t"},   {"MonitorId", "s"},  {"DeviceId", "s"},
    {"Source", "s"},     {"EventLevel", "i"},  {"EventType", "s"},  {"EventNum", "i"},
    {"Remark", "s"},     {"ConfirmTime", "s"}, {"ConfirmMan", "i"}, {"ConfirmContent", "s"},
    {"UpdateId", "i"}};

// A data server in a folder of its own with `rows` events, and an sqlite3 file of the same rows.
class EventTables {
public:
    // Fills both stores from one loop, so that they hold the same rows. A failed start or
    // connection returns early and leaves ready_ false; callers learn of it through ready(), since
    // nothing is thrown for it here.
    explicit EventTables(int rows) {
        // The process id keeps runs at the same time apart, and the row count keeps the two tables
        // of one run apart.
        dir_ = std::filesystem::temp_directory_path() /
               ("tarvex-alert-events-bench-" + std::to_string(::getpid()) + "-" +
                std::to_string(rows));
        // A folder left behind by an earlier process with the same id would otherwise bring its
        // old rows along.
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        standins::DataServerOptions options;
        options.data_dir = (dir_ / "data").string();
        server_ = std::make_unique<standins::DataServer>(options);
        std::string error;
        if (!server_->Start(&error)) return;
        port_ = server_->port();
        // The port is a setting outside this object, so it has to be set before OpenDB, and
        // building a second EventTables changes it for the first one too. Tables() sets it again
        // for that reason.
        SetServerPort(port_);
        SetTimeout(30);
        void* db = nullptr;
        if (OpenDB("127.0.0.1", "zqdb", "", "", db, 1) != 1) return;
        std::list<std::pair<std::string, unsigned char>> fields;
        // Turns the type letter into the number CreateTable is given: "t" gives 9, "i" gives 3 and
        // anything else 1. UpdateTime is thus created with 9, EventLevel with 3 and MonitorId with
        // 1. The order of kEventFields is also the order of the values appended below.
        for (const auto& f : kEventFields)
            fields.emplace_back(f[0], f[1][0] == 't' ? 9 : f[1][0] == 'i' ? 3 : 1);
        CreateTable(db, "AlertEventLog", fields, 2, 0);
        sqlite3_open((dir_ / "floor.db").string().c_str(), &sqlite_);
        // The closing BEGIN opens one transaction around all the inserts. Without it sqlite3 would
        // commit each row by itself, which makes filling 50,000 rows far slower.
        sqlite3_exec(sqlite_,
                     "CREATE TABLE events(UpdateTime INTEGER, BeginTime INTEGER, MonitorId TEXT,"
                     " DeviceId TEXT, Source TEXT, EventLevel INTEGER, EventType TEXT, EventNum "
                     "INTEGER, Remark TEXT, ConfirmTime TEXT, ConfirmMan INTEGER, ConfirmContent "
                     "TEXT, UpdateId INTEGER); BEGIN;",
                     nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        // Prepared after the table exists, because sqlite3 looks up the table and its thirteen
        // columns while compiling the statement.
        sqlite3_prepare_v2(sqlite_, "INSERT INTO events VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?)", -1,
                           &insert, nullptr);
        // Read once, so that row i gets the same times in both stores: for i = 10, an update time
        // of now - 10 and a begin time of now - 20.
        const std::int64_t now = vorn::TimeFace::GetNowTime().GetTime();
        for (int i = 0; i < rows; ++i) {
            // Ten monitors share a device: row 123 gives the monitor "1.SD.12.SubMonitor.Ping_3"
            // on the device "1.SD.12".
            const std::string monitor =
                "1.SD." + std::to_string(i / 10) + ".SubMonitor.Ping_" + std::to_string(i % 10);
            const std::string device = "1.SD." + std::to_string(i / 10);
            const std::string remark = "Packet loss " + std::to_string(i % 100) + "%";
            std::list<vorn::VariableData> values;
            vorn::VariableData update, begin;
            update.SetTimeFace(vorn::TimeFace(now - i));
            begin.SetTimeFace(vorn::TimeFace(now - 2 * i));
            // Thirteen values in the order of kEventFields. The binds below repeat them at
            // positions 1 to 13, so a change to a value or to the order belongs in both places.
            values = {update,
                      begin,
                      monitor.c_str(),
                      device.c_str(),
                      "monitor",
                      2 + i % 2,
                      "Ping",
                      1 + i % 5,
                      remark.c_str(),
                      "",
                      -1,
                      "",
                      i + 1};
            AppendRecord(db, "AlertEventLog", values);
            const std::int64_t ints[] = {now - i, now - 2 * i};
            sqlite3_bind_int64(insert, 1, ints[0]);
            sqlite3_bind_int64(insert, 2, ints[1]);
            // SQLITE_TRANSIENT makes sqlite3 take its own copy, as this string lives only for one
            // pass of the loop. The literals bound as SQLITE_STATIC outlive the statement and need
            // no copy.
            sqlite3_bind_text(insert, 3, monitor.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 4, device.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 5, "monitor", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 6, 2 + i % 2);
            sqlite3_bind_text(insert, 7, "Ping", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 8, 1 + i % 5);
            sqlite3_bind_text(insert, 9, remark.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 10, "", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 11, -1);
            sqlite3_bind_text(insert, 12, "", -1, SQLITE_STATIC);
            sqlite3_bind_int(insert, 13, i + 1);
            sqlite3_step(insert);
            // A stepped statement must be reset before it can be bound again. The old bindings
            // survive the reset, but the next pass replaces all thirteen.
            sqlite3_reset(insert);
        }
        // An unfinalized statement would make sqlite3_close in the destructor refuse to close the
        // database.
        sqlite3_finalize(insert);
        sqlite3_exec(sqlite_, "COMMIT;", nullptr, nullptr, nullptr);
        CloseDBHandle(db);
        // Set last, so true means that the constructor ran through to its end.
        ready_ = true;
    }
    // Closes the database and stops the server before deleting the folder, since both keep their
    // files in it. The error_code form of remove_all reports a failed delete without throwing out
    // of the destructor.
    ~EventTables() {
        if (sqlite_ != nullptr) sqlite3_close(sqlite_);
        server_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    bool ready() const { return ready_; }
    int port() const { return port_; }
    // Lends the handle; this object still closes it.
    sqlite3* floor() { return sqlite_; }

private:
    std::filesystem::path dir_;
    std::unique_ptr<standins::DataServer> server_;
    // Null until sqlite3_open runs, which is how the destructor knows there is nothing to close
    // after an early return.
    sqlite3* sqlite_ = nullptr;
    int port_ = 0;
    bool ready_ = false;
};

// Builds the tables for a row count on first use and keeps them until the program ends, so the
// later turns reuse them. Both callers ask before their timed loop, which keeps the filling out of
// the figures. A set that failed to start is kept too and isn't tried again.
EventTables& Tables(int rows) {
    static std::map<int, std::unique_ptr<EventTables>> tables;
    auto& slot = tables[rows];
    if (!slot) slot = std::make_unique<EventTables>(rows);
    // Needed on every call, not just after building: once the 50,000-row set exists, the port
    // points to its server, and a later turn on 10,000 rows must be led back to its own.
    SetServerPort(slot->port());
    return *slot;
}

void EventLoad_ours(benchmark::State& state, int rows) {
    EventTables& tables = Tables(rows);
    if (!tables.ready()) {
        state.SkipWithError("the stand-in did not start");
        return;
    }
    for (auto _ : state) {
        // A new view for each pass, so the count checked below comes from this load alone.
        // Creating and destroying it are part of the time.
        alerts::CAlertEvntChildView view;
        view.LoadCurrentEvents("127.0.0.1");
        // A load that came back short would look fast, so a count other than the generated one is
        // reported as an error instead of a time.
        if (static_cast<int>(view.Entries().size()) != rows) state.SkipWithError("rows missing");
    }
    // Items are rows: 10 passes over 10,000 rows count as 100,000.
    state.SetItemsProcessed(state.iterations() * rows);
}

void EventLoad_sqlite(benchmark::State& state, int rows) {
    EventTables& tables = Tables(rows);
    for (auto _ : state) {
        sqlite3_stmt* select = nullptr;
        // Compiled anew in each pass, so the floor pays for its query as well as for the rows.
        // SELECT * returns the columns in the order of CREATE TABLE, and the indexes below rely on
        // it, counting from 0: 10 is ConfirmMan and 12 is UpdateId.
        sqlite3_prepare_v2(tables.floor(), "SELECT * FROM events", -1, &select, nullptr);
        std::vector<alerts::AlertEventRow> out;
        while (sqlite3_step(select) == SQLITE_ROW) {
            alerts::AlertEventRow row;
            row.m_tmUpdate = vorn::TimeFace(sqlite3_column_int64(select, 0));
            row.m_tmBegin = vorn::TimeFace(sqlite3_column_int64(select, 1));
            // sqlite3_column_text returns a null pointer for an SQL NULL. The text columns read
            // here were each bound to a string when the table was filled, so none of them holds
            // NULL.
            row.m_strMonitorId = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
            row.m_strDeviceId = reinterpret_cast<const char*>(sqlite3_column_text(select, 3));
            row.m_strSource = reinterpret_cast<const char*>(sqlite3_column_text(select, 4));
            row.m_nEventLevel = sqlite3_column_int(select, 5);
            row.m_strEventType = reinterpret_cast<const char*>(sqlite3_column_text(select, 6));
            row.m_nEventNum = sqlite3_column_int(select, 7);
            row.m_strRemark = reinterpret_cast<const char*>(sqlite3_column_text(select, 8));
            row.m_nConfirmMan = sqlite3_column_int(select, 10);
            row.m_nUpdateId = sqlite3_column_int(select, 12);
            out.push_back(std::move(row));
        }
        sqlite3_finalize(select);
        benchmark::DoNotOptimize(out.size());
    }
    state.SetItemsProcessed(state.iterations() * rows);
}

// The lambda runs while the program's static objects are set up, so the cases are registered
// before main starts. The encoder check also runs then, and RuleText can be used that early
// because its text is created on the first call.
const bool g_registered = [] {
    if (EncodersAgree())
        tarvex_bench::RegisterInTurns(
            "UrlEncodeRule6", {{"ours", UrlEncodeRule6_ours}, {"curl", UrlEncodeRule6_curl}});
    tarvex_bench::RegisterInTurns("RuleJson6",
                                  {{"ours", RuleJson6_ours}, {"nlohmann", RuleJson6_nlohmann}});
    for (const auto& [name, rows] :
         {std::pair{"EventLoad10k", 10000}, std::pair{"EventLoad50k", 50000}}) {
        // A plain copy for the lambdas below: C++17 doesn't let a lambda capture a structured
        // binding such as rows. They hold it by value because they run long after this loop has
        // ended.
        const int count = rows;
        tarvex_bench::RegisterInTurns(
            name,
            {{"ours", [count](benchmark::State& s) { EventLoad_ours(s, count); }},
             {"sqlite3", [count](benchmark::State& s) { EventLoad_sqlite(s, count); }}},
            [](benchmark::internal::Benchmark* b) { b->Unit(benchmark::kMillisecond); });
    }
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
