// The fixed-size binary records of the network-management service's command queue, built byte
// by byte at their offsets (little-endian integers, NUL-terminated code-page texts in zeroed
// areas). Sizes never vary with the content. A text longer than its area is cut so that the area
// keeps its closing NUL; a NUL-separated list ends before the first item that does not fit.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/values/time_face.h"

// Writes `text` into an area of `size` bytes (which it zeroes first), cut to size - 1 bytes.
// False when the text was cut.
bool PutNnmText(std::uint8_t* area, std::size_t size, const std::string& text);
// Writes the items one after the other, each with its closing NUL, into a zeroed area of `size`
// bytes, leaving at least one NUL at the end; stops before the first item that does not fit.
// Returns the number of items written.
std::size_t PutNnmTextList(std::uint8_t* area, std::size_t size,
                           const std::vector<std::string>& items);
// The text at the start of an area: up to its first NUL, or the whole area without one.
std::string GetNnmText(const std::uint8_t* area, std::size_t size);

constexpr std::size_t kNnmCommandSize = 3272;
constexpr std::size_t kNnmWideCommandSize = 8416;
constexpr std::size_t kNnmScanStatusSize = 224;
constexpr std::size_t kAlertTestRecordSize = 7168;
constexpr std::size_t kNnmServerAreaSize = 100;
extern const char* const kNnmPresetServer;  // "127.0.0.1"

// The record of most commands: two texts, the reply queue and two server areas.
class NnmCommand {
public:
    static constexpr std::size_t kText1 = 0, kText2 = 1024, kReplyQueue = 2048, kFirstServer = 3072,
                                 kSecondServer = 3172, kTextSize = 1024;
    NnmCommand();
    bool SetText1(const std::string& text);
    // Text 2 as a NUL-separated list of values.
    std::size_t SetText2List(const std::vector<std::string>& values);
    bool SetReplyQueue(const std::string& name);
    bool SetFirstServer(const std::string& address);
    bool SetSecondServer(const std::string& address);
    std::string GetReplyQueue() const { return GetNnmText(&m_bytes[kReplyQueue], kTextSize); }

    const std::uint8_t* data() const { return m_bytes.data(); }
    std::uint8_t* data() { return m_bytes.data(); }
    static constexpr std::size_t size() { return kNnmCommandSize; }

private:
    std::array<std::uint8_t, kNnmCommandSize> m_bytes;
};

// The discovery request with the methods chosen: reply queue, option list, server areas.
class NnmLongCommand {
public:
    static constexpr std::size_t kReplyQueue = 0, kOptions = 1024, kOptionsSize = 2048,
                                 kFirstServer = 3072, kSecondServer = 3172;
    // The methods of the discovery-method dialog; mgline -1 when neither choice was made.
    struct Methods {
        int mgline = -1;
        bool comm = false, cdp = false, ndp = false, router = false, calHub = false,
             spoofPing = false, arp = false;
    };
    NnmLongCommand();
    bool SetReplyQueue(const std::string& name);
    // "mgline=0" / "mgline=1" / "" then "COMM=", "CDP=", "NDP=", "Router=", "CalHub=",
    // "SpoofPing=", "ARP=", each followed by 1 or 0; then "devices=<queue>" when a device-list
    // queue is named.
    void SetMethods(const Methods& methods, const std::string& devicesQueue = std::string());
    bool SetFirstServer(const std::string& address);
    bool SetSecondServer(const std::string& address);

    const std::uint8_t* data() const { return m_bytes.data(); }
    std::uint8_t* data() { return m_bytes.data(); }
    static constexpr std::size_t size() { return kNnmCommandSize; }

private:
    std::array<std::uint8_t, kNnmCommandSize> m_bytes;
};

// The discovery request of the device-discovery dialog (code 3).
class NnmWideCommand {
public:
    static constexpr std::size_t kReplyQueue = 0, kNodeId = 1024, kKind = 2048, kNumber = 2052,
                                 kFirstAddress = 2056, kLastAddress = 2060, kSubnet = 2064,
                                 kMask = 3088, kScanPublic = 4112, kScanQuick = 4116,
                                 kCommunities = 4120, kThreads = 6168, kFirstServer = 8216,
                                 kSecondServer = 8316, kTextSize = 1024, kListSize = 2048;
    NnmWideCommand();
    bool SetReplyQueue(const std::string& name);
    bool SetNodeId(const std::string& id);
    // 0 address range, 1 subnet, 2 from a seed address.
    void SetKind(std::int32_t kind);
    void SetNumber(std::int32_t value);
    // IPv4 addresses as 32-bit numbers in host order.
    void SetAddressRange(std::uint32_t first, std::uint32_t last);
    bool SetSubnet(const std::string& address);
    bool SetMask(const std::string& mask);
    void SetScanPublic(std::int32_t flag);
    void SetScanQuick(std::int32_t flag);
    std::size_t SetCommunities(const std::vector<std::string>& names);
    // "devthread=<n>".
    void SetThreadCount(std::int32_t count);
    bool SetFirstServer(const std::string& address);
    bool SetSecondServer(const std::string& address);

    const std::uint8_t* data() const { return m_bytes.data(); }
    std::uint8_t* data() { return m_bytes.data(); }
    static constexpr std::size_t size() { return kNnmWideCommandSize; }

private:
    std::array<std::uint8_t, kNnmWideCommandSize> m_bytes;
};

// The answer to the progress query (code 12).
class NnmScanStatus {
public:
    NnmScanStatus();
    // Reads the fields from an answer block; what the block lacks keeps the preset. False when
    // the block is shorter than the record.
    bool Read(const std::uint8_t* block, std::size_t length);

    std::int32_t m_nFirst = 0;  // the statistics dialog's two counters
    std::int32_t m_nSecond = 0;
    std::int32_t m_nThird = 0;
    vorn::TimeFace m_tmStart;  // start of the discovery
    std::string m_strServer;   // preset "127.0.0.1"
    std::string m_strText;
};

// The alert service's test record, filled by the e-mail and SMS test dialogs and pushed to
// "alertmq": text areas of 1024 bytes at 0, 1024, 2048, 3072 and 6144 and one of 2048 at 4096.
class AlertTestRecord {
public:
    static constexpr std::size_t kAreaOffsets[6] = {0, 1024, 2048, 3072, 4096, 6144};
    static constexpr std::size_t kAreaSizes[6] = {1024, 1024, 1024, 1024, 2048, 1024};
    AlertTestRecord();
    // Area 0 to 5 in offset order; false for another index or a cut text.
    bool SetArea(int index, const std::string& text);

    const std::uint8_t* data() const { return m_bytes.data(); }
    static constexpr std::size_t size() { return kAlertTestRecordSize; }

private:
    std::array<std::uint8_t, kAlertTestRecordSize> m_bytes;
};
