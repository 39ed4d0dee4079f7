// The centre frame's page table: its 75 rows in their fixed order, and the constructors that the
// areas owning the pages register for them.
//
// A row's number is the order in which the centre frame builds the page objects, the page's slot
// and the control id of its window; its page code is the page's identity everywhere else (view
// event 1, the view bus's window table, CHqCenterView::CreatePage). The window text of a page is
// the text of the row's text id (0: no text). The class name says which class the row holds.
//
// Areas register a constructor per page code before the centre frame is created; a row without
// one gets the bare page base (CHqCenterChildView, the class of page 110), so every row has a
// page object from the frame's creation on. A page whose showing event carries an object for it
// (the two map editors) registers a shown handler as well. The registry has no lock: it is
// filled before the frame exists and read on the user-interface thread.
#pragma once

#include <array>
#include <memory>
#include <string_view>
#include <vector>

#include "console/core/view_codes.h"

class CHqCenterChildView;

struct CenterPageRow {
    int row;
    int code;
    const char* className;
    unsigned textId;
};

constexpr int kCenterPageCount = 75;

// Rows whose windows the centre frame makes at its own creation (the alert settings page, code
// 52, and the device-report data list, code 134).
constexpr int kAlertSetRow = 11;
constexpr int kDevReportDataListRow = 69;

extern const std::array<CenterPageRow, kCenterPageCount> kCenterPageRows;

// The row of the first entry with `code`, -1 when no row has it.
int FindCenterPageRow(int code);

// Makes a new page object of a row's class.
using CenterPageConstructor = std::unique_ptr<CHqCenterChildView> (*)();
// Called after view event 1 showed the page, with the event's object (null for most events).
using CenterPageShownHandler = void (*)(CHqCenterChildView& page, void* object);

// Registers the constructor of the page with `code` (replacing an earlier one). False, and
// nothing registered, for a code that is no row's or a null constructor.
bool RegisterCenterPageConstructor(int code, CenterPageConstructor constructor);
// The same for every row whose class is `className` (two rows share CNimbusCenterView); the
// number of rows registered.
int RegisterCenterPageClass(std::string_view className, CenterPageConstructor constructor);
// Registers what view event 1 does with its object for the page with `code`; false for a code
// that is no row's. Null removes it.
bool RegisterCenterPageShownHandler(int code, CenterPageShownHandler handler);

// The registered constructor / shown handler of a code; null when none.
CenterPageConstructor GetCenterPageConstructor(int code);
CenterPageShownHandler GetCenterPageShownHandler(int code);
// A new page object for row `row`: the registered constructor's, else the bare base. Null for
// a row outside the table.
std::unique_ptr<CHqCenterChildView> MakeCenterPage(int row);

// The page codes given a second, different constructor or shown handler while one registered
// earlier stood, each once in the order first seen: two areas claiming one page.
std::vector<int> CenterPagesRegisteredTwice();

// Forgets every registration and that report (tests, and the console's exit).
void ClearCenterPageRegistry();
