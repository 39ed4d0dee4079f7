// RegisterAlerts: enters what this area fills into the registries and seams of the areas before
// it. console/app calls it once, on the user-interface thread, before the main frame is made
// and after the registrations of every earlier area (the order of TARVEX_CONSOLE_AREAS).
#pragma once

void RegisterAlerts();
