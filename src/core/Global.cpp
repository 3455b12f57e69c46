#include "core/Global.h"
