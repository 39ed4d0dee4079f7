// The commands by which a CCommObj adds, saves, deletes and reads its entity on the web
// service's command channel, and the configuration-file exchange.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "console/data/comm_obj.h"
#include "console/data/command_senders.h"
#include "console/data/plugin_add_hooks.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "platform/debug_output.h"

namespace {
// A packed image of the record's own kind.
template <class Record>
bool PackRecord(const Record& record, std::vector<std::uint8_t>& image) {
    const int size = record.GetPackedSize();
    image.assign(static_cast<std::size_t>(size > 0 ? size : 1), 0);
    int written = 0;
    if (record.Pack(image.data(), size, written) != 1) return false;
    image.resize(static_cast<std::size_t>(written));
    return true;
}

bool PackOfType(TaskRecord& record, int type, std::vector<std::uint8_t>& image) {
    if (type == 1) {
        auto* monitor = dynamic_cast<MonitorTaskRecord*>(&record);
        return monitor && PackRecord(*monitor, image);
    }
    if (type == 2) {
        auto* device = dynamic_cast<DeviceTaskRecord*>(&record);
        return device && PackRecord(*device, image);
    }
    return PackRecord(record, image);
}
}  // namespace

void CCommObj::GetDeviceProperty() {
    std::lock_guard<CompactRecursiveMutex> lock(m_deviceLock);
    CWebHandleGuard handle(m_strServer, m_nWebPort);
    if (!handle) return;
    const std::string id = m_strId.GetString();
    std::uint8_t* payload = nullptr;
    int length = 0;
    int result = handle.get()->SendCommandData("GetDeviceProperty", id.c_str(),
                                               static_cast<int>(id.size()) + 1, payload, length);
    if (result != 1) {
        std::free(payload);
        payload = nullptr;
        result = handle.get()->SendCommandData("GetDeviceProperty", id.c_str(),
                                               static_cast<int>(id.size()) + 1, payload, length);
    }
    if (result == 1 && payload != nullptr) {
        // Built aside: the data held stays when the reply cannot be read.
        EntityTree fresh;
        int read = 0;
        if (EntityTree::Deserialize(fresh, payload, length, read) == 1)
            EntityTree::Swap(*Parts().m_deviceData, fresh);
    }
    std::free(payload);
}

int CCommObj::SaveDeviceProperty() {
    CWebHandleGuard handle(m_strServer, m_nWebPort);
    if (!handle) return 0;
    std::uint8_t* image = nullptr;
    int length = 0;
    int packed = EntityTree::Serialize(*Parts().m_deviceData, image, length);
    if (packed != 1) {
        std::free(image);
        return 0;
    }
    const std::string id = m_strId.GetString();
    std::vector<std::uint8_t> body(id.begin(), id.end());
    body.push_back(0);
    body.insert(body.end(), image, image + length);
    std::free(image);
    int result =
        handle.get()->SendCommand("SaveDeviceProperty", body.data(), static_cast<int>(body.size()));
    if (result != 1)
        result = handle.get()->SendCommand("SaveDeviceProperty", body.data(),
                                           static_cast<int>(body.size()));
    return result == 1 ? 1 : 0;
}

int CCommObj::SerializeMonitor(const std::string& parentId) {
    if (!m_pRecord) {
        TaskRecord* record = nullptr;
        if (m_nType == 1) {
            record = new MonitorTaskRecord;
        } else if (m_nType == 2) {
            record = new DeviceTaskRecord;
            m_nLogServerCache = 1;
        } else if (m_nType == 3 || m_nType == 4) {
            record = new GroupTaskRecord;
            record->m_nKind = m_nType;
        }
        m_pRecord.reset(record);
    }
    if (!m_pRecord) return 0;
    OutputDebugStringA("begin MakeBase monitor\r\n");
    int filled = ParseRecordData();
    OutputDebugStringA("end MakeBase monitor\r\n");
    if (filled != 1) return 0;
    m_pRecord->m_strId = m_strId.GetString();
    std::vector<std::uint8_t> image;
    if (m_nType == 1) OutputDebugStringA("begin SerialData monitor\r\n");
    bool packed = PackOfType(*m_pRecord, m_nType, image);
    if (m_nType == 1) OutputDebugStringA("end SerialData monitor\r\n");
    if (!packed) return 0;
    CWebHandleGuard handle(m_strServer, m_nWebPort);
    if (!handle) return 0;
    std::string newId;
    int result =
        SendAddMonitor(handle.get(), parentId, image.data(), static_cast<int>(image.size()), newId);
    if (result != 1) {
        OutputDebugStringA((handle.get()->m_strLastError + "\r\n").c_str());
        return 0;
    }
    m_strId = newId.c_str();
    m_pRecord->m_strId = newId;
    if (m_nType == 2) RunDeviceAfterAddHook(m_strServer, *this);
    if (m_nType == 1) {
        std::string plugin = GetPluginNameText().GetString();
        RunAfterAddedDll(newId, plugin, m_strServer);
        RunPluginAddObjHook(newId, plugin, m_strServer, this, 0);
    }
    return 1;
}

int CCommObj::MakeTaskData(const std::string& firstHookText, const std::string& secondHookText) {
    if (InRecordForm()) {
        OutputDebugStringA(
            ("save refused, properties not loaded: " + m_strId.str() + "\r\n").c_str());
        return 0;
    }
    if (ParseRecordData() != 1) return 0;
    m_pRecord->m_strId = m_strId.GetString();
    std::vector<std::uint8_t> image;
    if (!PackOfType(*m_pRecord, m_nType, image)) return 0;
    int result = 0;
    {
        CWebHandleGuard handle(m_strServer, m_nWebPort);
        if (!handle) return 0;
        result = SendSaveMonitor(handle.get(), image.data(), static_cast<int>(image.size()));
    }
    if (m_nType == 2 && EntityTree::TakeEditedFlags(*Parts().m_deviceData)) SaveDeviceProperty();
    if (result != 1) return 0;
    if (m_nType == 2) RunDeviceAfterSaveHook(m_strServer, secondHookText, *this);
    if (m_nType == 1)
        RunAfterSavedDll(firstHookText, GetPluginNameText().GetString(), m_strId.GetString(),
                         m_strServer);
    return 1;
}

bool CCommObj::DeleteOnServer(const std::string&, const std::string&) {
    CWebHandleGuard handle(m_strServer, m_nWebPort);
    if (!handle) return false;
    const std::string id = m_strId.GetString();
    std::vector<std::uint8_t> body(id.size() + m_strClientGuid.size() + 3, 0);
    std::memcpy(body.data(), id.data(), id.size());
    std::memcpy(body.data() + id.size() + 1, m_strClientGuid.data(), m_strClientGuid.size());
    int result = SendDeleteMonitor(handle.get(), body.data(), static_cast<int>(body.size()));
    if (result != 1)
        result = SendDeleteMonitor(handle.get(), body.data(), static_cast<int>(body.size()));
    return result == 1;
}

bool CCommObj::SendMonitorCommand(CCommObj& object, const std::string& text, int kind) {
    if (kind < 0 || kind > 5) return false;
    auto request = std::make_unique<FileCommandRecord>();
    object.Parts().m_pRequest = request.get();
    auto finish = [&object](bool result) {
        object.Parts().m_pRequest = nullptr;
        return result;
    };
    std::string* texts = request->m_strText;
    texts[0] = object.m_strId.GetString();
    const CommandTexts& files = object.PartsView().m_commandTexts.View();
    texts[1] = files.m_strFileRequest.GetString();
    texts[2] = object.m_strServer;
    texts[3] = files.m_strFileResult;
    texts[4] = files.m_strFileRequest2;
    texts[5] = files.m_strFileRequest3;
    texts[6] = files.m_strFileData;
    texts[7] = files.m_strFileTime;
    const int size = request->GetFileDataSize();
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(size > 0 ? size : 1));
    int written = 0;
    if (request->PackFileData(packed.data(), size, written) != 1) return finish(false);
    CWebHandleGuard handle(object.m_strServer, object.m_nWebPort);
    if (!handle) return finish(false);
    CWebHandle* h = handle.get();
    std::string reply = text;
    int result = 0;
    switch (kind) {
        case 0:
            result = SendAddRootName(h, packed.data(), written, reply);
            if (result == 1) object.Parts().m_commandTexts->m_strFileResult = reply;
            break;
        case 1:
            result = SendAddChildName(h, packed.data(), written, reply);
            if (result == 1) object.Parts().m_commandTexts->m_strFileResult = reply;
            break;
        case 2:
            result = SendGetFileData(h, packed.data(), written);
            if (result == 1) object.Parts().m_commandTexts->m_strFileData = GetFileResultText(h);
            break;
        case 3:
            result = SendDeleteFileData(h, packed.data(), written, reply);
            break;
        case 4:
            result = SendGetAllFileData(h, packed.data(), written);
            if (result == 1)
                for (int i = 0; i < 3; ++i)
                    object.Parts().m_commandTexts->m_fileSections[i] = h->m_fileMaps[i];
            break;
        case 5:
            result = SendDownloadFile(h, packed.data(), written, reply);
            if (result == 1) object.Parts().m_commandTexts->m_strFileResult = reply;
            break;
    }
    return finish(result == 1);
}
