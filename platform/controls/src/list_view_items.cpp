// The list view's LVM_ messages: items, sub-item texts and images, columns (kept in the header),
// rectangles, hit tests, colours, styles, image lists, scrolling requests.
#include <algorithm>
#include <cstring>

#include "control_util.h"
#include "list_view_state.h"
#include "platform/codepage.h"
#include "platform/common_controls.h"
#include "platform/header_controls.h"

namespace tarvex::controls::list_view {

namespace {

bool ValidRow(const ListView& v, int row) {
    return row >= 0 && row < static_cast<int>(v.rows.size());
}

// Copies `text` into a caller's buffer of `size` bytes, never splitting a character; the
// bytes copied.
int CopyOut(const std::string& text, char* out, int size) {
    if (out == nullptr || size <= 0) return 0;
    std::size_t at = 0;
    while (at < text.size()) {
        // A step of at least 1 keeps the loop moving whatever length is reported.
        const auto step = static_cast<std::size_t>(std::max(1, tarvex::ansi_char_length(text, at)));
        // One byte is held back for the terminator. With size 4, "ab" and a two-byte character,
        // `at` is 2 and 2 + 2 > 3, so only "ab" is copied.
        if (at + step > static_cast<std::size_t>(size - 1)) break;
        at += step;
    }
    std::memcpy(out, text.data(), at);
    out[at] = '\0';
    return static_cast<int>(at);
}

// Rows grow only when a cell is written: sub-item 3 on a row with one cell makes four, the ones
// between left at their defaults. The resize may move the cells, so older Cell pointers into this
// row end here. `subItem` must not be negative.
Cell& CellFor(Row& row, int subItem) {
    if (static_cast<int>(row.cells.size()) <= subItem) row.cells.resize(subItem + 1);
    return row.cells[subItem];
}

// Writes the parts of `in` that its mask names into row `index` (the sub-item's cell for
// iSubItem > 0); state changes are told to the parent.
bool WriteItem(ListView& v, int index, const LVITEMA& in) {
    if (!ValidRow(v, index) || in.iSubItem < 0) return false;
    Row& row = v.rows[index];
    Cell& cell = CellFor(row, in.iSubItem);
    // A pointer value of -1 is the LPSTR_TEXTCALLBACK marker, not a string, and must not be read;
    // the cell keeps its text. A null pointer leaves it alone too.
    if ((in.mask & LVIF_TEXT) && in.pszText != nullptr && in.pszText != reinterpret_cast<LPSTR>(-1))
        cell.text = in.pszText;
    if (in.mask & LVIF_IMAGE) cell.image = in.iImage;
    if (in.iSubItem == 0) {
        if (in.mask & LVIF_PARAM) row.lParam = in.lParam;
        if (in.mask & LVIF_INDENT) row.indent = in.iIndent;
        // The state comes last because ChangeState notifies the parent: the note already carries
        // the new lParam, and `row` and `cell` are not used after a handler that could move them.
        if (in.mask & LVIF_STATE) ChangeState(v, index, in.state, in.stateMask);
    }
    return true;
}

LRESULT OnInsertItem(ListView* v, LPARAM lp) {
    const auto* in = reinterpret_cast<const LVITEMA*>(lp);
    if (in == nullptr || in->iSubItem != 0) return -1;
    // An index past the end appends: 99 in a list of three rows becomes 3.
    int index = std::clamp(in->iItem, 0, static_cast<int>(v->rows.size()));
    // With a sort style and a text, the caller's index is dropped and the row goes before the
    // first one that sorts after it. Equal texts keep their order of arrival: "c" into "a", "c",
    // "c" lands at 3. The search counts on the rows being in order already, and the caller must
    // use the returned index.
    const DWORD sort = Style(*v) & (LVS_SORTASCENDING | LVS_SORTDESCENDING);
    if (sort != 0 && (in->mask & LVIF_TEXT) && in->pszText != nullptr) {
        const std::string text = in->pszText;
        index = 0;
        while (index < static_cast<int>(v->rows.size())) {
            const std::string& other =
                v->rows[index].cells.empty() ? std::string() : v->rows[index].cells[0].text;
            const bool before = (sort & LVS_SORTASCENDING) ? text < other : text > other;
            if (before) break;
            ++index;
        }
    }
    v->rows.insert(v->rows.begin() + index, Row{});
    v->rows[index].cells.resize(1);
    // Focus and anchor name rows by index, so they move along with their rows: a focus on 2
    // becomes 3 after an insertion at 2.
    if (v->focus >= index) ++v->focus;
    if (v->anchor >= index) ++v->anchor;
    LVITEMA copy = *in;
    // The state is kept from WriteItem and stored directly below, so a new row is announced by
    // LVN_INSERTITEM alone and not by an LVN_ITEMCHANGED before it.
    copy.mask &= ~LVIF_STATE;
    WriteItem(*v, index, copy);
    if (in->mask & LVIF_STATE) {
        v->rows[index].state = in->state & in->stateMask;
        if (v->rows[index].state & LVIS_FOCUSED) v->focus = index;
    }
    NMLISTVIEW note{};
    note.hdr.code = LVN_INSERTITEM;
    note.iItem = index;
    const HWND self = v->hwnd;
    Notify(*v, note.hdr);
    if (!IsWindow(self)) return index;
    Layout(*v);
    Redraw(*v);
    return index;
}

// Must be called while the row still exists: the note carries its lParam, which the parent may
// need to release its own data. `index` has to be valid.
void TellDeleted(ListView& v, int index) {
    NMLISTVIEW note{};
    note.hdr.code = LVN_DELETEITEM;
    note.iItem = index;
    note.lParam = v.rows[index].lParam;
    Notify(v, note.hdr);
}

LRESULT OnDeleteItem(ListView* v, WPARAM wp) {
    const int index = static_cast<int>(wp);
    if (!ValidRow(*v, index)) return FALSE;
    const HWND self = v->hwnd;
    TellDeleted(*v, index);
    // The parent's handler may have removed rows or the whole list, so both are tested again
    // before erasing.
    if (!IsWindow(self) || !ValidRow(*v, index)) return FALSE;
    v->rows.erase(v->rows.begin() + index);
    // Deleting the focused row leaves no focus, while a focus further down moves up with its row.
    if (v->focus == index)
        v->focus = -1;
    else if (v->focus > index)
        --v->focus;
    // The anchor steps back by one even when its own row goes: 4 becomes 3, and 0 becomes -1,
    // which means no anchor.
    if (v->anchor >= index) v->anchor = std::max(-1, v->anchor - 1);
    Layout(*v);
    Redraw(*v);
    return TRUE;
}

LRESULT OnDeleteAllItems(ListView* v) {
    const HWND self = v->hwnd;
    NMLISTVIEW note{};
    note.hdr.code = LVN_DELETEALLITEMS;
    note.iItem = -1;
    // FALSE from the parent asks for LVN_DELETEITEM for every row as well.
    if (Notify(*v, note.hdr) == FALSE)
        for (int i = 0; IsWindow(self) && i < static_cast<int>(v->rows.size()); ++i)
            TellDeleted(*v, i);
    if (!IsWindow(self)) return FALSE;
    v->rows.clear();
    v->focus = v->anchor = -1;
    v->top = 0;
    Layout(*v);
    Redraw(*v);
    return TRUE;
}

LRESULT OnGetItem(ListView* v, LPARAM lp) {
    auto* out = reinterpret_cast<LVITEMA*>(lp);
    if (out == nullptr || !ValidRow(*v, out->iItem) || out->iSubItem < 0) return FALSE;
    const Row& row = v->rows[out->iItem];
    // A cell that was never written is null here and reads as an empty text and image -1, not as
    // an error. lParam, state and indent belong to the row and are answered for any sub-item.
    const Cell* cell = CellOf(*v, out->iItem, out->iSubItem);
    if (out->mask & LVIF_TEXT)
        CopyOut(cell != nullptr ? cell->text : "", out->pszText, out->cchTextMax);
    if (out->mask & LVIF_IMAGE) out->iImage = cell != nullptr ? cell->image : -1;
    if (out->mask & LVIF_PARAM) out->lParam = row.lParam;
    // Only the bits asked for in stateMask come back, so a mask of 0 gives 0.
    if (out->mask & LVIF_STATE) out->state = row.state & out->stateMask;
    if (out->mask & LVIF_INDENT) out->iIndent = row.indent;
    return TRUE;
}

LRESULT OnGetItemText(ListView* v, WPARAM wp, LPARAM lp) {
    auto* out = reinterpret_cast<LVITEMA*>(lp);
    if (out == nullptr) return 0;
    const Cell* cell = CellOf(*v, static_cast<int>(wp), out->iSubItem);
    // The answer is the number of bytes copied without the terminator, so a text that was cut
    // short returns the shorter length.
    return CopyOut(cell != nullptr ? cell->text : "", out->pszText, out->cchTextMax);
}

LRESULT OnSetItemText(ListView* v, WPARAM wp, LPARAM lp) {
    const auto* in = reinterpret_cast<const LVITEMA*>(lp);
    if (in == nullptr) return FALSE;
    // The caller's structure is const and its mask and iItem do not count for this message, so a
    // copy gets the text mask and the row from `wp`.
    LVITEMA copy = *in;
    copy.mask = LVIF_TEXT;
    copy.iItem = static_cast<int>(wp);
    // A null text clears the cell. WriteItem would skip a null pointer and keep the old text,
    // hence the empty string.
    if (copy.pszText == nullptr) copy.pszText = const_cast<LPSTR>("");
    if (!WriteItem(*v, copy.iItem, copy)) return FALSE;
    Redraw(*v);
    return TRUE;
}

LRESULT OnSetItemState(ListView* v, WPARAM wp, LPARAM lp) {
    const auto* in = reinterpret_cast<const LVITEMA*>(lp);
    if (in == nullptr) return FALSE;
    const int index = static_cast<int>(static_cast<INT_PTR>(wp));
    // Index -1 addresses every row. Selecting all this way under LVS_SINGLESEL leaves just the
    // last row selected, as each ChangeState takes the selection from the one before.
    if (index == -1) {
        for (int i = 0; i < static_cast<int>(v->rows.size()); ++i)
            ChangeState(*v, i, in->state, in->stateMask);
    } else if (ValidRow(*v, index)) {
        ChangeState(*v, index, in->state, in->stateMask);
    } else {
        return FALSE;
    }
    Redraw(*v);
    return TRUE;
}

LRESULT OnGetNextItem(ListView* v, WPARAM wp, LPARAM lp) {
    const int start = static_cast<int>(static_cast<INT_PTR>(wp));
    const UINT flags = static_cast<UINT>(lp);
    const UINT want = flags & (LVNI_SELECTED | LVNI_FOCUSED);
    const int count = static_cast<int>(v->rows.size());
    const int step = (flags & LVNI_ABOVE) ? -1 : 1;
    // The search excludes `start`, and -1 begins at the end that suits the direction. With rows 1
    // and 3 of five selected, -1 finds 1, 1 finds 3, and 3 finds nothing; with LVNI_ABOVE, 3 finds
    // 1.
    for (int i = start == -1 ? (step > 0 ? 0 : count - 1) : start + step; i >= 0 && i < count;
         i += step) {
        const UINT state = v->rows[i].state;
        // When both flags are given a row must meet both; with neither, the next row in the
        // direction is the answer.
        if ((want & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
        if ((want & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
        return i;
    }
    return -1;
}

// ---- Columns ----

LRESULT OnInsertColumn(ListView* v, WPARAM wp, LPARAM lp) {
    const auto* in = reinterpret_cast<const LVCOLUMNA*>(lp);
    if (in == nullptr) return -1;
    const int index = std::clamp(static_cast<int>(wp), 0, ColumnCount(*v));
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_FORMAT;
    // Without LVCF_WIDTH the column exists but is 0 wide until a width is set.
    item.cxy = (in->mask & LVCF_WIDTH) ? in->cx : 0;
    // The justification bits can be handed over as they are, since LVCFMT_LEFT, RIGHT and CENTER
    // have the same values as their HDF_ counterparts.
    item.fmt = HDF_STRING | ((in->mask & LVCF_FMT) ? (in->fmt & LVCFMT_JUSTIFYMASK) : 0);
    if ((in->mask & LVCF_TEXT) && in->pszText != nullptr) {
        item.mask |= HDI_TEXT;
        item.pszText = in->pszText;
    }
    const int at = static_cast<int>(SendMessage(
        v->header, HDM_INSERTITEM, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item)));
    // `columns` runs parallel to the header's items. A refused insertion must leave it untouched,
    // and a successful one goes in at the index the header answered.
    if (at < 0) return -1;
    Column column;
    // The full format is kept here, while the header gets only its justification. That way
    // LVM_GETCOLUMN can return the other bits as well.
    column.fmt = (in->mask & LVCF_FMT) ? in->fmt : LVCFMT_LEFT;
    column.subItem = (in->mask & LVCF_SUBITEM) ? in->iSubItem : at;
    v->columns.insert(v->columns.begin() + at, column);
    Layout(*v);
    Redraw(*v);
    return at;
}

LRESULT OnDeleteColumn(ListView* v, WPARAM wp) {
    const int index = static_cast<int>(wp);
    if (index < 0 || index >= ColumnCount(*v)) return FALSE;
    SendMessage(v->header, HDM_DELETEITEM, wp, 0);
    // Header item and Column go together or the indexes drift apart. The rows' cells stay, because
    // a column refers to its cells by sub-item number and not by position.
    v->columns.erase(v->columns.begin() + index);
    Layout(*v);
    Redraw(*v);
    return TRUE;
}

LRESULT OnGetColumn(ListView* v, WPARAM wp, LPARAM lp) {
    auto* out = reinterpret_cast<LVCOLUMNA*>(lp);
    const int index = static_cast<int>(wp);
    if (out == nullptr || index < 0 || index >= ColumnCount(*v)) return FALSE;
    // The answer is put together from two places: width and text live in the header, format and
    // sub-item in `columns`.
    HDITEMA item{};
    item.mask = HDI_WIDTH | HDI_TEXT;
    // The header's text passes through this buffer, so at most 259 bytes of it reach the caller.
    char text[260] = {};
    item.pszText = text;
    item.cchTextMax = sizeof text;
    SendMessage(v->header, HDM_GETITEM, wp, reinterpret_cast<LPARAM>(&item));
    if (out->mask & LVCF_FMT) out->fmt = v->columns[index].fmt;
    if (out->mask & LVCF_WIDTH) out->cx = item.cxy;
    if (out->mask & LVCF_SUBITEM) out->iSubItem = v->columns[index].subItem;
    if (out->mask & LVCF_TEXT) CopyOut(text, out->pszText, out->cchTextMax);
    return TRUE;
}

LRESULT OnSetColumn(ListView* v, WPARAM wp, LPARAM lp) {
    const auto* in = reinterpret_cast<const LVCOLUMNA*>(lp);
    const int index = static_cast<int>(wp);
    if (in == nullptr || index < 0 || index >= ColumnCount(*v)) return FALSE;
    HDITEMA item{};
    if (in->mask & LVCF_WIDTH) {
        item.mask |= HDI_WIDTH;
        item.cxy = in->cx;
    }
    if ((in->mask & LVCF_TEXT) && in->pszText != nullptr) {
        item.mask |= HDI_TEXT;
        item.pszText = in->pszText;
    }
    // The format is held twice, in full here and as justification in the header, so both have to
    // change together.
    if (in->mask & LVCF_FMT) {
        v->columns[index].fmt = in->fmt;
        item.mask |= HDI_FORMAT;
        item.fmt = HDF_STRING | (in->fmt & LVCFMT_JUSTIFYMASK);
    }
    if (in->mask & LVCF_SUBITEM) v->columns[index].subItem = in->iSubItem;
    // If only the sub-item changed, the header has nothing to update and is not asked.
    if (item.mask != 0) SendMessage(v->header, HDM_SETITEM, wp, reinterpret_cast<LPARAM>(&item));
    Layout(*v);
    Redraw(*v);
    return TRUE;
}

LRESULT OnColumnWidth(ListView* v, bool set, WPARAM wp, LPARAM lp) {
    const int index = static_cast<int>(wp);
    if (index < 0 || index >= ColumnCount(*v)) return 0;
    HDITEMA item{};
    item.mask = HDI_WIDTH;
    if (!set) {
        SendMessage(v->header, HDM_GETITEM, wp, reinterpret_cast<LPARAM>(&item));
        return item.cxy;
    }
    // The width is a signed 16-bit value and is kept from going below 0.
    item.cxy = std::max(0, static_cast<int>(static_cast<short>(LOWORD(lp))));
    SendMessage(v->header, HDM_SETITEM, wp, reinterpret_cast<LPARAM>(&item));
    Layout(*v);
    Redraw(*v);
    return TRUE;
}

// ---- Rectangles and hits ----

LRESULT OnGetItemRect(ListView* v, WPARAM wp, LPARAM lp) {
    auto* r = reinterpret_cast<RECT*>(lp);
    const int row = static_cast<int>(wp);
    if (r == nullptr || !ValidRow(*v, row)) return FALSE;
    // `left` carries the requested part in and is overwritten with the answer, so it has to be
    // read first.
    const int code = r->left;
    RECT bounds{}, image{}, label{};
    // The whole row also serves as the answer when there is no column 0 to measure.
    if (code == LVIR_BOUNDS || code == LVIR_SELECTBOUNDS || ColumnCount(*v) == 0 ||
        !CellParts(*v, row, 0, &bounds, &image, &label)) {
        *r = RowRect(*v, row);
        return TRUE;
    }
    *r = code == LVIR_ICON ? image : label;
    return TRUE;
}

LRESULT OnGetSubItemRect(ListView* v, WPARAM wp, LPARAM lp) {
    auto* r = reinterpret_cast<RECT*>(lp);
    const int row = static_cast<int>(wp);
    if (r == nullptr || !ValidRow(*v, row)) return FALSE;
    // On entry `top` holds the sub-item and `left` the part; both must be saved before the
    // rectangle is filled.
    const int subItem = r->top;
    const int code = r->left;
    // Sub-item 0's bounds are the whole row's, as the platform has always answered.
    if (subItem == 0 && code == LVIR_BOUNDS) {
        *r = RowRect(*v, row);
        return TRUE;
    }
    // Sub-item numbers and column positions can differ, so the column is looked up. A sub-item
    // that no column shows has no rectangle.
    const int column = ColumnOfSubItem(*v, subItem);
    RECT bounds{}, image{}, label{};
    if (column < 0 || !CellParts(*v, row, column, &bounds, &image, &label)) return FALSE;
    *r = code == LVIR_ICON ? image : code == LVIR_LABEL ? label : bounds;
    return TRUE;
}

LRESULT OnHitTest(ListView* v, LPARAM lp, bool subItems) {
    auto* info = reinterpret_cast<LVHITTESTINFO*>(lp);
    if (info == nullptr) return -1;
    int subItem = 0;
    info->iItem = HitTest(*v, info->pt, &info->flags, &subItem);
    // iSubItem is written only for LVM_SUBITEMHITTEST; LVM_HITTEST leaves the caller's field as it
    // was.
    if (subItems) info->iSubItem = info->iItem >= 0 ? subItem : 0;
    return info->iItem;
}

LRESULT OnSetImageList(ListView* v, WPARAM wp, LPARAM lp) {
    HIMAGELIST* slot = wp == LVSIL_SMALL    ? &v->smallImages
                       : wp == LVSIL_STATE  ? &v->stateImages
                       : wp == LVSIL_NORMAL ? &v->normalImages
                                            : nullptr;
    if (slot == nullptr) return 0;
    // The previous image list goes back to the caller; it is not destroyed here.
    HIMAGELIST old = *slot;
    *slot = reinterpret_cast<HIMAGELIST>(lp);
    Layout(*v);
    Redraw(*v);
    return reinterpret_cast<LRESULT>(old);
}

LRESULT OnGetImageList(ListView* v, WPARAM wp) {
    HIMAGELIST list = wp == LVSIL_SMALL   ? v->smallImages
                      : wp == LVSIL_STATE ? v->stateImages
                                          : v->normalImages;
    return reinterpret_cast<LRESULT>(list);
}

LRESULT OnSetExtendedStyle(ListView* v, WPARAM wp, LPARAM lp) {
    const DWORD old = v->exStyle;
    // A mask of 0 means all bits. Otherwise only the masked ones change: old 0x21 with mask 0x1
    // and value 0 gives 0x20.
    const DWORD mask = wp == 0 ? 0xFFFFFFFFu : static_cast<DWORD>(wp);
    v->exStyle = (old & ~mask) | (static_cast<DWORD>(lp) & mask);
    Redraw(*v);
    return static_cast<LRESULT>(old);
}

LRESULT OnSetColour(ListView* v, COLORREF* slot, LPARAM lp) {
    *slot = static_cast<COLORREF>(lp);
    Redraw(*v);
    return TRUE;
}

LRESULT OnScrollRequest(ListView* v, WPARAM wp, LPARAM lp) {
    // The vertical distance comes in pixels but the list scrolls by whole rows, rounding toward
    // zero: with rows 16 high, 40 moves two rows and -10 none. The horizontal distance stays in
    // pixels.
    const int dy = static_cast<int>(lp) / std::max(1, v->rowHeight);
    ScrollTo(*v, v->top + dy, v->scrollX + static_cast<int>(wp));
    return TRUE;
}

LRESULT OnSelectedCount(ListView* v) {
    return std::count_if(v->rows.begin(), v->rows.end(),
                         [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; });
}

}  // namespace

int ColumnCount(const ListView& v) { return static_cast<int>(v.columns.size()); }

bool ColumnRect(const ListView& v, int index, RECT* rect) {
    if (index < 0 || index >= ColumnCount(v)) return false;
    if (!SendMessage(v.header, HDM_GETITEMRECT, static_cast<WPARAM>(index),
                     reinterpret_cast<LPARAM>(rect)))
        return false;
    // The header answers in its own unscrolled coordinates. With scrollX 30, a column at 100 to
    // 180 is seen at 70 to 150.
    OffsetRect(rect, -v.scrollX, 0);
    return true;
}

int ColumnOfSubItem(const ListView& v, int subItem) {
    for (int i = 0; i < ColumnCount(v); ++i)
        if (v.columns[i].subItem == subItem) return i;
    return -1;
}

// The pointer leads into the row's vector and holds only until cells or rows are added or removed.
// Unlike CellFor it never grows the row; null means nothing was written there.
const Cell* CellOf(const ListView& v, int row, int subItem) {
    if (!ValidRow(v, row) || subItem < 0) return nullptr;
    const Row& r = v.rows[row];
    return subItem < static_cast<int>(r.cells.size()) ? &r.cells[subItem] : nullptr;
}

// The row is not checked against the list or the visible area; rows above `v.top` get a rectangle
// above the area. With the area at 20, `v.top` 5 and height 16, row 7 spans 52 to 68.
RECT RowRect(const ListView& v, int row) {
    const RECT area = RowsArea(v);
    const int top = area.top + (row - v.top) * v.rowHeight;
    return RECT{-v.scrollX, top, TotalWidth(v) - v.scrollX, top + v.rowHeight};
}

// Splits a cell into image and label for painting, hit tests and rectangle queries alike, so that
// they agree. The outputs are written only when the answer is true.
bool CellParts(const ListView& v, int row, int column, RECT* bounds, RECT* image, RECT* label) {
    RECT col{};
    if (!ColumnRect(v, column, &col)) return false;
    const RECT r = RowRect(v, row);
    *bounds = RECT{col.left, r.top, col.right, r.bottom};
    const int subItem = v.columns[column].subItem;
    const Cell* cell = CellOf(v, row, subItem);
    // Sub-item 0 shows images as soon as there is a small image list; the others need
    // LVS_EX_SUBITEMIMAGES too.
    const bool images =
        v.smallImages != nullptr && (subItem == 0 || (v.exStyle & LVS_EX_SUBITEMIMAGES) != 0);
    int cx = 0, cy = 0;
    if (images) ImageList_GetIconSize(v.smallImages, &cx, &cy);
    const bool shows = images && cell != nullptr && cell->image >= 0;
    const int left = bounds->left + (subItem == 0 ? 2 : 0);
    // Column 0 keeps the image's room whether or not the row has an image.
    const int imageWidth = shows || (images && subItem == 0) ? cx : 0;
    *image = RECT{left, r.top, left + imageWidth, r.bottom};
    *label = RECT{image->right + (imageWidth > 0 ? kImageGap : 0), r.top, bounds->right, r.bottom};
    // In a column narrower than its image the label shrinks to nothing instead of turning inside
    // out: a right edge at 10 with an image at 2 to 18 puts the label's left at 10.
    label->left = std::min(label->left, bounds->right);
    return true;
}

int HitTest(const ListView& v, POINT pt, UINT* flags, int* subItem) {
    const RECT area = RowsArea(v);
    UINT f = 0;
    int row = -1;
    if (pt.y < area.top) {
        f = LVHT_ABOVE;
    } else if (pt.y >= area.bottom) {
        f = LVHT_BELOW;
    } else {
        // With the area at 20, `v.top` 5 and height 16, a point at y 55 is 35 / 16 = 2 rows down,
        // so row 7. The lower bound of 1 guards the division.
        const int at = v.top + (pt.y - area.top) / std::max(1, v.rowHeight);
        // A point right of the last column is on no row, even level with one.
        if (at < static_cast<int>(v.rows.size()) && pt.x < TotalWidth(v) - v.scrollX) {
            row = at;
            f = LVHT_ONITEMLABEL;
        } else {
            f = LVHT_NOWHERE;
        }
    }
    int column = -1;
    for (int i = 0; i < ColumnCount(v); ++i) {
        RECT col{};
        // The right edge belongs to the next column, so neighbours never both match and a column
        // of width 0 is never hit.
        if (ColumnRect(v, i, &col) && pt.x >= col.left && pt.x < col.right) column = i;
    }
    if (row >= 0 && column >= 0) {
        RECT bounds{}, image{}, label{};
        // The image rectangle is empty when the cell has no room for one, so the hit then stays on
        // the label.
        if (CellParts(v, row, column, &bounds, &image, &label) && pt.x >= image.left &&
            pt.x < image.right)
            f = LVHT_ONITEMICON;
    }
    if (flags != nullptr) *flags = f;
    // The sub-item is reported even when no row was hit; callers must look at the row first.
    if (subItem != nullptr) *subItem = column >= 0 ? v.columns[column].subItem : 0;
    return row;
}

LRESULT OnItemMessage(ListView* v, UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
        case LVM_GETITEMCOUNT:
            return static_cast<LRESULT>(v->rows.size());
        case LVM_INSERTITEMA:
            return OnInsertItem(v, lp);
        case LVM_SETITEMA: {
            const auto* in = reinterpret_cast<const LVITEMA*>(lp);
            if (in == nullptr || !WriteItem(*v, in->iItem, *in)) return FALSE;
            Redraw(*v);
            return TRUE;
        }
        case LVM_GETITEMA:
            return OnGetItem(v, lp);
        case LVM_DELETEITEM:
            return OnDeleteItem(v, wp);
        case LVM_DELETEALLITEMS:
            return OnDeleteAllItems(v);
        case LVM_GETITEMTEXTA:
            return OnGetItemText(v, wp, lp);
        case LVM_SETITEMTEXTA:
            return OnSetItemText(v, wp, lp);
        case LVM_SETITEMSTATE:
            return OnSetItemState(v, wp, lp);
        case LVM_GETITEMSTATE: {
            const int row = static_cast<int>(wp);
            return ValidRow(*v, row) ? (v->rows[row].state & static_cast<UINT>(lp)) : 0;
        }
        case LVM_GETNEXTITEM:
            return OnGetNextItem(v, wp, lp);
        case LVM_GETSELECTEDCOUNT:
            return OnSelectedCount(v);
        case LVM_SETITEMCOUNT:
            // This only reserves memory for the rows to come; the item count does not change.
            v->rows.reserve(static_cast<std::size_t>(std::max(0, static_cast<int>(wp))));
            return TRUE;
        case LVM_INSERTCOLUMNA:
            return OnInsertColumn(v, wp, lp);
        case LVM_DELETECOLUMN:
            return OnDeleteColumn(v, wp);
        case LVM_GETCOLUMNA:
            return OnGetColumn(v, wp, lp);
        case LVM_SETCOLUMNA:
            return OnSetColumn(v, wp, lp);
        case LVM_GETCOLUMNWIDTH:
            return OnColumnWidth(v, false, wp, lp);
        case LVM_SETCOLUMNWIDTH:
            return OnColumnWidth(v, true, wp, lp);
        case LVM_GETHEADER:
            return reinterpret_cast<LRESULT>(v->header);
        case LVM_GETITEMRECT:
            return OnGetItemRect(v, wp, lp);
        case LVM_GETSUBITEMRECT:
            return OnGetSubItemRect(v, wp, lp);
        case LVM_HITTEST:
            return OnHitTest(v, lp, false);
        case LVM_SUBITEMHITTEST:
            return OnHitTest(v, lp, true);
        case LVM_ENSUREVISIBLE:
            EnsureVisible(*v, static_cast<int>(wp));
            return TRUE;
        case LVM_SCROLL:
            return OnScrollRequest(v, wp, lp);
        case LVM_GETTOPINDEX:
            return v->top;
        case LVM_GETCOUNTPERPAGE:
            return RowsPerPage(*v);
        case LVM_REDRAWITEMS:
        case LVM_UPDATE:
            // The row range in the parameters is not used; the whole list is redrawn.
            Redraw(*v);
            return TRUE;
        case LVM_SETIMAGELIST:
            return OnSetImageList(v, wp, lp);
        case LVM_GETIMAGELIST:
            return OnGetImageList(v, wp);
        case LVM_SETEXTENDEDLISTVIEWSTYLE:
            return OnSetExtendedStyle(v, wp, lp);
        case LVM_GETEXTENDEDLISTVIEWSTYLE:
            return static_cast<LRESULT>(v->exStyle);
        case LVM_GETBKCOLOR:
            return static_cast<LRESULT>(v->back);
        case LVM_SETBKCOLOR:
            return OnSetColour(v, &v->back, lp);
        case LVM_GETTEXTCOLOR:
            return static_cast<LRESULT>(v->text);
        case LVM_SETTEXTCOLOR:
            return OnSetColour(v, &v->text, lp);
        case LVM_GETTEXTBKCOLOR:
            return static_cast<LRESULT>(v->textBack);
        case LVM_SETTEXTBKCOLOR:
            return OnSetColour(v, &v->textBack, lp);
        default:
            return DefWindowProc(v->hwnd, msg, wp, lp);
    }
}

}  // namespace tarvex::controls::list_view
