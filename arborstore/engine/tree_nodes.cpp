// Nodes: creating, naming, listing, finding and deleting the keys of the tree. Children form a
// doubly linked list in creation order; a child is found by walking it and comparing names.
#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "engine/common_tree.h"
#include "engine/require_data.h"
#include "pages/page_window.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {
// Names are short; a name record claiming more than this is damage, not a name.
constexpr int32_t kMaxNameRecord = 1 << 20;
}  // namespace

bool CommonTree::AppendSubNode(int64_t parent, const char* name, int64_t& node) {
    if (rootNode_ == 0 || parent <= 0 || !pool_) return false;
    PageRef parentPage(pool_.get(), parent, false);
    RequireData(parentPage);
    NodeRecord parentRecord = NodeRecord::Load(parentPage.Get());
    PageRef lastChild(pool_.get());
    if (parentRecord.lastChild > 0) {
        lastChild.Assign(pool_->GetPage(parentRecord.lastChild));
        RequireData(lastChild);
    }
    PageRef page(pool_.get(), 0, true);
    RequireData(page);
    const int64_t number = page->number;
    int64_t lastPage = 0;
    try {
        NodeRecord record;
        record.parent = parent;
        record.prevSibling = parentRecord.lastChild;
        record.firstRecord = RecordPos{kNodeRecordSize, number};
        record.lastRecord = record.firstRecord;
        record.lastDataPage = number;
        uint8_t bytes[kNodeRecordSize];
        record.Encode(bytes);
        if (page->AddData(bytes, kNodeRecordSize) != kNodeRecordSize)
            throw QdException("Add data failed -- AppendSubNode");
        const int32_t length = int32_t(std::strlen(name)) + 1;
        RecordHeader header;
        header.length = length;
        header.flags = kRecordLive | kRecordFirst | kRecordLast;
        uint8_t headerBytes[kRecordHeaderSize];
        header.Encode(headerBytes);
        if (page->AddData(headerBytes, kRecordHeaderSize) != kRecordHeaderSize) {
            throw QdException("Add data failed2 -- AppendSubNode");
        }
        if (!AddPageDataEx(page, this, reinterpret_cast<const uint8_t*>(name), length, lastPage)) {
            throw QdException("Add data failed3 -- AppendSubNode");
        }
        page->SetType(kPageTypeNode);
        record.lastDataPage = lastPage;
        record.Store(page.Get());
    } catch (...) {
        // Nothing links to the page yet: give it back rather than leave it orphaned.
        page.SetFreeOnRelease(true);
        throw;
    }
    if (parentRecord.lastChild <= 0) {
        parentRecord.firstChild = number;
    } else {
        NodeRecord last = NodeRecord::Load(lastChild.Get());
        last.nextSibling = number;
        last.Store(lastChild.Get());
    }
    parentRecord.lastChild = number;
    parentRecord.Store(parentPage.Get());
    children_.Added(parent, name, number);
    node = number;
    return true;
}

int CommonTree::MakeSubNodeName(MainKeyInfo* mainKey, int64_t parent, std::string& name) {
    if (mainKey == nullptr) return kBadHandle;
    if (rootNode_ == 0) return kTreeNotOpen;
    if (parent <= 0) return kBadNode;
    LockGuard guard(mainKey->lock, true);
    std::string made;
    const bool mainKeyNode = parent == mainKey->node;
    if (!mainKeyNode) {
        int result = GetNodeName(parent, made);
        if (result != 1) return result;
    }
    PageRef page(pool_.get(), parent, false);
    RequireData(page);
    NodeRecord record = NodeRecord::Load(page.Get());
    uint32_t counter = uint32_t(record.subCounter);
    if (counter >= 0x7fffffffu) {
        char message[96];
        std::snprintf(message, sizeof(message), "Node index over maxint32,Current index:%d",
                      record.subCounter);
        WriteDailyLog(message);
        counter = 0;
    }
    if (!mainKeyNode) made += ".";
    ++counter;
    made += std::to_string(counter);
    if (made.size() >= 256) return kNameTooLong;
    record.subCounter = int32_t(counter);
    record.Store(page.Get());
    name = made;
    return 1;
}

void CommonTree::UnlinkNode(int64_t node) {
    PageRef page(pool_.get(), node, false);
    RequireData(page);
    NodeRecord record = NodeRecord::Load(page.Get());
    if (record.parent == 0) return;
    children_.Drop(record.parent);
    PageRef parentPage(pool_.get(), record.parent, false);
    RequireData(parentPage);
    NodeRecord parent = NodeRecord::Load(parentPage.Get());
    if (record.prevSibling == 0) {
        parent.firstChild = record.nextSibling;
        if (record.nextSibling == 0) parent.lastChild = 0;
    } else {
        PageRef prevPage(pool_.get(), record.prevSibling, false);
        RequireData(prevPage);
        NodeRecord prev = NodeRecord::Load(prevPage.Get());
        if (record.nextSibling == 0) {
            prev.nextSibling = 0;
            parent.lastChild = record.prevSibling;
        } else {
            prev.nextSibling = record.nextSibling;
        }
        prev.Store(prevPage.Get());
    }
    if (record.nextSibling != 0) {
        PageRef nextPage(pool_.get(), record.nextSibling, false);
        RequireData(nextPage);
        NodeRecord next = NodeRecord::Load(nextPage.Get());
        next.prevSibling = record.prevSibling;
        next.Store(nextPage.Get());
    }
    parent.Store(parentPage.Get());
    parentPage.Release();
    // Detached: a second unlink of the same node changes nothing.
    record.parent = 0;
    record.prevSibling = 0;
    record.nextSibling = 0;
    record.Store(page.Get());
}

int CommonTree::DeleteLeafNode(int64_t node) {
    // Out of the tree first, so that a process killed while the records go leaves a detached
    // node (its pages are reclaimed by the repair) and never a named sibling with half a chain.
    UnlinkNode(node);
    {
        PageRef page(pool_.get(), node, false);
        RequireData(page);
        NodeRecord record = NodeRecord::Load(page.Get());
        RecordPos position = record.firstRecord;
        int64_t steps = 0;
        while (position.page != 0) {
            if (++steps > WalkLimit() * 64)
                throw QdException("Data format error -- record chain loops");
            RecordPos next;
            {
                PageRef recordPage(pool_.get(), position.page, false);
                RequireData(recordPage);
                next = RecordHeader::Load(recordPage.Get(), position.offset).next;
            }
            int result = DeleteNodeProperty(node, position);
            if (result != 1) return result;
            position = next;
        }
    }
    children_.Drop(node);
    {
        std::lock_guard<std::mutex> guard(generationLock_);
        ++generations_[node];
        anyGeneration_.store(true, std::memory_order_release);
    }
    PageRef page(pool_.get(), node, false);
    RequireData(page);
    page.SetFreeOnRelease(true);
    return 1;
}

int CommonTree::DeleteNode(int64_t node) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    // The whole sub-tree leaves the tree with one change of its neighbours before any of it is
    // taken apart: a kill part-way never leaves a visible key with missing children or records.
    UnlinkNode(node);
    // Depth first without recursion: descend while a node still has a first child, delete a
    // node once it has none. A deep or looping tree cannot exhaust the stack.
    std::vector<int64_t> path{node};
    const int64_t limit = WalkLimit();
    while (!path.empty()) {
        int64_t current = path.back();
        NodeRecord record;
        {
            PageRef page(pool_.get(), current, false);
            RequireData(page);
            record = NodeRecord::Load(page.Get());
        }
        if (record.firstRecord.page == 0)
            throw QdException("Tree node name is empty -- DeleteNode");
        if (record.firstChild != 0) {
            if (int64_t(path.size()) > limit) throw QdException("Delete node failed -- DeleteNode");
            path.push_back(record.firstChild);
            continue;
        }
        int result = DeleteLeafNode(current);
        path.pop_back();
        if (result != 1) {
            if (!path.empty()) throw QdException("Delete node failed -- DeleteNode");
            return result;
        }
    }
    return 1;
}

int CommonTree::EditNodeName(int64_t node, const std::string& name) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    if (name.empty()) return kEmptyNodeName;
    RecordPos first;
    RecordHeader header;
    {
        PageRef page(pool_.get(), node, false);
        RequireData(page);
        NodeRecord record = NodeRecord::Load(page.Get());
        if (record.firstRecord.page == 0)
            throw QdException("Data format error treenode no first record -- EditNodeName");
        if (record.parent != 0) children_.Drop(record.parent);
        first = record.firstRecord;
        PageRef firstPage(pool_.get(), first.page, false);
        RequireData(firstPage);
        header = RecordHeader::Load(firstPage.Get(), first.offset);
    }
    std::vector<uint8_t> buffer(name.begin(), name.end());
    buffer.push_back(0);
    if (header.next.page == 0) {
        if (!AppendNodeRecord(node, buffer.data(), int32_t(buffer.size()))) return 0;
    } else {
        int result = InsertNodeRecord(node, header.next, buffer.data(), int32_t(buffer.size()));
        if (result != 1) return result;
    }
    return DeleteNodeProperty(node, first);
}

int CommonTree::GetNodeName(int64_t node, std::string& name) {
    NodeRecord record;
    return NodeNameAndRecord(node, name, record);
}

int CommonTree::NodeNameAndRecord(int64_t node, std::string& name, NodeRecord& record) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    PageRef page(pool_.get(), node, false);
    RequireData(page);
    record = NodeRecord::Load(page.Get());
    if (record.firstRecord.page == 0) throw QdException("Node name is empty -- GetNodeName");
    // The name record nearly always lies in the node's own page: read it from there.
    PageRef other(pool_.get());
    PageRef* firstPage = &page;
    if (record.firstRecord.page != node) {
        other.Assign(pool_->GetPage(record.firstRecord.page));
        RequireData(other);
        firstPage = &other;
    }
    RecordHeader header = RecordHeader::Load(firstPage->Get(), record.firstRecord.offset);
    if (!(header.flags & kRecordLive) || !(header.flags & kRecordFirst)) {
        throw QdException("Data format error -- GetNodeName");
    }
    if (header.length <= 0)
        throw QdException("Data format error record len less zero -- GetNodeName");
    if (header.length > kMaxNameRecord) throw QdException("Data format error -- GetNodeName");
    const int32_t dataOffset = record.firstRecord.offset + kRecordHeaderSize;
    const Page* p = firstPage->Get();
    if (int64_t(p->PageSize()) - p->DataAreaStart() - dataOffset >= header.length) {
        const char* text = reinterpret_cast<const char*>(p->Body() + dataOffset);
        name.assign(text, strnlen(text, size_t(header.length)));
        return 1;
    }
    std::vector<uint8_t> buffer(size_t(header.length));
    if (!CopyDataFromPageEx(*firstPage, this, buffer.data(), dataOffset, header.length))
        return kCopyFailed;
    size_t length = strnlen(reinterpret_cast<const char*>(buffer.data()), buffer.size());
    name.assign(reinterpret_cast<const char*>(buffer.data()), length);
    return 1;
}

bool CommonTree::CopiedNodeName(int64_t node, PageWindow& window, Page& view, std::string& name,
                                NodeRecord& record) {
    if (!window.Copy(node, view.data)) return false;
    view.number = node;
    if (view.Type() != kPageTypeNode) return false;
    record = NodeRecord::Load(&view);
    if (record.firstRecord.page != node) return false;
    RecordHeader header = RecordHeader::Load(&view, record.firstRecord.offset);
    if (!(header.flags & kRecordLive) || !(header.flags & kRecordFirst) || header.length <= 0)
        return false;
    const int32_t dataOffset = record.firstRecord.offset + kRecordHeaderSize;
    if (int64_t(view.PageSize()) - view.DataAreaStart() - dataOffset < header.length) return false;
    const char* text = reinterpret_cast<const char*>(view.Body() + dataOffset);
    name.assign(text, strnlen(text, size_t(header.length)));
    return true;
}

int CommonTree::GetSubNodes(int64_t node, std::list<std::pair<int64_t, std::string>>& nodes) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    int64_t child = 0;
    {
        PageRef page(pool_.get(), node, false);
        RequireData(page);
        child = NodeRecord::Load(page.Get()).firstChild;
    }
    int64_t walked = 0;
    while (child != 0) {
        if (++walked > WalkLimit()) throw QdException("Data format error -- sibling chain loops");
        std::string name;
        NodeRecord record;
        int result = NodeNameAndRecord(child, name, record);
        if (result != 1) return result;
        nodes.emplace_back(child, std::move(name));
        child = record.nextSibling;
    }
    return 1;
}

int CommonTree::GetSubNodeNames(int64_t node, std::list<std::string>& names) {
    std::list<std::pair<int64_t, std::string>> nodes;
    int result = GetSubNodes(node, nodes);
    if (result != 1) return result;
    for (auto& entry : nodes) names.push_back(std::move(entry.second));
    return 1;
}

int CommonTree::SelectSubNodeNames(MainKeyInfo* mainKey, int64_t node, std::vector<uint8_t>& buffer,
                                   int32_t& total, int32_t& count) {
    if (mainKey == nullptr) return kBadHandle;
    LockGuard guard(mainKey->lock, false);
    std::list<std::string> names;
    int result = GetSubNodeNames(node, names);
    if (result != 1) return result;
    int64_t size = 8;
    for (const auto& name : names) size += int64_t(name.size()) + 1;
    if (size > INT32_MAX)
        throw QdException("Alloc memory failed -- GetSubNodeNames", "MemoryException");
    try {
        buffer.resize(size_t(size));
    } catch (...) {
        throw QdException("Alloc memory failed -- GetSubNodeNames", "MemoryException");
    }
    StoreI32(buffer.data(), int32_t(size));
    StoreI32(buffer.data() + 4, int32_t(names.size()));
    size_t at = 8;
    for (const auto& name : names) {
        std::memcpy(buffer.data() + at, name.data(), name.size());
        at += name.size();
        buffer[at++] = 0;
    }
    total = int32_t(size);
    count = int32_t(names.size());
    return 1;
}

bool CommonTree::GetSubNodeIndex(int64_t parent, const std::string& name, int64_t& child) {
    if (rootNode_ == 0 || parent <= 0) return false;
    int64_t found = 0;
    if (children_.Find(parent, name, found)) {
        if (found == 0) return false;
        child = found;
        return true;
    }
    const bool indexing = children_.Enabled();
    ChildIndex::Names names;
    int64_t current = 0;
    {
        PageRef page(pool_.get(), parent, false);
        RequireData(page);
        current = NodeRecord::Load(page.Get()).firstChild;
    }
    // Building the map reads every child once: the pages are copied, not brought into the page
    // cache, so a list of 100k children leaves the cache to the pages in use.
    std::vector<uint8_t> block;
    Page view;
    PageWindow window(pool_.get(), true);
    if (indexing) {
        block.resize(size_t(pool_->PageSize()));
        view.data = block.data();
    }
    int64_t walked = 0;
    while (current != 0) {
        if (++walked > WalkLimit()) throw QdException("Data format error -- sibling chain loops");
        std::string childName;
        NodeRecord record;
        if (!indexing || !CopiedNodeName(current, window, view, childName, record)) {
            if (NodeNameAndRecord(current, childName, record) != 1) return false;
        }
        if (!indexing) {
            if (childName == name) {
                child = current;
                return true;
            }
        } else {
            // The whole list is read once and kept; the first child of a name wins.
            names.Add(childName, current);
        }
        current = record.nextSibling;
    }
    if (!indexing) return false;
    found = names.Find(name);
    children_.Put(parent, std::move(names));
    if (found == 0) return false;
    child = found;
    return true;
}

}  // namespace arb
