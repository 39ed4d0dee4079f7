// The document's shared monitor record as the site panels use it. The record reads the current
// node as the data code sees it (the document's DataNode); the panels hand it the page's node
// (the tree's selection) each time they take the record, one DataNode kept per tree node so the
// record can tell a node it loaded from another. User-interface thread only.
#pragma once

class CMonitorRecord;

// The shared record, the current node handed to it; null without an application.
CMonitorRecord* SharedSiteRecord();
