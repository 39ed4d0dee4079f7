// CNodeClipboard: the console's clipboard of monitored objects, the tree nodes the operator cut
// or copied last on a group or device page, with the cut mark (1 cut: a paste moves; 0 copy).
// One clipboard for the application (GetNodeClipboard), shared by every page that cuts, copies
// or pastes, so what was copied on one page is pasted on another.
//
// The clipboard lends the nodes: they are the document's. A node the tree removes must leave
// the clipboard (Forget) before it is freed, so a later paste never reaches a freed node.
//
// PasteClipboard is the one paste of devices into a group: only devices are pasted (anything
// else is refused with text 34057), each through the monitor tree, each refusal told with text
// 34173 (the device's name, the target's name); a paste that reached the tree empties the
// clipboard, so a copied set is pasted once.
//
// User-interface thread only.
#pragma once

#include <functional>
#include <list>
#include <string>

#include "platform/win_types.h"

struct TreeData;

class CNodeClipboard {
public:
    // Replaces the content with `nodes` (null entries are kept: a paste skips them) and the mark.
    void Cut(std::list<TreeData*> nodes);
    void Copy(std::list<TreeData*> nodes);
    // Empties the clipboard and clears the cut mark.
    void Clear();
    // Takes `node` out, wherever it stands; the mark stays.
    void Forget(const TreeData* node);

    bool IsEmpty() const { return m_nodes.empty(); }
    int IsCut() const { return m_nCut; }
    const std::list<TreeData*>& Nodes() const { return m_nodes; }

private:
    std::list<TreeData*> m_nodes;
    int m_nCut = 0;
};

// The application's clipboard.
CNodeClipboard& GetNodeClipboard();

inline constexpr int kPasteDevicesOnlyText = 34057;
inline constexpr int kPasteRefusedText = 34173;

struct PasteSeams {
    // Asks the tree to paste `device` into `target` (message 2186 to window 6); nonzero when done.
    std::function<LRESULT(TreeData* device, TreeData* target)> paste;
    // Tells the operator a failure (a notice box with an empty caption).
    std::function<void(const std::string& text)> notice;
    // The text of an id; unset, the data host's (GetDataHost().LoadText).
    std::function<std::string(int id)> text;
};

// Pastes the clipboard into `target`. An empty clipboard, or one holding a single null entry,
// does nothing. One entry that is not a device is refused and stays on the clipboard. Otherwise
// a non-device among several is refused once, every device is pasted in order (each refusal
// told), and the clipboard is emptied. Returns the number of devices the tree pasted.
int PasteClipboard(CNodeClipboard& clipboard, TreeData* target, const PasteSeams& seams);
