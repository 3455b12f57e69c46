#pragma once

// Puts the store back to its start values (resetStore) and the order approvals with it, so
// each test starts from an empty store.
//
// The rest of the process state lives outside the store, each piece with its owner:
// - the open-position index (OpenPositionIndex::of): rebuilt when it is asked about another
//   record set, which the store's reset guarantees;
// - the deferred refreshes (DeferredRefresh): each belongs to its window and goes with it; the
//   reader's busy depth is held only while the reader runs;
// - the main socket (MainSocket) and the main window (frmMain::instance): set by the window, or
//   by a test that clears them itself;
// - the board pictures drawn for a board without a main window (BoardPictures): drawn once,
//   the same every time;
// - what opens the working windows after logon (LogonMessages::workingWindowsOpener);
// - the platform's hooks, each with its own reset: the window registry (ScopedForms), message
//   boxes (MsgBoxRecorder), clock (FixedClock), chance, program folder, web browser factory,
//   host lookup, and the code page (AnsiCodec, chosen at logon).
void resetStoreForTests();
