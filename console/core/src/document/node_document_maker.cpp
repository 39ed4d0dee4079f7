/*
 * Holds one atomic function pointer through which a node tree is made for a document; with none
 * set, MakeDocumentNodeTree does nothing.
 */
#include "console/core/node_document_maker.h"

#include <atomic>

namespace {

std::atomic<NodeDocumentMaker> g_nodeDocumentMaker{nullptr};

}  // namespace

void SetNodeDocumentMaker(NodeDocumentMaker maker) { g_nodeDocumentMaker.store(maker); }

NodeDocumentMaker GetNodeDocumentMaker() { return g_nodeDocumentMaker.load(); }

void MakeDocumentNodeTree(CHqDataDocoment& document) {
    if (NodeDocumentMaker maker = g_nodeDocumentMaker.load()) maker(document);
}
