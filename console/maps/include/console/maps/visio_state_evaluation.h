// CVisioStateEvaluation: the worst state of drawings that shapes link to by "ZQ_MAP", worked
// out on one worker thread. A linked drawing is unpacked when its folder is missing, then its
// exported pages are read: each marker counts 1 (no binding), the state of its bound objects,
// or the state of the drawing it links to, evaluated recursively on the same thread. The
// drawings being evaluated form a chain (the shown drawing first): a drawing already on the
// chain counts 1, so a cycle (a -> b -> a) ends at once; each drawing is evaluated once per
// evaluation and then taken from its cache; no thread is started here.
//
// The evaluation works on copies: the drawings (name, label) taken from the collection when the
// worker starts, and its own shape lists, so a reload or a delete that frees the collection's
// entries never reaches it. It reads the document's objects (their lookups take their own
// locks) and files of the drawings' folders. One thread; a stop request is looked at between
// pages and drawings, after which every state not yet known counts 1.
#pragma once

#include <cstdint>
#include <map>
#include <stop_token>
#include <string>
#include <vector>

class CHqDataDocoment;
class CVisioCollection;

struct VisioDrawingRef {
    std::string name;
    std::string label;
};

class CVisioStateEvaluation {
public:
    // The deepest chain of linked drawings evaluated; a link below it counts 1.
    static constexpr std::size_t kChainLimit = 32;

    // `shown`: the drawing the viewer shows (on the chain from the start; may be empty).
    CVisioStateEvaluation(const CHqDataDocoment& document, std::string server,
                          std::vector<VisioDrawingRef> drawings, std::string shown,
                          std::stop_token stop = {});
    // The drawings of a collection, in its order.
    static std::vector<VisioDrawingRef> CopyDrawings(const CVisioCollection& collection);

    // The state (1, 2 or 3) of the drawing labelled `label`: 1 when none has that label, when
    // it is on the chain or cannot be unpacked; else its cached or newly evaluated state.
    int EvaluateLinked(const std::string& label);
    // The first drawing whose label equals `label`, or null.
    const VisioDrawingRef* FindVisioTopoByLabel(const std::string& label) const;
    // Unpacks the drawing when its folder is missing (1 when that fails), then evaluates it.
    int VisioStateThread(const VisioDrawingRef& drawing);
    // The worst state of the drawing's exported pages in `folder` (page name `page`).
    int EvaluateVisioState(const std::string& folder, const std::string& page);

    // The names of the drawings evaluated, in the order their evaluations began.
    const std::vector<std::string>& Evaluated() const { return m_evaluated; }

private:
    bool OnChain(const std::string& name) const;

    const CHqDataDocoment& m_document;
    std::string m_strServer;
    std::vector<VisioDrawingRef> m_drawings;
    std::vector<std::string> m_chain;
    std::map<std::string, int> m_cache;
    std::vector<std::string> m_evaluated;
    std::stop_token m_stop;
};
