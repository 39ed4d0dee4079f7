#include "console/core/string_tb.h"

#include "platform/modules.h"
#include "platform/resources.h"
#include "platform/threads.h"

namespace {
// Each table's generations are distinct from every other table's, so a thread that served an
// earlier table (tests make several) sets its locale again for the next one.
std::atomic<unsigned> g_generations{0};
// The generation whose locale the calling thread already has. A thread-local mark rather than a
// set of thread ids: the system reuses ids of finished threads, and a new thread must still get
// the language before its first lookup.
thread_local unsigned t_preparedGeneration = 0;

using LoadStirngFn = int (*)(unsigned int, char*, int);
constexpr int kTextBufferSize = 4096;
}  // namespace

CStringTB::CStringTB() : m_generation(++g_generations) {}

CStringTB::~CStringTB() = default;

LCID CStringTB::Locale() const {
    return m_settings.language == 1 ? LOCALE_ENGLISH_US : LOCALE_CHINESE_PRC;
}

void CStringTB::SetLanguage(int language) {
    m_settings.language = language;
    m_generation.store(++g_generations);
}

void CStringTB::PrepareThread() {
    unsigned generation = m_generation.load();
    if (t_preparedGeneration == generation) return;
    t_preparedGeneration = generation;
    SetThreadLocale(Locale());
}

std::string CStringTB::Lookup(unsigned id) {
    char buffer[kTextBufferSize];
    switch (m_settings.sourceKind) {
        case kTextSourceResources: {
            PrepareThread();
            if (m_settings.module == nullptr) return {};
            int n = LoadStringA(m_settings.module, id, buffer, kTextBufferSize);
            return n > 0 ? std::string(buffer, static_cast<std::size_t>(n)) : std::string();
        }
        case kTextSourceExport: {
            if (m_settings.module == nullptr) return {};
            auto fn =
                reinterpret_cast<LoadStirngFn>(GetProcAddress(m_settings.module, "LoadStirng"));
            if (fn == nullptr) return {};
            PrepareThread();
            int n = fn(id, buffer, kTextBufferSize);
            return n > 0 && n < kTextBufferSize ? std::string(buffer, static_cast<std::size_t>(n))
                                                : std::string();
        }
        default:
            return {};
    }
}
