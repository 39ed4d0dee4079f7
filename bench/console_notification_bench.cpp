// The notification settings store's list replies read into records, each beside peers on the
// same bytes in the same run:
//   SenderList10k   an e-mail sender list of 10,000 members "SendEmail_<n>", each a sender's
//                   JSON as a text, read into CEmail records (ParseEmailListJson, the members
//                   taken by type), against RapidJSON and nlohmann-json doing the same: parse
//                   the list, parse each member, copy the nine members into a CEmail;
//   ModemList10k    an SMS modem list of 10,000 members "SendSms<i>", each a modem's compact JSON
//                   with every byte percent-encoded, decoded and read into CSms records
//                   (ReadSmsListReply and the named item list), against the peers with the same
//                   decoder.
//   FullEncode*     the full-mode percent-encoding of query values (every byte as %XX, as the
//                   receiver records and the modem lists go out) of ASCII texts and of texts
//                   mixing GBK and UTF-8 bytes, against curl_easy_escape on the same texts;
//   EmailTest,      a test request through the stand-ins (the stand-in alert service answering on
//   SmsSend         the stand-in data server's queues), sent, waited for and shown as the test
//                   dialogs do, against a bare Datalane push and pop of the same bytes.
// The members are looked up by name in number order, as the console must (the list's own order
// is the writer's, not the numbers'): RapidJSON finds a member by a walk of the object, which is
// what it offers for that, so its figure grows with the square of the list.
// Every comparison runs its sides in turns, five of each, in wall time.
#include <curl/curl.h>
#include <rapidjson/document.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/data/named_item_list.h"
#include "console/notification/alert_test_exchange.h"
#include "console/notification/alert_test_request.h"
#include "console/notification/email.h"
#include "console/notification/email_list_json.h"
#include "console/notification/email_setting_json.h"
#include "console/notification/sms.h"
#include "console/notification/sms_list_reply.h"
#include "datalane/datalane.h"
#include "foundation/http/url_helpers.h"
#include "foundation/values/variable_data.h"
#include "standins/alert_service.h"
#include "standins/data_server.h"
#include "standins/fixture_template.h"
#include "testing/test_paths.h"

namespace {

constexpr int kRecords = 10000;

const std::string& SenderListBody() {
    static const std::string body = [] {
        nlohmann::json list = nlohmann::json::object();
        for (int i = 1; i <= kRecords; ++i) {
            nlohmann::json sender = {{"Id", i},
                                     {"adminnames", "Sender " + std::to_string(i)},
                                     {"emailaddr", "s" + std::to_string(i) + "@example.org"},
                                     {"serveraddr", "smtp.example.org"},
                                     {"username", "user" + std::to_string(i)},
                                     {"password", "pw"},
                                     {"encrption", i % 2 ? "SSL" : "No"},
                                     {"port", i % 2 ? 465 : 25},
                                     {"default", i == 1 ? 1 : 0}};
            list["SendEmail_" + std::to_string(i)] = sender.dump();
        }
        return list.dump();
    }();
    return body;
}

const std::string& ModemListBody() {
    static const std::string body = [] {
        nlohmann::json list = nlohmann::json::object();
        for (int i = 1; i <= kRecords; ++i) {
            NamedItemList modem;
            modem.m_nId = i;
            modem.m_strLabel = "Modem " + std::to_string(i);
            modem.m_strName = "COM" + std::to_string(1 + i % 6);
            modem.m_strBitsPerSec = "9600";
            modem.m_strDataBits = "8";
            modem.m_strParity = "None";
            modem.m_strStopBits = "0";
            modem.m_strCode = "0086";
            list["SendSms" + std::to_string(i)] = modem.Json();
        }
        return list.dump();
    }();
    return body;
}

void SenderList10k_ours(benchmark::State& state) {
    const std::string& body = SenderListBody();
    for (auto _ : state) {
        EmailListJson list;
        ParseEmailListJson(list, body, EmailSettingJson::kSenderForm);
        std::vector<CEmail> senders(list.m_senders.size());
        for (std::size_t i = 0; i < senders.size(); ++i) senders[i].FromJson(*list.m_senders[i]);
        if (senders.size() != kRecords) state.SkipWithError("list not read");
        benchmark::DoNotOptimize(senders);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void SenderList10k_nlohmann(benchmark::State& state) {
    const std::string& body = SenderListBody();
    for (auto _ : state) {
        const nlohmann::json root = nlohmann::json::parse(body);
        std::vector<CEmail> senders(root.size());
        for (std::size_t i = 0; i < senders.size(); ++i) {
            const auto r = nlohmann::json::parse(
                root["SendEmail_" + std::to_string(i + 1)].get<std::string>());
            CEmail& s = senders[i];
            s.m_nId = r.value("Id", 0);
            s.m_strAdminNames = r.value("adminnames", std::string());
            s.m_strEmailAddr = r.value("emailaddr", std::string());
            s.m_strServerAddr = r.value("serveraddr", std::string());
            s.m_strUserName = r.value("username", std::string());
            s.m_strPassword = r.value("password", std::string());
            s.m_strEncrption = r.value("encrption", std::string());
            s.m_nPort = r.value("port", 0);
            s.m_bDefault = r.value("default", 0) == 1;
        }
        benchmark::DoNotOptimize(senders);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

std::string RapidText(const rapidjson::Value& object, const char* name) {
    auto at = object.FindMember(name);
    return at != object.MemberEnd() && at->value.IsString() ? at->value.GetString() : std::string();
}

int RapidInt(const rapidjson::Value& object, const char* name) {
    auto at = object.FindMember(name);
    return at != object.MemberEnd() && at->value.IsInt() ? at->value.GetInt() : 0;
}

void SenderList10k_rapidjson(benchmark::State& state) {
    const std::string& body = SenderListBody();
    for (auto _ : state) {
        rapidjson::Document root;
        root.Parse(body.c_str(), body.size());
        std::vector<CEmail> senders(root.MemberCount());
        for (std::size_t i = 0; i < senders.size(); ++i) {
            const std::string text =
                RapidText(root, ("SendEmail_" + std::to_string(i + 1)).c_str());
            rapidjson::Document r;
            r.Parse(text.c_str(), text.size());
            CEmail& s = senders[i];
            s.m_nId = RapidInt(r, "Id");
            s.m_strAdminNames = RapidText(r, "adminnames");
            s.m_strEmailAddr = RapidText(r, "emailaddr");
            s.m_strServerAddr = RapidText(r, "serveraddr");
            s.m_strUserName = RapidText(r, "username");
            s.m_strPassword = RapidText(r, "password");
            s.m_strEncrption = RapidText(r, "encrption");
            s.m_nPort = RapidInt(r, "port");
            s.m_bDefault = RapidInt(r, "default") == 1;
        }
        benchmark::DoNotOptimize(senders);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void ModemList10k_ours(benchmark::State& state) {
    const std::string& body = ModemListBody();
    for (auto _ : state) {
        std::vector<std::string> texts;
        ReadSmsListReply(body, texts);
        std::vector<CSms> modems(texts.size());
        for (std::size_t i = 0; i < texts.size(); ++i) {
            NamedItemList json;
            json.Jsonin(texts[i]);
            modems[i].m_strKind = "com";
            modems[i].FromJson(json);
        }
        if (modems.size() != kRecords) state.SkipWithError("list not read");
        benchmark::DoNotOptimize(modems);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void ModemList10k_nlohmann(benchmark::State& state) {
    const std::string& body = ModemListBody();
    for (auto _ : state) {
        const nlohmann::json root = nlohmann::json::parse(body);
        std::vector<CSms> modems(root.size());
        for (std::size_t i = 0; i < modems.size(); ++i) {
            const std::string wire = root["SendSms" + std::to_string(i + 1)].get<std::string>();
            const auto r = nlohmann::json::parse(vorn::UrlDecode(wire.c_str(), false));
            CSms& m = modems[i];
            m.m_strKind = "com";
            m.m_nId = r.value("m_nId", 0);
            m.m_strLabel = r.value("m_strLabel", std::string());
            m.m_strName = r.value("m_strName", std::string());
            m.m_strDes = r.value("m_strDes", std::string());
            m.m_strBitsPerSec = r.value("m_strBitsPerSec", std::string());
            m.m_strDataBits = r.value("m_strDataBits", std::string());
            m.m_strParity = r.value("m_strParity", std::string());
            m.m_strStopBits = r.value("m_strStopBits", std::string());
            m.m_strCode = r.value("m_strCode", std::string());
        }
        benchmark::DoNotOptimize(modems);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

void ModemList10k_rapidjson(benchmark::State& state) {
    const std::string& body = ModemListBody();
    for (auto _ : state) {
        rapidjson::Document root;
        root.Parse(body.c_str(), body.size());
        std::vector<CSms> modems(root.MemberCount());
        for (std::size_t i = 0; i < modems.size(); ++i) {
            const std::string wire = RapidText(root, ("SendSms" + std::to_string(i + 1)).c_str());
            const std::string text = vorn::UrlDecode(wire.c_str(), false);
            rapidjson::Document r;
            r.Parse(text.c_str(), text.size());
            CSms& m = modems[i];
            m.m_strKind = "com";
            m.m_nId = RapidInt(r, "m_nId");
            m.m_strLabel = RapidText(r, "m_strLabel");
            m.m_strName = RapidText(r, "m_strName");
            m.m_strDes = RapidText(r, "m_strDes");
            m.m_strBitsPerSec = RapidText(r, "m_strBitsPerSec");
            m.m_strDataBits = RapidText(r, "m_strDataBits");
            m.m_strParity = RapidText(r, "m_strParity");
            m.m_strStopBits = RapidText(r, "m_strStopBits");
            m.m_strCode = RapidText(r, "m_strCode");
        }
        benchmark::DoNotOptimize(modems);
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}

// ---- full-mode percent-encoding --------------------------------------------------------------

// No byte class carries this bit, so every byte is written as %XX: the full mode of the receiver
// records and the modem lists.
constexpr int kEncodeEveryByte = 8;
constexpr int kTexts = 1000;

// Query values of the lengths the settings send (a record's compact JSON, 150-400 bytes).
std::vector<std::string> MakeTexts(bool mixed) {
    std::vector<std::string> texts;
    for (int i = 0; i < kTexts; ++i) {
        std::string text = "{\"m_nId\":" + std::to_string(i) + ",\"m_strLabel\":\"";
        for (int k = 0; k < 6 + i % 12; ++k) {
            if (mixed)
                // GBK "zhong wen", then UTF-8 "zhong wen", then ASCII.
                text += k % 3 == 0   ? "\xD6\xD0\xCE\xC4"
                        : k % 3 == 1 ? "\xE4\xB8\xAD\xE6\x96\x87"
                                     : "Rack 7 ";
            else
                text += "Rack modem " + std::to_string(k) + " ";
        }
        text += "\",\"m_strUser\":\"3;5;7;\",\"m_strAddr\":\"ops" + std::to_string(i) +
                "@example.org\",\"m_nSchId\":2,\"m_bDisabled\":false}";
        texts.push_back(text);
    }
    return texts;
}

const std::vector<std::string>& Texts(bool mixed) {
    static const std::vector<std::string> ascii = MakeTexts(false), both = MakeTexts(true);
    return mixed ? both : ascii;
}

std::int64_t TextBytes(const std::vector<std::string>& texts) {
    std::int64_t bytes = 0;
    for (const std::string& t : texts) bytes += static_cast<std::int64_t>(t.size());
    return bytes;
}

// One curl handle made once and reused, as libcurl's documentation recommends.
CURL* CurlHandle() {
    static CURL* handle = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return curl_easy_init();
    }();
    return handle;
}

// Both sides' output decodes back to the input before anything is timed.
bool EncodingsRoundTrip(bool mixed) {
    for (const std::string& text : Texts(mixed)) {
        const std::string ours = vorn::UrlEncode(text.c_str(), kEncodeEveryByte, false);
        if (ours.size() != 3 * text.size() || vorn::UrlDecode(ours.c_str(), false) != text)
            return false;
        char* theirs = curl_easy_escape(CurlHandle(), text.data(), static_cast<int>(text.size()));
        int length = 0;
        char* back = theirs ? curl_easy_unescape(CurlHandle(), theirs, 0, &length) : nullptr;
        const bool same = back && std::string(back, static_cast<std::size_t>(length)) == text;
        curl_free(back);
        curl_free(theirs);
        if (!same) return false;
    }
    return true;
}

void FullEncode_ours(benchmark::State& state, bool mixed) {
    const std::vector<std::string>& texts = Texts(mixed);
    if (!EncodingsRoundTrip(mixed)) {
        state.SkipWithError("an encoding does not decode back");
        return;
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            std::string encoded = vorn::UrlEncode(text.c_str(), kEncodeEveryByte, false);
            benchmark::DoNotOptimize(encoded);
        }
    }
    state.SetBytesProcessed(state.iterations() * TextBytes(texts));
}

// curl keeps letters, digits and "-._~" as they are, so on ASCII texts it writes fewer bytes
// than the full mode; it is still the encoder the console's texts would go through otherwise.
void FullEncode_curl(benchmark::State& state, bool mixed) {
    const std::vector<std::string>& texts = Texts(mixed);
    CURL* handle = CurlHandle();
    if (!EncodingsRoundTrip(mixed)) {
        state.SkipWithError("an encoding does not decode back");
        return;
    }
    for (auto _ : state) {
        for (const std::string& text : texts) {
            char* encoded = curl_easy_escape(handle, text.data(), static_cast<int>(text.size()));
            benchmark::DoNotOptimize(encoded);
            curl_free(encoded);
        }
    }
    state.SetBytesProcessed(state.iterations() * TextBytes(texts));
}

// ---- a test request through the stand-ins ----------------------------------------------------

constexpr const char* kServer = "127.0.0.1";
constexpr const char* kClientGuid = "{0A1B2C3D-0000-4000-8000-00000000000F}";
constexpr const char* kRecipient = "ops@example.org";

// The notice of the test's waiter, counted, with a bounded wait for the next one.
struct Notices {
    void Notify() {
        std::lock_guard<std::mutex> hold(lock);
        ++count;
        changed.notify_all();
    }
    bool WaitFor(long long n) {
        std::unique_lock<std::mutex> hold(lock);
        return changed.wait_for(hold, std::chrono::seconds(10), [&] { return count >= n; });
    }
    std::mutex lock;
    std::condition_variable changed;
    long long count = 0;
};

// The stand-in data server over the sample settings and the stand-in alert service on its
// queues, both in this process, as the notification tests run them.
struct TestStage {
    TestStage() {
        folder = std::filesystem::temp_directory_path() /
                 ("console_notification_bench-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        standins::DataServerOptions options;
        options.data_dir = (folder / "data").string();
        std::string error;
        if (!standins::CopyFixtureTemplate(tarvex_test::SourcePath("standins/fixtures"),
                                           options.data_dir, &error))
            Fail("fixtures", error);
        data = std::make_unique<standins::DataServer>(options);
        if (!data->Start(&error)) Fail("data server", error);
        SetServerPort(data->port());
        SetTimeout(5);
        standins::AlertServiceOptions alertOptions;
        alertOptions.data_port = data->port();
        alerts = std::make_unique<standins::AlertService>(alertOptions);
        if (!alerts->Start(&error)) Fail("alert service", error);
    }
    ~TestStage() {
        alerts.reset();
        data.reset();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    [[noreturn]] static void Fail(const char* what, const std::string& error) {
        std::fprintf(stderr, "%s: %s\n", what, error.c_str());
        std::exit(1);
    }
    std::filesystem::path folder;
    std::unique_ptr<standins::DataServer> data;
    std::unique_ptr<standins::AlertService> alerts;
};

TestStage& Stage() {
    static TestStage stage;
    return stage;
}

struct TestKind {
    AlertTestExchange::Kind kind;
    const char* label;
    const char* deviceKind;
    const char* answer;  // the service's answer as the dialog shows it
};
const TestKind kEmailTest{AlertTestExchange::Kind::kEmail, "EmailTest", "",
                          "Test e-mail from admin@example.org (admin).to ops@example.org"};
const TestKind kSmsTest{AlertTestExchange::Kind::kSms, "SmsSend", "com",
                        "Test SMS through Rack modem.to ops@example.org"};

// One test as its dialog runs it: the request sent with its reply queue, the waiter's notice,
// and the answer to show.
void TestRequest_ours(benchmark::State& state, const TestKind& test) {
    Stage();
    Notices notices;
    AlertTestExchange exchange(test.kind, [&] { notices.Notify(); });
    long long done = 0;
    for (auto _ : state) {
        std::string shown;
        if (exchange.Begin(kServer, 1, test.deviceKind, kRecipient, kClientGuid) !=
                AlertTestExchange::Begun::kWaiting ||
            !notices.WaitFor(++done) || !exchange.Finish("none", shown) || shown != test.answer) {
            state.SkipWithError(("the test got no answer: " + shown).c_str());
            break;
        }
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor: the request's 7,168 bytes pushed onto a queue and popped from it, and the answer
// pushed onto a reply queue and popped, the queue handles opened once and reused as Datalane's
// queue calls are meant to be used.
void TestRequest_queue(benchmark::State& state, const TestKind& test) {
    Stage();
    const AlertTestRequest request =
        test.kind == AlertTestExchange::Kind::kEmail
            ? AlertTestRequest::ForEmail(1, kRecipient, "bench_reply")
            : AlertTestRequest::ForSms(1, test.deviceKind, kRecipient, "bench_reply");
    vorn::VariableData block, answer;
    block.SetBinary(request.data(), static_cast<int>(request.size()), true);
    std::string wireAnswer = test.answer;
    wireAnswer.replace(wireAnswer.find(".to "), 1, "\r\n");
    answer.SetString(wireAnswer.c_str());
    void* requests = reinterpret_cast<void*>(-1);
    void* replies = reinterpret_cast<void*>(-1);
    if (OpenMQ(kServer, "bench_requests", "", requests, 2, 4) != 1 ||
        OpenMQ(kServer, "bench_reply", "", replies, 2, 4) != 1) {
        state.SkipWithError("the floor's queues did not open");
        CloseZQHandle(requests);
        CloseZQHandle(replies);
        return;
    }
    for (auto _ : state) {
        vorn::VariableData value;
        std::string label;
        std::int64_t time = 0;
        if (PushMQMessage(requests, block, test.label, 1) != 1 ||
            PopMQMessage(requests, value, label, time, 5000) != 1 ||
            PushMQMessage(replies, answer, test.label, 1) != 1 ||
            PopMQMessage(replies, value, label, time, 5000) != 1) {
            state.SkipWithError("a push or pop failed");
            break;
        }
        benchmark::DoNotOptimize(value);
    }
    CloseZQHandle(requests);
    CloseZQHandle(replies);
    state.SetItemsProcessed(state.iterations());
}

const bool g_registered = [] {
    tarvex_bench::RegisterInTurns("SenderList10k", {{"ours", SenderList10k_ours},
                                                    {"nlohmann", SenderList10k_nlohmann},
                                                    {"rapidjson", SenderList10k_rapidjson}});
    tarvex_bench::RegisterInTurns("ModemList10k", {{"ours", ModemList10k_ours},
                                                   {"nlohmann", ModemList10k_nlohmann},
                                                   {"rapidjson", ModemList10k_rapidjson}});
    for (const bool mixed : {false, true})
        tarvex_bench::RegisterInTurns(
            mixed ? "FullEncodeMixed" : "FullEncodeAscii",
            {{"ours", [mixed](benchmark::State& s) { FullEncode_ours(s, mixed); }},
             {"curl", [mixed](benchmark::State& s) { FullEncode_curl(s, mixed); }}});
    for (const TestKind* test : {&kEmailTest, &kSmsTest})
        tarvex_bench::RegisterInTurns(
            test->label,
            {{"ours", [test](benchmark::State& s) { TestRequest_ours(s, *test); }},
             {"queue", [test](benchmark::State& s) { TestRequest_queue(s, *test); }}},
            [](benchmark::internal::Benchmark* b) {
                b->Unit(benchmark::kMillisecond)->MinTime(0.5);
            });
    // The settings name no rate for the encoding: it is to keep at least curl's pace on the
    // same texts, though it writes every byte where curl keeps the unreserved ones.
    tarvex_bench::SetGoal("FullEncodeAscii", "curl", 1.0);
    tarvex_bench::SetGoal("FullEncodeMixed", "curl", 1.0);
    // A test request has no goal beside the floor: its ratio is printed. The floor does part of
    // the same work (a test also opens and closes alertmq and its reply queue per request, starts
    // the waiter's thread and has the service record the message in a table), so it bounds the
    // ratio from above rather than giving a rate to reach.
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
