/*
 * Stores a list cell's text, colours, image and sort values in little memory, and builds the rows
 * that hold such cells. Short text stays inside the cell and longer text goes to a malloc block
 * marked by a flag. One tagged word, m_extra, is 0, a lone sort value (low bit set) or a full item
 * record. Data() turns either of the first two into a record, and from then on the setters write
 * to the record.
 */
#include "skin/controls/ds_list_cell.h"

#include <cstdlib>
#include <utility>

static_assert(sizeof(void*) <= 8, "a heap text pointer must leave the flag byte free");
// A big list holds millions of cells: the layout is kept free of padding.
static_assert(sizeof(void*) != 8 || sizeof(DSListCell) == 48, "a cell grew");

DSListCell::DSListCell(DSListCell&& other) noexcept
    : m_text(other.m_text),
      m_extra(other.m_extra),
      m_clrText(other.m_clrText),
      m_clrBack(other.m_clrBack),
      m_nImage(other.m_nImage),
      state(other.state),
      lParam(other.lParam) {
    // Ownership has moved: an empty slot and a zero word keep the source's destructor from freeing
    // them again.
    other.m_text = TextSlot{};
    other.m_extra = 0;
}

DSListCell& DSListCell::operator=(DSListCell&& other) noexcept {
    // Without this test a self-move would free the text and extra data before copying them.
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
    else if (vorn::VariableData* value = LoneValue())
        delete value;
    m_extra = 0;
}

// Null counts as empty. 15 bytes stay local; 16 bytes take a 17-byte block. When malloc fails the
// old text stays.
void DSListCell::SetText(const char* text) {
    const char* source = text ? text : "";
    const std::size_t n = std::strlen(source);
    if (n <= kLocalText) {
        // Fits inside: a text of 15 bytes ends in the flag byte, which reads as its NUL.
        char copy[kLocalText + 1] = {};
        // Copied aside before FreeText, since the source may be this cell's own text; the zero
        // fill also leaves the flag byte 0.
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

DSListItemData& DSListCell::Data() {
    if (DSListItemData* record = Record()) return *record;
    auto* record = new DSListItemData(m_clrText, m_clrBack);
    record->m_nImage = m_nImage;
    // The lone value becomes the record's first, so SortValue() still finds it, but at a new
    // address: pointers taken earlier are dead.
    if (vorn::VariableData* value = LoneValue()) {
        record->m_values.push_back(std::move(*value));
        delete value;
    }
    m_extra = reinterpret_cast<std::uintptr_t>(record);
    return *record;
}

const DSListItemData& DSListCell::Defaults() {
    static const DSListItemData defaults(0, 0);
    return defaults;
}

const vorn::VariableData* DSListCell::SortValue() const {
    if (const DSListItemData* record = Record())
        return record->m_values.empty() ? nullptr : &record->m_values.front();
    return LoneValue();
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

void DSListCell::SetSortValue(const vorn::VariableData& value) {
    if (DSListItemData* record = Record()) {
        record->m_values.clear();
        record->m_values.push_back(value);
    } else if (vorn::VariableData* lone = LoneValue()) {
        *lone = value;
    } else {
        auto* copy = new vorn::VariableData(value);
        // The low bit tells a lone value from a record, whose pointer Data() stores untagged.
        m_extra = reinterpret_cast<std::uintptr_t>(copy) | 1;
    }
}

// The first value is kept alone; a second one makes Data() build the record, giving the order
// first, second.
void DSListCell::AddSortValue(const vorn::VariableData& value) {
    if (Record() == nullptr && LoneValue() == nullptr) {
        SetSortValue(value);
        return;
    }
    Data().m_values.push_back(value);
}

DSListRow MakeListRow(int columns, std::uint32_t textColour, std::uint32_t backColour,
                      DSListCellArena* arena) {
    DSListRow row{DSListCellAllocator<DSListCell>(arena)};
    // One reservation keeps the cells from moving as they are added. A negative count becomes 0,
    // as the cast would make it huge.
    row.reserve(static_cast<std::size_t>(columns > 0 ? columns : 0));
    for (int i = 0; i < columns; ++i) row.emplace_back(textColour, backColour);
    return row;
}
