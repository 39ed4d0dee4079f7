// The list-view records: their layout is the one owners built apart read, a notification record
// reaches a window procedure whole through WM_NOTIFY, and the state-image bits pack and unpack
// without touching the selection and focus bits.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>

#include "platform/controls.h"
#include "platform/list_view.h"
#include "test_parent.h"

namespace {

// The field offsets owners compiled apart rely on (64-bit layout).
static_assert(offsetof(LVITEMA, pszText) == 24 && offsetof(LVITEMA, lParam) == 40 &&
              offsetof(LVITEMA, iIndent) == 48 && sizeof(LVITEMA) == 56);
// The asserted size ends right after iOrder: 36 plus its four bytes is 40, so a field added behind
// it stops the build instead of shifting what a separately compiled owner reads.
static_assert(offsetof(LVCOLUMNA, pszText) == 16 && offsetof(LVCOLUMNA, iOrder) == 36 &&
              sizeof(LVCOLUMNA) == 40);
// Five four-byte fields fill the first 20 bytes after the header and the point takes eight more.
// lParam then needs eight-byte alignment, which moves it from 28 to 32.
static_assert(offsetof(NMLISTVIEW, iItem) == sizeof(NMHDR) &&
              offsetof(NMLISTVIEW, ptAction) == sizeof(NMHDR) + 20 &&
              offsetof(NMLISTVIEW, lParam) == sizeof(NMHDR) + 32);
static_assert(offsetof(LVHITTESTINFO, flags) == sizeof(POINT) && sizeof(LVHITTESTINFO) == 20);
static_assert(offsetof(NMLVKEYDOWN, wVKey) == sizeof(NMHDR));

// The record being sent lives on the sender's stack, so the procedure copies it here for the test
// to compare after SendMessage returns.
NMLISTVIEW g_received{};
int g_notifications = 0;

LRESULT RecordsParentProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        // Only the code tells which record lParam points to, so it is read through the common
        // NMHDR first. Other codes answer 0 and leave the copy and the counter alone.
        if (header->code == LVN_ITEMCHANGED || header->code == LVN_COLUMNCLICK) {
            std::memcpy(&g_received, reinterpret_cast<const NMLISTVIEW*>(lParam),
                        sizeof(NMLISTVIEW));
            ++g_notifications;
            // The test expects this 1 back from SendMessage, which shows that the answer travels
            // back as well as the record.
            return 1;
        }
        return 0;
    }
    return DefWindowProc(hwnd, msg, wParam, lParam);
}

TEST(ListViewRecordsTest, NotificationRecordReachesTheParentWhole) {
    HWND parent = tarvex::controls::test_support::CreateTestParent(
        "ListViewRecordsParent", RecordsParentProc, "records", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100);
    ASSERT_NE(parent, nullptr);
    // A made-up handle: it is only carried and compared, so no window has to stand behind it.
    HWND self = reinterpret_cast<HWND>(static_cast<std::intptr_t>(0x1234));

    struct Case {
        UINT code;
        int item;
        int subItem;
        UINT newState;
        UINT oldState;
        LPARAM data;
    };
    // The values would show a narrowed field: 65536 does not fit in 16 bits, 0x7FFFFFFFFFFF does
    // not fit in 32, and -1 has to keep its sign as an item and as data.
    const Case cases[] = {
        {LVN_ITEMCHANGED, 7, 2, LVIS_SELECTED | INDEXTOSTATEIMAGEMASK(2), LVIS_FOCUSED, 99},
        {LVN_COLUMNCLICK, -1, 3, 0, 0, -1},
        {LVN_ITEMCHANGED, 65536, 0, INDEXTOSTATEIMAGEMASK(1), INDEXTOSTATEIMAGEMASK(2),
         static_cast<LPARAM>(0x7FFFFFFFFFFF)},
    };
    g_notifications = 0;
    for (const Case& c : cases) {
        NMLISTVIEW sent{};
        sent.hdr = {self, 41, c.code};
        sent.iItem = c.item;
        sent.iSubItem = c.subItem;
        sent.uNewState = c.newState;
        sent.uOldState = c.oldState;
        sent.uChanged = LVIF_STATE;
        sent.ptAction = {-5, 70000};
        sent.lParam = c.data;
        EXPECT_EQ(SendMessage(parent, WM_NOTIFY, 41, reinterpret_cast<LPARAM>(&sent)), 1);
        EXPECT_EQ(g_received.hdr.hwndFrom, self);
        EXPECT_EQ(g_received.hdr.idFrom, 41u);
        EXPECT_EQ(g_received.hdr.code, c.code);
        EXPECT_EQ(g_received.iItem, c.item);
        EXPECT_EQ(g_received.iSubItem, c.subItem);
        EXPECT_EQ(g_received.uNewState, c.newState);
        EXPECT_EQ(g_received.uOldState, c.oldState);
        EXPECT_EQ(g_received.ptAction.x, -5);
        EXPECT_EQ(g_received.ptAction.y, 70000);
        EXPECT_EQ(g_received.lParam, c.data);
    }
    EXPECT_EQ(g_notifications, 3);
    DestroyWindow(parent);
}

TEST(ListViewRecordsTest, StateImageBitsPackWithoutTouchingOtherStates) {
    // The overlay index sits in the four bits just below the state image, so 3 there would show a
    // shift that is off by a bit.
    const UINT others = LVIS_SELECTED | LVIS_FOCUSED | LVIS_CUT | INDEXTOOVERLAYMASK(3);
    for (UINT index = 0; index < 16; ++index) {
        const UINT state = others | INDEXTOSTATEIMAGEMASK(index);
        EXPECT_EQ(STATEIMAGEMASKTOINDEX(state), index);
        EXPECT_EQ(state & ~LVIS_STATEIMAGEMASK, others);
    }
    // An index past the four bits never spills into the bits of other states.
    EXPECT_EQ(INDEXTOSTATEIMAGEMASK(17) & ~LVIS_STATEIMAGEMASK, 0u);
    // Unmasked, 16 shifted by eight would be 0x1000, the lowest state-image bit.
    EXPECT_EQ(INDEXTOOVERLAYMASK(16) & ~LVIS_OVERLAYMASK, 0u);
    // With no shared bit, a hit test that reports nowhere cannot pass a check for LVHT_ONITEM.
    EXPECT_EQ(LVHT_ONITEM & LVHT_NOWHERE, 0u);
}

}  // namespace
