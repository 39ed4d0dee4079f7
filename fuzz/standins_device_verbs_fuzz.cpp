// Feeds arbitrary bytes to the stand-in web service's readers of device data trees
// (SaveDeviceProperty), configuration-file records and command bodies (ExcuteCmd).
#include <cstdint>
#include <string>

#include "device_verbs.h"
#include "file_data_verbs.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    standins::web::CheckDevicePropertyBody(bytes);
    standins::web::CheckFileDataBody(bytes);
    standins::web::CheckCommandBody(bytes);
    return 0;
}
