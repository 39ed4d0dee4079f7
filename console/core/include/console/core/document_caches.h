// What the data document keeps for its initial load and its local caches: the entity-template
// cache, the sub-tree copies, the load itself and the template checks of the trees and pages,
// with the top groups the load made. One per document, made with it.
#pragma once

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "console/core/document_load.h"
#include "console/core/entity_template_cache.h"
#include "console/core/sub_tree_cache.h"
#include "console/core/template_checks.h"

class CCommObj;
class CHqDataDocoment;

class CDocumentCaches {
public:
    explicit CDocumentCaches(CHqDataDocoment& document);
    ~CDocumentCaches();
    CDocumentCaches(const CDocumentCaches&) = delete;
    CDocumentCaches& operator=(const CDocumentCaches&) = delete;

    CEntityTemplateCache& Templates() { return m_templates; }
    const CEntityTemplateCache& Templates() const { return m_templates; }
    CSubTreeCache& SubTrees() { return m_subTrees; }
    CDocumentLoad& Load() { return m_load; }
    CTemplateChecks& Checks() { return m_checks; }

    // Keeps an object made by the load (a top group) alive for the document's life.
    CCommObj* Keep(std::unique_ptr<CCommObj> object);
    // Whether the template loader was started.
    std::atomic<bool> m_bLoaderStarted{false};

private:
    CEntityTemplateCache m_templates;
    CSubTreeCache m_subTrees;
    CDocumentLoad m_load;
    CTemplateChecks m_checks;
    std::mutex m_keptLock;
    std::vector<std::unique_ptr<CCommObj>> m_kept;
};
