// Records of notices: the main frame's event notice, the central control unit's task-server
// error, and the change notice one console sends to the others through their notification
// queues. The change notice is a wire layout of 5188 bytes (integers little-endian) copied over
// the record from the queue message, so its fields are read and written at their offsets, never
// through a struct.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

// The main frame's record of one event notice.
struct CTEvent {
    std::int32_t idLow;
    std::int32_t idHigh;
    char text[1024];
    char objectKey[1028];
    std::int32_t kind;
};
// Both halves of the id and the kind -1, both text areas zeroed.
void InitCTEvent(CTEvent& event);

// An error the central control unit reports about a task server: the server's id and three
// texts. Handed to the main frame (message 2222, wParam), which owns it from then on.
struct HqU_ERROR {
    std::string m_strServerId;
    std::string m_strText1;
    std::string m_strText2;
    std::string m_strText3;
};

class ClientUpdateRecord {
public:
    static constexpr std::size_t kSize = 5188;
    static constexpr std::size_t kKeyOffset = 4, kKeySize = 1025;
    static constexpr std::size_t kOperationOffset = 1032;
    static constexpr std::size_t kSenderOffset = 1036, kSenderSize = 50;
    static constexpr std::size_t kSpareOffset = 1088;
    static constexpr std::size_t kBodyOffset = 1092, kBodySize = 4096;

    // Kind 1, operation 4, the int32 at 1088 zero, key, sender and body zeroed; the reserved
    // bytes are left as they are.
    void Init();
    // Copies a received block over the record: at most kSize bytes; the last byte of each text
    // area is then NUL, whatever the block held there.
    void CopyFrom(const void* block, std::size_t length);

    std::int32_t Kind() const { return ReadInt(0); }
    std::int32_t Operation() const { return ReadInt(kOperationOffset); }
    std::int32_t Spare() const { return ReadInt(kSpareOffset); }
    // The zero-terminated texts, never read past their areas.
    std::string Key() const { return ReadText(kKeyOffset, kKeySize); }
    std::string Sender() const { return ReadText(kSenderOffset, kSenderSize); }
    std::string Body() const { return ReadText(kBodyOffset, kBodySize); }

    void SetKind(std::int32_t value) { WriteInt(0, value); }
    void SetOperation(std::int32_t value) { WriteInt(kOperationOffset, value); }
    // Texts longer than their area are cut, keeping the terminating NUL.
    void SetKey(const std::string& text) { WriteText(kKeyOffset, kKeySize, text); }
    void SetSender(const std::string& text) { WriteText(kSenderOffset, kSenderSize, text); }
    void SetBody(const std::string& text) { WriteText(kBodyOffset, kBodySize, text); }

    const std::uint8_t* Bytes() const { return bytes_.data(); }

private:
    std::int32_t ReadInt(std::size_t offset) const;
    void WriteInt(std::size_t offset, std::int32_t value);
    std::string ReadText(std::size_t offset, std::size_t size) const;
    void WriteText(std::size_t offset, std::size_t size, const std::string& text);

    std::array<std::uint8_t, kSize> bytes_{};
};

// Four texts, empty after construction.
struct TextQuadRecord {
    std::string text1, text2, text3, text4;
};
// Assigns a text to the record's first text.
void SetRecordText(TextQuadRecord& record, const std::string& text);

// The key access of a network-configuration job: server, main key, handle, current path, the
// path mode (8) and the result of the last key operation (1).
struct KeyAccessRecord {
    std::string serverAddress;
    std::string mainKey;
    void** keyHandle = nullptr;
    std::string keyPath;
    std::int32_t pathMode = 8;
    std::int32_t lastResult = 1;
};
