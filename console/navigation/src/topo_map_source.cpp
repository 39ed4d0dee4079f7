/*
 * Routes topology map operations to a replaceable set of callbacks, so that the callers need no
 * knowledge of who implements them. SetTopoMapSource swaps the whole set at once; each wrapper
 * then reads the installed set, tests the one callback it needs and calls it. A callback that is
 * not set gives a neutral result instead: 0, an empty list, false, null or kFailed. Callers
 * therefore cannot tell an uninstalled source from an empty or failed one.
 */
#include "console/navigation/topo_map_source.h"

namespace {

// A function-local static is built on first use, so a source can be installed during static
// initialisation of another file.
TopoMapSource& InstalledTopoMapSource() {
    static TopoMapSource source;
    return source;
}

}  // namespace

void SetTopoMapSource(TopoMapSource source) { InstalledTopoMapSource() = std::move(source); }

const TopoMapSource& GetTopoMapSource() { return InstalledTopoMapSource(); }

int LoadTopoMapsFromCache(CHqDataDocoment& document, const std::string& server) {
    const auto& source = GetTopoMapSource();
    return source.loadFromCache ? source.loadFromCache(document, server) : 0;
}

std::vector<void*> TopoMapChildren(CHqDataDocoment& document, void* node) {
    const auto& source = GetTopoMapSource();
    return source.children ? source.children(document, node) : std::vector<void*>{};
}

bool DescribeTopoMap(void* node, TopoMapInfo& out) {
    const auto& source = GetTopoMapSource();
    // The tests short-circuit: a null node or an unset callback gives false and leaves out as the
    // caller passed it.
    return node != nullptr && source.describe && source.describe(node, out);
}

TopoMapResult AddTopoMap(CHqDataDocoment& document, const std::string& server, void* parent,
                         const std::string& label, void*& made) {
    made = nullptr;
    const auto& source = GetTopoMapSource();
    return source.addMap ? source.addMap(document, server, parent, label, made)
                         : TopoMapResult::kFailed;
}

TopoMapResult RenameTopoMap(const std::string& server, void* node, const std::string& label) {
    const auto& source = GetTopoMapSource();
    return source.renameMap && node ? source.renameMap(server, node, label)
                                    : TopoMapResult::kFailed;
}

TopoMapResult DeleteTopoMap(CHqDataDocoment& document, const std::string& server, void* node) {
    const auto& source = GetTopoMapSource();
    return source.deleteMap && node ? source.deleteMap(document, server, node)
                                    : TopoMapResult::kFailed;
}

TopoMapResult PasteTopoMap(CHqDataDocoment& document, const std::string& server, void* source,
                           void* target, void*& made) {
    // Cleared first, so made is null when no callback runs. A null source fails here, but a null
    // target is passed on for the callback to interpret.
    made = nullptr;
    const auto& installed = GetTopoMapSource();
    return installed.pasteMap && source ? installed.pasteMap(document, server, source, target, made)
                                        : TopoMapResult::kFailed;
}

int RekeyTopoMapObjects(CHqDataDocoment& document, const std::string& server,
                        const std::map<std::string, std::string>& ids) {
    const auto& source = GetTopoMapSource();
    return source.rekeyObjects ? source.rekeyObjects(document, server, ids) : 0;
}

void* DocumentVisioCollection(CHqDataDocoment& document, bool reload) {
    const auto& source = GetTopoMapSource();
    return source.visioCollection ? source.visioCollection(document, reload) : nullptr;
}

std::vector<VisioTopoInfo> ListVisioTopos(void* collection) {
    const auto& source = GetTopoMapSource();
    return collection != nullptr && source.visioTopos ? source.visioTopos(collection)
                                                      : std::vector<VisioTopoInfo>{};
}
