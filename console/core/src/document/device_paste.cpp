#include "console/core/device_paste.h"

#include <atomic>
#include <memory>

#include "console/core/hq_data_docoment.h"
#include "console/core/tree_data.h"
#include "console/data/comm_obj.h"
#include "console/data/command_senders.h"
#include "console/data/data_host.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"

namespace {

std::atomic<int> g_pasteWaitSeconds{60};

constexpr int kShownDisabled = 5;
constexpr int kChildrenLoaded = 2;

bool Disabled(const CCommObj& object) {
    return object.m_nDisabled != 0 || object.m_nDeviceDisabled != 0;
}

// Disabled only through an ancestor: its own mark is clear, the inherited one set.
bool DisabledThroughAncestor(const CCommObj* object) {
    return object != nullptr && object->m_nDisabled == 0 && object->m_nDeviceDisabled != 0;
}

}  // namespace

void SetDevicePasteWait(int seconds) { g_pasteWaitSeconds.store(seconds < 1 ? 1 : seconds); }

int GetDevicePasteWait() { return g_pasteWaitSeconds.load(); }

CString CHqDataDocoment::RequestDevicePaste(TreeData* source, TreeData* target, CString& newId,
                                            std::list<TaskRecord*>& records) {
    newId = "";
    if (source == nullptr || target == nullptr) return newId;
    CDataHost& host = GetDataHost();
    const std::string server = host.GetServerAddress();
    CWebHandleGuard handle(server, host.GetWebPort());
    if (!handle) return newId;
    std::string id;
    if (SendPasteMonitor(handle.get(), source->GetId().GetString(), target->GetId().GetString(),
                         GetClientGuid(), id) != kChannelOk ||
        id.empty())
        return newId;
    StartMonitorWorkFetch(handle.get(), {id}, server, GetDevicePasteWait());
    for (TaskRecord* record : records) delete record;
    records.clear();
    records.swap(handle.get()->m_records);
    newId = id.c_str();
    return newId;
}

TreeData* CHqDataDocoment::PasteDevice(TreeData* source, TreeData* target) {
    CString newId;
    std::list<TaskRecord*> records;
    RequestDevicePaste(source, target, newId, records);
    // Records not handed to an object are freed on every way out.
    struct Owned {
        std::list<TaskRecord*>& list;
        ~Owned() {
            for (TaskRecord* record : list) delete record;
        }
    } owned{records};
    if (newId.IsEmpty()) return nullptr;
    CCommObj* targetObject = nullptr;
    if (FindCommObj(target->GetId().GetString(), targetObject) != 0 || targetObject == nullptr)
        return nullptr;
    int inherited = Disabled(*targetObject) ? 1 : 0;

    CDataHost& host = GetDataHost();
    auto make = [&](TaskRecord* record) {
        auto object =
            std::make_unique<CCommObj>(host.GetServerAddress(), host.GetWebPort(), GetClientGuid());
        object->SetRecord(record);
        object->m_nDeviceDisabled = inherited;
        if (inherited != 0 || object->m_nDisabled != 0) object->m_nState = kShownDisabled;
        // The document keeps what it registers for the rest of the run, like other consoles'
        // additions.
        CCommObj* made = KeepCommObj(std::move(object));
        RegisterCommObj(*made);
        return made;
    };
    const std::string sourceId = source->GetId().GetString();
    CCommObj* sourceDevice = nullptr;
    FindCommObj(sourceId, sourceDevice);
    const bool sourceShownDisabled = source->m_nState.load() == kShownDisabled;

    // The device: the first device record only.
    for (auto it = records.begin(); it != records.end(); ++it) {
        if (*it == nullptr || (*it)->m_nKind != 2) continue;
        TaskRecord* record = *it;
        records.erase(it);
        CCommObj* device = make(record);
        TreeData* node = nullptr;
        if (!Disabled(*device) && FindTreeData(device->m_strId.GetString(), node) == 0 && node) {
            node->m_nState = sourceShownDisabled && DisabledThroughAncestor(sourceDevice)
                                 ? 0
                                 : source->m_nState.load();
            node->m_nFillState = kChildrenLoaded;
        }
        inherited = Disabled(*device) ? 1 : 0;
        break;
    }
    // Its monitors, each taking the shown state of the source's monitor of the same own part.
    for (auto it = records.begin(); it != records.end();) {
        if (*it == nullptr || (*it)->m_nKind != 1) {
            ++it;
            continue;
        }
        TaskRecord* record = *it;
        it = records.erase(it);
        CCommObj* monitor = make(record);
        const std::string id = monitor->m_strId.GetString();
        const std::size_t dot = id.rfind('.');
        if (dot == std::string::npos) continue;
        const std::string twinId = sourceId + ".SubMonitor." + id.substr(dot + 1);
        CCommObj* twin = nullptr;
        TreeData* twinNode = nullptr;
        TreeData* node = nullptr;
        if (FindCommObj(twinId, twin) != 0 || twin == nullptr ||
            FindTreeData(twinId, twinNode) != 0 || twinNode == nullptr || Disabled(*monitor) ||
            FindTreeData(id, node) != 0 || node == nullptr)
            continue;
        node->m_nState =
            sourceShownDisabled && DisabledThroughAncestor(twin) ? 0 : twinNode->m_nState.load();
        node->m_nFillState = kChildrenLoaded;
    }
    TreeData* pasted = nullptr;
    return FindTreeData(newId.GetString(), pasted) == 0 ? pasted : nullptr;
}
