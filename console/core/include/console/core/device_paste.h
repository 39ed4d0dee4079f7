// A copied device pasted into a group: the server makes the new device with copies of its
// monitors (PasteMonitor), the console fetches their records and registers them, carrying the
// source's shown states over (CHqDataDocoment::PasteDevice, RequestDevicePaste).
//
// The paste runs on the user-interface thread, so the fetch of the new objects never waits
// without limit: each read of its stream waits at most the paste wait, and a server that stops
// sending ends the fetch with the records that arrived (the paste then answers null when the
// new device's record was not among them).
#pragma once

// The longest one read of the pasted objects' fetch may wait, in seconds: 60 (the command
// channel's usual wait) until set; values under 1 count as 1. Any thread.
void SetDevicePasteWait(int seconds);
int GetDevicePasteWait();
