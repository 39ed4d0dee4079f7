#include "console/data/command_senders.h"

#include <cstdlib>
#include <vector>

#include "console/data/packed_values.h"
#include "console/data/web_handle.h"
#include "console/data/web_handle_pool.h"
#include "platform/debug_output.h"

namespace {

int TextSize(const std::string& t) { return static_cast<int>(t.size()) + 2; }

// Two tries of a text command; `resendAfterLostReply` false keeps a request that went out whole
// from being sent again.
int TextCommandTwice(CWebHandle* handle, const char* verb, const void* data, int length,
                     std::string& text, bool resendAfterLostReply) {
    if (handle == nullptr) return kChannelTransportFailed;
    int result = handle->SendCommandText(verb, data, length, text);
    if (result == kChannelOk) return result;
    if (!resendAfterLostReply && result == kChannelTransportFailed && handle->m_bRequestSent)
        return result;
    return handle->SendCommandText(verb, data, length, text);
}

int ReadOneValueText(const std::uint8_t* payload, int length, std::string& out) {
    vorn::VariableData value;
    const std::uint8_t* cursor = payload;
    // The payload buffer holds one zero byte after its bytes.
    if (ReadPackedValue(length + 1, value, cursor) != kPackOk) return kPackValueUnreadable;
    if (cursor - payload > length) return kPackRoomExhausted;
    out = FormatVariableValue(value);
    return kPackOk;
}

}  // namespace

int FileCommandRecord::GetFileDataSize() const {
    int size = 5;
    for (int i : {0, 1, 2, 3, 5, 6, 4, 7}) size += TextSize(m_strText[i]);
    return size;
}

int FileCommandRecord::PackFileData(std::uint8_t* buffer, int room, int& written) {
    written = 0;
    m_nKind = 9;
    std::uint8_t* cursor = buffer;
    int n = PackIntValue(cursor, room, m_nKind);
    if (n < 0) return 0;
    written += n;
    for (int i : {0, 1, 2, 3, 5, 6, 4, 7}) {
        n = PackTextValue(cursor, room - written, m_strText[i].c_str());
        if (n < 0) return 0;
        written += n;
    }
    return written > room ? kPackRoomExhausted : kPackOk;
}

int FileCommandRecord::GetCommandSize() {
    m_nCount = static_cast<int>(m_list.size());
    int size = 5 + TextSize(m_strText[0]) + TextSize(m_strText[8]) + TextSize(m_strText[9]);
    for (const auto& t : m_list) size += TextSize(t);
    return size;
}

int FileCommandRecord::PackCommand(std::uint8_t* buffer, int& written, int room) {
    written = 0;
    std::uint8_t* cursor = buffer;
    int n = PackIntValue(cursor, room, static_cast<std::int32_t>(m_list.size()));
    if (n < 0) return 0;
    written += n;
    std::vector<const std::string*> texts{&m_strText[0], &m_strText[8], &m_strText[9]};
    for (const auto& t : m_list) texts.push_back(&t);
    for (const std::string* t : texts) {
        n = PackTextValue(cursor, room - written, t->c_str());
        if (n < 0) return 0;
        written += n;
    }
    return written > room ? kPackRoomExhausted : kPackOk;
}

int SendAddMonitor(CWebHandle* handle, const std::string& parentId, const std::uint8_t* image,
                   int imageLength, std::string& newId) {
    if (handle == nullptr) return kChannelTransportFailed;
    std::string data = parentId;
    data.push_back('\0');
    if (image != nullptr && imageLength > 0)
        data.append(reinterpret_cast<const char*>(image), static_cast<std::size_t>(imageLength));
    int result =
        handle->SendCommandText("AddMonitor", data.data(), static_cast<int>(data.size()), newId);
    if (result == kChannelOk) return result;
    OutputDebugStringA((handle->m_strLastError + "\r\n").c_str());
    if (result == kChannelTransportFailed && handle->m_bRequestSent) return result;
    result =
        handle->SendCommandText("AddMonitor", data.data(), static_cast<int>(data.size()), newId);
    OutputDebugStringA((handle->m_strLastError + "\r\n").c_str());
    return result;
}

int SendSaveMonitor(CWebHandle* handle, const std::uint8_t* image, int imageLength) {
    if (handle == nullptr) return kChannelTransportFailed;
    const void* data = image ? static_cast<const void*>(image) : "";
    int result = handle->SendCommand("SaveMonitor", data, imageLength);
    if (result != kChannelOk) result = handle->SendCommand("SaveMonitor", data, imageLength);
    return result;
}

int SendDeleteMonitor(CWebHandle* handle, const std::uint8_t* data, int length) {
    if (handle == nullptr) return kChannelTransportFailed;
    return handle->SendCommand("DeleteMonitor", data ? static_cast<const void*>(data) : "", length);
}

int SendPasteMonitor(CWebHandle* handle, const std::string& a, const std::string& b,
                     const std::string& c, std::string& newId) {
    std::string data = a;
    data.push_back('\0');
    data += b;
    data.push_back('\0');
    data += c;
    data.push_back('\0');
    data.push_back('\0');
    return TextCommandTwice(handle, "PasteMonitor", data.data(), static_cast<int>(data.size()),
                            newId, false);
}

int SendExcuteCmd(CWebHandle* handle, const std::uint8_t* data, int length) {
    if (handle == nullptr) return kChannelTransportFailed;
    std::uint8_t* payload = nullptr;
    int payloadLength = 0;
    int result = handle->SendCommandData("ExcuteCmd", data ? static_cast<const void*>(data) : "",
                                         length, payload, payloadLength);
    if (result != kChannelOk) {
        std::free(payload);
        return kChannelUnknownReply;
    }
    if (payload == nullptr) return kChannelUnknownReply;
    result = ReadOneValueText(payload, payloadLength, handle->m_strCommandResult);
    std::free(payload);
    return result;
}

int SendAddRootName(CWebHandle* handle, const std::uint8_t* data, int length, std::string& text) {
    return TextCommandTwice(handle, "AddRootName", data ? static_cast<const void*>(data) : "",
                            length, text, true);
}

int SendAddChildName(CWebHandle* handle, const std::uint8_t* data, int length, std::string& text) {
    return TextCommandTwice(handle, "AddChildName", data ? static_cast<const void*>(data) : "",
                            length, text, true);
}

int SendDeleteFileData(CWebHandle* handle, const std::uint8_t* data, int length,
                       std::string& text) {
    return TextCommandTwice(handle, "DeleteFileData", data ? static_cast<const void*>(data) : "",
                            length, text, true);
}

int SendDownloadFile(CWebHandle* handle, const std::uint8_t* data, int length, std::string& text) {
    return TextCommandTwice(handle, "DownloadFile", data ? static_cast<const void*>(data) : "",
                            length, text, true);
}

int SendGetFileData(CWebHandle* handle, const std::uint8_t* data, int length) {
    if (handle == nullptr) return kChannelTransportFailed;
    const void* body = data ? static_cast<const void*>(data) : "";
    std::uint8_t* payload = nullptr;
    int payloadLength = 0;
    int result = handle->SendCommandData("GetFileData", body, length, payload, payloadLength);
    if (result != kChannelOk) {
        std::free(payload);
        payload = nullptr;
        result = handle->SendCommandData("GetFileData", body, length, payload, payloadLength);
    }
    if (result != kChannelOk) {
        std::free(payload);
        return result;
    }
    if (payload == nullptr) return kPackRoomExhausted;
    result = ReadOneValueText(payload, payloadLength, handle->m_strFileResult);
    std::free(payload);
    return result;
}

std::string GetFileResultText(CWebHandle* handle) {
    return handle ? handle->m_strFileResult : std::string();
}

int ReadAllFileData(const std::uint8_t* payload, int length,
                    std::map<std::string, std::string>* maps) {
    const std::uint8_t* cursor = payload;
    auto used = [&] { return static_cast<int>(cursor - payload); };
    vorn::VariableData value;
    if (ReadPackedValue(length, value, cursor) != kPackOk) return kPackValueUnreadable;
    int n = GetIntValue(value);
    for (int section = 0; section < 3; ++section) {
        for (int i = 0; i < n; ++i) {
            vorn::VariableData key, item;
            if (ReadPackedValue(length - used(), key, cursor) != kPackOk ||
                ReadPackedValue(length - used(), item, cursor) != kPackOk)
                return kPackValueUnreadable;
            maps[section].emplace(FormatVariableValue(key), FormatVariableValue(item));
        }
    }
    return used() > length ? kPackRoomExhausted : kPackOk;
}

int SendGetAllFileData(CWebHandle* handle, const std::uint8_t* data, int length) {
    if (handle == nullptr) return kChannelTransportFailed;
    for (auto& map : handle->m_fileMaps) map.clear();
    const void* body = data ? static_cast<const void*>(data) : "";
    std::uint8_t* payload = nullptr;
    int payloadLength = 0;
    int result = handle->SendCommandData("GetAllFileData", body, length, payload, payloadLength);
    if (result != kChannelOk) {
        std::free(payload);
        payload = nullptr;
        result = handle->SendCommandData("GetAllFileData", body, length, payload, payloadLength);
    }
    if (result != kChannelOk) {
        std::free(payload);
        return result;
    }
    result = ReadAllFileData(payload, payloadLength, handle->m_fileMaps);
    std::free(payload);
    return result;
}

int SendBatchCommand(const std::string& server, int port, const char* verb,
                     const std::uint8_t* data, int length, bool& connected) {
    CWebHandleGuard handle(server, port);
    connected = static_cast<bool>(handle);
    if (!connected) return 0;
    int result = handle.get()->SendCommand(verb, data, length);
    if (result != kChannelOk) result = handle.get()->SendCommand(verb, data, length);
    return result;
}
