/*
 * Calls the areas' registration functions one after another on the caller's thread, keeping no
 * state and returning no result.
 */
#include "register_areas.h"

#include "console/administration/register.h"
#include "console/alerts/register.h"
#include "console/common/register.h"
#include "console/configuration/register.h"
#include "console/controls/register.h"
#include "console/frame/register.h"
#include "console/mapeditors/register.h"
#include "console/maps/register.h"
#include "console/navigation/register.h"
#include "console/netconfig/register.h"
#include "console/notification/register.h"
#include "console/pages/register.h"
#include "console/reportpages/register.h"
#include "console/reports/register.h"

// A new area needs its include above and its call here, placed after any area whose entries it is
// meant to replace, since the calls run strictly top to bottom.
void RegisterConsoleAreas() {
    RegisterFrame();
    RegisterCommon();
    RegisterControls();
    RegisterNavigation();
    RegisterPages();
    RegisterConfiguration();
    RegisterAlerts();
    RegisterNotification();
    RegisterMaps();
    RegisterMapEditors();
    RegisterReports();
    RegisterReportPages();
    RegisterNetConfig();
    RegisterAdministration();
}
