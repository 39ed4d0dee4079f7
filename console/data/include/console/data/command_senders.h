// Senders of the monitor and file-data verbs on a held command-channel handle, and the file
// command record whose two packed forms carry the file-data verbs and "ExcuteCmd".
//
// Results: 1 success; the service's error number; -1 a transport failure; 0 an unknown reply or
// a missing payload; 5001 or 110 a payload that cannot be read. Most senders try twice;
// "AddMonitor" and "PasteMonitor" are not sent again once the request went out whole and only the
// reply was lost, since the service may already have made the object.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

class CWebHandle;

class FileCommandRecord {
public:
    FileCommandRecord() = default;
    // Kind 9, then texts 1, 2, 3, 4, 6, 7, 5, 8.
    int GetFileDataSize() const;
    int PackFileData(std::uint8_t* buffer, int room, int& written);
    // Count (the list's size), texts 1, 9, 10, then every list element.
    int GetCommandSize();
    int PackCommand(std::uint8_t* buffer, int& written, int room);

    std::string m_strText[10];  // texts 1 to 10 are m_strText[0] to m_strText[9]
    int m_nKind = 9;
    int m_nCount = 0;
    std::list<std::string> m_list;
};

int SendAddMonitor(CWebHandle* handle, const std::string& parentId, const std::uint8_t* image,
                   int imageLength, std::string& newId);
int SendSaveMonitor(CWebHandle* handle, const std::uint8_t* image, int imageLength);
int SendDeleteMonitor(CWebHandle* handle, const std::uint8_t* data, int length);
int SendPasteMonitor(CWebHandle* handle, const std::string& a, const std::string& b,
                     const std::string& c, std::string& newId);
int SendExcuteCmd(CWebHandle* handle, const std::uint8_t* data, int length);
int SendAddRootName(CWebHandle* handle, const std::uint8_t* data, int length, std::string& text);
int SendAddChildName(CWebHandle* handle, const std::uint8_t* data, int length, std::string& text);
int SendDeleteFileData(CWebHandle* handle, const std::uint8_t* data, int length, std::string& text);
int SendDownloadFile(CWebHandle* handle, const std::uint8_t* data, int length, std::string& text);
int SendGetFileData(CWebHandle* handle, const std::uint8_t* data, int length);
std::string GetFileResultText(CWebHandle* handle);
int SendGetAllFileData(CWebHandle* handle, const std::uint8_t* data, int length);
// Sends a batch parameter command ("BatchModifyFrequnce", "BatchModifyThreshold") on a handle
// of the pool for the server and web port: a first reply other than success is followed by one
// more send, whatever the reply said, and the second result stands. `connected` tells whether
// the pool gave a handle (false: nothing was sent, 0 answered); the handle goes back to the
// pool on every path.
int SendBatchCommand(const std::string& server, int port, const char* verb,
                     const std::uint8_t* data, int length, bool& connected);
// Reads a GetAllFileData payload into the three maps: 1, 5001 at the first unreadable value
// (the pairs read before it stay), 110 when the values run past the payload.
int ReadAllFileData(const std::uint8_t* payload, int length,
                    std::map<std::string, std::string>* maps);
