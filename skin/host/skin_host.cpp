/*
 * Gives the toolkit a host that can be called at any time: the base class methods return neutral
 * answers, and g_default serves them until another host is set.
 */
#include "skin/host/skin_host.h"

namespace skin {

std::string SkinHost::LoadText(unsigned) { return {}; }
int SkinHost::ShowNoticeBox(const char*, const char*, int) { return -1; }
int SkinHost::GetTemplateHelp(int, std::string&, const char*) { return 0; }
void SkinHost::AppendTimedLogLine(const char*, int, const char*) {}
ScrollMirror* SkinHost::CreateScrollMirror() { return nullptr; }
bars::DSMenuBarPopup* SkinHost::CreateMenuBarPopup() { return nullptr; }
int SkinHost::OrderPosition(LPARAM, const void*) { return -1; }

namespace {
SkinHost g_default;
SkinHost* g_host = nullptr;
}  // namespace

SkinHost& Host() { return g_host ? *g_host : g_default; }

// Null brings the default host back.
void SetSkinHost(SkinHost* host) { g_host = host; }

int CompareByOrder(LPARAM a, LPARAM b, const void* order) {
    if (a == 0 || b == 0 || order == nullptr) return 0;
    const int first = Host().OrderPosition(a, order);
    const int second = Host().OrderPosition(b, order);
    // The default host answers -1 for both, so without order records each pair compares as 0.
    if (first < 0 || second < 0) return 0;
    return CompareOrderPlaces(first, second);
}

}  // namespace skin
