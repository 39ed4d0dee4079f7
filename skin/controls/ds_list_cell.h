// DSListCell and DSListRow: the cell store of the report list and the statistic list.
//
// A cell keeps inline only what nearly every cell has: its text (up to 15 bytes inside the cell,
// longer ones in a block of their own), its text and back colours, its image index and the head
// of a list-view item (state word and item data, read from a row's first cell). Every other
// attribute (check box, bar, image key, tip, editing options, typed values, ...) lives in a
// DSListItemData that the cell makes the first time anything asks for the full record; until
// then the cell reads as that record's defaults. A cell that has only a sort value keeps that one
// value on its own instead, in a block of the row's arena (a text's bytes in the same block), so
// filling a list with a sort value per cell, and emptying it, costs no allocation per cell. A row
// is one block of cells, one per column in column order, taken from its list's DSListCellArena: a
// row costs one cut from a chunk however many columns it has, and cell addresses stay put while
// other rows come and go.
#pragma once

#include <cstdint>
#include <cstring>
#include <vector>

#include "skin/controls/ds_list_cell_arena.h"
#include "skin/controls/ds_list_item_data.h"

class DSListCell {
public:
    DSListCell() = default;
    DSListCell(std::uint32_t textColour, std::uint32_t backColour)
        : m_clrText(textColour), m_clrBack(backColour) {}
    DSListCell(DSListCell&& other) noexcept;
    DSListCell& operator=(DSListCell&& other) noexcept;
    DSListCell(const DSListCell&) = delete;
    DSListCell& operator=(const DSListCell&) = delete;
    ~DSListCell();

    // Replaces the text by a private copy; null gives "".
    void SetText(const char* text);
    const char* Text() const { return IsLong() ? m_text.heap.data : m_text.local; }
    bool HasText() const { return Text()[0] != '\0'; }

    // The full attribute record, made from the inline values on first need. The reference stays
    // valid as long as the cell.
    DSListItemData& Data();
    // The attributes for reading: the record when made, else shared defaults. Colours, image
    // index, enabled flag, check state and sort value are read through the accessors below.
    const DSListItemData& Attributes() const { return Record() ? *Record() : Defaults(); }

    std::uint32_t TextColour() const { return Record() ? Record()->m_clrText : m_clrText; }
    std::uint32_t BackColour() const { return Record() ? Record()->m_clrBack : m_clrBack; }
    int ImageIndex() const { return Record() ? Record()->m_nImage : m_nImage; }
    bool Enabled() const { return !Record() || Record()->m_bEnabled != 0; }
    int Check() const { return Record() ? Record()->m_nCheck : -1; }
    // Whether the cell has a typed value, and a copy of the first one (empty when none).
    bool HasSortValue() const;
    vorn::VariableData SortValue() const;
    void SetColours(std::uint32_t text, std::uint32_t back);
    void SetImageIndex(int image);
    // The typed values: replaced by `value` alone, or `value` added at the end. A value kept
    // alone takes its block from `arena` (the heap when null); the block remembers where it came
    // from, so the cell may be destroyed without it. The arena must outlive the cell.
    void SetSortValue(const vorn::VariableData& value, DSListCellArena* arena = nullptr);
    void AddSortValue(const vorn::VariableData& value, DSListCellArena* arena = nullptr);

private:
    struct LoneValue;
    static const DSListItemData& Defaults();
    // The extra slot holds nothing, the full record, or (low bit set) a lone sort value.
    DSListItemData* Record() const {
        return (m_extra & 1) == 0 ? reinterpret_cast<DSListItemData*>(m_extra) : nullptr;
    }
    LoneValue* Lone() const {
        return (m_extra & 1) != 0 ? reinterpret_cast<LoneValue*>(m_extra & ~std::uintptr_t{1})
                                  : nullptr;
    }
    // Keeps `value` alone; false (nothing changed) for a kind kept only in the record.
    bool StoreLone(const vorn::VariableData& value, DSListCellArena* arena);
    void FreeExtra();
    bool IsLong() const { return m_text.local[kLocalText] != 0; }
    void FreeText();

    // Texts of up to 15 bytes sit in `local`; the last byte is 0 for them and 1 for a text in a
    // block of its own.
    static constexpr std::size_t kLocalText = 15;
    union TextSlot {
        char local[kLocalText + 1];
        struct {
            char* data;
            char pad[kLocalText - sizeof(char*)];
            char flag;
        } heap;
    } m_text{};
    std::uintptr_t m_extra = 0;
    std::uint32_t m_clrText = 0;
    std::uint32_t m_clrBack = 0;
    int m_nImage = 0;

public:
    // The list-view item head (meaningful in a row's first cell); last, so that the state word
    // fills the gap after the image index.
    UINT state = 0;
    LPARAM lParam = 0;
};

// The cells of one row, one per column in column order, in a block of the list's arena.
using DSListRow = std::vector<DSListCell, DSListCellAllocator<DSListCell>>;

// A row of `columns` cells with the given colours, its block from `arena` (the heap when null).
DSListRow MakeListRow(int columns, std::uint32_t textColour, std::uint32_t backColour,
                      DSListCellArena* arena = nullptr);
