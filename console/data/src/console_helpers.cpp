#include "console/data/console_helpers.h"

#include <strings.h>

#include <cstdio>

#include "console/data/console_utilities.h"
#include "console/data/data_host.h"
#include "console/data/key_properties.h"
#include "datalane/datalane.h"
#include "platform/calendar.h"
#include "platform/debug_output.h"

std::string DatalaneErrorText(unsigned code) {
    const char* reason = "未知";
    switch (code) {
        case 14:
            reason = "子键不存在";
            break;
        case 16:
            reason = "键已经存在,不能重复增加";
            break;
        case 105:
        case 107:
            reason = "网络连接失败";
            break;
        case 202:
            reason = "表不存在";
            break;
        case 236:
            reason = "等待超时";
            break;
        default:
            break;
    }
    return "错误ID: " + std::to_string(code) + ",错误原因: " + reason + "\r\n";
}

void LogDatalaneError(unsigned code) {
    std::string line = DatalaneErrorText(code);
    std::puts(line.c_str());
    WriteClientLog(line, true);
    OutputDebugStringA(line.c_str());
}

std::string MakeConfigTrackName(const std::string& entityId) {
    return "VEVID-ConfigTrack_" + GetRootId(entityId);
}

std::string MakeRefreshInfoQueueName(const std::string& entityId) {
    return "QVX_RefreshInfo_" + GetRootId(entityId);
}

std::string MakeTimeStampName() {
    std::string text = FormatTimeFace(vorn::TimeFace(GetDataHost().Now()));
    for (char& c : text)
        if (c == ' ') c = '-';
    return text;
}

void PushQueueText(const std::string& queue, const std::string& label,
                   const std::list<std::string>& texts, const std::string& server) {
    void* handle = reinterpret_cast<void*>(-1);
    if (OpenMQ(server, queue, "", handle, 1, 4) != 1) return;
    for (const std::string& text : texts)
        PushMQMessage(handle, vorn::VariableData(text.c_str()), label, 1);
    CloseZQHandle(handle);
}

void PushQueueTextEx(const std::string& queue, const std::string& label, const std::string& text,
                     const std::string& server) {
    PushQueueText(queue, label, std::list<std::string>{text}, server);
}

bool SetObjectLabel(const std::string& keyPath, const std::string& label, const std::string&,
                    const std::string& server) {
    void* key = reinterpret_cast<void*>(-1);
    if (OpenDatalaneKey(server, "ZQSE", keyPath, key, 8) != 1) {
        CloseCTHandle(key);
        return false;
    }
    vorn::VariableData value(label.c_str());
    bool ok = PutKeyProperty(key, "zqlabel", value);
    CloseCTHandle(key);
    return ok;
}

void ListGroupKeys(std::list<std::string>& out, const std::string&, const std::string& server) {
    void* key = reinterpret_cast<void*>(-1);
    if (OpenDatalaneKey(server, "ZQSE", "", key, 8) == 1) {
        std::list<std::string> names;
        if (SelectSubKeys(key, names) == 1)
            for (const std::string& name : names)
                if (strcasecmp(name.c_str(), "Group") != 0) out.push_back(name);
    }
    CloseCTHandle(key);
}

unsigned LoadTemplateReturnsThreadProc(void*) {
    DWORD start = GetTickCount();
    DWORD end = GetTickCount();
    char line[64];
    std::snprintf(line, sizeof line, "LoadMTplReturn success %u \n",
                  static_cast<unsigned>(end - start));
    OutputDebugStringA(line);
    return 0;
}
