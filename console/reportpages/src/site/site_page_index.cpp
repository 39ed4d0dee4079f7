/*
 * Remembers where each page of a filtered list starts, so that Page need not walk the list from
 * its beginning. The index keeps a pointer and iterators into the caller's rows: they must outlive
 * it, and Build must run again after rows are sorted, added or removed.
 */
#include "console/reportpages/site/site_page_index.h"

#include <algorithm>

#include "console/reportpages/site/site_list_rules.h"

void SitePageIndex::Build(const RecordRows& rows, int filter) {
    m_pRows = &rows;
    m_nFilter = filter;
    m_starts.clear();
    long kept = 0;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (!site_list::Kept(*it, filter)) continue;
        // Kept rows 0, kPageRows, 2 * kPageRows and so on each open a page.
        if (kept++ % site_list::kPageRows == 0) m_starts.push_back(it);
    }
}

void SitePageIndex::Clear() {
    m_pRows = nullptr;
    m_starts.clear();
}

int SitePageIndex::PageCount() const { return std::max<int>(1, static_cast<int>(m_starts.size())); }

std::vector<const RecordRow*> SitePageIndex::Page(int page) const {
    std::vector<const RecordRow*> out;
    if (m_pRows == nullptr || page < 1 || page > static_cast<int>(m_starts.size())) return out;
    out.reserve(site_list::kPageRows);
    for (auto it = m_starts[page - 1];
         it != m_pRows->end() && static_cast<int>(out.size()) < site_list::kPageRows; ++it)
        if (site_list::Kept(*it, m_nFilter)) out.push_back(&*it);
    return out;
}
