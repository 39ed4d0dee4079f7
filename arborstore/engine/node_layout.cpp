#include "engine/node_layout.h"

#include <cstring>

#include "pages/qd_exception.h"

namespace arb {

void CheckInDataArea(const Page* page, int64_t offset, int64_t length, const char* message) {
    int64_t area = int64_t(page->PageSize()) - page->DataAreaStart();
    if (offset < 0 || length < 0 || offset + length > area) throw QdException(message, "Execption");
}

namespace {
void PutPos(uint8_t* p, const RecordPos& pos) {
    StoreI32(p, pos.offset);
    StoreI32(p + 4, 0);
    StoreI64(p + 8, pos.page);
}
RecordPos GetPos(const uint8_t* p) { return RecordPos{LoadI32(p), LoadI64(p + 8)}; }
}  // namespace

void NodeRecord::Encode(uint8_t* out) const {
    StoreI64(out + 0, parent);
    StoreI64(out + 8, firstChild);
    StoreI64(out + 16, lastChild);
    StoreI64(out + 24, nextSibling);
    StoreI64(out + 32, prevSibling);
    StoreI64(out + 40, lastDataPage);
    PutPos(out + 48, firstRecord);
    PutPos(out + 64, lastRecord);
    StoreI32(out + 80, subCounter);
    StoreI32(out + 84, 0);
}

NodeRecord NodeRecord::Load(const Page* page) {
    CheckInDataArea(page, 0, kNodeRecordSize, "Data format error -- node record");
    NodeRecord r;
    // One read of the page: another writer may be changing its own fields of this record right
    // now, and Store compares with this copy, so the fields must be decoded from the copy too.
    std::memcpy(r.loaded_, page->Body(), kNodeRecordSize);
    const uint8_t* in = r.loaded_;
    r.parent = LoadI64(in + 0);
    r.firstChild = LoadI64(in + 8);
    r.lastChild = LoadI64(in + 16);
    r.nextSibling = LoadI64(in + 24);
    r.prevSibling = LoadI64(in + 32);
    r.lastDataPage = LoadI64(in + 40);
    r.firstRecord = GetPos(in + 48);
    r.lastRecord = GetPos(in + 64);
    r.subCounter = LoadI32(in + 80);
    r.hasLoaded_ = true;
    return r;
}

void NodeRecord::Store(Page* page) const {
    CheckInDataArea(page, 0, kNodeRecordSize, "Data format error -- node record");
    uint8_t bytes[kNodeRecordSize];
    Encode(bytes);
    uint8_t* out = page->Body();
    if (!hasLoaded_) {
        std::memcpy(out, bytes, kNodeRecordSize);
    } else {
        // Field by field, 8 bytes at a time (every field starts on an 8-byte boundary here).
        for (int at = 0; at < kNodeRecordSize; at += 8) {
            if (std::memcmp(bytes + at, loaded_ + at, 8) != 0) std::memcpy(out + at, bytes + at, 8);
        }
    }
    page->dirty = true;
}

void RecordHeader::Encode(uint8_t* out) const {
    PutPos(out + 0, next);
    PutPos(out + 16, prev);
    StoreI32(out + 32, length);
    StoreU32(out + 36, flags);
}

RecordHeader RecordHeader::Load(const Page* page, int32_t offset) {
    CheckInDataArea(page, offset, kRecordHeaderSize, "Data format error -- record position");
    const uint8_t* in = page->Body() + offset;
    RecordHeader h;
    h.next = GetPos(in + 0);
    h.prev = GetPos(in + 16);
    h.length = LoadI32(in + 32);
    h.flags = LoadU32(in + 36);
    return h;
}

void RecordHeader::Store(Page* page, int32_t offset) const {
    CheckInDataArea(page, offset, kRecordHeaderSize, "Data format error -- record position");
    Encode(page->Body() + offset);
    page->dirty = true;
}

}  // namespace arb
