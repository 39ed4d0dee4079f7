// Key-change requests: shared settings under the main key ZQ_INI read and written through the
// web service's page getDBWei.json, one HTTP GET per operation. The request travels as a JSON
// record, wholly percent-encoded, in the query; the reply body is a four-byte status field
// (a decimal number read as atoi reads it; above 0 is success) followed by the payload.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>

// Operation numbers of the page.
constexpr int kDBWeiListSubKeys = 2;
constexpr int kDBWeiWriteProperty = 4;
constexpr int kDBWeiReadProperty = 7;
// Type codes of a property.
constexpr std::int32_t kDBWeiNumber = 1;
constexpr std::int32_t kDBWeiText = 2;

// One request, built for one call. Every member goes on the wire, set or not.
class DBWeiRequest {
public:
    // The JSON text (compact, members in name order, closing line feed), every byte of it
    // percent-encoded as %XX in upper case: three times the JSON's length. Built under the lock.
    std::string ToJson();
    // The JSON text itself, before the encoding.
    std::string ToJsonText();

    std::string MainKey;
    std::string SubKey;
    std::string KeyName;  // empty: SubKey itself
    std::string Data_Name;
    std::int32_t Data_Type = -1;  // 1 number, 2 text, -1 no property involved
    std::string Data_Value;
    std::int32_t ExtInt = 0;
    bool ExtBool = true;
    std::string ExtString;

private:
    std::mutex m_lock;
};

// "http://<login server>:<web port>/getDBWei.json?opt=<operation>&json=" into `out`.
void MakeDBWeiUrl(std::string& out, int operation);
// Sends the GET (time-out: DBWeiTimeout) and reads the answer. True with the body up to its first
// NUL and that length plus one; false when a step fails or the body is missing or empty.
bool SendDBWeiRequest(const std::string& url, std::string& body, int& length);
// Splits a reply body (already cut at its first NUL): the leading decimal number, as atoi reads
// it, and the bytes from the fifth on (empty when the body is shorter).
void ParseDBWeiReply(const std::string& body, int& status, std::string& payload);

// Operation 2: the names of the sub-keys of main\sub, each followed by ";"; "error" on failure.
std::string QueryDBWeiText(const std::string& mainKey, const std::string& subKey);
// Operation 4: writes the property of main\sub\keyName (main\sub when keyName is empty); true
// when the service's status is above 0.
bool ExecDBWeiRequest(const std::string& mainKey, const std::string& subKey,
                      const std::string& keyName, const std::string& name, const std::string& value,
                      std::int32_t type);
// Operation 7: the property's value as text; "error" on failure.
std::string QueryDBWeiValue(const std::string& mainKey, const std::string& subKey,
                            const std::string& keyName, const std::string& name, std::int32_t type);

// The time-out of one request in seconds (60 unless changed; tests shorten it).
void SetDBWeiTimeout(int seconds);
int GetDBWeiTimeout();
