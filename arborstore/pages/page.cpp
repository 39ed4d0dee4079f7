#include "pages/page.h"

#include <cstring>

#include "pages/qd_exception.h"

namespace arb {

namespace page_header {
void WriteFresh(uint8_t* block, int pageSize, bool scrambled) {
    StoreU32(block + kFlags, kFlagFree | (scrambled ? kFlagScrambled : 0));
    StoreI32(block + kDataStart, kSize);
    StoreI32(block + kDataAreaStart, kSize);
    StoreI32(block + kUsed, 0);
    StoreI32(block + kPageSize, pageSize);
    StoreI32(block + kType, 0);
    StoreI32(block + kEngine1, -1);
    StoreI32(block + kEngine2, 0);
    StoreI32(block + kPieces, 0);
}
}  // namespace page_header

int Page::AddData(const void* bytes, int length) {
    if (data == nullptr) throw QdException("Data is NULL -- Page add data", "Execption");
    if (length < 0) return 0;
    int room = Room();
    if (room < length) return 0;
    if (length > 0) std::memcpy(data + DataAreaStart() + Used(), bytes, size_t(length));
    SetUsed(Used() + length);
    dirty = true;
    SetFlags(Flags() & ~page_header::kFlagFree);
    free = false;
    return length;
}

int Page::AddText(const char* text) {
    int n = int(std::strlen(text));
    if (AddData(text, n) != n) return 0;
    const char zero = 0;
    if (AddData(&zero, 1) != 1) return 0;
    return n + 1;
}

}  // namespace arb
