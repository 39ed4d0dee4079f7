// Where the main window comes back: the page and sub-page that were open, the window rectangle
// or the maximised state, and whether the home view shows. Read from section Page of config.ini
// (the main frame writes it when it closes); malformed values never fail, they fall back to
// page 0 and a maximised window.
#pragma once

#include <string>

#include "platform/win_types.h"

class CUser;

struct WindowLayout {
    int firstPage = 0;
    int subPage = 0;
    RECT rect{0, 0, 0, 0};
    int maximised = 1;
    int showHomePage = 1;
};

// "M:%d;L:%d": the page is the one character after the first ':' (so M:12 reads 1), the
// sub-page the number after the first ':' at or after position 2.
void ParsePageInfo(const std::string& text, int& page, int& subPage);

// "l:%d,t:%d,r:%d,b:%d" cut by the positions of its letters, or "MaxSizeFrame". False when the
// window is to be maximised; `rewrite` tells whether the stored value is to become
// "MaxSizeFrame" (a rectangle too small, above -29 or reaching `screenHeight`).
bool ParseWinRect(const std::string& text, int screenHeight, RECT& rect, bool& rewrite);

// Reads section Page of the ini file into the layout (rewriting WinRect as described).
void LoadWindowLayout(const std::string& iniFile, int screenHeight, WindowLayout& layout);

// The texts the two readers above take back: "M:%d;L:%d" and "l:%d,t:%d,r:%d,b:%d".
std::string FormatPageInfo(int page, int subPage);
std::string FormatWinRect(const RECT& rect);

// Writes pageInfo and WinRect of section Page of the ini file, as the main frame does when it
// closes: the page and sub-page, and the window's normal rectangle, or "MaxSizeFrame" when
// `normalRect` is null. LoadWindowLayout reads back the same page, sub-page and rectangle (a
// rectangle it does not take comes back maximised).
void StoreWindowLayout(const std::string& iniFile, int page, int subPage, const RECT* normalRect);

// Page 3 (reports) needs the report rights, page 4 (settings) the settings right; without them
// the first page is 0 with sub-page 0. Page 1 never opens on sub-page 2 or 3.
void ApplyFirstPageRights(WindowLayout& layout, const CUser& user);

// The main window's title: text 239 followed by "(%s)", filled with the server address and the
// user's login name. Only "%s" and "%%" of the text are read; any other conversion in a text
// stays as it is, so a text can never read arguments that are not there.
std::string MakeMainTitle(const std::string& text239, const std::string& server,
                          const std::string& loginName);
