#pragma once

// Puts every store variable of core/Global.h back to its start value and drops the record
// sets, so each test starts from an empty store. A new store variable gets its line here.
void resetStoreForTests();
