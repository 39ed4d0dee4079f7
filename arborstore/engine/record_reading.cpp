// Reading records back: one record's data, all properties of a node in one block, and a
// property's position by its name. Property data is a serialised property: int32 total length,
// the name and its NUL, then the value.
#include <cstring>
#include <new>

#include "engine/common_tree.h"
#include "engine/require_data.h"
#include "pages/qd_exception.h"

namespace arb {

namespace {
constexpr int kNameCopy = 260;  // length field, a name of up to 255 characters and its NUL
}  // namespace

bool CopyDataFromPageEx(PageRef& first, CommonTree* tree, uint8_t* destination, int32_t dataOffset,
                        int32_t length) {
    Page* page = first.Get();
    if (length < 0 || dataOffset < 0) throw QdException("Data len exception");
    int32_t room = page->PageSize() - page->DataAreaStart() - dataOffset;
    if (room >= length) {
        if (length > 0) std::memcpy(destination, page->Body() + dataOffset, size_t(length));
        return true;
    }
    if (room < 0) throw QdException("Data len exception");
    if (room > 0) std::memcpy(destination, page->Body() + dataOffset, size_t(room));
    if (!(page->Flags() & page_header::kFlagContinues))
        throw QdException("Data format error -- CopyDataFromPageEx");
    int32_t done = room;
    int64_t next = page->Next();
    const int64_t limit = tree->Pool()->Head().PageCount + 1;
    for (int64_t walked = 0;; ++walked) {
        if (walked > limit) throw QdException("Data format error -- CopyDataFromPageEx");
        Page* raw = tree->Pool()->GetPage(next);
        if (raw == nullptr) throw QdException("Alloc page buffer error", "MemoryException");
        PageRef ref(tree->Pool());
        ref.Assign(raw);
        RequireData(ref);
        if (!(ref->Flags() & page_header::kFlagContinuation)) {
            throw QdException("Data format error2 -- CopyDataFromPageEx");
        }
        int32_t full = ref->PageSize() - ref->DataAreaStart();
        int32_t rest = length - done;
        if (full >= rest) {
            std::memcpy(destination + done, ref->Body(), size_t(rest));
            return true;
        }
        if (full < 0) throw QdException("Data len exception");
        if (full > 0) std::memcpy(destination + done, ref->Body(), size_t(full));
        if (!(ref->Flags() & page_header::kFlagContinues))
            throw QdException("Data format error -- CopyDataFromPageEx");
        done += full;
        next = ref->Next();
    }
}

bool GetPropertyKeyFromPage(int32_t dataOffset, PageRef& page, int32_t length, CommonTree* tree,
                            std::string& name) {
    if (length < 0 || dataOffset < 0) return false;
    int32_t room = page->PageSize() - page->DataAreaStart() - dataOffset;
    if (room >= length) {
        // The name lies in this page: read it in place, never past the record.
        if (length < 5) return false;
        const char* text = reinterpret_cast<const char*>(page->Body() + dataOffset + 4);
        size_t n = strnlen(text, size_t(length - 4));
        if (n >= size_t(length - 4)) return false;
        name.assign(text, n);
        return true;
    }
    int32_t copy = length < kNameCopy ? length : kNameCopy;
    if (copy < 5) return false;
    uint8_t buffer[kNameCopy];
    if (!CopyDataFromPageEx(page, tree, buffer, dataOffset, copy)) return false;
    const char* text = reinterpret_cast<const char*>(buffer + 4);
    size_t n = strnlen(text, size_t(copy - 4));
    if (n >= size_t(copy - 4)) return false;
    name.assign(text, n);
    return true;
}

namespace {

// True when the record at `dataOffset` of the held page is the property `name`. A name that lies
// whole in the page is compared where it lies; one that runs on is copied out first.
bool PropertyNameIs(int32_t dataOffset, PageRef& page, int32_t length, CommonTree* tree,
                    const std::string& name) {
    if (length < 0 || dataOffset < 0) throw QdException("Data len exception");
    const int32_t room = page->PageSize() - page->DataAreaStart() - dataOffset;
    if (room >= length && length >= 5) {
        const char* text = reinterpret_cast<const char*>(page->Body() + dataOffset + 4);
        const size_t n = strnlen(text, size_t(length - 4));
        if (n >= size_t(length - 4))
            throw QdException("GetPropertyKeyFromPage failed -- FindNodeProperty");
        return n == name.size() && std::memcmp(text, name.data(), n) == 0;
    }
    std::string key;
    if (!GetPropertyKeyFromPage(dataOffset, page, length, tree, key))
        throw QdException("GetPropertyKeyFromPage failed -- FindNodeProperty");
    return key == name;
}

}  // namespace

// Walks the node's records past its name record to the property of that name, leaving `current`
// holding the page the found record starts in.
bool CommonTree::FindPropertyHeld(int64_t node, const std::string& name, PageRef& current,
                                  RecordPos& position, RecordHeader& found) {
    if (rootNode_ == 0 || node <= 0 || name.empty()) return false;
    Page* nodePage = pool_->GetPage(node);
    if (nodePage == nullptr) throw QdException("Get Page error");
    current.Assign(nodePage);
    RequireData(current);
    if (current->Type() != kPageTypeNode)
        throw QdException("Data format error -- FindNodeProperty");
    NodeRecord record = NodeRecord::Load(current.Get());
    if (record.firstRecord.page == 0) return false;
    // The name record nearly always lies in the node's own page, which is held already.
    if (record.firstRecord.page != node) {
        Page* first = pool_->GetPage(record.firstRecord.page);
        if (first == nullptr) throw QdException("Get Page error");
        current.Assign(first);
        RequireData(current);
    }
    RecordHeader header = RecordHeader::Load(current.Get(), record.firstRecord.offset);
    if (!(header.flags & kRecordFirst)) throw QdException("Data format error -- FindNodeProperty");
    RecordPos at = header.next;
    const int64_t limit = WalkLimit() * 64;
    for (int64_t walked = 0; at.page != 0; ++walked) {
        if (walked > limit) throw QdException("Data format error -- FindNodeProperty");
        if (current->number != at.page) {
            Page* raw = pool_->GetPage(at.page);
            if (raw == nullptr) throw QdException("Get Page error");
            current.Assign(raw);
            RequireData(current);
        }
        header = RecordHeader::Load(current.Get(), at.offset);
        if (PropertyNameIs(at.offset + kRecordHeaderSize, current, header.length, this, name)) {
            position = at;
            found = header;
            return true;
        }
        at = header.next;
    }
    return false;
}

bool CommonTree::FindNodeProperty(int64_t node, const std::string& name, RecordPos& position) {
    PageRef current(pool_.get());
    RecordHeader header;
    return FindPropertyHeld(node, name, current, position, header);
}

int CommonTree::ReadNodeProperty(int64_t node, const std::string& name,
                                 std::vector<uint8_t>& record) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    PageRef current(pool_.get());
    RecordPos position;
    RecordHeader header;
    if (!FindPropertyHeld(node, name, current, position, header)) return kPropertyNotFound;
    if (!(header.flags & kRecordLive) || header.length < 0)
        throw QdException("Data format error -- GetNodeRecord");
    try {
        record.resize(size_t(header.length));
    } catch (const std::bad_alloc&) {
        return kAllocationFailed;
    }
    if (!CopyDataFromPageEx(current, this, record.data(), position.offset + kRecordHeaderSize,
                            header.length))
        return kCopyFailed;
    return 1;
}

int CommonTree::GetNodeRecord(int64_t node, RecordPos position, uint8_t* destination,
                              int32_t& length) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    if (position.page == 0) return kPropertyNotFound;
    PageRef page(pool_.get(), position.page, false);
    RequireData(page);
    RecordHeader header = RecordHeader::Load(page.Get(), position.offset);
    if (!(header.flags & kRecordLive) || header.length < 0)
        throw QdException("Data format error -- GetNodeRecord");
    if (destination == nullptr) {
        length = header.length;
        return 1;
    }
    if (length < header.length) {
        length = header.length;
        return kBufferTooSmall;
    }
    if (!CopyDataFromPageEx(page, this, destination, position.offset + kRecordHeaderSize,
                            header.length))
        return kCopyFailed;
    length = header.length;
    return 1;
}

int CommonTree::GetNodeRecord(int64_t node, const std::string& name, uint8_t* destination,
                              int32_t& length) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    RecordPos position;
    if (!FindNodeProperty(node, name, position)) return kPropertyNotFound;
    return GetNodeRecord(node, position, destination, length);
}

int CommonTree::DeleteNodeProperty(int64_t node, const std::string& name) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    if (name.empty()) return kEmptyPropertyName;
    RecordPos position;
    if (!FindNodeProperty(node, name, position)) return kPropertyNotFound;
    return DeleteNodeProperty(node, position);
}

int CommonTree::GetNodeAllRecords(int64_t node, std::vector<uint8_t>& buffer, int32_t& total) {
    return GetAllRecords(node, buffer, total, false);
}

int CommonTree::GetNodeAllRecordsFramed(int64_t node, std::vector<uint8_t>& buffer,
                                        int32_t& total) {
    return GetAllRecords(node, buffer, total, true);
}

int CommonTree::GetAllRecords(int64_t node, std::vector<uint8_t>& buffer, int32_t& total,
                              bool framed) {
    if (rootNode_ == 0) return kTreeNotOpen;
    if (node <= 0) return kBadNode;
    const size_t start = framed ? 16 : 0;
    const size_t headerSize = start + 8;
    if (buffer.size() < headerSize) {
        try {
            buffer.assign(0x100000, 0);
        } catch (...) {
            throw QdException("Alloc memory failed -- GetNodeAllRecords");
        }
    }
    PageRef nodePage(pool_.get(), node, false);
    RequireData(nodePage);
    NodeRecord record = NodeRecord::Load(nodePage.Get());
    if (record.firstRecord.page == 0) throw QdException("Data format error -- GetNodeAllRecords");
    RecordHeader header;
    {
        PageRef first(pool_.get(), record.firstRecord.page, false);
        RequireData(first);
        header = RecordHeader::Load(first.Get(), record.firstRecord.offset);
    }
    size_t at = headerSize;
    int32_t count = 0;
    RecordPos position = header.next;
    const int64_t limit = WalkLimit() * 64;
    for (int64_t walked = 0; position.page != 0; ++walked) {
        if (walked > limit) throw QdException("Data format error -- GetNodeAllRecords");
        PageRef page(pool_.get(), position.page, false);
        RequireData(page);
        header = RecordHeader::Load(page.Get(), position.offset);
        if (header.length < 0 || at + size_t(header.length) + 4 > size_t(INT32_MAX)) {
            throw QdException("Data format error -- GetNodeAllRecords");
        }
        if (buffer.size() - at < size_t(header.length) + 4) {
            try {
                buffer.resize(buffer.size() + 2 * size_t(header.length) + 8);
            } catch (...) {
                throw QdException("Alloc memory error2 -- GetNodeAllRecords");
            }
        }
        StoreI32(buffer.data() + at, header.length);
        if (!CopyDataFromPageEx(page, this, buffer.data() + at + 4,
                                position.offset + kRecordHeaderSize, header.length)) {
            return kCopyFailed;
        }
        at += 4 + size_t(header.length);
        ++count;
        position = header.next;
    }
    if (framed) {
        StoreI32(buffer.data() + 12, int32_t(at - 16));
        StoreI32(buffer.data() + 16, int32_t(at - 16));
        StoreI32(buffer.data() + 20, count);
    } else {
        StoreI32(buffer.data(), int32_t(at));
        StoreI32(buffer.data() + 4, count);
    }
    total = int32_t(at);
    return 1;
}

}  // namespace arb
