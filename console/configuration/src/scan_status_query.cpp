#include "console/configuration/scan_status_query.h"

#include "console/data/data_host.h"
#include "console/data/nnm_commands.h"
#include "console/data/nnm_records.h"
#include "console/data/value_conversion.h"
#include "platform/crt.h"

namespace {

constexpr int kStatusCode = 9;

bool StandsForLoginServer(const std::string& address) {
    return address.empty() || address == "127.0.0.1" || _stricmp(address.c_str(), "localhost") == 0;
}

}  // namespace

std::string ResolveScanServer(const std::string& address) {
    return StandsForLoginServer(address) ? GetDataHost().GetServerAddress() : address;
}

ScanServiceStatus QueryScanStatus(const std::string& taskServer, ScanQueryAreas areas) {
    ScanServiceStatus status;
    CDataHost& host = GetDataHost();
    const std::string target = ResolveScanServer(taskServer);
    NnmCommand record;
    if (areas == ScanQueryAreas::kTaskServer)
        record.SetFirstServer(host.IsSingleServer() ? host.GetServerAddress() : target);
    vorn::VariableData answer;
    if (RequestNnmAnswer(target, kStatusCode, record, kScanStatusWaitMs, answer) != 1)
        return status;
    status.answered = true;
    status.running = VariableDataToInt(answer);
    return status;
}
