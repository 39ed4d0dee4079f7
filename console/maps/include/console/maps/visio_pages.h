// CVisioPages: the pages of the Visio drawing a viewer shows, made live from its export:
// unpacked below "vio/<name>", its shape data read, every exported VML page (vml_<n>.html,
// never modified) converted into its shown page (vml_<n>.htm) and the bound shapes of the
// shown pages coloured by the states of what they stand for (visio_markers.h, visio_binding.h).
// The viewer page owns one and keeps drawings by name only: it never holds a collection's entry.
//
// Threads: PreparePages and RecolourPages run on the user-interface thread; the page lock and
// the recolouring flag keep one colouring pass at a time, and a state worker waits for the flag
// before it asks for a pass of one linked shape. The shape list and the sub-drawing states are
// the user-interface thread's; a worker gets copies (visio_state_evaluation.h).
#pragma once

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>

#include "console/maps/shape_node.h"

class CHqDataDocoment;

class CVisioPages {
public:
    explicit CVisioPages(const CHqDataDocoment& document) : m_document(document) {}
    CVisioPages(const CVisioPages&) = delete;
    CVisioPages& operator=(const CVisioPages&) = delete;

    // Makes `name` current and prepares its pages: the drawing's folder, when missing, is made
    // and its archive fetched from `server` (a failed fetch removes the folder again, so the
    // next preparation fetches anew); the archive is unpacked over the folder each time, the
    // shape data read, the sub-drawing states emptied, the worker started (`m_startWorker`,
    // when set), the pages converted and coloured. The page address (the main page's path);
    // on any failure (folder, fetch, unpacking, a page name that is not one plain component)
    // the address of the previous preparation, with nothing else changed.
    std::string PreparePages(const std::string& name, const std::string& server);
    // Writes shown page n for each readable exported page n (1-99; unreadable ones skipped).
    // The number written.
    int ConvertVmlPages();
    // Colours the shown pages, from page 1 to the first that cannot be read. Without a node,
    // every bound shape: a marker of another binding with a shape node of its id by that
    // binding; a "ZQ_MAP" marker by the node's own "ZQ_IP", "ZQ_DEVICE" or "ZQ_MONITOR" (the
    // first it has; its state kept in the node), a node with none of them is left to the state
    // worker. With a node, the first marker of that node's id on each page by the node's
    // sub-drawing state for `label`: 2 yellow, 3 red with the heavier outline.
    void RecolourPages(const CShapeNode* node, const std::string& label);

    bool IsRecolouring() const { return m_bRecolouring.load(); }
    const std::string& Name() const { return m_strName; }
    const std::string& Folder() const { return m_strFolder; }
    const std::string& PageName() const { return m_strPageName; }
    const std::string& PageAddress() const { return m_strPageAddress; }

    ShapeNodeList m_shapes;
    std::map<std::string, int> m_subStates;
    // Starts the viewer's sub-drawing state worker (step of the preparation); may be empty.
    std::function<void()> m_startWorker;

private:
    // One page's colouring: the first marker of the node's id by its sub-drawing state, or
    // every bound shape.
    void ColourLinkedShape(std::string& page, const CShapeNode& node,
                           const std::string& label) const;
    void ColourBoundShapes(std::string& page);

    const CHqDataDocoment& m_document;
    std::string m_strName;
    std::string m_strFolder;
    std::string m_strPageName;
    std::string m_strPageAddress;
    std::mutex m_pageLock;
    std::atomic<bool> m_bRecolouring{false};
};
