// The console's text table: texts by numeric id from the text module Textpack, in the language
// the table chooses (one setting: [Client] language=1 in config.ini is English, anything else
// Chinese). Looked up from any thread; each thread gets its locale before its first lookup.
#pragma once

#include <string>

#include "console/core/string_tb.h"
#include "platform/win_types.h"

class CResourceIni {
public:
    CResourceIni();
    virtual ~CResourceIni();
    CResourceIni(const CResourceIni&) = delete;
    CResourceIni& operator=(const CResourceIni&) = delete;

    // The text of `id`; empty when `table` is null, has no CStringTB, or holds no such text.
    static std::string LoadText(CResourceIni* table, unsigned id);

    // Loads "Textpack.dll" and makes it the resource module (dialog templates and strings by id
    // come from it). False when the module is missing: every text is then empty. The module is
    // never unloaded.
    bool LoadTextModule();
    // Uses an already loaded module as the text module (tests, or a host that loaded it).
    void UseTextModule(HINSTANCE module);

    HINSTANCE m_hPrevResource = nullptr;
    HINSTANCE m_hTextModule = nullptr;
    CStringTB* m_pTable = nullptr;
};

// The text of `id` from the application's text table (empty before the table exists).
std::string LoadText(unsigned id);

// Makes the console's own resource module current again (the text module once the application's
// table has one, else the program), after a plug-in's code ran with its own.
void ResetResourceHandle();
