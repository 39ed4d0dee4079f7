#include "console/controls/excel_delivery.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <utility>

#include "console/controls/safe_file_name.h"
#include "console/core/handed_text.h"
#include "console/core/view_event_bus.h"
#include "console/data/console_utilities.h"
#include "outside_office/excel_export.h"
#include "platform/messages.h"
#include "platform/process.h"
#include "platform/profile.h"

namespace {

constexpr UINT kMsgStatusText = 2170;
constexpr int kMainFrameCode = 1;

std::mutex g_deliveryLock;
ExcelDeliveryHooks g_deliveryHooks;

ExcelDeliveryHooks CurrentHooks() {
    std::lock_guard<std::mutex> lock(g_deliveryLock);
    return g_deliveryHooks;
}

// Makes the folder and the folders above it; true when it exists afterwards.
bool MakeFolders(const std::string& folder) {
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    struct stat info {};
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

ExcelDeliveryHooks SetExcelDeliveryHooks(ExcelDeliveryHooks hooks) {
    std::lock_guard<std::mutex> lock(g_deliveryLock);
    return std::exchange(g_deliveryHooks, std::move(hooks));
}

std::string ExcelExportFolder() {
    char folder[1024] = {};
    GetPrivateProfileStringA("Client", "ExportFolder", "", folder, sizeof folder,
                             (GetModuleFolder() + "config.ini").c_str());
    std::string result = folder;
    if (result.empty()) {
        const char* home = std::getenv("HOME");
        result = std::string(home && *home ? home : "/tmp") + "/Documents/Tarvex";
    }
    while (result.size() > 1 && result.back() == '/') result.pop_back();
    return result;
}

bool DeliverExcelBook(const office::ExcelExport& book, const std::string& firstSheet,
                      std::string* path) {
    const ExcelDeliveryHooks hooks = CurrentHooks();
    const std::time_t now = hooks.now ? hooks.now() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &local);
    const std::string folder = ExcelExportFolder();
    if (!MakeFolders(folder)) return false;
    const std::string file = folder + "/" + MakeSafeFileName(firstSheet + "-" + stamp + ".xlsx");
    if (!book.Save(file)) return false;
    if (path) *path = file;
    if (hooks.open) {
        hooks.open(file);
    } else {
        ShellExecuteA(nullptr, "open", file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    PostHandedText(GetViewWindow(kMainFrameCode), kMsgStatusText, NewHandedText(file),
                   HandedTextSlot::kLParam, kHandedTextMark);
    return true;
}
