// The installer helper's exports: the first settings of a new installation, written to the local
// administrator ini file and to the data server on this machine (127.0.0.1).
#pragma once

extern "C" {
// Writes the administrator's e-mail address to <install folder>/bin/adminconfig.ini (section
// "admin", key "email") and to the property "adminemail" of ZQ_INI\tongxun\email. Returns 1 when
// both were written, 0 otherwise (each failure also leaves a line in the install log).
int WriteAdminIni(const char* email);
// Sets the built-in "system" login's name and default password under ZQ_INI\usermanager\user_5.
// 1 on success, 0 on failure.
int ChangeLoginInfo();
// Makes every later data-server connection of the process use `port` (decimal text) and writes
// the device server's address and agent port to the first entity under ZQSE\1. 1 on success or
// when there is no entity to change; 0 when the entity tree cannot be read or a change is refused.
int WriteDeviceServer(const char* port, const char* address, const char* agentPort);
}
