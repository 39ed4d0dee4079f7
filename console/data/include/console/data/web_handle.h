// The binary command channel of the web service. A CWebHandle is one connection, opened with an
// HTTP GET of /GetMonitorWork.op (no HTTP answer is read), on which length-prefixed frames
// travel both ways:
//
//   0x03 (a 32-bit integer value's tag), 32-bit little-endian body length N, N body bytes
//
// Commands are the bare verb, or the verb, a zero byte and the data. Replies begin with
// "error=<n>" (result n), "ok..=" (result 1, payload after the prefix) or anything else
// (result 0); -1 is a transport failure, after which the handle is always disconnected.
//
// Limits (SetCommandChannelLimits): a frame longer than the largest frame (256 MiB) or with a
// negative length fails without allocating; every wait ends after the wait bound (60 s) when the
// caller asked for none (-1), so a silent peer hangs no thread. A wait bound of -1 removes it.
//
// Locks: the pool's lock guards the free list; on a handle the first lock guards the running
// reader count, the second the chunk queue, the deserialiser count and the chunk callback.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <string>

namespace vorn {
class HttpClient;
class TcpSocket;
}  // namespace vorn
class TaskRecord;

constexpr int kChannelTransportFailed = -1;
constexpr int kChannelUnknownReply = 0;
constexpr int kChannelOk = 1;

struct CommandChannelLimits {
    int maxFrameBytes = 256 * 1024 * 1024;
    int waitSeconds = 60;  // -1: no bound
};
void SetCommandChannelLimits(const CommandChannelLimits& limits);
CommandChannelLimits GetCommandChannelLimits();

struct WorkChunk {
    int length = 0;
    std::unique_ptr<std::uint8_t[]> block;
};

class CWebHandle {
public:
    CWebHandle();
    ~CWebHandle();
    CWebHandle(const CWebHandle&) = delete;
    CWebHandle& operator=(const CWebHandle&) = delete;

    // Sets the reconnect flag when the address or port differs, then stores both.
    void SetTarget(const std::string& server, int port);
    // A retargeted or unconnected handle connects; a connected one whose peer has closed (seen
    // without waiting) is replaced; otherwise "helo" is sent and a failed write reconnects.
    bool EnsureConnection();
    // Sends the GET that opens the channel; 1 when sent. The handle's stream then takes the
    // connection over.
    int Connect();
    void Disconnect();
    bool IsConnected() const { return m_pHttp != nullptr; }

    bool SendFrame(int length, const void* body);
    bool SendText(const std::string& text);
    // A new zero-filled block of N + 2 bytes (release with free) and N + 2; false on a short
    // read, a head that is not a 32-bit integer value, or a length outside 0..the largest frame.
    bool ReadFrame(std::uint8_t*& buffer, int& length);

    // 1 when a reply frame was read, -1 otherwise (disconnected, last-error text set, and
    // m_bRequestSent telling whether the whole request had gone out before the failure).
    int Exchange(const char* verb, const void* data, int dataLength, std::uint8_t*& reply,
                 int& replyLength);
    int SendCommand(const char* verb, const void* data, int dataLength);
    int SendCommandText(const char* verb, const void* data, int dataLength, std::string& text);
    // For "ok..=" a new block (malloc; the caller frees it) with the N - 3 payload bytes.
    int SendCommandData(const char* verb, const void* data, int dataLength, std::uint8_t*& payload,
                        int& payloadLength);

    // The full-data fetch on the calling thread: 1 when the stream ended with its end marker
    // (first or second attempt; the chunks of a failed first attempt are dropped), else -1.
    int FetchFullData(const std::list<std::string>& ids, const std::string& server, int timeout);
    // One reader attempt: 1 after the end marker, -1 on any failure (disconnected).
    int ReadWorkStream();

    // Mode and identity.
    unsigned char m_bFullData = 0;
    unsigned char m_bSubObjects = 0;
    std::string m_strServer;
    std::list<std::string> m_ids;
    int m_nRecvTimeout = -1;
    int m_nSendTimeout = -1;
    std::unique_ptr<vorn::HttpClient> m_pHttp;
    std::unique_ptr<vorn::TcpSocket> m_pStream;
    int m_nPort = 0;
    unsigned char m_bReconnect = 0;
    std::string m_strLastError;
    bool m_bRequestSent = false;
    void (*m_pfnChunkArrived)(CWebHandle*) = nullptr;
    void* m_pCallbackContext = nullptr;  // for the callback's own use
    std::string m_strCommandResult;
    std::list<TaskRecord*> m_records;
    std::map<std::string, std::string> m_fileMaps[3];
    std::list<WorkChunk> m_chunks;
    std::string m_strFileResult;
    int m_nRunningReaders = 0;
    int m_nRunningDeserialisers = 0;
    std::mutex m_readerLock;
    std::mutex m_chunkLock;
    std::condition_variable m_chunkSignal;  // a chunk queued, or the reader ended

private:
    int WaitSeconds(int requested) const;
    bool ReadExact(std::uint8_t* buffer, int count, int timeout, int& got);
    bool ReadLength(int timeout, int& length, bool& isCount);
    bool PeerClosedWhileIdle();
    void EndReader();
};

// Reply helpers.
int ParseErrorReply(const std::uint8_t* reply, int length);
std::string ParseOkText(const std::uint8_t* reply, int length);
const std::uint8_t* ParseOkPayload(const std::uint8_t* reply, int length, int& payloadLength);

// Head and end frames of the work stream.
bool IsEndMarker(const std::uint8_t* block, int length);
std::string ReadHeadVersion(const std::uint8_t* head, int length);

// The state-data fetch: a reader thread queues chunks while a second thread unpacks them; both
// have ended when it returns. 1 when the stream ended with its end marker, -1 when the reader
// failed (the records unpacked before the failure stay in the handle's list).
int StartMonitorWorkFetch(CWebHandle* handle, const std::list<std::string>& ids,
                          const std::string& server, int timeout);
void UnpackStateChunks(CWebHandle* handle);
void UnpackFullChunks(CWebHandle* handle);

// Login requests.
bool SendGetInitStat(CWebHandle* handle);
int SendGetMiddleVersion(CWebHandle* handle, std::string& first, std::string& second);
