// The record exchange of CCommObj: taking a record from the stream or the server, and writing
// the object's properties back into its record before a command sends it.
#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "console/data/comm_obj.h"
#include "console/data/command_senders.h"
#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"

void CCommObj::TakeDisableText(const std::string& text) {
    if (text == "1") {
        m_nDisabled = 1;
        return;
    }
    m_nDisabled = 0;
    if (text == "time") m_nTimedDisable = 1;  // never reset here
}

void CCommObj::SetRecord(TaskRecord* record) {
    m_pRecord.reset(record);
    if (record == nullptr) return;
    m_nType = record->m_nKind;
    // The record's id moves into the object: the object's id stands for it from here on and is
    // written back into the record before the record is packed, so a loaded console keeps each
    // id once here, not twice.
    m_strId = IdText(record->m_strId.Take());
    m_strName = record->m_strName;  // one copy for both until either is renamed
    std::string text;
    if (record->GetPropText("zq_updatedatatime", text) == 1) m_strUpdateTime = text.c_str();
    m_nIndex = record->GetPropText("zqindex", text) == 1 ? std::atoi(text.c_str()) : 100;
    TakeDisableText(record->Disable());
}

void CCommObj::RefreshFromProps() {
    m_strUpdateTime = GetPropText("zq_updatedatatime");
    m_strName = GetPropText("zqname");
    TakeDisableText(GetPropText("zqdisable").GetString());
    if (m_pRecord) m_nType = m_pRecord->m_nKind;
}

void CCommObj::ClearParamList() {
    for (CObjParam* group : PartsView().m_params.View()) delete group;
    if (CommObjParts* parts = PartsIfMade()) parts->m_params.clear();
}

void CCommObj::ClearProps() {
    m_props.clear();
    ClearParamList();
    CommObjParts* parts = PartsIfMade();
    if (DependencySet* depends = parts ? parts->m_depends.Peek() : nullptr) {
        depends->m_known.clear();
        depends->m_pending.clear();
        depends->m_removals.clear();
    }
}

int CCommObj::LoadProperties() {
    std::lock_guard<CompactRecursiveMutex> propLock(m_propLock);
    std::lock_guard<CompactRecursiveMutex> deviceLock(m_deviceLock);
    ClearProps();
    CWebHandleGuard handle(m_strServer, m_nWebPort);
    if (!handle) return 0;
    int result = 0;
    try {
        handle.get()->FetchFullData({m_strId.GetString()}, m_strServer, -1);
    } catch (...) {
    }
    std::list<TaskRecord*> records;
    records.swap(handle.get()->m_records);
    if (records.size() == 1) {
        ApplyRecord(records.front());
        // The stream's record carries no order index (the object took a default): the stored
        // one becomes the object's, or its next save would put the default in its place.
        std::string index;
        if (m_pRecord->GetPropText("zqindex", index) == 1) m_nIndex = std::atoi(index.c_str());
        result = 1;
    } else {
        for (TaskRecord* r : records) delete r;
    }
    return result;
}

// `server` is not kept: the properties come from the object's own server, given when it was made.
int CCommObj::LoadFromTree(const CString& /*server*/, const CString& id, int deviceDisabled) {
    // Under the property lock from the first change to the last: a page's worker reloads objects
    // the user-interface thread reads, and the properties are cleared before they are fetched.
    std::lock_guard<CompactRecursiveMutex> lock(m_propLock);
    m_strId = id;
    if (!m_pRecord) m_pRecord = std::make_unique<TaskRecord>();
    ClearProps();
    int result = LoadProperties();
    m_nType = m_pRecord->m_nKind;
    std::string text;
    if (m_pRecord->GetPropText(m_nType == 4 ? "zqlabel" : "zqname", text) == 1)
        m_strName = text.c_str();
    if (m_pRecord->GetPropText("zq_updatedatatime", text) == 1) m_strUpdateTime = text.c_str();
    if (m_pRecord->GetPropText("zqindex", text) == 1) m_nIndex = std::atoi(text.c_str());
    m_nDeviceDisabled = deviceDisabled;
    if (deviceDisabled != 0 || m_nDisabled != 0) m_nState = 5;
    if (m_nType == 2) GetDeviceProperty();
    return result;
}

void CCommObj::ApplyRecord(TaskRecord* record) {
    std::lock_guard<CompactRecursiveMutex> lock(m_propLock);
    m_pRecord.reset(record);
    ClearParamList();
    ValueMap copy;
    CopyValueMap(copy, record->m_props);
    if (CommObjParts* parts = PartsIfMade()) parts->m_secretNames.clear();
    auto decay = copy.find("zq_decyitem");
    if (decay != copy.end())
        SplitString(FormatVariableValue(decay->second), ';', Parts().m_secretNames.Get());
    auto secret = [this](const std::string& name) {
        const std::list<std::string>& names = PartsView().m_secretNames.View();
        return std::find(names.begin(), names.end(), name) != names.end();
    };
    if (auto* monitor = dynamic_cast<MonitorTaskRecord*>(record); monitor && record->m_nKind == 1) {
        std::set<std::string> placed;
        int n = 1;
        for (const auto& [page, names] : monitor->m_full.View().m_pageNames) {
            auto* group = new CObjParam("page" + std::to_string(n++));
            std::list<std::string> pageNames;
            SplitString(names, ';', pageNames);
            for (const auto& [name, value] : copy)
                if (std::find(pageNames.begin(), pageNames.end(), name) != pageNames.end()) {
                    group->m_props[name] = PropertyValue(FormatVariableValue(value));
                    placed.insert(name);
                }
            std::string secrets;
            for (const std::string& name : pageNames)
                if (secret(name)) secrets += name + ";";
            if (!secrets.empty()) group->m_props["zq_decyitem"] = PropertyValue(secrets);
            Parts().m_params.push_back(group);
        }
        for (const auto& [name, value] : copy)
            if (!placed.count(name)) m_props[name] = PropertyValue(FormatVariableValue(value));
    } else {
        for (const auto& [name, value] : copy)
            m_props[name] = PropertyValue(FormatVariableValue(value), secret(name) ? 1 : 0);
    }
    RefreshFromProps();
    if (auto* monitor = dynamic_cast<MonitorTaskRecord*>(record); monitor && m_nType == 1) {
        const MonitorTaskRecord::FullParts& full = monitor->m_full.View();
        CMonitorThreshold::AssignFromRecord(*Parts().m_errorThreshold, full.m_errorThreshold);
        CMonitorThreshold::AssignFromRecord(*Parts().m_warningThreshold, full.m_warningThreshold);
    } else if (auto* device = dynamic_cast<DeviceTaskRecord*>(record); device && m_nType == 2) {
        Parts().m_depends->m_known.clear();
        Parts().m_depends->Load(device->m_deviceData);
    }
}

int CCommObj::ParseRecordData() {
    if (!m_pRecord) return 0;
    TaskRecord& record = *m_pRecord;
    std::string previous;
    record.GetPropText("zq_updatedatatime", previous);
    record.m_props.clear();
    std::string stamp = vorn::TimeFace(GetDataHost().Now()).Format();
    if (stamp == previous) stamp += "_";  // two saves within one second still differ
    m_props["zq_updatedatatime"] = PropertyValue(stamp);
    std::string decay;
    for (const auto& [name, value] : m_props) {
        record.SetProp(name, vorn::VariableData(value.m_strValue.c_str()));
        if (value.m_bFlag) decay += ";" + name;
    }
    record.SetProp("zqClientGuid", vorn::VariableData(m_strClientGuid.c_str()));
    if (m_nIndex == -1) m_nIndex = 0xFFFFFFF;
    record.SetProp("zqindex", vorn::VariableData(std::to_string(m_nIndex).c_str()));
    record.SetProp("zqtype", vorn::VariableData(m_nType));
    if (auto* device = dynamic_cast<DeviceTaskRecord*>(&record); device && m_nType == 2)
        Parts().m_depends->TakeInto(device->m_deviceData.Get());
    if (auto* monitor = dynamic_cast<MonitorTaskRecord*>(&record); monitor && m_nType == 1) {
        record.SetProp("_frequency_sec",
                       vorn::VariableData(std::to_string(GetFrequencySeconds()).c_str()));
        record.SetProp("zq_errfreqsec",
                       vorn::VariableData(std::to_string(GetErrorFrequencySeconds()).c_str()));
        MonitorTaskRecord::FullParts& full = *monitor->m_full;
        full.m_pageNames.clear();
        int page = 1;
        for (CObjParam* group : PartsView().m_params.View()) {
            std::string names;
            for (const auto& [name, value] : group->m_props) {
                if (name == "zq_decyitem") continue;
                record.SetProp(name, vorn::VariableData(value.m_strValue.c_str()));
                if (value.m_bFlag) decay += ";" + name;
                names += name + ";";
            }
            full.m_pageNames[page++] = names;
        }
        full.m_errorThreshold = ThresholdRecord();
        full.m_warningThreshold = ThresholdRecord();
        CMonitorThreshold::ParseText(PartsView().m_errorThreshold.View(), full.m_errorThreshold);
        CMonitorThreshold::ParseText(PartsView().m_warningThreshold.View(),
                                     full.m_warningThreshold);
    }
    if (!decay.empty()) record.SetProp("zq_decyitem", vorn::VariableData((decay + ";").c_str()));
    return 1;
}

bool CCommObj::SendConfigCommand(const std::list<std::string>& lines, const std::string& a,
                                 const std::string& b, const std::string& c, int packOnly) {
    auto request = std::make_unique<FileCommandRecord>();
    Parts().m_pRequest = request.get();
    request->m_strText[0] = a;
    request->m_strText[8] = b;
    request->m_strText[9] = c;
    request->m_list = lines;
    auto finish = [this](bool result) {
        Parts().m_pRequest = nullptr;
        return result;
    };
    const int size = request->GetCommandSize();
    std::vector<std::uint8_t> packed(static_cast<std::size_t>(size > 0 ? size : 1));
    int written = 0;
    if (request->PackCommand(packed.data(), written, size) != 1) return finish(false);
    CWebHandleGuard handle(m_strServer, m_nWebPort);
    if (!handle) return finish(false);
    if (packOnly) return finish(true);
    CWebHandle* h = handle.get();
    h->m_bRequestSent = false;
    int result = SendExcuteCmd(h, packed.data(), written);
    // Commands run on devices: a request that went out whole is not sent again when only its
    // reply was lost; a refusal or a failed send is.
    const bool lostReply = h->m_bRequestSent && !h->IsConnected();
    if (result != 1 && !lostReply) result = SendExcuteCmd(h, packed.data(), written);
    Parts().m_commandTexts->m_strCommandResult = h->m_strCommandResult;
    return finish(result == 1);
}
