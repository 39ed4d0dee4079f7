// The topology maps as the navigation trees see them (console/navigation/topo_map_source.h): the
// data document's tree of maps (a document slot holding the root CTopoTree), filled from the
// local copy, and the changes the auto-topology tree and the monitor tree ask for, each on a
// leased NNM handle of the console's server. RegisterMaps installs it.
#pragma once

class CHqDataDocoment;
class CTopoTree;

void InstallTopoMapSource();
// The root of the document's tree of maps (made on first use); null without a registered slot.
CTopoTree* GetDocumentTopoTree(CHqDataDocoment& document);
