// Small helpers of the console's server access: the text of a Datalane error, names made from
// the clock and from entity ids, pushing texts to a data-server queue, an object's label, the
// top keys of the entity tree, and the start-up worker for monitor-template returns.
#pragma once

#include <list>
#include <string>

// "错误ID: %d,错误原因: %s\r\n" to standard output, client.log (timed) and the debugger.
void LogDatalaneError(unsigned code);
std::string DatalaneErrorText(unsigned code);

// "VEVID-ConfigTrack_<root id>" and "QVX_RefreshInfo_<root id>"; names of any length.
std::string MakeConfigTrackName(const std::string& entityId);
std::string MakeRefreshInfoQueueName(const std::string& entityId);
// The local time as FormatTimeFace writes it, every blank replaced by "-".
std::string MakeTimeStampName();

// Opens the queue (an existing one), pushes every text with the label, closes it; nothing is
// sent when the queue does not open.
void PushQueueText(const std::string& queue, const std::string& label,
                   const std::list<std::string>& texts, const std::string& server);
void PushQueueTextEx(const std::string& queue, const std::string& label, const std::string& text,
                     const std::string& server);
// Writes `zqlabel` of ZQSE\<key path>; false when the key does not open.
bool SetObjectLabel(const std::string& keyPath, const std::string& label, const std::string& unused,
                    const std::string& server);
// Appends the sub-keys of the ZQSE root except "Group" (any case).
void ListGroupKeys(std::list<std::string>& out, const std::string& unused,
                   const std::string& server);
// The start-up worker's body: measures nothing but its own run and loads nothing.
unsigned LoadTemplateReturnsThreadProc(void* labelCache);
