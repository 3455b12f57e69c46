#pragma once

// How the server hands its units to the socket.
enum class SimDelivery {
    Normal, // each unit written and flushed on its own
    SingleBytes, // one byte per event-loop turn
    Burst, // every unit of an event-loop turn in one write
};
