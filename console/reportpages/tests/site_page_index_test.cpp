// The record list's page index against the page rules it stands for: for every filter, every
// page (and those out of range) of lists around the page size, with statuses mixed, a status
// of 4 (kept as 3), rows without a status, the same rows and pages as site_list::PageRows.
#include "console/reportpages/site/site_page_index.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/reportpages/site/site_list_rules.h"

namespace site_page_index_test {

// `count` rows: statuses 1, 2, 3, 4 and none in a pattern that leaves each filter its own gaps.
RecordRows Rows(int count) {
    RecordRows rows;
    static constexpr int kStatuses[] = {1, 1, 2, 4, 3, 1, 0, 2, 1, 3, 1};
    for (int i = 0; i < count; ++i) {
        RecordRow row;
        const int status = kStatuses[(i * 7 + i / 13) % 11];
        if (status != 0) row["zq_stat"] = vorn::VariableData(status);
        row["id"] = vorn::VariableData(i);
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(SitePageIndexTest, PagesAreThoseOfThePageRulesUnderEveryFilter) {
    for (int count : {0, 1, 499, 500, 501, 1203, 2600}) {
        const RecordRows rows = Rows(count);
        for (int filter : {0, 1, 2, 3}) {
            SCOPED_TRACE("rows " + std::to_string(count) + ", filter " + std::to_string(filter));
            SitePageIndex index;
            index.Build(rows, filter);
            const int pages = site_list::PageCount(rows, filter);
            EXPECT_EQ(index.PageCount(), pages);
            for (int page = 0; page <= pages + 1; ++page)
                EXPECT_EQ(index.Page(page), site_list::PageRows(rows, filter, page))
                    << "page " << page;
        }
    }
}

TEST(SitePageIndexTest, NothingBeforeABuildOrAfterAClear) {
    const RecordRows rows = Rows(700);
    SitePageIndex index;
    EXPECT_FALSE(index.Built());
    EXPECT_TRUE(index.Page(1).empty());
    EXPECT_EQ(index.PageCount(), 1);
    index.Build(rows, 0);
    EXPECT_TRUE(index.Built());
    EXPECT_EQ(index.Page(2).size(), 200u);
    index.Clear();
    EXPECT_FALSE(index.Built());
    EXPECT_TRUE(index.Page(1).empty());
    EXPECT_EQ(index.PageCount(), 1);
}

}  // namespace site_page_index_test
