// The console's fixed command bars: every tool bar and pop-up menu registered at start-up, one
// constexpr table of items in display order and one builder that turns a bar of the table into a
// DSMenuItem tree. Positions of top-level items count separators: callers address items and build
// hidden masks by them, so the order of the table is part of the console's command vocabulary.
//
// Texts: captions and tooltips are text ids of the text module, fetched once when a bar is built
// (caption and tooltip are two lookups even when their ids are equal); the few literal captions
// are written here in UTF-8 and handed out in the process code page.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

struct DSMenuItem;

enum class CommandBarItemKind : std::uint8_t {
    Command,     // kind 16
    Selectable,  // kind 0x1010: a command the tool-bar view can show selected
    Popup,       // kind 1, followed in the table by its childCount items
    Separator,   // kind 256
    ViewLayout,  // a fresh copy of the view-layout pop-up (BuildViewLayoutMenu)
    ChartType,   // a fresh copy of the chart-type pop-up (BuildChartTypeMenu)
};

// Item flags the table uses (the state bits of DSMenuItem::nState).
constexpr int kCommandItemHidden = 0x10;
constexpr int kCommandItemSelected = 0x1000;
constexpr int kCommandItemOpen = 0x10000;  // set on a pop-up once its items are appended

struct CommandBarItemRow {
    CommandBarItemKind kind = CommandBarItemKind::Separator;
    int commandId = 0;
    const char* iconKey = nullptr;  // null: no icon
    unsigned captionId = 0;         // text ids; unused when the literal below is set
    unsigned tooltipId = 0;
    const char* caption = nullptr;  // UTF-8 literal caption, or null for a text id
    const char* tooltip = nullptr;
    int radioGroup = 0;  // 0: none
    int flags = 0;       // kCommandItemHidden, kCommandItemSelected, kCommandItemOpen
    int childCount = 0;  // pop-ups: the number of their own items that follow
};

struct CommandBarRow {
    const char* key;
    int firstItem;  // index of its first top-level item in CommandBarCatalogueItems()
    int itemCount;  // top-level items
};

// The text of an id; the builders use the application's text table when given null.
using CommandBarTextFn = std::string (*)(unsigned id);

// The bars in registration order (127).
std::span<const CommandBarRow> CommandBarCatalogue();
// Every item of every bar, bar after bar, each pop-up's items right after it.
std::span<const CommandBarItemRow> CommandBarCatalogueItems();
// The bar of the catalogue under `key` (exact bytes), or null.
const CommandBarRow* FindCommandBarRow(std::string_view key);

// A new tree for `bar`: a pop-up root (command id 0, flags 0, no icon) labelled with the key,
// holding the bar's items. Null when memory runs out (nothing is leaked). The caller owns it.
DSMenuItem* BuildCommandBar(const CommandBarRow& bar, CommandBarTextFn text = nullptr);
// A new view-layout pop-up (fifteen layouts, radio group 1) or chart-type pop-up (four chart
// types, radio group 2); the caller owns it. Null when memory runs out.
DSMenuItem* BuildViewLayoutMenu(CommandBarTextFn text = nullptr);
DSMenuItem* BuildChartTypeMenu(CommandBarTextFn text = nullptr);
