#include "console/netconfig/register.h"

#include "console/core/document_slots.h"
#include "console/core/node_document_maker.h"
#include "console/netconfig/node_document.h"

void RegisterNetConfig() {
    // The node document is the data document's, made and linked before its load.
    DocumentSlotType<CNodeDocument> nodes;
    nodes.reload = DocumentSlotReload::kNone;
    RegisterDocumentSlot(std::move(nodes));
    SetNodeDocumentMaker(MakeNodeDocument);
}
