#pragma once

#include <QString>

// What must hold of the client's active lists whatever the server sent: each trade, order and
// position held once, and each blotter that is loaded listing exactly what its list holds.
namespace StoreAgreement {

enum class HeldOnce { Checked, NotChecked };

// An empty text when all holds; else what does not. HeldOnce::NotChecked for a stream that
// itself brought a record more than once, which the lists then hold as often as it came.
QString faultOf(HeldOnce heldOnce);

} // namespace StoreAgreement
