/*
 * Keeps a list cell small by moving rarer data out of it. A short text sits inside the cell and a
 * longer one on the heap. One tagged word, m_extra, is zero, a lone sort value (low bit set) or a
 * pointer to a full DSListItemData record (low bit clear). Data() builds that record on demand and
 * takes over the colours, the image and the lone value; from then on the setters write to the
 * record, and the cell's own colour and image fields are out of date.
 */
#include "skin/controls/ds_list_cell.h"

#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

static_assert(sizeof(void*) <= 8, "a heap text pointer must leave the flag byte free");
// A big list holds millions of cells: the layout is kept free of padding.
static_assert(sizeof(void*) != 8 || sizeof(DSListCell) == 48, "a cell grew");

// A lone sort value: its kind and value, a text's bytes (with their NUL) right after it, in one
// block of the arena it names (the heap when none). Kinds kept here are the empty value, texts
// and numbers; blocks and time points go into the full record.
struct DSListCell::LoneValue {
    // Kept in the block so that Free can give the memory back to the right place; the cell itself
    // stores no arena pointer.
    DSListCellArena* arena;
    std::uint32_t bytes;  // the whole block
    std::int32_t type;
    union {
        std::int16_t i16;
        std::int32_t i32;
        std::int64_t i64;
        std::uint8_t u8;
        double f64;
        float f32;
    } number;

    // Valid for kString only: a block of another kind ends with this header and has no bytes
    // behind it.
    char* TextBytes() { return reinterpret_cast<char*>(this + 1); }
    const char* TextBytes() const { return reinterpret_cast<const char*>(this + 1); }

    vorn::VariableData Value() const {
        vorn::VariableData v;
        switch (type) {
            case vorn::VariableData::kString:
                v.SetString(TextBytes());
                break;
            case vorn::VariableData::kShort:
                v.SetShort(number.i16);
                break;
            case vorn::VariableData::kInt:
                v.SetInt(number.i32);
                break;
            case vorn::VariableData::kInt64:
                v.SetInt64(number.i64);
                break;
            case vorn::VariableData::kByte:
                v.SetByte(number.u8);
                break;
            case vorn::VariableData::kDouble:
                v.SetDouble(number.f64);
                break;
            case vorn::VariableData::kFloat:
                v.SetFloat(number.f32);
                break;
            default:
                break;
        }
        return v;
    }

    static void Free(LoneValue* lone) noexcept {
        if (lone == nullptr) return;
        // Both fields are copied out first because they cannot be read once the block is
        // destroyed. The arena needs the same byte count as at allocation, since it picks the free
        // list by size.
        DSListCellArena* arena = lone->arena;
        const std::size_t bytes = lone->bytes;
        lone->~LoneValue();
        if (arena != nullptr)
            arena->Deallocate(lone, bytes);
        else
            ::operator delete(lone);
    }
};

DSListCell::DSListCell(DSListCell&& other) noexcept
    : m_text(other.m_text),
      m_extra(other.m_extra),
      m_clrText(other.m_clrText),
      m_clrBack(other.m_clrBack),
      m_nImage(other.m_nImage),
      state(other.state),
      lParam(other.lParam) {
    // The source is left empty, or its destructor would free the text and the extra block that
    // this cell now owns.
    other.m_text = TextSlot{};
    other.m_extra = 0;
}

DSListCell& DSListCell::operator=(DSListCell&& other) noexcept {
    // A self-assignment would otherwise free the text and the extra block and then copy pointers
    // to them.
    if (this == &other) return *this;
    FreeText();
    FreeExtra();
    state = other.state;
    lParam = other.lParam;
    m_text = other.m_text;
    m_extra = other.m_extra;
    m_clrText = other.m_clrText;
    m_clrBack = other.m_clrBack;
    m_nImage = other.m_nImage;
    other.m_text = TextSlot{};
    other.m_extra = 0;
    return *this;
}

DSListCell::~DSListCell() {
    FreeText();
    FreeExtra();
}

void DSListCell::FreeText() {
    if (IsLong()) std::free(m_text.heap.data);
    m_text = TextSlot{};
}

void DSListCell::FreeExtra() {
    if (DSListItemData* record = Record())
        delete record;
    else
        LoneValue::Free(Lone());
    m_extra = 0;
}

// Returns false, with the cell untouched, for a kind or size that a lone block does not take. The
// caller must have checked that there is no record: only a lone value is freed before m_extra is
// overwritten.
bool DSListCell::StoreLone(const vorn::VariableData& value, DSListCellArena* arena) {
    const int type = value.GetType();
    std::size_t textBytes = 0;
    switch (type) {
        case vorn::VariableData::kString:
            textBytes = std::strlen(value.GetString()) + 1;
            break;
        case vorn::VariableData::kEmpty:
        case vorn::VariableData::kShort:
        case vorn::VariableData::kInt:
        case vorn::VariableData::kInt64:
        case vorn::VariableData::kByte:
        case vorn::VariableData::kDouble:
        case vorn::VariableData::kFloat:
            break;
        default:
            return false;
    }
    const std::size_t bytes = sizeof(LoneValue) + textBytes;
    if (bytes > UINT32_MAX) return false;
    void* block = arena != nullptr ? arena->Allocate(bytes) : ::operator new(bytes);
    auto* lone = new (block) LoneValue{arena, static_cast<std::uint32_t>(bytes), type, {}};
    lone->number.i64 = 0;
    switch (type) {
        case vorn::VariableData::kString:
            std::memcpy(lone->TextBytes(), value.GetString(), textBytes);
            break;
        case vorn::VariableData::kShort:
            lone->number.i16 = value.GetShort();
            break;
        case vorn::VariableData::kInt:
            lone->number.i32 = value.GetInt();
            break;
        case vorn::VariableData::kInt64:
            lone->number.i64 = value.GetInt64();
            break;
        case vorn::VariableData::kByte:
            lone->number.u8 = value.GetByte();
            break;
        case vorn::VariableData::kDouble:
            lone->number.f64 = value.GetDouble();
            break;
        case vorn::VariableData::kFloat:
            lone->number.f32 = value.GetFloat();
            break;
        default:
            break;
    }
    // The old block goes only after the new one is filled, so an allocation that throws leaves the
    // old value in place.
    LoneValue::Free(Lone());
    // The block is aligned for its pointer and number, which leaves the low address bit free to
    // mark a lone value.
    m_extra = reinterpret_cast<std::uintptr_t>(lone) | 1;
    return true;
}

// Null counts as an empty text. Both branches copy the source before FreeText, so it may point
// into this cell's own text. 15 bytes stay inside the cell, 16 take a heap block of 17; if malloc
// fails, the old text stays.
void DSListCell::SetText(const char* text) {
    const char* source = text ? text : "";
    const std::size_t n = std::strlen(source);
    if (n <= kLocalText) {
        // Fits inside: a text of 15 bytes ends in the flag byte, which reads as its NUL.
        char copy[kLocalText + 1] = {};
        std::memcpy(copy, source, n);
        FreeText();
        std::memcpy(m_text.local, copy, kLocalText + 1);
        return;
    }
    auto* block = static_cast<char*>(std::malloc(n + 1));
    if (block == nullptr) return;
    std::memcpy(block, source, n + 1);
    FreeText();
    m_text.heap.data = block;
    m_text.heap.flag = 1;
}

// The reference holds until the cell is destroyed or assigned to. Moving the cell hands over the
// same record, so its address does not change.
DSListItemData& DSListCell::Data() {
    if (DSListItemData* record = Record()) return *record;
    auto record = std::make_unique<DSListItemData>(m_clrText, m_clrBack);
    record->m_nImage = m_nImage;
    if (const LoneValue* lone = Lone()) record->m_values.push_back(lone->Value());
    LoneValue::Free(Lone());
    m_extra = reinterpret_cast<std::uintptr_t>(record.get());
    return *record.release();
}

const DSListItemData& DSListCell::Defaults() {
    static const DSListItemData defaults(0, 0);
    return defaults;
}

// An empty value that was stored explicitly counts as present here, while SortValue returns an
// empty value in both cases.
bool DSListCell::HasSortValue() const {
    if (const DSListItemData* record = Record()) return !record->m_values.empty();
    return Lone() != nullptr;
}

vorn::VariableData DSListCell::SortValue() const {
    if (const DSListItemData* record = Record())
        return record->m_values.empty() ? vorn::VariableData() : record->m_values.front();
    if (const LoneValue* lone = Lone()) return lone->Value();
    return vorn::VariableData();
}

void DSListCell::SetColours(std::uint32_t text, std::uint32_t back) {
    if (DSListItemData* record = Record()) {
        record->m_clrText = text;
        record->m_clrBack = back;
    } else {
        m_clrText = text;
        m_clrBack = back;
    }
}

void DSListCell::SetImageIndex(int image) {
    if (DSListItemData* record = Record())
        record->m_nImage = image;
    else
        m_nImage = image;
}

void DSListCell::SetSortValue(const vorn::VariableData& value, DSListCellArena* arena) {
    if (DSListItemData* record = Record()) {
        record->m_values.clear();
        record->m_values.push_back(value);
    } else if (!StoreLone(value, arena)) {
        // Blocks and time points are kept by the record only.
        FreeExtra();
        // The old lone value is gone by now. Otherwise Data() would put it first in m_values, and
        // SortValue would go on returning it.
        Data().m_values.push_back(value);
    }
}

// The first value may stay a lone block; the next one forces the record. Adding 5 and then 7 gives
// m_values 5, 7, and SortValue still returns 5, the front.
void DSListCell::AddSortValue(const vorn::VariableData& value, DSListCellArena* arena) {
    if (Record() == nullptr && Lone() == nullptr) {
        SetSortValue(value, arena);
        return;
    }
    Data().m_values.push_back(value);
}

DSListRow MakeListRow(int columns, std::uint32_t textColour, std::uint32_t backColour,
                      DSListCellArena* arena) {
    DSListRow row{DSListCellAllocator<DSListCell>(arena)};
    // A negative count gives an empty row. Reserving up front means one request for the cells and
    // no moves while they are added.
    row.reserve(static_cast<std::size_t>(columns > 0 ? columns : 0));
    for (int i = 0; i < columns; ++i) row.emplace_back(textColour, backColour);
    return row;
}
