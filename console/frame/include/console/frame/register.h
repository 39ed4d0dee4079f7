// RegisterFrame: enters the frame's own pages into the centre page table (the home page, the
// empty page, the my-view page and the multi-pane pages). console/app calls it first of the
// areas' registrations, before the main frame is made; tests that make a main frame call it too.
// Calling it again registers the same constructors again, which changes nothing.
#pragma once

void RegisterFrame();
