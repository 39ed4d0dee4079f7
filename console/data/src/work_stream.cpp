// The monitor work stream on a command-channel handle: the request frames, the head, the chunks
// of packed records and the end marker, and the two deserialisers.
#include <cstdio>
#include <cstring>
#include <thread>

#include "console/data/packed_reader.h"
#include "console/data/task_record.h"
#include "console/data/web_handle.h"
#include "foundation/values/variable_data.h"
#include "platform/debug_output.h"

namespace {

constexpr std::uint8_t kStartBytes[] = {0x53, 0x74, 0x61, 0x72, 0x74, 0x0A, 0x0A};
constexpr std::uint8_t kEndBytes[] = {0x45, 0x6E, 0x64, 0x2E, 0x2E, 0x0A, 0x0A};
constexpr int kMaxHeadBytes = 199;
constexpr int kMaxChunkBytes = 1024 * 1024;
constexpr int kParameterTail = 11;

std::string ParameterBody(const std::list<std::string>& ids) {
    std::string body = "getsub=0";
    body.push_back('\0');
    for (const std::string& id : ids) {
        body += id;
        body.push_back('\0');
    }
    body.append(kParameterTail, '\0');
    return body;
}

// Unpacks the records of one chunk into the handle's list; a malformed record ends the chunk.
void UnpackChunk(CWebHandle* handle, const WorkChunk& chunk, bool full) {
    int position = 0;
    while (position < chunk.length) {
        const std::uint8_t* at = chunk.block.get() + position;
        int remaining = chunk.length - position;
        int kind = 0;
        if (!PackedReader(at, remaining).Int(kind)) return;
        TaskRecord* record = CreateTaskRecord(kind);
        if (record == nullptr) return;
        int consumed = 0;
        int result = full ? UnpackFullRecord(*record, at, remaining, consumed)
                          : UnpackStateRecord(*record, at, remaining, consumed);
        if (result != kPackOk || consumed <= 0) {
            delete record;
            return;
        }
        position += consumed;
        handle->m_records.push_back(record);
    }
}

void RunDeserialiser(CWebHandle* handle, bool full) {
    for (;;) {
        WorkChunk chunk;
        {
            std::unique_lock<std::mutex> lock(handle->m_chunkLock);
            // Wait for a chunk, or for the reader to end with the queue drained.
            handle->m_chunkSignal.wait(lock, [&] {
                if (!handle->m_chunks.empty()) return true;
                std::lock_guard<std::mutex> readers(handle->m_readerLock);
                return handle->m_nRunningReaders <= 0;
            });
            if (handle->m_chunks.empty()) break;
            chunk = std::move(handle->m_chunks.front());
            handle->m_chunks.pop_front();
        }
        UnpackChunk(handle, chunk, full);
    }
    if (!full) {
        OutputDebugStringA("end unser function \r\n");
        std::lock_guard<std::mutex> lock(handle->m_chunkLock);
        --handle->m_nRunningDeserialisers;
    }
}

}  // namespace

bool IsEndMarker(const std::uint8_t* block, int length) {
    return block != nullptr && length >= 7 && std::memcmp(block, kEndBytes, 7) == 0;
}

std::string ReadHeadVersion(const std::uint8_t* head, int length) {
    std::string text(reinterpret_cast<const char*>(head), static_cast<std::size_t>(length));
    auto at = text.find("Version=");
    if (at == std::string::npos) return std::string();
    at += 8;
    auto end = text.find('\n', at);
    if (end == std::string::npos) return std::string();
    return text.substr(at, end - at);
}

void CWebHandle::EndReader() {
    {
        std::lock_guard<std::mutex> chunks(m_chunkLock);
        std::lock_guard<std::mutex> readers(m_readerLock);
        --m_nRunningReaders;
    }
    m_chunkSignal.notify_all();
}

int CWebHandle::ReadWorkStream() {
    auto fail = [&](const std::string& text) {
        std::printf("%s", text.c_str());
        m_strLastError = text;
        EndReader();
        Disconnect();
        return kChannelTransportFailed;
    };
    std::string parameters = ParameterBody(m_ids);
    const char* verb = m_bFullData ? "GetSerialFullData.op" : "GetSerialStatData.op";
    if (!EnsureConnection() || !m_pHttp) return fail("init http error:\r\n");
    if (!SendText(verb)) return fail(std::string("Send Cmd ") + verb + " failed\r\n");
    if (!SendFrame(static_cast<int>(parameters.size()), parameters.data()))
        return fail("Send SendChar  failed\r\n");

    int headLength = 0;
    bool isCount = false;
    if (!ReadLength(m_nRecvTimeout, headLength, isCount)) return fail("head error:short\r\n");
    if (!isCount) return fail("head error:no count\r\n");
    if (headLength < 0 || headLength > kMaxHeadBytes) return fail("head error:length\r\n");
    std::uint8_t head[kMaxHeadBytes + 1];
    int got = 0;
    if (!ReadExact(head, headLength, m_nRecvTimeout, got))
        return fail("error:" + std::to_string(got) + "\r\n");
    if (headLength <= 6 || std::memcmp(head, kStartBytes, 7) != 0)
        return fail("head error:no head\r\n");
    if (ReadHeadVersion(head, headLength) != "1.5") return fail("head error:version error\r\n");

    for (;;) {
        int length = 0;
        if (!ReadLength(m_nRecvTimeout, length, isCount)) return fail("error:short length\r\n");
        if (!isCount) return fail("Data error:format error\r\n");
        if (length < 0 || length > kMaxChunkBytes) return fail("Data error:chunk length\r\n");
        WorkChunk chunk;
        chunk.length = length;
        // Filled by the read below; nothing past the received bytes is ever read.
        chunk.block =
            std::make_unique_for_overwrite<std::uint8_t[]>(static_cast<std::size_t>(length) + 1);
        if (!ReadExact(chunk.block.get(), length, m_nRecvTimeout, got))
            return fail("error:" + std::to_string(got) + "\r\n");
        if (IsEndMarker(chunk.block.get(), length)) {
            EndReader();
            return kChannelOk;
        }
        {
            std::lock_guard<std::mutex> lock(m_chunkLock);
            m_chunks.push_back(std::move(chunk));
            if (!m_bFullData && m_pfnChunkArrived) m_pfnChunkArrived(this);
        }
        m_chunkSignal.notify_all();
    }
}

int CWebHandle::FetchFullData(const std::list<std::string>& ids, const std::string& server,
                              int timeout) {
    m_bSubObjects = 0;
    m_nRunningReaders = 0;
    m_nRunningDeserialisers = 0;
    m_bFullData = 1;
    m_records.clear();
    m_ids = ids;
    m_nRecvTimeout = timeout;
    m_strServer = server;
    int result = kChannelTransportFailed;
    for (int attempt = 0; attempt < 2 && result != kChannelOk; ++attempt) {
        {
            // A failed attempt's chunks are dropped, so no record arrives twice.
            std::lock_guard<std::mutex> lock(m_chunkLock);
            m_chunks.clear();
        }
        {
            std::lock_guard<std::mutex> lock(m_readerLock);
            m_nRunningReaders = 1;
        }
        result = ReadWorkStream();
    }
    if (result == kChannelOk) UnpackFullChunks(this);
    std::printf("lst momitor count is %d\r\n", static_cast<int>(m_records.size()));
    return result;
}

void UnpackStateChunks(CWebHandle* handle) { RunDeserialiser(handle, false); }

void UnpackFullChunks(CWebHandle* handle) { RunDeserialiser(handle, true); }

int StartMonitorWorkFetch(CWebHandle* handle, const std::list<std::string>& ids,
                          const std::string& server, int timeout) {
    if (handle == nullptr) return kChannelTransportFailed;
    handle->m_bSubObjects = 0;
    handle->m_bFullData = 0;
    handle->m_records.clear();
    {
        std::lock_guard<std::mutex> lock(handle->m_chunkLock);
        handle->m_chunks.clear();
        handle->m_nRunningDeserialisers = 1;
    }
    handle->m_ids = ids;
    handle->m_nRecvTimeout = timeout;
    handle->m_strServer = server;
    {
        std::lock_guard<std::mutex> lock(handle->m_readerLock);
        handle->m_nRunningReaders = 1;
    }
    int readerResult = kChannelTransportFailed;
    std::thread reader([&] { readerResult = handle->ReadWorkStream(); });
    std::thread deserialiser([&] { UnpackStateChunks(handle); });
    reader.join();
    deserialiser.join();
    return readerResult;
}
