// The console's two rule stores, kept by the data document as slots (made on first use for the
// login's server and web port, kept as they are over a document reload: the rule pages fill and
// refresh them). Used on the user-interface thread only.
#pragma once

#include "console/configuration/rule_store.h"

// Registers the two slots with the document (RegisterConfiguration).
void RegisterRuleStoreSlots();

// The running console's stores; null without an application or when a store cannot be made.
SyslogRuleStore* ConsoleSyslogRules();
SnmpTrapRuleStore* ConsoleSnmpTrapRules();
