// The document's CLIENTUPDATE handlers: changes another console made, applied to this
// console's copy on the state-change thread, one record at a time.
#include "console/core/client_update_handlers.h"

#include <tinyxml.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>

#include "console/core/handed_text.h"
#include "console/core/hq_data_docoment.h"
#include "console/core/main_frame_signal.h"
#include "console/core/notice_records.h"
#include "console/core/resource_ini.h"
#include "console/core/state_change_thread.h"
#include "console/core/view_event_bus.h"
#include "console/data/comm_obj.h"
#include "console/data/entity_tree.h"
#include "console/data/threshold_item.h"
#include "platform/messages.h"
#include "platform/threads.h"
#include "platform/window.h"

namespace {

constexpr unsigned kTextBatchStarted = 173;
constexpr unsigned kTextBatchDone = 174;
constexpr std::size_t kStartTextSize = 256;
constexpr std::size_t kThreadTextSize = 65;
constexpr DWORD kDoneTextPauseMs = 500;

bool PropertiesLoaded(CCommObj& object) {
    std::lock_guard<CompactRecursiveMutex> lock(object.m_propLock);
    return !object.m_props.empty();
}

void SetText(CCommObj& object, const char* page, const char* name, const std::string& value) {
    object.SetProp(page, name, true, PropertyValue(value));
}

// The text with its first "%d", "%u" or "%s" replaced by `value`; a text without one gets the
// value appended after a blank. The text is never used as a format.
std::string FillFirstField(std::string text, const std::string& value) {
    for (const char* field : {"%d", "%u", "%s"}) {
        const std::size_t at = text.find(field);
        if (at != std::string::npos) return text.replace(at, 2, value);
    }
    return text.empty() ? value : text + " " + value;
}

// Sends the text to the frame; the frame's handler frees it. A text that never reached the
// frame (it is gone) is freed here; one whose send ran out of time may still be handled, so it
// is left to the handler.
void SendProgress(HWND frame, char* text, int value) {
    if (!SendMessageTimeout(frame, kMsgBatchProgress, reinterpret_cast<WPARAM>(text), value,
                            SMTO_NORMAL, kBatchProgressSendBoundMs, nullptr) &&
        !IsWindow(frame))
        FreeHandedText(text);
}

// The error id a handler logs when the record's text cannot be read.
constexpr int kUnreadableRecord = 1;

// Runs a handler's body, which answers 0 when it applied the record, else the error id to log
// with the handler's failure text. Anything thrown on the way (memory ran out) is logged as -1:
// the state-change thread goes on with its next record.
template <typename Body>
void RunBatch(CHqDataDocoment& document, const char* failureFormat, Body body) {
    int error = -1;
    try {
        error = body();
    } catch (...) {
        error = -1;
    }
    if (error == 0) return;
    char line[160];
    std::snprintf(line, sizeof line, failureFormat, error);
    document.WriteClientLog(line);
}

// A batch change with progress: 0 before the body, which moves `progress` on as it goes, and 100
// after it whatever it answered.
template <typename Body>
void RunProgressBatch(CHqDataDocoment& document, const char* failureFormat, Body body) {
    RunBatch(document, failureFormat, [&] {
        int progress = 0;
        ReportBatchProgress(document, progress);
        return body(progress);
    });
    ReportBatchProgress(document, 100);
}

// The part of an object a batch change needs loaded in this console before it applies.
enum class LoadedPart { kProperties, kDeviceData };

bool HasLoaded(CCommObj& object, LoadedPart part) {
    if (part == LoadedPart::kProperties) return PropertiesLoaded(object);
    std::lock_guard<CompactRecursiveMutex> lock(object.m_deviceLock);
    return !EntityTreeNode::IsEmpty(object.PartsView().m_deviceData.View());
}

// Applies `change` to each object of the record's id list ("id;id;...") that this console holds
// with `part` loaded, one step of progress after each.
template <typename Change>
void ForEachListedObject(CHqDataDocoment& document, const std::string& ids, LoadedPart part,
                         int& progress, Change change) {
    for (const std::string& id : SplitClientIds(ids)) {
        CCommObj* object = nullptr;
        if (document.FindCommObj(id, object) != 0 || object == nullptr || !HasLoaded(*object, part))
            continue;
        change(*object);
        ReportBatchProgress(document, ++progress);
    }
}

// The record's named values, one step of progress for each.
std::map<std::string, std::string> ReadBatchValues(CHqDataDocoment& document,
                                                   const std::string& text, char separator,
                                                   char terminator, int& progress) {
    auto values = SplitNamedValues(text, separator, terminator);
    for (std::size_t i = 0; i < values.size(); ++i) ReportBatchProgress(document, ++progress);
    return values;
}

// A named value of the record; empty when it is missing.
std::string BatchValue(const std::map<std::string, std::string>& values, const char* name) {
    const auto it = values.find(name);
    return it != values.end() ? it->second : std::string();
}

CThresholdItem* ReadCondition(const TiXmlElement& element) {
    auto attribute = [&](const char* name) {
        const char* value = element.Attribute(name);
        return CString(value != nullptr ? value : "");
    };
    return new CThresholdItem(attribute("zq_paramname"), attribute("zq_paramvalue"),
                              attribute("zq_operate"), attribute("zq_relation"));
}

void ReplaceConditions(std::list<CThresholdItem*>& target, const std::list<CThresholdItem*>& from) {
    for (CThresholdItem* item : target) delete item;
    target.clear();
    for (const CThresholdItem* item : from)
        target.push_back(new CThresholdItem(item->m_strParamName, item->m_strValue,
                                            item->m_strOperator, item->m_strRelation));
}

}  // namespace

std::list<std::string> SplitClientIds(const std::string& field) {
    std::list<std::string> ids;
    std::size_t start = 0;
    for (std::size_t end = field.find(';'); end != std::string::npos;
         end = field.find(';', start)) {
        ids.push_back(field.substr(start, end - start));
        start = end + 1;
    }
    return ids;
}

std::map<std::string, std::string> SplitNamedValues(const std::string& text, char separator,
                                                    char terminator) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find(terminator, start);
        if (end == std::string::npos) end = text.size();
        const std::string pair = text.substr(start, end - start);
        const std::size_t at = pair.find(separator);
        if (at != std::string::npos) values[pair.substr(0, at)] = pair.substr(at + 1);
        start = end + 1;
    }
    return values;
}

bool SplitCheckErrValues(const std::string& text, std::string& first, std::string& second) {
    const std::size_t firstEquals = text.find('=');
    if (firstEquals == std::string::npos) return false;
    const std::size_t comma = text.find(',', firstEquals + 1);
    if (comma == std::string::npos) return false;
    const std::size_t secondEquals = text.find('=', comma + 1);
    if (secondEquals == std::string::npos) return false;
    first = text.substr(firstEquals + 1, comma - firstEquals - 1);
    second = text.substr(secondEquals + 1);
    return true;
}

bool ParseBatchThreshold(const std::string& xml, BatchThresholdChange& out) {
    if (!CheckXmlNesting(xml, GetEntityTreeXmlDepthLimit()).empty()) return false;
    TiXmlDocument document;
    document.Parse(xml.c_str());
    if (document.Error()) return false;
    const TiXmlElement* root = document.RootElement();
    if (root == nullptr) return false;
    const char* stamp = root->Attribute("zq_updatedatatime");
    out.updateTime = stamp != nullptr ? stamp : "";
    for (const char* list : {"alert", "fault"}) {
        const TiXmlElement* parent = root->FirstChildElement(list);
        if (parent == nullptr) continue;
        auto& target = std::strcmp(list, "alert") == 0 ? out.alert : out.fault;
        for (const TiXmlElement* item = parent->FirstChildElement(); item != nullptr;
             item = item->NextSiblingElement())
            target.push_back(ReadCondition(*item));
    }
    return true;
}

void FreeBatchThreshold(BatchThresholdChange& change) {
    for (CThresholdItem* item : change.alert) delete item;
    for (CThresholdItem* item : change.fault) delete item;
    change.alert.clear();
    change.fault.clear();
}

int IniKeyWindowCode(const std::string& key, const std::string& item) {
    struct Entry {
        const char* key;
        const char* item;  // null: any item
        int code;
    };
    static constexpr Entry kTable[] = {
        {"ManageView", nullptr, 60},
        {"MonitorView", nullptr, 61},
        {"MyView", "all", kViewCodeMyViewGroups},
        {"MyView", "sub", kViewCodeMyView},
        {"task", "1", 25},
        {"task", "2", 24},
        {"EmailTpl", nullptr, 29},
        {"SmsTpl", nullptr, 28},
        {"SMSCommConfig", "comsend", 72},
        {"SMSCommConfig", "dllsend", 73},
        {"SMSCommConfig", "receive", 74},
        {"email", "send", 70},
        {"email", "receive", 71},
        {"Config", "LdapServer", 26},
        {"Hand", "all", 66},
        {"Hand", "sub", 67},
        {"USER", "user", 32},
        {"USER", "userGroup", 33},
    };
    for (const Entry& entry : kTable) {
        if (key != entry.key) continue;
        if (entry.item == nullptr || item == entry.item) return entry.code;
    }
    return 0;
}

void ReportBatchProgress(CHqDataDocoment& document, int n) {
    if (n < 0 || n > 100) return;
    HWND frame = document.GetMainFrameSignal().Frame();
    if (frame == nullptr || !IsWindow(frame)) return;
    const std::string thread = std::to_string(GetCurrentThreadId());
    if (n == 0) {
        SendProgress(
            frame,
            NewHandedText(FillFirstField(LoadText(kTextBatchStarted), thread), kStartTextSize), 1);
        return;
    }
    SendProgress(frame, NewHandedText(thread, kThreadTextSize), n);
    if (n == 100) {
        SendProgress(frame, NewHandedText(LoadText(kTextBatchDone), kStartTextSize), 100);
        Sleep(kDoneTextPauseMs);
    }
}

int CHqDataDocoment::ModifyMultiPlugin(ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    RunBatch(*this, "ModifyMultiPlugin Clien failed, error id is %d", [&] {
        const std::string name = owned->Key();
        const int operation = owned->Operation();
        if ((operation == 1 || operation == 2) && m_templateChanges.prepare)
            m_templateChanges.prepare(name);
        else if (operation == 3 && m_templateChanges.remove)
            m_templateChanges.remove(name);
        return 0;
    });
    return TRUE;
}

int CHqDataDocoment::ModifyINIKey(ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    RunProgressBatch(*this, "ModifyINIKey Clien failed, error id is %d", [&](int&) {
        const int code = IniKeyWindowCode(owned->Key(), owned->Body());
        if (code != 0)
            if (HWND page = GetViewWindow(code)) PostMessage(page, kMsgSettingChanged, 0, 0);
        for (int step = 10; step <= 100; step += 10) ReportBatchProgress(*this, step);
        return 0;
    });
    return TRUE;
}

int CHqDataDocoment::ModifyBatchFrequency(ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    RunProgressBatch(
        *this, "ModifyBatchFrequency Client failed, error id is %d", [&](int& progress) {
            const auto values = ReadBatchValues(*this, owned->Body(), ':', ';', progress);
            ForEachListedObject(*this, owned->Key(), LoadedPart::kProperties, progress,
                                [&](CCommObj& object) {
                                    for (const char* name : {"_distancetime", "_distancetime_unit"})
                                        SetText(object, "page1", name, BatchValue(values, name));
                                    for (const char* name : {"_frequency_sec", "zq_updatedatatime"})
                                        SetText(object, "", name, BatchValue(values, name));
                                });
            return 0;
        });
    return TRUE;
}

int CHqDataDocoment::ModifyBatchThreshod(ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    RunProgressBatch(
        *this, "ModifyBatchThreshod Client failed, error id is %d", [&](int& progress) {
            BatchThresholdChange change;
            std::unique_ptr<BatchThresholdChange, void (*)(BatchThresholdChange*)> guard(
                &change, [](BatchThresholdChange* c) { FreeBatchThreshold(*c); });
            if (!ParseBatchThreshold(owned->Body(), change)) return kUnreadableRecord;
            for (std::size_t i = 0; i < change.alert.size() + change.fault.size(); ++i)
                ReportBatchProgress(*this, ++progress);
            ForEachListedObject(
                *this, owned->Key(), LoadedPart::kProperties, progress, [&](CCommObj& object) {
                    SetText(object, "", "zq_updatedatatime", change.updateTime);
                    std::lock_guard<CompactRecursiveMutex> lock(object.m_propLock);
                    ReplaceConditions(object.Parts().m_warningThreshold->m_conditions,
                                      change.alert);
                    ReplaceConditions(object.Parts().m_errorThreshold->m_conditions, change.fault);
                });
            return 0;
        });
    return TRUE;
}

int CHqDataDocoment::ModifyBatchTS(ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    RunProgressBatch(*this, "ModifyBatchTS Client failed, error id is %d", [&](int& progress) {
        const auto values = ReadBatchValues(*this, owned->Body(), '=', ',', progress);
        ForEachListedObject(
            *this, owned->Key(), LoadedPart::kDeviceData, progress, [&](CCommObj& object) {
                for (const char* name :
                     {"zq_fixtsserver", "zq_canbeloadwhilenofixserver", "zq_updatedatatime"})
                    SetText(object, "", name, BatchValue(values, name));
            });
        return 0;
    });
    return TRUE;
}

int CHqDataDocoment::ModifyBatchCheckErr(ClientUpdateRecord* record) {
    std::unique_ptr<ClientUpdateRecord> owned(record);
    RunProgressBatch(
        *this, "ModifyBatchCheckErr Client failed, error id is %d", [&](int& progress) {
            std::string stamp, flag;
            if (!SplitCheckErrValues(owned->Body(), stamp, flag)) return kUnreadableRecord;
            ForEachListedObject(*this, owned->Key(), LoadedPart::kProperties, progress,
                                [&](CCommObj& object) {
                                    SetText(object, "", "zq_updatedatatime", stamp);
                                    std::lock_guard<CompactRecursiveMutex> lock(object.m_propLock);
                                    for (CObjParam* page : object.PartsView().m_params.View())
                                        if (page->Find("zq_checkerr") != nullptr)
                                            page->Set("zq_checkerr", PropertyValue(flag));
                                });
            return 0;
        });
    return TRUE;
}
