// The frame's own centre pages in the centre frame's page table: the guide page (117) and the
// empty page (124). Called with the other page registrations, before the centre frame exists.
#pragma once

// Registers their constructors; the number of page codes registered.
int RegisterFramePages();
