// Table dynamic state: a 96-byte head (two time points, numbers, a name) with one record, read
// by table operations 16 and 17, and the state bytes of all tables (operation 21).
#include "datalane/datalane.h"
#include "parsers.h"
#include "tables.h"

namespace datalane {
namespace {

constexpr int kBadStateList = 127;
constexpr std::int64_t kHeadEnd = 100;  // the length word and the 96-byte head

enum DynOperation : std::uint8_t { kDyn = 16, kSimpleDyn = 17, kAllStates = 21 };

// The checks of the three requests: -1, the name, then null.
int CheckDyn(void*& handle, const std::string& name, bool allowEmptyName, DbHandle** used) {
    return CheckDbCall(
        handle,
        [&] { return BadArgumentIf(name.size() >= 256 || (!allowEmptyName && name.empty())); },
        used);
}

}  // namespace

int DecodeDyn(const std::uint8_t* block, std::int64_t length, bool simple, TableDYN& dyn,
              std::list<vorn::VariableData>& values) {
    if (block == nullptr || length < kHeadEnd || GetI32(block) != 96) return kBadLengths;
    dyn.firstTime = vorn::TimeFace(GetI64(block + 12));
    dyn.firstNumber = GetI32(block + 20);
    dyn.secondTime = vorn::TimeFace(GetI64(block + 28));
    dyn.secondNumber = GetI32(block + 36);
    dyn.thirdNumber = 0;
    dyn.fourthNumber = GetI32(block + 40);
    const std::ptrdiff_t n = BoundedTextLength(block + 44, 56);
    dyn.name.assign(reinterpret_cast<const char*>(block + 44),
                    n < 0 ? 56 : static_cast<std::size_t>(n));
    if (simple) return kOk;
    // The record's two length words must both be inside the block before they are read, and
    // the record header must be whole before the value list behind it is looked at.
    if (length < kHeadEnd + 8) return kBadLengths;
    const std::int64_t r = GetI32(block + 100);
    const std::int64_t v = GetI32(block + 104);
    if (r < kRecordHeaderSize || length < kHeadEnd + r || v != r - kRecordHeaderSize)
        return kBadLengths;
    if (!ReadValueList(block + kHeadEnd + kRecordHeaderSize, static_cast<int>(v), values, 0))
        return kBadValues;
    return kOk;
}

int DecodeDynStateList(const std::uint8_t* data, int length,
                       std::unordered_map<unsigned int, unsigned char>& byNumber,
                       std::unordered_map<std::string, unsigned char>& byName) {
    if (data == nullptr || length < 12 || GetI32(data) != length) return kBadStateList;
    const std::int64_t numbered = GetI32(data + 4);
    const std::int64_t named = GetI32(data + 8);
    // 12 + 5 x N in 64 bits, so that a large N cannot wrap into a small size.
    if (numbered < 0 || 12 + 5 * numbered > length) return kBadStateList;
    std::int64_t at = 12;
    for (std::int64_t i = 0; i < numbered; ++i, at += 5) byNumber[GetU32(data + at)] = data[at + 4];
    for (std::int64_t i = 0; i < named; ++i) {
        const std::ptrdiff_t n =
            BoundedTextLength(data + at, static_cast<std::size_t>(length - at));
        if (n < 0 || at + n + 1 >= length) return kBadStateList;
        byName[std::string(reinterpret_cast<const char*>(data + at), static_cast<std::size_t>(n))] =
            data[at + n + 1];
        at += n + 2;
    }
    return kOk;
}

}  // namespace datalane

using namespace datalane;

int GetSimpleDYN(void*& handle, std::string table, TableDYN& dyn) {
    try {
        std::vector<std::uint8_t> data;
        DbHandle* db = nullptr;
        int rc = CheckDyn(handle, table, false, &db);
        if (rc != kOk) return rc;
        rc = TableQuery(*db, kSimpleDyn, table, 1, data);
        if (rc != kOk) return rc;
        std::list<vorn::VariableData> none;
        return DecodeDyn(data.data(), static_cast<std::int64_t>(data.size()), true, dyn, none);
    } catch (...) {
        return kCaught;
    }
}

int GetDYN(void*& handle, std::string table, TableDYN& dyn, std::list<vorn::VariableData>& values) {
    try {
        std::vector<std::uint8_t> data;
        DbHandle* db = nullptr;
        int rc = CheckDyn(handle, table, false, &db);
        if (rc != kOk) return rc;
        values.clear();
        rc = TableQuery(*db, kDyn, table, 1, data);
        if (rc != kOk) return rc;
        return DecodeDyn(data.data(), static_cast<std::int64_t>(data.size()), false, dyn, values);
    } catch (...) {
        return kCaught;
    }
}

int BToDYN(const char* block, int length, TableDYN& dyn, std::list<vorn::VariableData>& values) {
    try {
        return DecodeDyn(reinterpret_cast<const std::uint8_t*>(block), length, false, dyn, values);
    } catch (...) {
        return kCaught;
    }
}

int GetAllDYNTableState(void*& handle, std::string name,
                        std::unordered_map<unsigned int, unsigned char>& byNumber,
                        std::unordered_map<std::string, unsigned char>& byName, bool flag) {
    try {
        std::vector<std::uint8_t> data;
        DbHandle* db = nullptr;
        int rc = CheckDyn(handle, name, true, &db);
        if (rc != kOk) return rc;
        rc = TableQuery(*db, kAllStates, name, flag ? 1 : 0, data);
        if (rc != kOk) return rc;
        return DecodeDynStateList(data.data(), static_cast<int>(data.size()), byNumber, byName);
    } catch (...) {
        return kCaught;
    }
}
