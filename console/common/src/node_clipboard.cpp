/*
 * Remembers the tree nodes last cut or copied and pastes the devices among them into a target. The
 * clipboard holds plain pointers and does not own the nodes, so a node must be taken out with
 * Forget before it is deleted. PasteClipboard works through the functions in PasteSeams and falls
 * back to the data host for its texts.
 */
#include "console/common/node_clipboard.h"

#include <algorithm>

#include "console/core/text_format.h"
#include "console/core/tree_data.h"
#include "console/data/data_host.h"

namespace {

bool IsDeviceNode(const TreeData* node) {
    return node != nullptr && node->m_nType == TreeData::kKindDevice;
}

// Pastes one device; a refusal is told with both names.
bool PasteOneDevice(TreeData* device, TreeData* target, const PasteSeams& seams) {
    // A missing paste function counts as a refusal, as does a result of 0.
    if (seams.paste && seams.paste(device, target) != 0) return true;
    if (seams.notice) {
        // The names are kept in local strings because FormatText gets views into them.
        const std::string deviceName = device->GetName().str();
        const std::string targetName = target != nullptr ? target->GetName().str() : std::string();
        seams.notice(FormatText(
            seams.text ? seams.text(kPasteRefusedText) : GetDataHost().LoadText(kPasteRefusedText),
            {std::string_view(deviceName), std::string_view(targetName)}));
    }
    return false;
}

}  // namespace

void CNodeClipboard::Cut(std::list<TreeData*> nodes) {
    m_nodes = std::move(nodes);
    m_nCut = 1;
}

void CNodeClipboard::Copy(std::list<TreeData*> nodes) {
    m_nodes = std::move(nodes);
    m_nCut = 0;
}

void CNodeClipboard::Clear() {
    m_nodes.clear();
    m_nCut = 0;
}

void CNodeClipboard::Forget(const TreeData* node) {
    // Takes out all entries for the node and leaves the cut mark as it is.
    m_nodes.remove_if([node](const TreeData* entry) { return entry == node; });
}

CNodeClipboard& GetNodeClipboard() {
    static CNodeClipboard clipboard;
    return clipboard;
}

int PasteClipboard(CNodeClipboard& clipboard, TreeData* target, const PasteSeams& seams) {
    if (clipboard.IsEmpty()) return 0;
    // The entries as they were: a paste may reach pages that change the clipboard.
    const std::list<TreeData*> entries = clipboard.Nodes();
    const auto refuse = [&seams] {
        if (!seams.notice) return;
        seams.notice(seams.text ? seams.text(kPasteDevicesOnlyText)
                                : GetDataHost().LoadText(kPasteDevicesOnlyText));
    };
    int pasted = 0;
    if (entries.size() == 1) {
        TreeData* entry = entries.front();
        if (entry == nullptr) return 0;
        // A single entry that is no device returns here, before the clipboard is cleared, so it
        // stays available.
        if (!IsDeviceNode(entry)) {
            refuse();
            return 0;
        }
        pasted += PasteOneDevice(entry, target, seams) ? 1 : 0;
    } else {
        // A mixed list is told of once and its devices are still tried: device, folder, device
        // gives one notice and two attempts. A null entry counts as no device.
        if (!std::all_of(entries.begin(), entries.end(), IsDeviceNode)) refuse();
        for (TreeData* entry : entries)
            if (IsDeviceNode(entry)) pasted += PasteOneDevice(entry, target, seams) ? 1 : 0;
    }
    // The entries go after a copy as well as after a cut, even when the pastes were refused.
    clipboard.Clear();
    return pasted;
}
