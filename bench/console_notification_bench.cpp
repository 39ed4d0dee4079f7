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
// The members are looked up by name in number order, as the console must (the list's own order
// is the writer's, not the numbers'): RapidJSON finds a member by a walk of the object, which is
// what it offers for that, so its figure grows with the square of the list.
#include <rapidjson/document.h>
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "bench_compare.h"
#include "console/data/named_item_list.h"
#include "console/notification/email.h"
#include "console/notification/email_list_json.h"
#include "console/notification/email_setting_json.h"
#include "console/notification/sms.h"
#include "console/notification/sms_list_reply.h"
#include "foundation/http/url_helpers.h"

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

const bool g_registered = [] {
    benchmark::RegisterBenchmark("SenderList10k/ours", SenderList10k_ours);
    benchmark::RegisterBenchmark("SenderList10k/nlohmann", SenderList10k_nlohmann);
    benchmark::RegisterBenchmark("SenderList10k/rapidjson", SenderList10k_rapidjson);
    benchmark::RegisterBenchmark("ModemList10k/ours", ModemList10k_ours);
    benchmark::RegisterBenchmark("ModemList10k/nlohmann", ModemList10k_nlohmann);
    benchmark::RegisterBenchmark("ModemList10k/rapidjson", ModemList10k_rapidjson);
    return true;
}();

}  // namespace

int main(int argc, char** argv) { return tarvex_bench::RunComparisons(argc, argv); }
