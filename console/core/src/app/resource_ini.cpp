#include "console/core/resource_ini.h"

#include "console/core/hq_base_app.h"
#include "platform/modules.h"
#include "platform/resources.h"

CResourceIni::CResourceIni() : m_pTable(new CStringTB) {}

CResourceIni::~CResourceIni() { delete m_pTable; }

std::string CResourceIni::LoadText(CResourceIni* table, unsigned id) {
    if (table == nullptr || table->m_pTable == nullptr) return {};
    return table->m_pTable->Lookup(id);
}

bool CResourceIni::LoadTextModule() {
    HMODULE module = LoadLibraryA("Textpack.dll");
    if (module == nullptr) return false;
    UseTextModule(module);
    return true;
}

void CResourceIni::UseTextModule(HINSTANCE module) {
    m_hPrevResource = AfxGetResourceHandle();
    m_hTextModule = module;
    AfxSetResourceHandle(module);
    if (m_pTable != nullptr) m_pTable->Settings().module = module;
}

std::string LoadText(unsigned id) {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    return app != nullptr ? CResourceIni::LoadText(app->GetTextTable(), id) : std::string();
}

void ResetResourceHandle() {
    CHqBaseApp* app = CHqBaseApp::PeekInstance();
    CResourceIni* table = app != nullptr ? app->GetTextTable() : nullptr;
    HINSTANCE own = table != nullptr ? table->m_hTextModule : nullptr;
    AfxSetResourceHandle(own != nullptr ? own : AfxGetInstanceHandle());
}
