// Where the tool-bar view sends a clicked row's command: a fixed table by the key of the shown
// bar. Each key has a list of steps, each one message sent (SendMessage, so the target has acted
// before the next step) to the window registered on the view bus under a code; wParam is the
// command id and lParam 0. A key that is not in the table sends nothing; so does a step whose
// window slot is empty.
//
// User-interface thread only.
#pragma once

#include <span>

#include "platform/win_types.h"

// The message the pages take a tool-bar command with, instead of WM_COMMAND.
constexpr UINT kToolBarCommandMessage = 2045;  // 0x7FD
// The message the monitored-objects pane passes a command on with (to the alert settings page).
constexpr UINT kPaneCommandMessage = 2069;  // 0x815

struct ToolBarRouteStep {
    enum class Message : unsigned char {
        Page,       // kToolBarCommandMessage
        Command,    // WM_COMMAND
        PaneRelay,  // kPaneCommandMessage
        CommandId,  // the command id itself is the message number
    };
    enum class When : unsigned char {
        Always,
        TargetVisible,      // only while the target's window is visible
        CommandIs,          // only for the commands `commands` lists (0 ends the list)
        OtherwisePrevious,  // only when the step before was not chosen (whether or not sent)
    };
    Message message;
    int target;
    When when = When::Always;
    int commands[2] = {0, 0};
};

struct ToolBarRoute {
    const char* key;
    std::span<const ToolBarRouteStep> steps;
};

// Every key of the table in the order keys are compared.
std::span<const ToolBarRoute> ToolBarRoutes();
// The route of `key` (exact bytes), or null.
const ToolBarRoute* FindToolBarRoute(const char* key);
// The message number a step sends for `commandId`.
UINT ToolBarRouteMessage(const ToolBarRouteStep& step, int commandId);

// Sends `commandId` along the route of `key`. Returns the number of messages sent.
int RouteToolBarCommand(const char* key, int commandId);
