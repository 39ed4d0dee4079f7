#include "textpack/textpack.h"

#include <dlfcn.h>

#include <string>
#include <string_view>

#include "platform/modules.h"
#include "platform/resources.h"

namespace {

// This module's handle as the resource calls know it: found through our own file name.
HMODULE OwnModule() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<const void*>(&LoadStirng), &info) == 0 || info.dli_fname == nullptr)
        return nullptr;
    std::string_view path(info.dli_fname);
    std::size_t slash = path.find_last_of('/');
    std::string file(slash == std::string_view::npos ? path : path.substr(slash + 1));
    return GetModuleHandleA(file.c_str());
}

}  // namespace

extern "C" __attribute__((visibility("default"))) int LoadStirng(unsigned int id, char* buffer,
                                                                 int size) {
    if (buffer == nullptr || size <= 0) return 0;
    buffer[0] = '\0';
    HMODULE module = OwnModule();
    if (module == nullptr) return 0;
    return LoadStringA(module, id, buffer, size);
}
