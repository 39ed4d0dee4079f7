// The maker of the data document's network-configuration node tree. The area that holds the
// node tree registers it in its Register<Area>() (the core names no later area); the document's
// initial load runs it first, so the tree is linked before any object is filed. Unset: the
// console has no node tree and its calls are skipped.
//
// Set on the user-interface thread before the load starts; read by the load.
#pragma once

class CHqDataDocoment;

using NodeDocumentMaker = void (*)(CHqDataDocoment& document);

void SetNodeDocumentMaker(NodeDocumentMaker maker);
NodeDocumentMaker GetNodeDocumentMaker();
// Runs the registered maker for `document`; nothing when none is registered.
void MakeDocumentNodeTree(CHqDataDocoment& document);
