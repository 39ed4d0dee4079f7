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

int Search_Regex(std::string_view value, std::string_view pattern, int icase) {
    CodePtr code = FindOrCompile(pattern, icase != 0);
    if (!code) return kRegexBadPattern;
    pcre2_match_context* context = pcre2_match_context_create(nullptr);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code.get(), nullptr);
    if (context == nullptr || data == nullptr) {
        pcre2_match_data_free(data);
        pcre2_match_context_free(context);
        return kRegexFailed;
    }
    pcre2_set_match_limit(context, g_match_limit.load());
    pcre2_set_depth_limit(context, g_depth_limit.load());
    // An empty view may have a null pointer; PCRE2 wants a valid one even for length 0.
    const char* bytes = value.empty() ? "" : value.data();
    int rc = pcre2_match(code.get(), reinterpret_cast<PCRE2_SPTR>(bytes), value.size(), 0, 0, data,
                         context);
    pcre2_match_data_free(data);
    pcre2_match_context_free(context);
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
}
