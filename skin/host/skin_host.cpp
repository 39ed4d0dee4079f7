#include "skin/host/skin_host.h"

namespace skin {

std::string SkinHost::LoadText(unsigned) { return {}; }
int SkinHost::ShowNoticeBox(const char*, const char*, int) { return -1; }
int SkinHost::GetTemplateHelp(int, std::string&, const char*) { return 0; }
void SkinHost::AppendTimedLogLine(const char*, int, const char*) {}
ScrollMirror* SkinHost::CreateScrollMirror() { return nullptr; }

namespace {
SkinHost g_default;
SkinHost* g_host = nullptr;
}  // namespace

SkinHost& Host() { return g_host ? *g_host : g_default; }

void SetSkinHost(SkinHost* host) { g_host = host; }

}  // namespace skin
