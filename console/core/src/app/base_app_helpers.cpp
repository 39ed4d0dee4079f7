#include "console/core/base_app_helpers.h"

#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <list>
#include <mutex>
#include <utility>

#include "console/data/console_helpers.h"
#include "datalane/datalane.h"
#include "foundation/values/variable_data.h"
#include "platform/gdi.h"
#include "platform/paths.h"
#include "platform/window.h"

namespace {

constexpr int kConnectionBroken = 107;
constexpr int kBadReply = 108;

void* g_entityRoot = nullptr;
bool g_entityRootOpen = false;

std::mutex g_modelsLock;
std::vector<std::pair<std::string, unsigned char>> g_models;

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeFolder(const std::string& path) {
    if (IsFolder(path)) return true;
    ::mkdir(path.c_str(), 0755);
    return IsFolder(path);
}

bool OpenEntityRoot(const std::string& server) {
    g_entityRoot = nullptr;
    g_entityRootOpen = OpenKey(server, "ZQSE", "", g_entityRoot, 8) == 1;
    if (!g_entityRootOpen) g_entityRoot = nullptr;
    return g_entityRootOpen;
}

}  // namespace

std::string CacheFolderName(const std::string& serverAddress) {
    const bool dotsOnly = serverAddress == "." || serverAddress == "..";
    std::string out;
    for (unsigned char c : serverAddress) {
        const bool keep = std::isalnum(c) || c == '-' || c == '_' || (c == '.' && !dotsOnly);
        if (keep) {
            out += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

std::string GetServerCacheFolder(const std::string& serverAddress) {
    return tarvex::join_path(tarvex::join_path(tarvex::program_folder(), "Cache"),
                             CacheFolderName(serverAddress));
}

BOOL CreateCacheFolders(const std::string& serverAddress) {
    const std::string cache = tarvex::join_path(tarvex::program_folder(), "Cache");
    if (!MakeFolder(cache)) return FALSE;
    return MakeFolder(GetServerCacheFolder(serverAddress)) ? TRUE : FALSE;
}

void CreateLocalFolders() {
    for (const char* name : {"tmp", "log", "Report", "vio", "help", "topo"})
        MakeFolder(tarvex::join_path(tarvex::program_folder(), name));
}

void*& GetEntityRootKey(const std::string& server) {
    if (!g_entityRootOpen) {
        OpenEntityRoot(server);
        return g_entityRoot;
    }
    int result = ReopenSubKey(g_entityRoot, "1", 8);
    if (result == 1) return g_entityRoot;
    CloseCTHandle(g_entityRoot);
    g_entityRootOpen = false;
    if (result == kConnectionBroken || result == kBadReply) OpenEntityRoot(server);
    if (!g_entityRootOpen) g_entityRoot = nullptr;
    return g_entityRoot;
}

void CloseEntityRootKey() {
    if (g_entityRootOpen) CloseCTHandle(g_entityRoot);
    g_entityRoot = nullptr;
    g_entityRootOpen = false;
}

void AddConfigManagedModel(const std::string& model, unsigned char flag) {
    std::lock_guard<std::mutex> guard(g_modelsLock);
    g_models.emplace_back(model, flag);
}

unsigned char GetConfigManagedFlag(const std::string& model) {
    std::lock_guard<std::mutex> guard(g_modelsLock);
    for (const auto& [name, flag] : g_models)
        if (name == model) return flag;
    return 1;
}

void ClearConfigManagedModels() {
    std::lock_guard<std::mutex> guard(g_modelsLock);
    g_models.clear();
}

BOOL IsConfigManagedType(const std::string& server, const std::string& typePath) {
    void* key = nullptr;
    if (OpenKey(server, "EntityTemplate", "", key, 8) != 1) return FALSE;
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t slash = typePath.find('\\', start);
        parts.push_back(typePath.substr(start, slash - start));
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    BOOL answer = FALSE;
    std::string path = parts.front();
    for (std::size_t i = 1; i < parts.size(); ++i) {
        path += "\\" + parts[i];
        int result = ReopenSubKey(key, path + "\\Property\\InputPage\\NetworkConfig", 8);
        if (result != 1) {
            LogDatalaneError(static_cast<unsigned>(result));
            continue;
        }
        vorn::VariableData model;
        if (GetKeyProperty(key, "Model", model) == 1 &&
            model.GetType() == vorn::VariableData::kString &&
            std::strcmp(model.GetString(), "ConfigManager") == 0)
            answer = GetConfigManagedFlag("ConfigManager") ? TRUE : FALSE;
        break;
    }
    CloseCTHandle(key);
    return answer;
}

BandwidthText::BandwidthText() {
    for (double& v : m_values) v = -1.0;
}

std::string BandwidthText::FormatRate(double r) {
    char text[64];
    if (r > 1000000.0)
        std::snprintf(text, sizeof text, "%.2fGb/s", r / 1000000.0);
    else if (r > 1000.0)
        std::snprintf(text, sizeof text, "%.2fMb/s", r / 1000.0);
    else if (r > 1.0)
        std::snprintf(text, sizeof text, "%.2fKb/s", r);
    else
        std::snprintf(text, sizeof text, "%db/s", static_cast<int>(r * 1000.0));
    return text;
}

void BandwidthText::Format() {
    m_strIn = FormatRate(m_values[0]);
    m_strOut = FormatRate(m_values[1]);
}

bool LessByNumber(const TextPairItem& a, const TextPairItem& b) {
    return std::atoi(a.first.c_str()) < std::atoi(b.first.c_str());
}

bool LessByText(const TextPairItem& a, const TextPairItem& b) {
    return std::strcmp(a.first.c_str(), b.first.c_str()) < 0;
}

void DrawStringText(const std::string& text, HDC dc, RECT& rect, UINT format) {
    DrawText(dc, text.c_str(), static_cast<int>(text.size()), &rect, format);
}

HDC GetWndDC(HWND window) { return GetDC(window); }
