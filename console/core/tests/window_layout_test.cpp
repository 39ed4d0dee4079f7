// The main window's layout from config.ini: pages, rectangle or maximised, the home view, the
// first page's rights and the title.
#include <gtest/gtest.h>

#include <fstream>

#include "console/core/user.h"
#include "console/core/window_layout.h"
#include "platform/profile.h"
#include "testing/temp_folder.h"

namespace {

TEST(WindowLayoutTest, PageInfoTakesOneCharacterForThePage) {
    const struct {
        const char* text;
        int page, sub;
    } cases[] = {
        {"M:3;L:2", 3, 2},   {"M:1;L:3", 1, 3},  {"M:12;L:0", 1, 0},
        {"M:0;L:15", 0, 15}, {"", 0, 0},         {"M", 0, 0},
        {"M:", 0, 0},        {"M:x;L:y", 0, 0},  {"::::", 0, 0},
        {"M:5", 5, 0},       {"M:4;L:-3", 4, 0}, {"M:2;L:99999999999", 2, 2147483647},
    };
    for (const auto& c : cases) {
        int page = -1, sub = -1;
        ParsePageInfo(c.text, page, sub);
        EXPECT_EQ(page, c.page) << c.text;
        EXPECT_EQ(sub, c.sub) << c.text;
    }
}

TEST(WindowLayoutTest, WinRectIsCutByItsLetters) {
    const int screen = 768;
    const struct {
        const char* text;
        bool normal;
        bool rewrite;
        RECT rect;
    } cases[] = {
        {"l:100,t:50,r:900,b:650", true, false, {100, 50, 900, 650}},
        {"l:-8,t:-29,r:1000,b:767", true, false, {-8, -29, 1000, 767}},
        {"l:100,t:50,r:900,b:768", false, true, {}},
        {"l:100,t:-30,r:900,b:650", false, true, {}},
        {"l:100,t:50,r:100,b:650", false, true, {}},
        {"l:100,t:650,r:900,b:650", false, true, {}},
        {"MaxSizeFrame", false, false, {}},
        {"MaxSizeFrameAndMore", false, false, {}},
        {"   ", false, false, {}},
        {"", false, false, {}},
        {"garbage", false, true, {}},
        {"b:1,r:2,t:3,l:4", false, true, {}},
        {"l:,t:,r:,b:", false, true, {}},
    };
    for (const auto& c : cases) {
        RECT rect{-1, -1, -1, -1};
        bool rewrite = false;
        EXPECT_EQ(ParseWinRect(c.text, screen, rect, rewrite), c.normal) << c.text;
        EXPECT_EQ(rewrite, c.rewrite) << c.text;
        if (c.normal) {
            EXPECT_EQ(rect.left, c.rect.left) << c.text;
            EXPECT_EQ(rect.top, c.rect.top) << c.text;
            EXPECT_EQ(rect.right, c.rect.right) << c.text;
            EXPECT_EQ(rect.bottom, c.rect.bottom) << c.text;
        }
    }
}

TEST(WindowLayoutTest, LayoutIsReadFromThePageSectionAndABadRectangleRewritten) {
    tarvex_test::TempFolder folder("window-layout");
    const std::string ini = folder.Path() + "/config.ini";
    {
        std::ofstream out(ini);
        out << "[Page]\npageInfo=M:2;L:4\nWinRect=l:0,t:0,r:800,b:600\nDisHomePage=0\n";
    }
    WindowLayout layout;
    LoadWindowLayout(ini, 768, layout);
    EXPECT_EQ(layout.firstPage, 2);
    EXPECT_EQ(layout.subPage, 4);
    EXPECT_EQ(layout.maximised, 0);
    EXPECT_EQ(layout.rect.right, 800);
    EXPECT_EQ(layout.showHomePage, 0);

    WindowLayout small;
    LoadWindowLayout(ini, 600, small);
    EXPECT_EQ(small.maximised, 1) << "bottom reaches the screen height";
    char value[64] = {};
    GetPrivateProfileStringA("Page", "WinRect", "", value, sizeof value, ini.c_str());
    EXPECT_STREQ(value, "MaxSizeFrame");

    WindowLayout none;
    LoadWindowLayout(folder.Path() + "/missing.ini", 768, none);
    EXPECT_EQ(none.firstPage, 0);
    EXPECT_EQ(none.maximised, 1);
    EXPECT_EQ(none.showHomePage, 1);
}

// What the frame stores as it closes is what the next start reads: the page and tab, and the
// normal rectangle or a maximised window; a rectangle the reader refuses comes back maximised.
TEST(WindowLayoutTest, StoredLayoutReadsBackAtTheNextStart) {
    tarvex_test::TempFolder folder("window-layout-store");
    const std::string ini = folder.Path() + "/config.ini";
    {
        std::ofstream out(ini);
        out << "[Page]\npageInfo=M:4;L:9\nWinRect=l:1,t:2,r:3,b:4\nDisHomePage=0\n";
    }
    const RECT normal{120, 90, 1080, 750};
    const RECT offScreen{-8, -40, 900, 600};
    const RECT negative{-1920, 0, -100, 700};
    const struct {
        const char* name;
        int page, sub;
        const RECT* rect;
        const char* pageInfo;
        const char* winRect;
        int maximised;
    } cases[] = {
        {"maximised", 3, 2, nullptr, "M:3;L:2", "MaxSizeFrame", 1},
        {"normal", 0, 1, &normal, "M:0;L:1", "l:120,t:90,r:1080,b:750", 0},
        {"on a screen to the left", 5, 0, &negative, "M:5;L:0", "l:-1920,t:0,r:-100,b:700", 0},
        {"above the screen", 2, 7, &offScreen, "M:2;L:7", "l:-8,t:-40,r:900,b:600", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StoreWindowLayout(ini, c.page, c.sub, c.rect);
        char value[64] = {};
        GetPrivateProfileStringA("Page", "pageInfo", "", value, sizeof value, ini.c_str());
        EXPECT_STREQ(value, c.pageInfo);
        GetPrivateProfileStringA("Page", "WinRect", "", value, sizeof value, ini.c_str());
        EXPECT_STREQ(value, c.winRect);
        WindowLayout back;
        LoadWindowLayout(ini, 768, back);
        EXPECT_EQ(back.firstPage, c.page);
        EXPECT_EQ(back.subPage, c.sub);
        EXPECT_EQ(back.maximised, c.maximised);
        if (c.maximised == 0) {
            EXPECT_EQ(FormatWinRect(back.rect), c.winRect);
        }
        EXPECT_EQ(back.showHomePage, 0) << "the rest of the section is kept";
    }
}

TEST(WindowLayoutTest, FirstPageNeedsItsRights) {
    CUser plain;
    CUser reports;
    reports.m_funcRights = {"viewreport"};
    CUser settings;
    settings.m_funcRights = {"setting"};
    const struct {
        const CUser* user;
        int page, sub, wantPage, wantSub;
    } cases[] = {
        {&plain, 3, 2, 0, 0},    {&reports, 3, 2, 3, 2},  {&plain, 4, 1, 0, 0},
        {&settings, 4, 1, 4, 1}, {&settings, 3, 1, 0, 0}, {&plain, 1, 3, 1, 0},
        {&plain, 1, 2, 1, 0},    {&plain, 1, 4, 1, 4},    {&plain, 2, 3, 2, 3},
    };
    for (const auto& c : cases) {
        WindowLayout layout;
        layout.firstPage = c.page;
        layout.subPage = c.sub;
        ApplyFirstPageRights(layout, *c.user);
        EXPECT_EQ(layout.firstPage, c.wantPage) << c.page << ";" << c.sub;
        EXPECT_EQ(layout.subPage, c.wantSub) << c.page << ";" << c.sub;
    }
}

TEST(WindowLayoutTest, TitleNamesServerAndUser) {
    EXPECT_EQ(MakeMainTitle("Console - %s", "10.0.0.5", "oper"), "Console - 10.0.0.5(oper)");
    EXPECT_EQ(MakeMainTitle("Console", "10.0.0.5", "oper"), "Console(10.0.0.5)");
    EXPECT_EQ(MakeMainTitle("%s %s %s %d %n 100%%", "a", "b"), "a b  %d %n 100%()");
}

}  // namespace
