// IP address control: the address in and out in host order, typing with digits, dots, backspace,
// delete and the arrow keys, the value cap, the change notices, and the strict dotted text.
#include "platform/ip_address.h"

#include <gtest/gtest.h>

#include <string>

#include "testing/control_test_parent.h"

using namespace control_test;

namespace {

class IpAddressTest : public ControlTest {
protected:
    HWND Make() {
        HWND ip = Child(WC_IPADDRESS, "", WS_TABSTOP, 10, 10, 160, 22, 1103);
        SetFocus(ip);
        display.PumpUntilIdle();
        Notes().clear();
        return ip;
    }
    static std::string TextOf(HWND ip) {
        char buffer[32] = {};
        GetWindowText(ip, buffer, sizeof buffer);
        return buffer;
    }
    static DWORD AddressOf(HWND ip, LRESULT* filled = nullptr) {
        DWORD address = 0xDEADBEEF;
        const LRESULT n = SendMessage(ip, IPM_GETADDRESS, 0, reinterpret_cast<LPARAM>(&address));
        if (filled != nullptr) *filled = n;
        return address;
    }
};

TEST_F(IpAddressTest, AddressGoesInAndOutInHostOrder) {
    HWND ip = Make();
    LRESULT filled = -1;
    EXPECT_EQ(AddressOf(ip, &filled), 0u);
    EXPECT_EQ(filled, 0);
    EXPECT_TRUE(SendMessage(ip, IPM_ISBLANK, 0, 0));
    EXPECT_EQ(TextOf(ip), "...");
    const struct {
        DWORD address;
        const char* text;
    } cases[] = {
        {MAKEIPADDRESS(192, 168, 1, 20), "192.168.1.20"},
        {0x0A000001u, "10.0.0.1"},
        {0xFFFFFFFFu, "255.255.255.255"},
        {0u, "0.0.0.0"},
    };
    for (const auto& c : cases) {
        SendMessage(ip, IPM_SETADDRESS, 0, static_cast<LPARAM>(c.address));
        EXPECT_EQ(TextOf(ip), c.text);
        EXPECT_EQ(AddressOf(ip, &filled), c.address) << c.text;
        EXPECT_EQ(filled, 4);
        EXPECT_FALSE(SendMessage(ip, IPM_ISBLANK, 0, 0));
    }
    EXPECT_EQ(FIRST_IPADDRESS(0xC0A80114u), 192);
    EXPECT_EQ(FOURTH_IPADDRESS(0xC0A80114u), 20);
    SendMessage(ip, IPM_CLEARADDRESS, 0, 0);
    EXPECT_EQ(TextOf(ip), "...");
}

TEST_F(IpAddressTest, TypingFillsTheFieldsAndEveryChangeIsTold) {
    const struct {
        const char* typed;
        const char* text;
        int filled;
    } cases[] = {
        {"192.168.1.20", "192.168.1.20", 4},
        {"19216812", "192.168.12.", 3},  // a third digit moves on
        {"300", "255...", 1},            // above 255: set back
        {"10..2", "10.2..", 2},          // a dot out of an empty field stays
        {"1.2.3.4.5", "1.2.3.45", 4},    // nothing after the last field
        {"007.1", "7.1..", 2},           // no leading zeros
        {"1 2 3 4", "1.2.3.4", 4},       // a blank moves on too
        {"1a.b2", "1.2..", 2},           // other characters are ignored
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        HWND ip = Make();
        display.TypeText(c.typed);
        display.PumpUntilIdle();
        EXPECT_EQ(TextOf(ip), c.text);
        LRESULT filled = 0;
        AddressOf(ip, &filled);
        EXPECT_EQ(filled, c.filled);
        EXPECT_FALSE(CommandCodes(1103).empty()) << "EN_CHANGE";
        for (UINT code : CommandCodes(1103))
            EXPECT_TRUE(code == EN_CHANGE || code == EN_SETFOCUS || code == EN_KILLFOCUS);
        DestroyWindow(ip);
    }
}

TEST_F(IpAddressTest, BackspaceDeleteAndArrowsMoveBetweenFields) {
    HWND ip = Make();
    display.TypeText("10.20.30.40");
    display.PumpUntilIdle();
    Key(VK_BACK);  // 40 -> 4
    EXPECT_EQ(TextOf(ip), "10.20.30.4");
    Key(VK_BACK);
    Key(VK_BACK);  // empty: back to the third field
    Key(VK_BACK);  // 30 -> 3
    EXPECT_EQ(TextOf(ip), "10.20.3.");
    Key(VK_LEFT);
    Key(VK_DELETE);  // the second field emptied
    EXPECT_EQ(TextOf(ip), "10..3.");
    display.TypeText("99");
    Key(VK_HOME);
    Key(VK_DELETE);
    display.TypeText("8");
    Key(VK_END);
    display.TypeText("7");
    display.PumpUntilIdle();
    EXPECT_EQ(TextOf(ip), "8.99.3.7");
    EXPECT_EQ(AddressOf(ip), MAKEIPADDRESS(8, 99, 3, 7));
    // A click chooses the field under the pointer.
    ClickAt(ip, 60, 10);  // the second quarter
    Key(VK_DELETE);
    EXPECT_EQ(TextOf(ip), "8..3.7");
}

TEST_F(IpAddressTest, DottedTextIsTakenStrictlyAndRangesHold) {
    HWND ip = Make();
    SendMessage(ip, IPM_SETADDRESS, 0, static_cast<LPARAM>(MAKEIPADDRESS(1, 2, 3, 4)));
    for (const char* bad : {"1.2.3", "1.2.3.4.5", "256.1.1.1", "1..2.3", " 1.2.3.4", "1.2.3.4 ",
                            "0x1.2.3.4", "1.2.3.1234", "-1.2.3.4"}) {
        EXPECT_FALSE(SetWindowText(ip, bad)) << bad;
        EXPECT_EQ(TextOf(ip), "1.2.3.4") << bad;
    }
    EXPECT_TRUE(SetWindowText(ip, "010.0.0.255"));
    EXPECT_EQ(AddressOf(ip), MAKEIPADDRESS(10, 0, 0, 255));
    // A field's own range caps what is typed and what is left below it.
    SendMessage(ip, IPM_SETRANGE, 0, MAKEIPRANGE(1, 223));
    SendMessage(ip, IPM_CLEARADDRESS, 0, 0);
    SendMessage(ip, IPM_SETFOCUS, 0, 0);
    display.TypeText("250");
    display.PumpUntilIdle();
    EXPECT_EQ(TextOf(ip), "223...");
    SendMessage(ip, IPM_CLEARADDRESS, 0, 0);
    SendMessage(ip, IPM_SETFOCUS, 0, 0);
    display.TypeText("0.");
    display.PumpUntilIdle();
    EXPECT_EQ(TextOf(ip), "1...");
    EXPECT_FALSE(SendMessage(ip, IPM_SETRANGE, 4, MAKEIPRANGE(0, 1)));
}

}  // namespace
