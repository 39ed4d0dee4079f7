// Ids shared by the frame tests and their resource script.
#pragma once

#define IDR_FRAME_MAIN 150
#define IDR_FRAME_CHILD 151
#define IDR_FRAME_BARE 152
#define ID_FRAME_FIRST 33001
#define ID_FRAME_SECOND 33002
#define ID_FRAME_THIRD 33003
#define ID_FRAME_FOURTH 33004
#define ID_FRAME_NOBODY 33005
#define IDS_FRAME_READY 0xE001
