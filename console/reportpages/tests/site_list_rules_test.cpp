// The site record list's rules apart from its window: statuses and their pictures under each
// filter, pages over the rows a filter keeps, the stable sort both ways, the description's
// rewrites with one label read per number and page, and the value columns' captions.
#include "console/reportpages/site/site_list_rules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace site_list_rules_test {

// The status is taken as a variant, not an int, so that a test can also store text or a 64-bit
// number under zq_stat.
RecordRow Status(vorn::VariableData status, int id = 0) {
    RecordRow row;
    row["zq_stat"] = std::move(status);
    row["id"] = vorn::VariableData(id);
    return row;
}

std::vector<int> Ids(const std::vector<const RecordRow*>& rows) {
    std::vector<int> out;
    for (const RecordRow* row : rows) out.push_back(row->at("id").GetInt());
    return out;
}

TEST(SiteListRulesTest, StatusFourIsShownFilteredAndPicturedAsThree) {
    // When has is false the row gives no status to show: shown stays 0 and both pictures stay
    // null, and none of the three is compared.
    struct Case {
        vorn::VariableData status;
        bool has;
        int shown;
        const char* dot;
        const char* sun;
        std::vector<bool> keptBy;  // filters 0, 1, 2, 3
    };
    // Statuses 3 and 4 share one number, one pair of pictures and filter 3. Status 9 is shown as 9
    // but gets the white pictures of 0, and like 0 and 5 it is kept by filter 0 alone. The text
    // "3" and the 64-bit 3 are not read as a status at all, though filter 0 still keeps their
    // rows.
    const Case cases[] = {
        {vorn::VariableData(0), true, 0, "DOT_S_WHITE", "SUN_S_WHITE", {true, false, false, false}},
        {vorn::VariableData(1), true, 1, "DOT_S_GREEN", "SUN_S_GREEN", {true, true, false, false}},
        {vorn::VariableData(2),
         true,
         2,
         "DOT_S_YELLOW",
         "SUN_S_YELLOW",
         {true, false, true, false}},
        {vorn::VariableData(3), true, 3, "DOT_S_RED", "SUN_S_RED", {true, false, false, true}},
        {vorn::VariableData(4), true, 3, "DOT_S_RED", "SUN_S_RED", {true, false, false, true}},
        {vorn::VariableData(5), true, 5, "DOT_S_GRAY", "SUN_S_GRAY", {true, false, false, false}},
        {vorn::VariableData(9), true, 9, "DOT_S_WHITE", "SUN_S_WHITE", {true, false, false, false}},
        {vorn::VariableData("3"), false, 0, nullptr, nullptr, {true, false, false, false}},
        {vorn::VariableData(std::int64_t{3}),
         false,
         0,
         nullptr,
         nullptr,
         {true, false, false, false}},
    };
    for (const Case& c : cases) {
        const RecordRow row = Status(c.status);
        // No case expects -1, so a call that returned true without setting the number would fail
        // the comparison below.
        int shown = -1;
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(site_list::ShownStatus(row, &shown), c.has);
        if (c.has) {
            EXPECT_EQ(shown, c.shown);
            EXPECT_STREQ(site_list::StatusPicture(shown, false), c.dot);
            EXPECT_STREQ(site_list::StatusPicture(shown, true), c.sun);
        }
        // The filters are tried for rows without a status too, since filter 0 must not lose them.
        for (int filter = 0; filter < 4; ++filter)
            EXPECT_EQ(site_list::Kept(row, filter), c.keptBy[static_cast<std::size_t>(filter)])
                << "filter " << filter;
    }
}

TEST(SiteListRulesTest, PagesFollowTheRowsTheFilterKeeps) {
    // 1,201 rows: every third is red (status 3 or 4), the others green.
    RecordRows rows;
    // Even multiples of three get status 3 and odd ones 4: row 3 is a 4, row 6 a 3. Multiples of
    // three from 0 to 1200 make 401 reds, which leaves 800 greens.
    for (int i = 0; i < 1201; ++i)
        rows.push_back(Status(vorn::VariableData(i % 3 == 0 ? (i % 2 ? 4 : 3) : 1), i));
    // A page holds 500 rows and a part page counts as one: 1,201 rows fill two pages and leave 201
    // for a third.
    EXPECT_EQ(site_list::PageCount(rows, 0), 3);
    EXPECT_EQ(site_list::PageCount(rows, 3), 1) << "401 red rows";
    EXPECT_EQ(site_list::PageCount(rows, 1), 2) << "800 green rows";
    EXPECT_EQ(site_list::PageCount(rows, 2), 1) << "none, still one page";
    // The filter comes before the page, and pages count from 1. Of 800 green rows the second page
    // holds the last 300.
    const auto green2 = site_list::PageRows(rows, 1, 2);
    // The size is asserted first because front() and back() on an empty vector are undefined.
    ASSERT_EQ(green2.size(), 300u);
    // The 501st green row: green rows are those i % 3 != 0, so the 501st is i = 751.
    EXPECT_EQ(Ids(green2).front(), 751);
    const auto green1 = site_list::PageRows(rows, 1, 1);
    ASSERT_EQ(green1.size(), 500u);
    // Greens come in pairs 3k + 1 and 3k + 2, so the 500th is the second of pair k = 249: 3 * 249
    // + 2 = 749.
    EXPECT_EQ(Ids(green1).back(), 749) << "page 2 starts right after page 1: nothing repeats";
    // Unfiltered pages, found from either end of the rows: each starts 500 rows after the last.
    const struct {
        int page;
        std::size_t size;
        int first, last;
    } unfiltered[] = {{1, 500, 0, 499}, {2, 500, 500, 999}, {3, 201, 1000, 1200}};
    for (const auto& c : unfiltered) {
        SCOPED_TRACE(c.page);
        const auto page = site_list::PageRows(rows, 0, c.page);
        ASSERT_EQ(page.size(), c.size);
        EXPECT_EQ(Ids(page).front(), c.first);
        EXPECT_EQ(Ids(page).back(), c.last);
    }
    // A page past the end, or page 0, gives no rows; it is not moved to the nearest page that
    // exists.
    EXPECT_TRUE(site_list::PageRows(rows, 0, 4).empty());
    EXPECT_TRUE(site_list::PageRows(rows, 3, 2).empty());
    EXPECT_TRUE(site_list::PageRows(rows, 0, 0).empty());
    // 500 and 501 rows.
    RecordRows five(500, Status(vorn::VariableData(1)));
    EXPECT_EQ(site_list::PageCount(five, 0), 1);
    five.push_back(Status(vorn::VariableData(1)));
    EXPECT_EQ(site_list::PageCount(five, 0), 2);
    EXPECT_EQ(site_list::PageCount(RecordRows{}, 0), 1);
}

TEST(SiteListRulesTest, SortsTheWholeListStableAndEmptyValuesLast) {
    RecordRows rows;
    // Each id is the row's first position, so the ids show whether equal values kept their order.
    // Rows 1 and 6 tie at 7, rows 0 and 3 at 5; row 2 holds an unset value and row 5 an empty
    // text.
    const std::vector<std::pair<int, vorn::VariableData>> values = {
        {0, vorn::VariableData(5)}, {1, vorn::VariableData(7)}, {2, vorn::VariableData()},
        {3, vorn::VariableData(5)}, {4, vorn::VariableData(1)}, {5, vorn::VariableData("")},
        {6, vorn::VariableData(7)},
    };
    for (const auto& [id, value] : values) {
        RecordRow row = Status(vorn::VariableData(1), id);
        row["v"] = value;
        rows.push_back(row);
    }
    // This row has no "v" at all, and must be sorted with the empty values.
    RecordRow without = Status(vorn::VariableData(1), 7);
    rows.push_back(without);
    auto order = [&] {
        std::vector<int> out;
        for (const RecordRow& row : rows) out.push_back(row.at("id").GetInt());
        return out;
    };
    ASSERT_TRUE(site_list::SortRows(rows, "v", 1));
    // Direction 1 puts the largest first: 7, 7, 5, 5, 1, then the three rows without a value.
    EXPECT_EQ(order(), (std::vector<int>{1, 6, 0, 3, 4, 2, 5, 7}));
    ASSERT_TRUE(site_list::SortRows(rows, "v", -1));
    // This sort starts from the order the first one left. Merely reversing that order would put 6
    // before 1 and 3 before 0, and would bring the empty rows to the front.
    EXPECT_EQ(order(), (std::vector<int>{4, 0, 3, 1, 6, 2, 5, 7}));
    // Direction 0 is refused, and the rows keep the order of the sort before.
    EXPECT_FALSE(site_list::SortRows(rows, "v", 0));
    EXPECT_EQ(order(), (std::vector<int>{4, 0, 3, 1, 6, 2, 5, 7}));
}

TEST(SiteListRulesTest, DescriptionsAreRewrittenWithOneLabelReadPerNumber) {
    // The label reader below holds this list by reference, so it records each number the rewriter
    // really asks for.
    std::vector<std::string> asked;
    // The texts are the monitor marker, what replaces it, and the schedule marker. The first
    // reader turns a monitor id into a name, the second a number into a label; an empty answer
    // means there is none.
    site_list::DescriptionRewriter rewriter(
        " by the monitor ", "Owner: ", "schedule ",
        {[](const std::string& id) {
             return id == "1.SD.2.SubMonitor.Ping_1" ? std::string("router\\Ping") : "";
         },
         [&](const std::string& number) {
             asked.push_back(number);
             return number == "3" ? std::string("Night shift") : std::string();
         }});
    struct Case {
        int status;
        const char* text;
        const char* shown;
    };
    // Only status 5 is rewritten; statuses 2 and 0 show nothing. The monitor rewrite keeps the
    // text before its marker, "disabled", while the schedule rewrite drops "off by ". The order of
    // the cases counts: the second "schedule 3" must be answered from memory, the second "schedule
    // 7" by a new read.
    const Case cases[] = {
        {1, "all fine", "all fine"},
        {2, "slow", ""},
        {3, "down", "down"},
        {0, "none", ""},
        {5, "disabled by the monitor 1.SD.2.SubMonitor.Ping_1", "disabledOwner: router\\Ping"},
        {5, " by the monitor 1.SD.2", " by the monitor 1.SD.2"},  // the marker must stand after
        {5, "off by schedule 3", "schedule Night shift"},
        {5, "off by schedule 3", "schedule Night shift"},
        {5, "off by schedule 3x", "off by schedule 3x"},
        {5, "off by schedule ..\\..\\Config", "off by schedule ..\\..\\Config"},
        {5, "off by schedule 7", "off by schedule 7"},
        {5, "off by schedule 7", "off by schedule 7"},
        {3, "off by schedule 3", "off by schedule 3"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rewriter.Describe(c.status, c.text), c.shown) << c.status << " " << c.text;
    // "3" was read once and kept; "7" has no label and is asked again; "3x" never.
    EXPECT_EQ(asked, (std::vector<std::string>{"3", "7", "7"}));
}

TEST(SiteListRulesTest, CaptionsNameTheDisplayUnit) {
    // The unit follows in brackets without a space, and an empty unit leaves no empty brackets
    // behind.
    EXPECT_EQ(site_list::ValueCaption("Received", "MB"), "Received(MB)");
    EXPECT_EQ(site_list::ValueCaption("Count", ""), "Count");
}

}  // namespace site_list_rules_test
