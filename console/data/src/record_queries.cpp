#include "console/data/record_queries.h"

#include <tinyxml.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "console/data/entity_tree.h"
#include "foundation/http/http_client.h"
#include "foundation/http/url_helpers.h"
#include "platform/codepage.h"
#include "platform/debug_output.h"
#include "rollup/rollup.h"

namespace {

std::atomic<int> g_readTimeout{60};

// Query values: every byte but letters, digits and "*-.=_" is percent-encoded, after the text
// is converted to UTF-8.
std::string EncodeValue(const std::string& text) {
    if (text.empty()) return text;
    return vorn::UrlEncode(text.c_str(), vorn::kUrlKeepUnreserved, true);
}

std::string Decode(const std::string& text) {
    if (text.empty()) return text;
    return vorn::UrlDecode(text.c_str(), true);
}

std::string BaseUrl(const std::string& server, int port, const char* page) {
    return "http://" + server + ":" + std::to_string(port) + "/" + page + "?";
}

// One GET: the body as text (up to its first NUL, as the console has always read it) and its
// whole length. Throws the client's result code.
std::string Fetch(const std::string& url, int& length) {
    auto client = std::make_unique<vorn::HttpClient>();
    client->m_nTimeout = g_readTimeout.load();
    int rc = client->Get(url.c_str());
    if (rc != 1) throw rc;
    rc = client->ReadResponse();
    if (rc != 1) throw rc;
    rc = client->ReadBody();
    if (rc != 1) throw rc;
    length = 0;
    const char* body = client->GetBody(&length);
    if (!body || length <= 0) {
        length = 0;
        return std::string();
    }
    std::string text(body, static_cast<std::size_t>(length));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::int64_t ToInt64(const std::string& text) { return std::strtoll(text.c_str(), nullptr, 10); }

vorn::VariableData QueryTimeValue(std::int64_t seconds) {
    vorn::VariableData value;
    value.SetTimeFace(vorn::TimeFace(seconds));
    return value;
}

vorn::VariableData QueryTypedValue(const std::string& text, int tag) {
    switch (tag) {
        case 1:
            return vorn::VariableData(text.c_str());
        case 2:
        case 3:
        case 5:
            return vorn::VariableData(static_cast<int>(std::atoi(text.c_str())));
        case 4:
            return vorn::VariableData(static_cast<std::int64_t>(ToInt64(text)));
        case 6:
        case 7:
            return vorn::VariableData(std::atof(text.c_str()));
        case 8: {
            vorn::VariableData value;
            value.SetBinary(text.data(), static_cast<int>(text.size()), true);
            return value;
        }
        case 9:
            return QueryTimeValue(ToInt64(text));
        default:
            return vorn::VariableData();
    }
}

bool Named(const std::list<CReturn*>& definitions, const std::string& name) {
    for (const CReturn* d : definitions)
        if (d && name == d->m_strName.GetString()) return true;
    return false;
}

void StoreItem(RecordRow& row, const std::string& rawName, const std::string& rawValue,
               const std::list<CReturn*>* definitions) {
    const std::string name = Decode(rawName);
    if (name == "zq_monitortime") {
        row["zq_monitortime"] = QueryTimeValue(ToInt64(Decode(rawValue)));
        return;
    }
    if (name == "zqrid") {
        row["zqrid"] = QueryTimeValue(ToInt64(Decode(rawValue)));
        return;
    }
    const std::size_t mark = rawValue.find('?');
    const std::string text = Decode(rawValue.substr(0, mark));
    const int tag = mark == std::string::npos ? 0 : std::atoi(rawValue.c_str() + mark + 1);
    if (name == "Error") {
        row["zq_statdes"] = vorn::VariableData(text.c_str());
    } else if (name == "State") {
        row["zq_stat"] =
            vorn::VariableData(static_cast<int>(ZqSaveDataToSrcStat(std::atoi(text.c_str()))));
    } else {
        if (definitions && !Named(*definitions, name)) return;
        row[name] = QueryTypedValue(text, tag);
    }
}

void AddDebugLine(const char* format, int code) {
    char line[128];
    std::snprintf(line, sizeof line, format, code);
    OutputDebugStringA(line);
}

// Items "key,value;" of one part of the GetAllDyn reply.
template <typename Store>
void ReadPairs(const std::string& part, Store store) {
    std::size_t start = 0;
    for (;;) {
        const std::size_t semi = part.find(';', start);
        if (semi == std::string::npos) return;
        const std::string item = part.substr(start, semi - start);
        const std::size_t comma = item.find(',');
        const std::string key = item.substr(0, comma);
        const std::string value =
            comma == std::string::npos ? std::string() : item.substr(comma + 1);
        store(key, value);
        start = semi + 1;
    }
}

const char* Attribute(const TiXmlElement* element, const char* name) {
    return element->Attribute(name);
}

}  // namespace

void SetRecordQueryTimeout(int seconds) { g_readTimeout.store(seconds); }
int GetRecordQueryTimeout() { return g_readTimeout.load(); }

bool Utf8ToWide(const char* utf8, std::u16string& out) {
    if (!utf8) return false;
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8, -1, nullptr, 0);
    if (needed <= 0) return false;
    std::u16string wide(static_cast<std::size_t>(needed), u'\0');
    if (MultiByteToWideChar(CP_UTF8, 0, utf8, -1, wide.data(), needed) != needed) return false;
    wide.resize(static_cast<std::size_t>(needed - 1));
    out = std::move(wide);
    return true;
}

bool WideToLocalText(const std::u16string& wide, std::string& out) {
    const int needed =
        WideCharToMultiByte(CP_OEMCP, 0, wide.c_str(), -1, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) return false;
    std::string text(static_cast<std::size_t>(needed), '\0');
    if (WideCharToMultiByte(CP_OEMCP, 0, wide.c_str(), -1, text.data(), needed, nullptr, nullptr) !=
        needed)
        return false;
    text.resize(static_cast<std::size_t>(needed - 1));
    out = std::move(text);
    return true;
}

void Utf8ToLocalText(const char* utf8, std::string& out) {
    // ASCII reads the same in every page the console runs in: no conversion needed.
    if (utf8) {
        const char* p = utf8;
        while (*p && static_cast<unsigned char>(*p) < 0x80) ++p;
        if (*p == '\0') {
            out.assign(utf8, static_cast<std::size_t>(p - utf8));
            return;
        }
    }
    std::u16string wide;
    std::string local;
    if (Utf8ToWide(utf8, wide) && WideToLocalText(wide, local)) out = std::move(local);
}

bool ParseRecordReplyText(const char* text, RecordRows* rows,
                          const std::list<CReturn*>* definitions) {
    if (!text || !rows) return false;
    std::string record;
    for (const char* p = text; *p; ++p) {
        if (*p != '&') {
            record += *p;
            continue;
        }
        RecordRow row;
        std::string name, value;
        bool inValue = false;
        for (char c : record) {
            if (c == ';') {
                StoreItem(row, name, value, definitions);
                name.clear();
                value.clear();
                inValue = false;
            } else if (c == ',') {
                inValue = true;
            } else if (inValue) {
                value += c;
            } else {
                name += c;
            }
        }
        rows->push_back(std::move(row));
        record.clear();
    }
    return false;
}

void ParseAllDynReply(const std::string& text, std::unordered_map<std::string, std::int32_t>& names,
                      std::unordered_map<std::int32_t, std::int32_t>& ids) {
    const std::size_t amp = text.find('&');
    const std::string namePart = amp == std::string::npos ? text : text.substr(0, amp);
    const std::string idPart = amp == std::string::npos ? text : text.substr(amp + 1);
    ReadPairs(namePart, [&](const std::string& key, const std::string& value) {
        names[Decode(key)] = std::atoi(value.c_str());
    });
    ReadPairs(idPart, [&](const std::string& key, const std::string& value) {
        ids[std::atoi(Decode(key).c_str())] = std::atoi(value.c_str());
    });
}

bool ParseLogReplyXml(std::list<CReturn*>* definitions, const char* text, RecordRows* rows) {
    if (!definitions || !text) return false;
    // The declaration leads the reply; the nesting check measures what follows it.
    std::string body(text);
    const std::size_t start = body.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && body.compare(start, 5, "<?xml") == 0) {
        const std::size_t close = body.find("?>", start);
        if (close == std::string::npos) return false;
        body.erase(0, close + 2);
    }
    if (!CheckXmlNesting(body, GetEntityTreeXmlDepthLimit()).empty()) return false;
    TiXmlDocument document;
    document.SetTabSize(0);  // no row and column tracking: errors are not reported by position
    document.Parse(text, nullptr, TIXML_ENCODING_UTF8);
    if (document.Error()) return false;
    const TiXmlElement* root = document.FirstChildElement();
    if (!root) return false;
    const char* ret = root->Attribute("ret");
    if (!ret || std::strcmp(ret, "suc") != 0) return false;

    if (const TiXmlElement* fields = root->FirstChildElement("fields")) {
        definitions->clear();
        int index = 0;
        for (const TiXmlElement* f = fields->FirstChildElement(); f; f = f->NextSiblingElement()) {
            const char* name = Attribute(f, "zqname");
            const char* label = Attribute(f, "zqlabel");
            const char* type = Attribute(f, "zqdatatype");
            const char* unit = Attribute(f, "zqunit");
            if (!name || !label || !type || !unit) continue;
            auto definition = std::make_unique<CReturn>();
            definition->m_strExtra1 = "";
            definition->m_strExtra2 = "";
            definition->m_strName = name;
            std::string local;
            Utf8ToLocalText(label, local);
            definition->m_strLabel = local.c_str();
            definition->m_strDataType = type;
            definition->m_strUnit = unit;
            if (const char* var = Attribute(f, "zqvar")) definition->m_strVar = var;
            definition->m_bFlag = 1;
            definition->m_bNumeric = IsNumericDataType(definition->m_strDataType) ? 1 : 0;
            definition->m_nIndex = index++;
            definitions->push_back(definition.release());
        }
    }
    if (definitions->empty()) return false;

    const TiXmlElement* datas = root->FirstChildElement("datas");
    for (const TiXmlElement* d = datas ? datas->FirstChildElement() : nullptr; d && rows;
         d = d->NextSiblingElement()) {
        RecordRow row;
        bool complete = true;
        for (const CReturn* definition : *definitions) {
            const char* value = d->Attribute(definition->m_strName.GetString());
            const std::string type = definition->m_strDataType.GetString();
            if (!value) {
                complete = false;
                break;
            }
            vorn::VariableData field;
            if (type == "datetime") {
                field = QueryTimeValue(ToInt64(value));
            } else if (type == "int64") {
                field = vorn::VariableData(static_cast<std::int64_t>(ToInt64(value)));
            } else if (type == "int32") {
                field = vorn::VariableData(static_cast<int>(std::atoi(value)));
            } else if (type == "text") {
                std::string local;
                Utf8ToLocalText(value, local);
                field = vorn::VariableData(local.c_str());
            } else if (type == "double" || type == "float") {
                field = vorn::VariableData(std::atof(value));
            } else {
                complete = false;
                break;
            }
            row[definition->m_strName.GetString()] = std::move(field);
        }
        if (complete) rows->push_back(std::move(row));
    }
    return true;
}

bool GetDataRecordThHqU(const std::string& table, RecordRows* rows, const std::string& server,
                        int port, int count, vorn::TimeFace begin, vorn::TimeFace end,
                        const std::list<CReturn*>* definitions) {
    const std::string url =
        BaseUrl(server, port, "GetRecorde.dyn") + "table=" + EncodeValue(table) +
        "&tB=" + std::to_string(begin.GetTime()) + "&tE=" + std::to_string(end.GetTime()) +
        "&count=" + std::to_string(count);
    try {
        int length = 0;
        const std::string body = Fetch(url, length);
        ParseRecordReplyText(body.c_str(), rows, definitions);
    } catch (int code) {
        AddDebugLine("GetDataRecordThHqU : get data failed , error id is %d \n", code);
    }
    return false;
}

bool DeleteRecordThHqU(const std::string& server, int port, const std::string& host,
                       const std::string& id, std::int64_t index) {
    const std::string url = BaseUrl(server, port, "DelRecord.dyn") + "host=" + EncodeValue(host) +
                            "&id=" + EncodeValue(id) + "&index=" + std::to_string(index);
    int length = 0;
    return Fetch(url, length) == "ok";
}

int GetAllDynThHqU(const std::string& server, int port, const std::string& host,
                   const std::string& group, std::unordered_map<std::string, std::int32_t>& names,
                   std::unordered_map<std::int32_t, std::int32_t>& ids, bool mode) {
    const std::string url = BaseUrl(server, port, "GetAllDyn.dyn") + "host=" + EncodeValue(host) +
                            "&group=" + EncodeValue(group) + "&mode=" + (mode ? "1" : "0");
    int length = 0;
    ParseAllDynReply(Fetch(url, length), names, ids);
    return 1;
}

bool GetPassiveLogThHqU(const std::string& logType, const std::string& server,
                        const std::string& logServer, const std::string& taskServerId,
                        const std::string& host, RecordRows* rows, const std::string&, int port,
                        int count, vorn::TimeFace begin, vorn::TimeFace end,
                        std::list<CReturn*>* definitions) {
    const std::string url =
        BaseUrl(server, port, "GetPassiveLog.log") + "logtype=" + EncodeValue(logType) +
        "&logsrv=" + EncodeValue(logServer) + "&tsid=" + EncodeValue(taskServerId) +
        "&host=" + EncodeValue(host) + "&port=" + std::to_string(port) +
        "&tb=" + std::to_string(begin.GetTime()) + "&te=" + std::to_string(end.GetTime()) +
        "&count=" + std::to_string(count);
    try {
        int length = 0;
        const std::string body = Fetch(url, length);
        if (length <= 0) return false;
        return ParseLogReplyXml(definitions, body.c_str(), rows);
    } catch (int code) {
        AddDebugLine("GetPassiveLogRecord: get data failed , error id is %d \n", code);
        return false;
    }
}
