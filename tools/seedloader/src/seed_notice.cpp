#include "seed_notice.h"

#include "platform/modules.h"
#include "platform/win_app.h"

int ShowSeedNotice(const std::string& text) {
    using ZqMessageBoxFn = int (*)(const char*, const char*, int, CWnd*);
    HMODULE library = LoadLibraryA("NoticeBox.dll");
    if (library == nullptr) return -1;
    int result = -1;
    if (auto box = reinterpret_cast<ZqMessageBoxFn>(GetProcAddress(library, "ZqMessageBox")))
        result = box(text.c_str(), "", 0, nullptr);
    FreeLibrary(library);
    return result;
}
