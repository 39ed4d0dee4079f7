// The application's text table for tests that show windows reading their captions from it (the
// command bars, the left panes): set before the window is made, cleared before the table goes.
#pragma once

#include "console/core/hq_base_app.h"

class CResourceIni;

class CHqBaseAppTestAccess {
public:
    static void SetTextTable(CHqBaseApp& app, CResourceIni* table) { app.m_pTextTable = table; }
};
