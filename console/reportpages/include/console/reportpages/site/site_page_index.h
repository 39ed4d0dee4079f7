// SitePageIndex: where each page of the site record list begins among the rows a status filter
// keeps, found in one walk of the rows, so that a page walks only its own rows (the rows are a
// linked list of 100k records: stepping to page 100 from either end cost more than filling it).
// The index holds positions in the rows: it is valid while the list keeps its rows and their
// order, and its owner builds it again when they change (a reload, a sort, a removal). Pages,
// page count and rows are those of site_list::PageRows and site_list::PageCount.
#pragma once

#include <vector>

#include "console/data/record_row.h"

class SitePageIndex {
public:
    // Walks `rows` once; the index then answers for them under `filter`.
    void Build(const RecordRows& rows, int filter);
    // Forgets the rows: nothing is shown until the next Build.
    void Clear();
    bool Built() const { return m_pRows != nullptr; }
    // The pages of the kept rows: ceil(kept / 500), at least 1.
    int PageCount() const;
    // The rows of page `page` (from 1); empty out of range or before a Build.
    std::vector<const RecordRow*> Page(int page) const;

private:
    const RecordRows* m_pRows = nullptr;
    int m_nFilter = 0;
    std::vector<RecordRows::const_iterator> m_starts;
};
