#include "console/core/document_caches.h"

#include "console/data/comm_obj.h"

CDocumentCaches::CDocumentCaches(CHqDataDocoment& document)
    : m_subTrees(document), m_load(document, m_templates, m_subTrees), m_checks(document) {}

CDocumentCaches::~CDocumentCaches() = default;

CCommObj* CDocumentCaches::Keep(std::unique_ptr<CCommObj> object) {
    std::lock_guard<std::mutex> guard(m_keptLock);
    m_kept.push_back(std::move(object));
    return m_kept.back().get();
}
