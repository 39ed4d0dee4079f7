// Service 4: the server's clock, its state, ini entries, file download and registration.
#pragma once

#include <atomic>
#include <climits>
#include <cstdint>
#include <mutex>
#include <string>

#include "ini_files.h"
#include "request.h"
#include "session.h"
#include "sql.h"

namespace standins {

enum SystemStatus : int32_t {
    kStateFlag = 401,  // the state query's "flag set" answer
    kNoSuchFile = 301,
    kFileNameRefused = 302,
    kFileEmpty = 303,
    kFileUnreadable = 304,
    kIniEntryRefused = 305,
    kRegistrationRefused = 306,
    kRegistrationFailed = 307,
};

// Where the state query reads its flag: this ini entry set to 1 answers 401.
constexpr const char* kStateIniFile = "dataserver.ini";
constexpr const char* kStateIniSection = "zqmc";
constexpr const char* kStateIniKey = "state";

class SystemService {
public:
    // `clock`: the time the server tells (seconds since 1970), kSystemClock for the system's;
    // none: always the system's.
    SystemService(std::string ini_dir, std::string files_dir,
                  const std::atomic<int64_t>* clock = nullptr)
        : ini_(std::move(ini_dir)), files_dir_(std::move(files_dir)), clock_(clock) {}
    static constexpr int64_t kSystemClock = INT64_MIN;
    bool Open(const std::string& registry_path, std::string* error);

    // Resolves a client's file name inside the files folder: relative, with '/' or '\' between
    // components, none of them empty, "." or "..", and no way out through a link. Empty on refusal.
    std::string ResolveFile(const std::string& name) const;

    std::string Handle(const Request& request, Session& session);
    IniFiles& ini() { return ini_; }

private:
    std::string ReadIni(const Request& request);
    int32_t WriteIni(const Request& request);
    std::string GetFile(const Request& request);
    int32_t Register(const Request& request);

    IniFiles ini_;
    std::string files_dir_;
    const std::atomic<int64_t>* clock_;
    std::mutex registry_mutex_;
    SqlDb registry_;
};

}  // namespace standins
