// The HqU commands: registration, heartbeats, start and stop, where-queries, server records and
// lists, rename and removal, the overall figures.
#include <cstring>
#include <memory>
#include <new>

#include "hub_call.h"
#include "records.h"
#include "wire.h"

namespace hubclient {
namespace {

constexpr int32_t kTaskServerKind = 1;
constexpr int32_t kDeviceServerKind = 2;

bool name_fits(const char* name) { return std::strlen(name) <= kMaxName; }

// A command whose reply is a bare reply head of a fixed kind.
int head_command(const char* hqu, int32_t command, const char* name, bool name_required,
                 int32_t argument, int32_t kind, Wait wait) {
    if (hqu == nullptr || (name_required && name == nullptr)) return kBadArgument;
    HubCall call(command, argument);
    if (!call.SetName(name)) return kBadArgument;
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.Send(); rc != kOk) return rc;
    ReplyHead head;
    return call.ReadReplyHead(&head, kind, wait);
}

// A command that sends a text body (or a name in the head) and answers one text.
int text_query(const char* hqu, int32_t command, const char* body, const char* head_name,
               std::string* out) {
    if (hqu == nullptr || out == nullptr) return kBadArgument;
    HubCall call(command, 0);
    if (!call.SetName(head_name)) return kBadArgument;
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    int rc = body != nullptr ? call.SendText(body) : call.Send();
    if (rc != kOk) return rc;
    return call.ReadTextReply(out, Wait::kTimeout);
}

// Commands whose reply head announces a length of data holding NUL-terminated names.
int name_list(const char* hqu, int32_t command, int32_t argument, const char* head_name,
              std::vector<char>* data) {
    HubCall call(command, argument);
    if (!call.SetName(head_name)) return kBadArgument;
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.Send(); rc != kOk) return rc;
    ReplyHead head;
    if (int rc = call.ReadReplyHead(&head, -1, Wait::kTimeout); rc != kOk) return rc;
    if (head.word <= 0) {
        data->clear();
        return kOk;
    }
    return call.ReadData(head.word, data, Wait::kTimeout);
}

template <typename Node>
int linked_list(const char* hqu, int32_t command, Node** out) {
    if (hqu == nullptr || out == nullptr) return kBadArgument;
    std::vector<char> data;
    if (int rc = name_list(hqu, command, 0, nullptr, &data); rc != kOk) return rc;
    if (data.empty()) return kOk;
    std::list<std::string> texts = SplitTexts(data);
    Node** tail = out;
    while (*tail != nullptr) tail = &(*tail)->next;
    auto it = texts.begin();
    while (it != texts.end()) {
        std::string name = *it++;
        if (it == texts.end()) return kIncompleteList;
        std::string label = *it++;
        if (it == texts.end()) return kIncompleteList;
        std::string address = *it++;
        Node* node =
            new (std::nothrow) Node{std::move(name), std::move(label), std::move(address), nullptr};
        if (node == nullptr) return kIncompleteList;
        *tail = node;
        tail = &node->next;
    }
    return kOk;
}

// Registration: the block is built after connecting; a text that does not fit closes the fresh
// connection unused.
template <typename Encode>
int register_call(const char* hqu, int32_t command, Encode encode, size_t reply_size,
                  std::vector<char>* reply) {
    if (hqu == nullptr) return kBadArgument;
    HubCall call(command, 0);
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    std::vector<char> block;
    if (!encode(&block)) return kBadArgument;
    if (int rc = call.Send(block.data(), block.size()); rc != kOk) return rc;
    reply->assign(reply_size, 0);
    return call.Read(reply->data(), reply_size, Wait::kTimeout);
}

}  // namespace
}  // namespace hubclient

using namespace hubclient;

HUBCLIENT_API void FreeTSInfoList(TSInfoList* list) {
    while (list != nullptr) {
        TSInfoList* next = list->next;
        delete list;
        list = next;
    }
}

HUBCLIENT_API void FreeDBSInfoList(DBSInfoList* list) {
    while (list != nullptr) {
        DBSInfoList* next = list->next;
        delete list;
        list = next;
    }
}

HUBCLIENT_API int DeleteTask(Task* task) {
    if (task == nullptr) return 1;
    // Deleted through its own type: the task's parameters and chains go with it, as
    // ReleaseZQMonitorTask frees them.
    delete task;
    return 0;
}

HUBCLIENT_API int DoTSHeartbeat(const char* hqu, unsigned int counter) {
    return head_command(hqu, 32, nullptr, false, static_cast<int32_t>(counter), kTaskServerKind,
                        Wait::kTimeout);
}

HUBCLIENT_API int DoTSHeartbeatEx(const char* hqu, const char* tsName, unsigned int counter) {
    return head_command(hqu, 32, tsName, true, static_cast<int32_t>(counter), kTaskServerKind,
                        Wait::kTimeout);
}

HUBCLIENT_API int DoDSHeartbeat(const char* hqu, unsigned int counter) {
    return head_command(hqu, 97, nullptr, false, static_cast<int32_t>(counter), kDeviceServerKind,
                        Wait::kTimeout);
}

HUBCLIENT_API int DoDSHeartbeatEx(const char* hqu, const char* dsName, unsigned int counter) {
    return head_command(hqu, 97, dsName, true, static_cast<int32_t>(counter), kDeviceServerKind,
                        Wait::kTimeout);
}

HUBCLIENT_API int RegisterTS(const char* hqu, const RegTSInfo& info, RegTSReply& reply) {
    std::vector<char> block;
    int rc = register_call(
        hqu, 33, [&](std::vector<char>* b) { return EncodeRegTSInfo(info, b); }, kRegTSReplySize,
        &block);
    if (rc != kOk) return rc;
    RegTSReply decoded;
    rc = DecodeRegTSReply(block.data(), &decoded);
    if (rc == kOk) reply = std::move(decoded);
    return rc;
}

HUBCLIENT_API int RegisterTSEx(const char* hqu, const RegTSInfoEx& info, RegTSReplyEx& reply) {
    std::vector<char> block;
    int rc = register_call(
        hqu, 35, [&](std::vector<char>* b) { return EncodeRegTSInfoEx(info, b); },
        kRegTSReplyExSize, &block);
    if (rc != kOk) return rc;
    RegTSReplyEx decoded = reply;  // keeps the member the reply does not carry
    rc = DecodeRegTSReplyEx(block.data(), &decoded);
    if (rc == kOk) reply = std::move(decoded);
    return rc;
}

HUBCLIENT_API int RegisterDS(const char* hqu, const RegDSInfo& info, std::string& text) {
    if (hqu == nullptr) return kBadArgument;
    HubCall call(96, 0);
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    std::vector<char> block;
    if (!EncodeRegDSInfo(info, &block)) return kBadArgument;
    if (int rc = call.Send(block.data(), block.size()); rc != kOk) return rc;
    return call.ReadTextReply(&text, Wait::kTimeout);
}

HUBCLIENT_API int RegisterDSEx(const char* hqu, const RegDSInfoEx& info, std::string& text1,
                               std::string& text2, std::string& text3) {
    std::vector<char> block;
    int rc = register_call(
        hqu, 101, [&](std::vector<char>* b) { return EncodeRegDSInfoEx(info, b); },
        kRegDSReplyExSize, &block);
    if (rc != kOk) return rc;
    const char* b = block.data();
    if (GetI32(b, 0) != static_cast<int32_t>(kRegDSReplyExSize)) return kMalformedReply;
    if (int32_t status = GetI32(b, 56); status != 0) return status;
    text1 = GetText(b, 4, 52);
    text2 = GetText(b, 110, 50);
    text3 = GetText(b, 60, 50);
    return kOk;
}

HUBCLIENT_API int StartTaskServer(const char* hqu, const char* tsName) {
    return head_command(hqu, 100, tsName, true, 0, kTaskServerKind, Wait::kTimeout);
}

HUBCLIENT_API int StopTaskServer(const char* hqu, const char* tsName) {
    return head_command(hqu, 99, tsName, true, 0, kTaskServerKind, Wait::kTimeout);
}

HUBCLIENT_API int BalanceDBS(const char* hqu) {
    return head_command(hqu, 512, nullptr, false, 0, kDeviceServerKind, Wait::kTimeout);
}

HUBCLIENT_API int QueryWhereDev(const char* hqu, const char* device, std::string& out) {
    if (device == nullptr) return kBadArgument;
    return text_query(hqu, 274, device, nullptr, &out);
}

HUBCLIENT_API int QueryWhereDevInTS(const char* hqu, const char* device, std::string& tsName) {
    if (device == nullptr) return kBadArgument;
    return text_query(hqu, 278, device, nullptr, &tsName);
}

HUBCLIENT_API int QueryWhereTaskInTS(const char* hqu, const char* task, std::string& tsName) {
    if (task == nullptr) return kBadArgument;
    return text_query(hqu, 279, task, nullptr, &tsName);
}

HUBCLIENT_API int QueryTSAddressByName(const char* hqu, const char* tsName, std::string& address) {
    if (tsName == nullptr) return kBadArgument;
    return text_query(hqu, 288, nullptr, tsName, &address);
}

HUBCLIENT_API int QueryDBSAddressByName(const char* hqu, const char* dbsName,
                                        std::string& address) {
    if (dbsName == nullptr) return kBadArgument;
    return text_query(hqu, 289, nullptr, dbsName, &address);
}

HUBCLIENT_API int QueryTSInfo(const char* hqu, const char* tsName, TSInfo& info) {
    if (hqu == nullptr || tsName == nullptr || !name_fits(tsName)) return kBadArgument;
    HubCall call(272, 0);
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.SendText(tsName); rc != kOk) return rc;
    ReplyHead head;
    if (int rc = call.ReadReplyHead(&head, kTaskServerKind, Wait::kTimeout); rc != kOk) return rc;
    char block[kTSInfoSize];
    if (int rc = call.Read(block, sizeof block, Wait::kTimeout); rc != kOk) return rc;
    TSInfo decoded;
    int rc = DecodeTSInfo(block, &decoded);
    if (rc == kOk) info = std::move(decoded);
    return rc;
}

HUBCLIENT_API int QueryDBSInfo(const char* hqu, const char* dbsName, DBSInfo& info) {
    if (hqu == nullptr || dbsName == nullptr || !name_fits(dbsName)) return kBadArgument;
    HubCall call(256, 0);
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.SendText(dbsName); rc != kOk) return rc;
    ReplyHead head;
    if (int rc = call.ReadReplyHead(&head, kDeviceServerKind, Wait::kTimeout); rc != kOk) return rc;
    char block[kDBSInfoSize];
    if (int rc = call.Read(block, sizeof block, Wait::kTimeout); rc != kOk) return rc;
    DBSInfo decoded;
    int rc = DecodeDBSInfo(block, &decoded);
    if (rc == kOk) info = std::move(decoded);
    return rc;
}

namespace {

int append_names(const char* hqu, int32_t command, int32_t argument,
                 std::list<std::string>& names) {
    if (hqu == nullptr) return kBadArgument;
    std::vector<char> data;
    if (int rc = name_list(hqu, command, argument, nullptr, &data); rc != kOk) return rc;
    names.splice(names.end(), SplitTexts(data));
    return kOk;
}

}  // namespace

HUBCLIENT_API int GetTaskServerList(const char* hqu, std::list<std::string>& names) {
    return append_names(hqu, 276, 0, names);
}

HUBCLIENT_API int GetDBServerList(const char* hqu, std::list<std::string>& names) {
    return append_names(hqu, 273, 0, names);
}

HUBCLIENT_API int GetTaskServerListByType(const char* hqu, std::list<std::string>& names,
                                          unsigned int type) {
    return append_names(hqu, 281, static_cast<int32_t>(type), names);
}

HUBCLIENT_API int QueryAllDevInTS(const char* hqu, const char* tsName,
                                  std::list<std::string>& devices) {
    if (hqu == nullptr || tsName == nullptr) return kBadArgument;
    std::vector<char> data;
    if (int rc = name_list(hqu, 280, 0, tsName, &data); rc != kOk) return rc;
    if (data.size() < 4) return kOk;
    int32_t count = GetI32(data.data(), 0);
    std::list<std::string> texts = SplitTexts(data, 4);
    for (auto it = texts.begin(); it != texts.end() && count > 0; ++it, --count) {
        devices.push_back(*it);
    }
    return kOk;
}

HUBCLIENT_API int GetTaskServerListEx(const char* hqu, TSInfoList** out) {
    return linked_list(hqu, 290, out);
}

HUBCLIENT_API int GetDBServerListEx(const char* hqu, DBSInfoList** out) {
    return linked_list(hqu, 291, out);
}

HUBCLIENT_API int QueryOverall(const char* hqu, HqUOverall& overall) {
    if (hqu == nullptr) return kBadArgument;
    HubCall call(277, 0);
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.Send(); rc != kOk) return rc;
    char block[kOverallSize];
    if (int rc = call.Read(block, sizeof block, Wait::kTimeout); rc != kOk) return rc;
    HqUOverall decoded;
    int rc = DecodeOverall(block, &decoded);
    if (rc == kOk) overall = decoded;
    return rc;
}

HUBCLIENT_API int RenameTS(const char* hqu, const char* oldName, const char* newName) {
    if (hqu == nullptr || oldName == nullptr || newName == nullptr) return kBadArgument;
    HubCall call(292, 0);
    if (!call.SetName(oldName)) return kBadArgument;
    if (int rc = call.Connect(hqu); rc != kOk) return rc;
    if (int rc = call.SendText(newName); rc != kOk) return rc;
    ReplyHead head;
    return call.ReadReplyHead(&head, kTaskServerKind, Wait::kUnlimited);
}

HUBCLIENT_API int RemoveTS(const char* hqu, const char* tsName) {
    return head_command(hqu, 293, tsName, true, 0, kTaskServerKind, Wait::kUnlimited);
}

HUBCLIENT_API int RemoveDeadTS(const char* hqu, const char* tsName) {
    return head_command(hqu, 294, tsName, false, 0, kTaskServerKind, Wait::kUnlimited);
}

HUBCLIENT_API int RemoveDBS(const char* hqu, const char* dbsName) {
    return head_command(hqu, 295, dbsName, true, 0, kDeviceServerKind, Wait::kUnlimited);
}
