#include "console/data/nnm_records.h"

#include <cstring>

const char* const kNnmPresetServer = "127.0.0.1";

namespace {

void PutLE32(std::uint8_t* at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) at[i] = static_cast<std::uint8_t>(value >> (8 * i));
}

std::uint32_t GetLE32(const std::uint8_t* at) {
    std::uint32_t value = 0;
    for (int i = 0; i < 4; ++i) value |= static_cast<std::uint32_t>(at[i]) << (8 * i);
    return value;
}

std::int64_t GetLE64(const std::uint8_t* at) {
    std::uint64_t value = 0;
    for (int i = 0; i < 8; ++i) value |= static_cast<std::uint64_t>(at[i]) << (8 * i);
    return static_cast<std::int64_t>(value);
}

}  // namespace

bool PutNnmText(std::uint8_t* area, std::size_t size, const std::string& text) {
    std::memset(area, 0, size);
    if (size == 0) return text.empty();
    std::size_t n = text.size() < size ? text.size() : size - 1;
    std::memcpy(area, text.data(), n);
    return n == text.size();
}

std::size_t PutNnmTextList(std::uint8_t* area, std::size_t size,
                           const std::vector<std::string>& items) {
    std::memset(area, 0, size);
    std::size_t at = 0, written = 0;
    for (const std::string& item : items) {
        // The item, its NUL, and one NUL left for the end of the list.
        if (at + item.size() + 2 > size) break;
        std::memcpy(area + at, item.data(), item.size());
        at += item.size() + 1;
        ++written;
    }
    return written;
}

std::string GetNnmText(const std::uint8_t* area, std::size_t size) {
    const void* nul = std::memchr(area, 0, size);
    std::size_t n =
        nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - area) : size;
    return std::string(reinterpret_cast<const char*>(area), n);
}

NnmCommand::NnmCommand() {
    m_bytes.fill(0);
    SetFirstServer(kNnmPresetServer);
}

bool NnmCommand::SetText1(const std::string& text) {
    return PutNnmText(&m_bytes[kText1], kTextSize, text);
}

std::size_t NnmCommand::SetText2List(const std::vector<std::string>& values) {
    return PutNnmTextList(&m_bytes[kText2], kTextSize, values);
}

bool NnmCommand::SetReplyQueue(const std::string& name) {
    return PutNnmText(&m_bytes[kReplyQueue], kTextSize, name);
}

bool NnmCommand::SetFirstServer(const std::string& address) {
    return PutNnmText(&m_bytes[kFirstServer], kNnmServerAreaSize, address);
}

bool NnmCommand::SetSecondServer(const std::string& address) {
    return PutNnmText(&m_bytes[kSecondServer], kNnmServerAreaSize, address);
}

NnmLongCommand::NnmLongCommand() {
    m_bytes.fill(0);
    SetFirstServer(kNnmPresetServer);
}

bool NnmLongCommand::SetReplyQueue(const std::string& name) {
    return PutNnmText(&m_bytes[kReplyQueue], 1024, name);
}

void NnmLongCommand::SetMethods(const Methods& m, const std::string& devicesQueue) {
    auto flag = [](const char* name, bool on) { return std::string(name) + (on ? "1" : "0"); };
    std::vector<std::string> items;
    items.push_back(m.mgline == 0 ? "mgline=0" : m.mgline == 1 ? "mgline=1" : "");
    items.push_back(flag("COMM=", m.comm));
    items.push_back(flag("CDP=", m.cdp));
    items.push_back(flag("NDP=", m.ndp));
    items.push_back(flag("Router=", m.router));
    items.push_back(flag("CalHub=", m.calHub));
    items.push_back(flag("SpoofPing=", m.spoofPing));
    items.push_back(flag("ARP=", m.arp));
    if (!devicesQueue.empty()) items.push_back("devices=" + devicesQueue);
    PutNnmTextList(&m_bytes[kOptions], kOptionsSize, items);
}

bool NnmLongCommand::SetFirstServer(const std::string& address) {
    return PutNnmText(&m_bytes[kFirstServer], kNnmServerAreaSize, address);
}

bool NnmLongCommand::SetSecondServer(const std::string& address) {
    return PutNnmText(&m_bytes[kSecondServer], kNnmServerAreaSize, address);
}

NnmWideCommand::NnmWideCommand() {
    m_bytes.fill(0);
    SetNodeId("1");
    SetKind(-1);
    SetScanQuick(1);
    SetFirstServer(kNnmPresetServer);
}

bool NnmWideCommand::SetReplyQueue(const std::string& name) {
    return PutNnmText(&m_bytes[kReplyQueue], kTextSize, name);
}

bool NnmWideCommand::SetNodeId(const std::string& id) {
    return PutNnmText(&m_bytes[kNodeId], kTextSize, id);
}

void NnmWideCommand::SetKind(std::int32_t kind) {
    PutLE32(&m_bytes[kKind], static_cast<std::uint32_t>(kind));
}

void NnmWideCommand::SetNumber(std::int32_t value) {
    PutLE32(&m_bytes[kNumber], static_cast<std::uint32_t>(value));
}

void NnmWideCommand::SetAddressRange(std::uint32_t first, std::uint32_t last) {
    PutLE32(&m_bytes[kFirstAddress], first);
    PutLE32(&m_bytes[kLastAddress], last);
}

bool NnmWideCommand::SetSubnet(const std::string& address) {
    return PutNnmText(&m_bytes[kSubnet], kTextSize, address);
}

bool NnmWideCommand::SetMask(const std::string& mask) {
    return PutNnmText(&m_bytes[kMask], kTextSize, mask);
}

void NnmWideCommand::SetScanPublic(std::int32_t flag) {
    PutLE32(&m_bytes[kScanPublic], static_cast<std::uint32_t>(flag));
}

void NnmWideCommand::SetScanQuick(std::int32_t flag) {
    PutLE32(&m_bytes[kScanQuick], static_cast<std::uint32_t>(flag));
}

std::size_t NnmWideCommand::SetCommunities(const std::vector<std::string>& names) {
    return PutNnmTextList(&m_bytes[kCommunities], kListSize, names);
}

void NnmWideCommand::SetThreadCount(std::int32_t count) {
    PutNnmText(&m_bytes[kThreads], kListSize, "devthread=" + std::to_string(count));
}

bool NnmWideCommand::SetFirstServer(const std::string& address) {
    return PutNnmText(&m_bytes[kFirstServer], kNnmServerAreaSize, address);
}

bool NnmWideCommand::SetSecondServer(const std::string& address) {
    return PutNnmText(&m_bytes[kSecondServer], kNnmServerAreaSize, address);
}

NnmScanStatus::NnmScanStatus() : m_strServer(kNnmPresetServer) {}

bool NnmScanStatus::Read(const std::uint8_t* block, std::size_t length) {
    std::array<std::uint8_t, kNnmScanStatusSize> bytes{};
    PutNnmText(&bytes[24], kNnmServerAreaSize, kNnmPresetServer);
    if (block && length > 0)
        std::memcpy(bytes.data(), block, length < bytes.size() ? length : bytes.size());
    m_nFirst = static_cast<std::int32_t>(GetLE32(&bytes[0]));
    m_nSecond = static_cast<std::int32_t>(GetLE32(&bytes[4]));
    m_nThird = static_cast<std::int32_t>(GetLE32(&bytes[8]));
    m_tmStart = vorn::TimeFace(GetLE64(&bytes[16]));
    m_strServer = GetNnmText(&bytes[24], kNnmServerAreaSize);
    m_strText = GetNnmText(&bytes[124], kNnmServerAreaSize);
    return block && length >= kNnmScanStatusSize;
}

AlertTestRecord::AlertTestRecord() { m_bytes.fill(0); }

bool AlertTestRecord::SetArea(int index, const std::string& text) {
    if (index < 0 || index >= 6) return false;
    return PutNnmText(&m_bytes[kAreaOffsets[index]], kAreaSizes[index], text);
}
