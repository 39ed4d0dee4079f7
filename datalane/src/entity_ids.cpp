// Entity ids, the install path and packed versions: helpers that touch no network.
#include <cstdio>

#include "datalane/datalane.h"
#include "install_path.h"

namespace {

// The first (position - 1) characters in front of a marker: the id less the marker and the
// separator before it. A marker at the very start takes the whole id.
std::string BeforeMarker(const std::string& id, std::size_t position) {
    return id.substr(0, position - 1);
}

}  // namespace

std::string FindParentID(std::string id) {
    if (id.empty()) return id;
    const auto dot = id.rfind('.');
    return dot == std::string::npos ? id : id.substr(0, dot);
}

std::string FindSEID(std::string id) {
    if (id.empty()) return id;
    const auto dot = id.find('.');
    return dot == std::string::npos ? id : id.substr(0, dot);
}

std::string FindParentGroupID(std::string id) {
    auto position = id.rfind("SD");
    if (position == std::string::npos) position = id.rfind("SG");
    if (position == std::string::npos) return std::string();
    return BeforeMarker(id, position);
}

std::string FindEntityID(std::string id) {
    const auto position = id.find("SubMonitor");
    if (position == std::string::npos) return std::string();
    return BeforeMarker(id, position);
}

bool isMonitorID(std::string id) { return id.find("SubMonitor") != std::string::npos; }

std::string GetZQInstallPath() {
    try {
        std::string path = datalane::ReadInstallPath();
        if (!path.empty() && path.back() == '\\') path.pop_back();
        return path;
    } catch (...) {
        return std::string();
    }
}

extern "C" void ParseVersion(unsigned int packed, int& first, int& second, int& third,
                             int& fourth) {
    first = static_cast<int>((packed >> 24) & 0xFF);
    second = static_cast<int>((packed >> 16) & 0xFF);
    third = static_cast<int>((packed >> 8) & 0xFF);
    fourth = static_cast<int>(packed & 0xFF);
}

std::string ParseVersionToString(unsigned int packed) {
    int a = 0, b = 0, c = 0, d = 0;
    ParseVersion(packed, a, b, c, d);
    char text[48];
    std::snprintf(text, sizeof(text), "%d.%d.%d.%d", a, b, c, d);
    return text;
}

extern "C" unsigned int SetupVersion(unsigned int first, unsigned int second, unsigned int third,
                                     unsigned int fourth) {
    // No masking: a part above 255 spills into the part before it.
    return first << 24 | second << 16 | third << 8 | fourth;
}
