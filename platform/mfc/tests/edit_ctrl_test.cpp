// CEdit over a live control on the headless display.
#include "platform/edit_ctrl.h"

#include <gtest/gtest.h>

#include "control_classes_fixture.h"

namespace {

// Adds nothing of its own to the shared base; it only gives these tests their own suite name.
// host_, kFirstId, Box, Text and Pump come in through the fixture header.
class EditCtrlTest : public ControlClassesTest {};

// ---- Edit
// -----------------------------------------------------------------------------------------

TEST_F(EditCtrlTest, EditLineMembersReadTheControlsLines) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, Box(5, 5, 300, 120), &host_,
                            kFirstId));
    edit.SetWindowText("one\r\ntwo\r\nthree");
    EXPECT_EQ(edit.GetLineCount(), 3);

    struct LineCase {
        int line;
        int index;   // LineIndex
        int length;  // LineLength of a character on it
        const char* text;
    };
    // Indices count the two characters of each line break. "one" takes 0 to 2 and its break 3 and
    // 4, so "two" starts at 5 and "three" at 5 + 3 + 2 = 10.
    const LineCase lines[] = {{0, 0, 3, "one"}, {1, 5, 3, "two"}, {2, 10, 5, "three"}};
    for (const LineCase& c : lines) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(edit.LineIndex(c.line), c.index);
        // LineLength takes a character index, not a line number, which is why the index goes in
        // here.
        EXPECT_EQ(edit.LineLength(c.index), c.length);
        // Looks the line up from its second character, so a match on line starts alone would not
        // pass.
        EXPECT_EQ(edit.LineFromChar(c.index + 1), c.line);
        char buffer[16];
        // The filler makes a stray write visible: whatever GetLine leaves alone still reads '#'.
        std::memset(buffer, '#', sizeof buffer);
        ASSERT_EQ(edit.GetLine(c.line, buffer, sizeof buffer), c.length);
        EXPECT_EQ(std::string(buffer, static_cast<size_t>(c.length)), c.text);
        EXPECT_EQ(buffer[c.length], '#') << "no terminator is written";
    }

    // Short buffers get the start of the line, never more than their size.
    char tiny[3];
    std::memset(tiny, '#', sizeof tiny);
    // With room for one character, "three" gives just 't', and the untouched '#' after it shows
    // the limit was kept.
    EXPECT_EQ(edit.GetLine(2, tiny, 1), 1);
    EXPECT_EQ(tiny[0], 't');
    EXPECT_EQ(tiny[1], '#');
    EXPECT_EQ(edit.GetLine(2, tiny, 3), 3);
    EXPECT_EQ(std::string(tiny, 3), "thr");
    // The caller-sized form reads the room from the buffer's first word.
    char sized[8] = {};
    // The room of 4 is more than "two" needs, so the result is the line's own 3. The text then
    // overwrites the word that carried the size.
    WORD room = 4;
    std::memcpy(sized, &room, sizeof room);
    EXPECT_EQ(edit.GetLine(1, sized), 3);
    EXPECT_EQ(std::string(sized, 3), "two");

    // Missing lines and bad buffers copy nothing.
    char buffer[8];
    EXPECT_EQ(edit.GetLine(7, buffer, sizeof buffer), 0);
    EXPECT_EQ(edit.GetLine(0, nullptr, 8), 0);
    EXPECT_EQ(edit.GetLine(0, buffer, 0), 0);
    EXPECT_EQ(edit.GetLine(0, nullptr), 0);
    EXPECT_EQ(edit.LineIndex(7), -1);
}

TEST_F(EditCtrlTest, EditSelectionReplaceAndUndo) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(5, 5, 300, 24), &host_, kFirstId));
    edit.SetWindowText("hello world");
    // The modify flag and the undo record are both reset after the text is set, so what is seen
    // after ReplaceSel can only come from that edit.
    edit.SetModify(FALSE);
    edit.EmptyUndoBuffer();

    edit.SetSel(6, 11);
    int start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 6);
    EXPECT_EQ(end, 11);
    // The start is in the low word and the end in the high word: 11 * 65536 + 6 = 720902.
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(6, 11)));
    // The packed form sets the same selection.
    edit.SetSel(static_cast<DWORD>(MAKELONG(0, 5)));
    EXPECT_EQ(edit.GetSel(), static_cast<DWORD>(MAKELONG(0, 5)));
    // 0 to -1 selects everything.
    edit.SetSel(0, -1);
    edit.GetSel(start, end);
    // The end comes back as the text length, 11, not as the -1 that was passed.
    EXPECT_EQ(end, 11);

    edit.SetSel(6, 11);
    EXPECT_FALSE(edit.CanUndo());
    // TRUE asks for the replacement to be undoable; the CanUndo and Undo checks below depend on
    // it.
    edit.ReplaceSel("there", TRUE);
    EXPECT_EQ(Text(edit), "hello there");
    EXPECT_TRUE(edit.GetModify());
    EXPECT_TRUE(edit.CanUndo());
    EXPECT_TRUE(edit.Undo());
    EXPECT_EQ(Text(edit), "hello world");
    edit.EmptyUndoBuffer();
    EXPECT_FALSE(edit.CanUndo());
    EXPECT_FALSE(edit.Undo());
    // A null text replaces the selection by nothing.
    edit.SetSel(5, 11);
    // The range 5 to 11 is " world" with its leading space, which is why "hello" is left with no
    // trailing blank.
    edit.ReplaceSel(nullptr);
    EXPECT_EQ(Text(edit), "hello");
}

TEST_F(EditCtrlTest, EditClipboardMembers) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(5, 5, 300, 24), &host_, kFirstId));
    edit.SetWindowText("abcdef");
    edit.SetSel(1, 3);
    edit.Copy();
    EXPECT_EQ(Text(edit), "abcdef");
    edit.SetSel(4, 6);
    // Cut takes "ef" and replaces the "bc" that Copy left on the clipboard. The later Paste gives
    // "efabcd", which proves it.
    edit.Cut();
    EXPECT_EQ(Text(edit), "abcd");
    // An empty selection makes Paste insert at the start instead of replacing text.
    edit.SetSel(0, 0);
    edit.Paste();
    EXPECT_EQ(Text(edit), "efabcd");
    edit.SetSel(0, 2);
    edit.Clear();
    EXPECT_EQ(Text(edit), "abcd");
    // A read-only edit keeps its text against Cut, Paste and Clear.
    EXPECT_TRUE(edit.SetReadOnly(TRUE));
    EXPECT_TRUE(edit.GetStyle() & ES_READONLY);
    // With all four characters selected, a Cut or Clear that got through would leave the box
    // empty.
    edit.SetSel(0, 4);
    edit.Cut();
    edit.Clear();
    edit.Paste();
    EXPECT_EQ(Text(edit), "abcd");
    EXPECT_TRUE(edit.SetReadOnly(FALSE));
    EXPECT_FALSE(edit.GetStyle() & ES_READONLY);
}

TEST_F(EditCtrlTest, EditSettingsReadBack) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_AUTOHSCROLL, Box(5, 5, 300, 24), &host_, kFirstId));

    edit.SetLimitText(5);
    EXPECT_EQ(edit.GetLimitText(), 5u);
    edit.SetWindowText("");
    // Nine characters meet a limit of 5: the first five go in and the rest are dropped.
    edit.ReplaceSel("123456789");
    EXPECT_EQ(Text(edit), "12345");
    edit.LimitText(3);
    EXPECT_EQ(edit.GetLimitText(), 3u);
    edit.LimitText();  // no limit
    EXPECT_GT(edit.GetLimitText(), 0xFFFFu);
    edit.LimitText(-4);  // a negative count is no limit either
    EXPECT_GT(edit.GetLimitText(), 0xFFFFu);

    edit.SetPasswordChar('*');
    EXPECT_EQ(edit.GetPasswordChar(), '*');
    EXPECT_TRUE(edit.GetStyle() & ES_PASSWORD);
    // A zero character ends password mode, and the ES_PASSWORD style bit must go with it.
    edit.SetPasswordChar(0);
    EXPECT_EQ(edit.GetPasswordChar(), 0);
    EXPECT_FALSE(edit.GetStyle() & ES_PASSWORD);

    edit.SetMargins(3, 7);
    EXPECT_EQ(edit.GetMargins(), static_cast<DWORD>(MAKELONG(3, 7)));

    CRect rect(4, 2, 200, 20);
    edit.SetRectNP(&rect);
    CRect got;
    edit.GetRect(&got);
    EXPECT_EQ(got, rect);
    edit.GetRect(nullptr);  // ignored

    edit.SetModify();
    EXPECT_TRUE(edit.GetModify());
    edit.SetModify(FALSE);
    EXPECT_FALSE(edit.GetModify());
}

TEST_F(EditCtrlTest, EditPositionsRoundTripThroughCharFromPos) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, Box(5, 5, 300, 120), &host_, kFirstId));
    edit.SetWindowText("first\r\nsecond line");
    Pump();
    // "first" and its break fill 0 to 6, so 7 is the first character of the second line and 12 is
    // the 'd' of "second".
    for (UINT pos : {0u, 3u, 7u, 12u}) {
        SCOPED_TRACE(pos);
        CPoint at = edit.PosFromChar(pos);
        EXPECT_GE(at.x, 0);
        // One pixel right and two down lands inside the character's cell, away from the edge it
        // shares with its neighbour.
        int packed = edit.CharFromPos(CPoint(at.x + 1, at.y + 2));
        EXPECT_EQ(LOWORD(packed), pos);
        EXPECT_EQ(HIWORD(packed), static_cast<UINT>(edit.LineFromChar(static_cast<int>(pos))));
    }
    EXPECT_GT(edit.PosFromChar(7).y, edit.PosFromChar(0).y);
    // The text has 18 characters, so 500 lies past its end and has no position.
    EXPECT_EQ(edit.PosFromChar(500), CPoint(-1, -1));
}

TEST_F(EditCtrlTest, EditLineScrollMovesTheFirstVisibleLine) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, Box(5, 5, 200, 40), &host_,
                            kFirstId));
    edit.SetWindowText("1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8");
    edit.SetSel(0, 0);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 0);
    // The count is relative to the current first line: 0 + 3 = 3, then 3 - 2 = 1.
    edit.LineScroll(3);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 3);
    edit.LineScroll(-2);
    EXPECT_EQ(edit.GetFirstVisibleLine(), 1);
}

TEST_F(EditCtrlTest, EditTabStopsMoveTheTextAfterATab) {
    CEdit edit;
    ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE, Box(5, 5, 400, 60), &host_, kFirstId));
    edit.SetWindowText("a\tb");
    ASSERT_TRUE(edit.SetTabStops(40));
    // Character 2 is the 'b' just after the tab, so its x shows where the tab stop lies.
    int near = edit.PosFromChar(2).x;
    ASSERT_TRUE(edit.SetTabStops(120));
    int far = edit.PosFromChar(2).x;
    EXPECT_GT(far, near + 20);
    // A single tab uses only the first stop, 20. That lies left of the earlier 40, so 'b' moves
    // back past near.
    int stops[2] = {20, 160};
    ASSERT_TRUE(edit.SetTabStops(2, stops));
    EXPECT_LT(edit.PosFromChar(2).x, near);
    edit.SetTabStops();
    EXPECT_FALSE(edit.SetTabStops(2, nullptr));
    EXPECT_FALSE(edit.SetTabStops(-1, stops));
}

}  // namespace
