// Install path lookup in the registry.
#include "install_path.h"

#include <strings.h>

#include "platform/last_error.h"
#include "platform/registry.h"

namespace datalane {

std::string ReadInstallPath() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0, KEY_READ, &key) !=
            ERROR_SUCCESS &&
        RegOpenKeyExA(HKEY_LOCAL_MACHINE, "SOFTWARE\\ZQSoft\\Quillet", 0,
                      KEY_READ | KEY_WOW64_64KEY, &key) != ERROR_SUCCESS)
        return std::string();
    std::string path;
    char name[1024];
    BYTE data[1024];
    for (DWORD index = 0;; ++index) {
        DWORD nameSize = sizeof(name);
        DWORD dataSize = sizeof(data);
        DWORD type = 0;
        // A value whose name or data does not fit its buffer ends the search as well.
        if (RegEnumValueA(key, index, name, &nameSize, nullptr, &type, data, &dataSize) !=
            ERROR_SUCCESS)
            break;
        if (::strcasecmp(name, "InstallPath") == 0) {
            std::size_t n = 0;
            while (n < dataSize && data[n] != 0) ++n;
            path.assign(reinterpret_cast<const char*>(data), n);
            break;
        }
    }
    RegCloseKey(key);
    return path;
}

}  // namespace datalane
