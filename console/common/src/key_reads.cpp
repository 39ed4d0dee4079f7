/*
 * Wraps the server's key calls in a KeyReads, so that code taking one can read from the server or
 * from another source alike.
 */
#include "console/common/key_reads.h"

#include "datalane/datalane.h"

namespace definition_store {

const KeyReads& ServerKeyReads() {
    static const KeyReads reads{
        [](void*& key, const std::string& path, unsigned flags) {
            return ReopenSubKey(key, path, flags);
        },
        [](void*& key, PropertyList& properties) { return SelectKeyPropertys(key, properties); },
        [](void*& key, std::list<std::string>& names) { return SelectSubKeys(key, names); }};
    return reads;
}

}  // namespace definition_store
