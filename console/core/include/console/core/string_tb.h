// The text table behind CResourceIni: where texts come from (the source kind), the language
// every thread gets before its first lookup, and the text module.
#pragma once

#include <atomic>
#include <string>

#include "platform/win_types.h"

// Where texts come from.
enum TextSourceKind {
    kTextSourceResources = 1,  // string resources of the text module (the kind in use)
    kTextSourceExport = 2,     // the text module's export LoadStirng
    // 3, 4 and 5: no source, every lookup is empty.
};

struct CStringTBSettings {
    int sourceKind = kTextSourceResources;
    int second = 1;
    // 1 selects English (locale 1033); every other value, the initial 0 included, Chinese (2052).
    int language = 0;
    HINSTANCE module = nullptr;
    std::string text1;
    std::string text2;
};

class CStringTB {
public:
    CStringTB();
    virtual ~CStringTB();
    CStringTB(const CStringTB&) = delete;
    CStringTB& operator=(const CStringTB&) = delete;

    // The text of `id` in the table's language; empty when there is none. Any thread.
    std::string Lookup(unsigned id);

    // The settings: set at start-up before other threads look texts up.
    CStringTBSettings& Settings() { return m_settings; }
    // Changes the language; threads take the new one at their next lookup.
    void SetLanguage(int language);
    // The locale the table's language selects (1033 or 2052).
    LCID Locale() const;

    bool m_bNewerSystem = true;

private:
    // Gives the calling thread the table's locale once per thread and language.
    void PrepareThread();

    CStringTBSettings m_settings;
    // Bumped by every language change and per table, so a thread applies each language once.
    std::atomic<unsigned> m_generation;
};
