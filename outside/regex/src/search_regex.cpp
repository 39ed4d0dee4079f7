#include "outside_regex/search_regex.h"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

namespace {

// Patterns kept at most; a full cache is emptied (filters change rarely, a page uses a few).
constexpr std::size_t kCacheCapacity = 64;

struct CodeDeleter {
    void operator()(pcre2_code* code) const { pcre2_code_free(code); }
};
using CodePtr = std::shared_ptr<pcre2_code>;

struct RegexCache {
    std::mutex lock;
    std::map<std::pair<std::string, bool>, CodePtr> codes;  // null: the pattern does not compile
};

RegexCache& Cache() {
    static RegexCache cache;
    return cache;
}

std::atomic<std::uint32_t> g_match_limit{1000000};
std::atomic<std::uint32_t> g_depth_limit{10000};

// Compiles (or finds) the pattern; null when it does not compile.
CodePtr FindOrCompile(std::string_view pattern, bool icase) {
    RegexCache& cache = Cache();
    std::pair<std::string, bool> key{std::string(pattern), icase};
    {
        std::lock_guard<std::mutex> guard(cache.lock);
        auto found = cache.codes.find(key);
        if (found != cache.codes.end()) return found->second;
    }
    int error = 0;
    PCRE2_SIZE offset = 0;
    std::uint32_t options = icase ? PCRE2_CASELESS : 0u;
    pcre2_code* raw = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                    options, &error, &offset, nullptr);
    CodePtr code;
    if (raw != nullptr) {
        pcre2_jit_compile(raw, PCRE2_JIT_COMPLETE);  // falls back to the interpreter when absent
        code = CodePtr(raw, CodeDeleter{});
    }
    std::lock_guard<std::mutex> guard(cache.lock);
    if (cache.codes.size() >= kCacheCapacity) cache.codes.clear();
    cache.codes.emplace(std::move(key), code);
    return code;
}

}  // namespace

namespace {

// Per thread: the last pattern searched (a page filters every record with the same one) and the
// match context and data, so a search allocates nothing once its pattern is known.
struct RegexThreadState {
    std::string pattern;
    bool icase = false;
    std::uint64_t generation = 0;
    CodePtr code;
    bool known = false;
    pcre2_match_context* context = nullptr;
    pcre2_match_data* data = nullptr;
    ~RegexThreadState() {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
    }
};

std::atomic<std::uint64_t> g_cache_generation{1};

}  // namespace

int Search_Regex(std::string_view value, std::string_view pattern, int icase) {
    thread_local RegexThreadState local;
    const bool caseless = icase != 0;
    const std::uint64_t generation = g_cache_generation.load();
    if (!local.known || local.generation != generation || local.icase != caseless ||
        local.pattern != pattern) {
        local.code = FindOrCompile(pattern, caseless);
        local.pattern.assign(pattern);
        local.icase = caseless;
        local.generation = generation;
        local.known = true;
    }
    if (!local.code) return kRegexBadPattern;
    if (local.context == nullptr) local.context = pcre2_match_context_create(nullptr);
    // One pair is enough: only whether the pattern matched is asked (0 then means a match).
    if (local.data == nullptr) local.data = pcre2_match_data_create(1, nullptr);
    if (local.context == nullptr || local.data == nullptr) return kRegexFailed;
    pcre2_set_match_limit(local.context, g_match_limit.load());
    pcre2_set_depth_limit(local.context, g_depth_limit.load());
    // An empty view may have a null pointer; PCRE2 wants a valid one even for length 0.
    const char* bytes = value.empty() ? "" : value.data();
    const int rc = pcre2_match(local.code.get(), reinterpret_cast<PCRE2_SPTR>(bytes), value.size(),
                               0, 0, local.data, local.context);
    if (rc >= 0) return kRegexMatch;
    if (rc == PCRE2_ERROR_NOMATCH) return kRegexNoMatch;
    if (rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
        rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT)
        return kRegexLimitReached;
    return kRegexFailed;
}

void SetRegexLimits(RegexLimits limits) {
    RegexLimits defaults;
    g_match_limit.store(limits.match > 0 ? limits.match : defaults.match);
    g_depth_limit.store(limits.depth > 0 ? limits.depth : defaults.depth);
}

RegexLimits GetRegexLimits() { return RegexLimits{g_match_limit.load(), g_depth_limit.load()}; }

void ClearRegexCache() {
    RegexCache& cache = Cache();
    std::lock_guard<std::mutex> guard(cache.lock);
    cache.codes.clear();
    g_cache_generation.fetch_add(1);
}
