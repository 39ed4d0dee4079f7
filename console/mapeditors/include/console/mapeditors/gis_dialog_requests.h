// Registers the runners of the GIS page's requests (GisDotSetRequest, GisLineSetRequest, declared
// in console/maps): the point and link dialogs over the application's data document. Called by
// RegisterMapEditors.
#pragma once

void RegisterGisDialogs();
