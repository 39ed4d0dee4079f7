// What the console data code needs of the program that links it: texts by id, the report of a
// missing Cipherpad, the clock and sleep that the pools' waits and the caches' rules use, and
// what the login established (server address, web port, user id, single-server mode).
// The console's core installs its own host at start-up; without one the default host answers
// (empty texts, the report on standard error, the system clock, real sleeps). Tests install a
// host that moves time without waiting.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "foundation/values/variable_data.h"

class CDataHost {
public:
    virtual ~CDataHost() = default;
    // The text of a resource id in the current language; empty when the id has no text.
    virtual std::string LoadText(int id);
    // Tells the operator that Cipherpad.dll cannot be loaded. The caller ends the process after
    // it (exit code 0).
    virtual void ReportMissingCipherpad(const char* message);
    // Ends the process after the report; tests override it to record the call instead.
    virtual void ExitProcess(int code);
    // Seconds since 1970 (UTC).
    virtual std::int64_t Now();
    // Blocks the calling thread for about `milliseconds`.
    virtual void Sleep(int milliseconds);

    // The data server the operator logged in to (empty before the login).
    virtual std::string GetServerAddress();
    // The web service's HTTP port on that server (8121 unless the login learnt another).
    virtual int GetWebPort();
    // The logged-in user's id (empty before the login).
    virtual std::string GetUserId();
    // True when the console runs in single-server mode (every request goes to the login server).
    virtual bool IsSingleServer();
    // Calls a function of a plug-in library the program preloaded, with a list of values. True
    // without calling anything when the library or the function is not preloaded; false when
    // the call failed. The default host preloads nothing.
    virtual bool CallPreloadedFunction(const std::string& library, const std::string& function,
                                       std::list<vorn::VariableData>& values);
};

// The host in use; never null.
CDataHost& GetDataHost();
// Installs a host (owned by the caller, alive until replaced); null restores the default.
void SetDataHost(CDataHost* host);

// Text ids the data code asks for.
constexpr int kTextTimePattern = 185;  // the handle log's time pattern, to the second
