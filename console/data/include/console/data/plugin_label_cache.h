// The console's one cache of plug-in display labels, and the owner of the plug-in data
// registry. Every lookup reads the local tree file (the template cache), never the server.
//
// Locks: the label and translation maps have none and belong to the user-interface thread; the
// registry has its own lock, so the plug-in data calls may run on any thread. The registry and
// its records outlive the cache (until the process ends): callers keep pointers into them.
#pragma once

#include <list>
#include <map>
#include <string>

#include "console/data/plugin_data_registry.h"
#include "platform/cstring.h"

class CCommObj;

class CPluginLabelCache {
public:
    CPluginLabelCache();
    CPluginLabelCache(const CPluginLabelCache&) = delete;
    CPluginLabelCache& operator=(const CPluginLabelCache&) = delete;

    // The plug-in's zqlabel. A found key's label is cached, also an empty one; a plug-in whose
    // key cannot be opened gets an empty label and nothing is cached.
    static CString GetPluginLabel(CPluginLabelCache& cache, const CString& name, void*& treeFile);
    // The first translation map's text for the name, else the name itself.
    static std::string TranslateName(CPluginLabelCache& cache, const std::string& name);
    // The second translation map's text for the name, else the empty text.
    static std::string LookupText(CPluginLabelCache& cache, const std::string& name);

    CPluginDataRegistry& Registry() { return *m_pRegistry; }

    CString m_strUnused;
    std::map<std::string, CString> m_labels;
    std::map<std::string, std::string> m_translations;
    std::map<std::string, std::string> m_texts;
    CPluginDataRegistry* m_pRegistry;  // lives until the process ends
};

Plugin::CPluginData* GetPluginData(void*& treeFile, CPluginLabelCache& cache,
                                   const std::string& name);
bool GetPluginReturnList(CPluginLabelCache& cache, const CString& name, std::list<CReturn*>& list,
                         void*& treeFile);
// The outputs of the monitor's plug-in; false when the object has no zqpluginname (the list is
// then unchanged).
bool GetMonitorReturnList(CCommObj& monitor, CPluginLabelCache& cache, std::list<CReturn*>& list,
                          void*& treeFile);
