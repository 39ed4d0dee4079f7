#include "console/core/self_get_property.h"

#include <strings.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>

#include "console/core/hq_base_app.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/task_server_lookup.h"
#include "console/data/comm_obj.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/entity_template_data.h"
#include "console/data/entity_tree.h"
#include "console/data/packed_values.h"
#include "console/data/pair_data.h"
#include "console/data/remote_plugin_call.h"
#include "foundation/http/http_client.h"
#include "platform/window.h"
#include "platform/wnd.h"

namespace {

const char kRunStateName[] = "zq_TalkWithQueue_runstate";

// Every byte but letters, digits and "-_.~" as %XX: names and values of the query can hold
// neither '&' nor '=' of their own.
std::string Encoded(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (std::isalnum(c) != 0 || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

bool IsSecret(const CCommObj& object, const std::string& name, const PropertyValue& value) {
    if (value.m_bFlag != 0) return true;
    for (const std::string& secret : object.PartsView().m_secretNames.View())
        if (secret == name) return true;
    return false;
}

CHqDataDocoment& DocumentOf(const PropertyFetchJob& job) {
    return job.m_pDocument != nullptr ? *job.m_pDocument
                                      : CHqBaseApp::GetInstance()->GetDataDocument();
}

// Runs one function of the job on the device's task server; true with its reply text.
bool RunFunction(CHqDataDocoment& document, PropertyFetchJob& job, CCommObj& object,
                 const PairData& function, std::string& reply) {
    CDataHost& host = GetDataHost();
    const CString id = object.m_strId.ToCString();
    std::string server;
    document.ResolveFixedTaskServer(server, id);
    if (host.IsSingleServer()) {
        GetFixedTaskServer(id, document, server);
        char* result = nullptr;
        int length = 0, ran = 0;
        bool answered = TalkWithQueueRequest(server, function.m_strFirst, function.m_strSecond,
                                             object, result, nullptr, length, ran) == 1;
        if (answered) reply.assign(result, static_cast<std::size_t>(length));
        delete[] result;
        return answered;
    }
    std::string label;
    const std::string relay = host.GetServerAddress();
    CHqUObject* cache = document.GetTaskServerCache();
    bool relayed = false;
    {
        const auto tables = document.LockTaskServerCache();
        relayed = TranslateServerName(cache, server, label) == 0;
    }
    const std::string user = host.GetUserId();
    std::int32_t length = job.m_nParamLength;
    vorn::VariableData value;
    RemoteCallRecord call;
    call.entityId = id.GetString();
    call.dllName = function.m_strFirst;
    call.length = &length;
    call.reply = &value;
    call.unused = user.c_str();
    call.server = server;
    if (relayed) {
        call.altServer = relay.c_str();
        call.suffix = label.c_str();
    }
    if (!CallRemotePluginFunction(call, function.m_strSecond,
                                  reinterpret_cast<const std::uint8_t*>(job.m_pParams)))
        return false;
    if (value.GetType() != vorn::VariableData::kBinary) return false;
    reply.assign(reinterpret_cast<const char*>(value.GetBinaryData()),
                 static_cast<std::size_t>(value.GetBinaryLength()));
    return true;
}

}  // namespace

PropertyFetchJob::~PropertyFetchJob() {
    delete[] m_pParams;
    delete m_pFunctions;
}

std::string MakeTalkWithQueueUrl(const std::string& target, int webPort, const std::string& dll,
                                 const std::string& function, CCommObj& object,
                                 const TalkExtraList* extra, bool& carriesSecret) {
    carriesSecret = false;
    // The four fixed values are encoded like every other: an id or name holding '&' or '='
    // would otherwise change the request.
    std::string url = "http://" + target + ":" + std::to_string(webPort) + "/TalkWithQueue.dyn?";
    url += "Id=" + Encoded(object.m_strId.GetString());
    url += "&dll=" + Encoded(dll);
    url += "&fun=" + Encoded(function);
    url += "&ip=" + Encoded(target);
    std::map<std::string, PropertyValue> props;
    object.CopyPropsTo(props);
    for (const auto& [name, value] : props) {
        std::string text = value.m_strValue;
        if (IsSecret(object, name, value)) {
            // As the server stores it: the clear text never goes on the wire or into a log.
            std::string enciphered;
            if (!EncryptText(enciphered, text)) continue;
            text = enciphered;
            carriesSecret = true;
        }
        url += "&" + Encoded(name) + "=" + Encoded(text);
    }
    if (extra != nullptr)
        for (const auto& [name, value] : *extra)
            url += "&" + Encoded(name) + "=" + Encoded(FormatVariableValue(value));
    return url;
}

bool ParseTalkWithQueueReply(const char* body, int length, int& ran, std::string& result) {
    if (body == nullptr || length <= 0) return false;
    const char* end = static_cast<const char*>(std::memchr(body, '\0', length));
    const int textLength = end != nullptr ? static_cast<int>(end - body) : length;
    const std::string text(body, static_cast<std::size_t>(textLength));
    ran = 0;
    std::size_t marker = text.find(kRunStateName);
    if (marker != std::string::npos) {
        // The name and its equals sign; the rest of the text is the run state.
        std::size_t state = marker + sizeof kRunStateName;
        if (state <= text.size() && text.compare(state, std::string::npos, "1") == 0) ran = 1;
    }
    const int bytes = length - textLength - 1;
    if (bytes <= 0) return false;
    result.assign(body + textLength + 1, static_cast<std::size_t>(bytes));
    return true;
}

int TalkWithQueueRequest(const std::string& target, const std::string& dll,
                         const std::string& function, CCommObj& object, char*& result,
                         const TalkExtraList* extra, int& resultLength, int& ran) {
    bool secret = false;
    const std::string url = MakeTalkWithQueueUrl(target, GetDataHost().GetWebPort(), dll, function,
                                                 object, extra, secret);
    vorn::HttpClient client;
    if (client.Get(url.c_str()) != 1 || client.ReadResponse() != 1 || client.ReadBody() != 1)
        return 0;
    int length = 0;
    const char* body = client.GetBody(&length);
    std::string bytes;
    int state = 0;
    const bool carried = ParseTalkWithQueueReply(body, length, state, bytes);
    ran = state;
    if (!carried) return 0;
    const int count = static_cast<int>(bytes.size());
    if (result == nullptr) {
        result = new char[static_cast<std::size_t>(count) + 1]();
    } else if (resultLength < count) {
        return 0;
    }
    std::memcpy(result, bytes.data(), bytes.size());
    resultLength = count;
    return 1;
}

bool MergePropertyDocumentInto(EntityTemplateData* items, const std::string& reply,
                               CCommObj& object, int mergeFlag) {
    EntityTree parsed;
    if (!LoadXmlDocument(parsed, reply)) return false;
    EntityTree& data = *object.Parts().m_deviceData;
    for (const EntityTreeNode* node : parsed.m_children) {
        EntityTreeNode* found =
            node->m_strPath.empty() ? nullptr : EntityTreeNode::FindPath(data, node->m_strPath);
        if (found != nullptr && found != &data) {
            // The node's own properties are merged, not replaced: those the reply does not
            // name stay (an edited node keeps its own when the flag asks for it).
            const std::map<std::string, std::string> kept = found->m_props;
            const bool keepEdited = mergeFlag != 0 && found->m_bEdited != 0;
            EntityTreeNode::CopyChildren(*found, *node, items, mergeFlag != 0);
            for (const auto& [name, value] : kept) found->m_props.emplace(name, value);
            if (!keepEdited)
                for (const auto& [name, value] : node->m_props) found->m_props[name] = value;
            continue;
        }
        auto* copy = new EntityTreeNode;
        EntityTreeNode::Assign(*copy, *node);
        copy->m_pParent = &data;
        data.m_children.push_back(copy);
    }
    return true;
}

unsigned SelfGetPropertyThreadProc(void* param) {
    std::unique_ptr<PropertyFetchJob> job(static_cast<PropertyFetchJob*>(param));
    if (!job) return 0;
    // The handle is taken now: a window object closed meanwhile may be gone by the end.
    const HWND window = job->m_pWindow != nullptr ? job->m_pWindow->GetSafeHwnd() : nullptr;
    CDataHost& host = GetDataHost();
    std::string lastError;
    bool failed = false;
    if (CCommObj* object = job->m_pObject) {
        CHqDataDocoment& document = DocumentOf(*job);
        std::string type;
        object->GetDeviceTypeString(type);
        EntityTemplateData items;
        LoadEntityTemplate(document.m_hTemplateCache, items, type, "Property\\SelfGetProperty");
        delete[] job->m_pParams;
        job->m_pParams = nullptr;
        object->BuildParamList(job->m_pParams, job->m_nParamLength);
        if (job->m_pFunctions != nullptr) {
            for (const PairData& function : *job->m_pFunctions) {
                std::string reply;
                if (!RunFunction(document, *job, *object, function, reply)) continue;
                const std::string text = reply.c_str();  // up to its closing zero byte
                if (text == "OK") {
                    object->LoadFromTree(host.GetServerAddress().c_str(),
                                         object->m_strId.ToCString(), object->m_nDeviceDisabled);
                } else if (strncasecmp(text.c_str(), "error=", 6) == 0) {
                    lastError = text.substr(6);
                    failed = true;
                } else {
                    std::lock_guard<std::recursive_mutex> merge(document.m_propertyMergeLock);
                    document.MergePropertyDocument(&items, text, *object, job->m_nMergeFlag);
                    object->SaveDeviceProperty();
                }
            }
        }
        delete[] job->m_pParams;
        job->m_pParams = nullptr;
    }
    if (window != nullptr && job->m_nQuiet.load() == 0) {
        host.Sleep(kSelfGetNotifyDelayMs);
        // Posted, never sent: the window's thread may be waiting for this worker, and a window
        // closed between a check and a send would take a text nobody frees. A post the window
        // cannot take leaves the text here.
        if (job->m_nQuiet.load() == 0) {
            char* copy = failed ? strdup(lastError.c_str()) : nullptr;
            if (!PostMessage(window, kSelfGetDoneMessage, 0, reinterpret_cast<LPARAM>(copy)))
                std::free(copy);
        }
    }
    return 0;
}

int CHqDataDocoment::TalkWithQueue(const std::string& target, const std::string& dll,
                                   const std::string& function, CCommObj& object, char*& result,
                                   const TalkExtraList* extra, int& resultLength, int& ran) {
    return TalkWithQueueRequest(target, dll, function, object, result, extra, resultLength, ran);
}

void CHqDataDocoment::MergePropertyDocument(EntityTemplateData* items, const std::string& reply,
                                            CCommObj& object, int mergeFlag) {
    MergePropertyDocumentInto(items, reply, object, mergeFlag);
}
