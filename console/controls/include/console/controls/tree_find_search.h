// CTreeFindSearch: the find dialog's walk over the data document's tree of monitored objects, by
// a part of a node's name (or, in mode 1, of its object's address `_target_ip`). One call of
// FindNext is one press of Find: it goes on from the last hit shown in pre-order, wraps round to
// the top once the walk after the start found nothing, and remembers the hits of each text so
// that a text walked completely is answered from its hits, one after the other.
//
// Threads: FindNext runs on the dialog's worker; nothing else touches the search's state while it
// runs (the dialog disables its Find button, and stops and joins the worker before it changes
// anything). The nodes are the document's: the walk reads their children under each node's
// children lock and their names under the name lock, so the loader may insert meanwhile. Stop()
// may be called from any thread: FindNext then returns at the next node it looks at, without a
// result and without changing the hits.
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "console/controls/find_cache_entry.h"

class CHqDataDocoment;
struct TreeData;

class CTreeFindSearch {
public:
    // The document whose objects mode 1 reads (null: names only).
    explicit CTreeFindSearch(CHqDataDocoment* document = nullptr) : m_pDocument(document) {}
    void SetDocument(CHqDataDocoment* document) { m_pDocument = document; }

    // What the next press looks for. A text other than the one before sends the walk back to
    // the home node and forgets the last hit shown.
    void SetQuery(const std::string& text, int mode, int matchCase);
    // The start and home become `node`. While the dialog shows (`shown`), the last hit is
    // forgotten too and the entry of the present text starts collecting again.
    void SetStartNode(TreeData* node, bool shown);
    // The start (where a walk begins) alone, as the dialog takes the right-clicked node.
    void SetStart(TreeData* node) { m_pStart = node; }
    // The top of the tree, where the wrap-round walk starts.
    void SetRoot(TreeData* root) { m_pRoot = root; }
    // The last hit shown (the dialog sets it when it shows one); null forgets it.
    void SetCurrent(TreeData* node) { m_pCurrent = node; }
    // Forgets the last hit and the start (the dialog's close).
    void Reset();

    // One press of Find: the next hit, or null when there is none (or the walk was stopped:
    // `stopped` tells). The hits of the text are updated as the walk goes.
    TreeData* FindNext(bool* stopped = nullptr);

    void Stop() { m_bStop.store(true); }
    void ClearStop() { m_bStop.store(false); }
    bool IsStopped() const { return m_bStop.load(); }

    // Whether `node` matches the present query.
    bool Matches(TreeData* node) const;

    const std::string& GetText() const { return m_strText; }
    TreeData* GetStart() const { return m_pStart; }
    TreeData* GetHome() const { return m_pHome; }
    TreeData* GetCurrent() const { return m_pCurrent; }
    // The entry of `text`, null when it has none.
    const FindCacheEntry* FindEntry(const std::string& text) const;

private:
    TreeData* SearchSubtree(TreeData* node);
    TreeData* SearchAfter(TreeData* node);
    TreeData* SearchFrom(TreeData* start, TreeData* current, bool& started);
    // The node after `node` in pre-order, null after the last.
    static TreeData* NextInPreOrder(TreeData* node);
    bool Stopping() const { return m_bStop.load(std::memory_order_relaxed); }

    CHqDataDocoment* m_pDocument;
    std::string m_strText;
    int m_nMode = 0;
    int m_nMatchCase = 0;
    TreeData* m_pHome = nullptr;
    TreeData* m_pStart = nullptr;
    TreeData* m_pCurrent = nullptr;
    TreeData* m_pRoot = nullptr;
    // The parents whose later children this press has covered.
    std::set<const TreeData*> m_visited;
    std::map<std::string, std::unique_ptr<FindCacheEntry>> m_cache;
    std::atomic<bool> m_bStop{false};
};
