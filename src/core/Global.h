#pragma once

// The shared store and the free helpers of the application.
