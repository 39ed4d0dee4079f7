// RegisterConsoleAreas: every area's registration, in the order of the console's areas (the
// frame, common, controls, navigation, pages, configuration, alerts, notification, maps,
// mapeditors, reports, reportpages, netconfig, administration). The program calls it once on the
// user-interface thread at start-up, before the login and so before the main frame is made; a
// later area may thus replace what an earlier one entered, and the registries report a key
// entered twice (see the areas' tests).
#pragma once

void RegisterConsoleAreas();
