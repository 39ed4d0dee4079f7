#pragma once

// The program's icon, also the main frame's resource id.
#define IDR_MAINFRAME 128
