// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A request to end the program from outside (SIGTERM at logout, SIGINT from
// a terminal) is honoured at any moment from the very start.
//
// CatchTerminationRequests, first thing in main, only notes a request; once
// the application exists, EndOnTerminationRequest lets its event loop act on
// it: a modal box standing open (the message of a start-up fault, a file
// dialog) is dismissed as by the user, so the program goes on to end with
// that fault's status, and the main window closes as the user would close it,
// shutting the sound down and ending with status 0.
void CatchTerminationRequests();
void EndOnTerminationRequest();
