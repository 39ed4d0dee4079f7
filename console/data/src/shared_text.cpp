#include "console/data/shared_text.h"

#include <mutex>
#include <unordered_set>

namespace {

struct TextPool {
    std::mutex lock;
    // Node-based: an element never moves, so the pointers handed out stay valid.
    std::unordered_set<std::string> texts;
};

// Never destroyed: objects that hold pooled texts may outlive static destruction.
TextPool& Pool() {
    static TextPool* pool = new TextPool;
    return *pool;
}

}  // namespace

const std::string& SharedText::Empty() {
    static const std::string* empty = new std::string;
    return *empty;
}

const std::string& SharedText::Pooled(std::string_view text) {
    if (text.empty()) return Empty();
    TextPool& pool = Pool();
    std::lock_guard<std::mutex> guard(pool.lock);
    return *pool.texts.emplace(text).first;
}
