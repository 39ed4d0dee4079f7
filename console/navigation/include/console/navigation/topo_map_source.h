// What the auto-topology tree (and the monitor tree's paste after cut) asks of the console's
// topology maps without naming the map model's classes: the maps area fills it in RegisterMaps;
// unfilled, the tree stays empty and every change fails.
//
// Nodes are the document's topology-tree nodes, passed as opaque pointers; null stands for the
// root list. A node stays valid until the source deletes it (DeleteMap) or the document goes.
// LoadFromCache runs on the pane's loader thread before any item is built; everything else on
// the user-interface thread.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

class CHqDataDocoment;

// How a change of the maps ended.
enum class TopoMapResult {
    kDone,
    kNoHandle,  // no key handle of the console's server could be leased
    kNoCache,   // the local copy of the maps could not be opened
    kFailed,    // the server refused a step
};

struct TopoMapInfo {
    std::string id;     // the map's key path ("Topo.3", "Topo.3.ST.1")
    std::string label;  // "Label"
    bool mainMap = false;
    void* map = nullptr;  // the map object, for the messages that carry it to the editor
};

// One Visio drawing of the document's collection, as the views tree lists it.
struct VisioTopoInfo {
    std::string label;     // shown in the tree
    std::string keyName;   // its key name under ZQ_INI "Visio", which rights name
    void* topo = nullptr;  // the drawing's entry, for the messages that carry it to the pages
};

struct TopoMapSource {
    // Fills the document's tree of maps from the local copy (refreshed from `server` first):
    // every top-level map the user may see, with its child maps. The number of top-level maps.
    std::function<int(CHqDataDocoment& document, const std::string& server)> loadFromCache;
    // The children of a node in order (null: the top-level maps), only those whose map is loaded.
    std::function<std::vector<void*>(CHqDataDocoment& document, void* node)> children;
    std::function<bool(void* node, TopoMapInfo& out)> describe;
    // Creates a map labelled `label` under the node's "<id>.ST" key (under "Topo" for null) and
    // appends its node as the parent's last child; `made` gets the node.
    std::function<TopoMapResult(CHqDataDocoment& document, const std::string& server, void* parent,
                                const std::string& label, void*& made)>
        addMap;
    // Writes the new label to the server and stamps the map; the node's label follows on success.
    std::function<TopoMapResult(const std::string& server, void* node, const std::string& label)>
        renameMap;
    // Deletes the map's key and then its node (with its children) from the document's tree.
    std::function<TopoMapResult(CHqDataDocoment& document, const std::string& server, void* node)>
        deleteMap;
    // Copies the map of `source` with its child maps, static devices, lines and chart under
    // `target` (null: a new top-level map) and appends the copy's node there.
    std::function<TopoMapResult(CHqDataDocoment& document, const std::string& server, void* source,
                                void* target, void*& made)>
        pasteMap;
    // Every map whose boxes stand for an object of `ids` (old id -> new id) is changed to the new
    // ids and saved to the server. The number of maps saved, -1 when no handle was had.
    std::function<int(CHqDataDocoment& document, const std::string& server,
                      const std::map<std::string, std::string>& ids)>
        rekeyObjects;
    // The document's collection of Visio drawings, made and read from the server on first use
    // (`reload`: read anew; earlier entries are gone), or null when there is none.
    std::function<void*(CHqDataDocoment& document, bool reload)> visioCollection;
    // The drawings of a collection, in its order.
    std::function<std::vector<VisioTopoInfo>(void* collection)> visioTopos;
};

// Installs the source (an empty one removes it).
void SetTopoMapSource(TopoMapSource source);
const TopoMapSource& GetTopoMapSource();

// The calls through the installed source, with the unfilled answers (nothing, none, kFailed).
int LoadTopoMapsFromCache(CHqDataDocoment& document, const std::string& server);
std::vector<void*> TopoMapChildren(CHqDataDocoment& document, void* node);
bool DescribeTopoMap(void* node, TopoMapInfo& out);
TopoMapResult AddTopoMap(CHqDataDocoment& document, const std::string& server, void* parent,
                         const std::string& label, void*& made);
TopoMapResult RenameTopoMap(const std::string& server, void* node, const std::string& label);
TopoMapResult DeleteTopoMap(CHqDataDocoment& document, const std::string& server, void* node);
TopoMapResult PasteTopoMap(CHqDataDocoment& document, const std::string& server, void* source,
                           void* target, void*& made);
// The Visio calls through the installed source; unfilled: no collection, no drawings.
void* DocumentVisioCollection(CHqDataDocoment& document, bool reload);
std::vector<VisioTopoInfo> ListVisioTopos(void* collection);
int RekeyTopoMapObjects(CHqDataDocoment& document, const std::string& server,
                        const std::map<std::string, std::string>& ids);
