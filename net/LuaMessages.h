#pragma once

// Script messages both ways: their body is described by a protocol table the scripts
// register per id, and their data travels as JSON text.

#include "net/ReqLuaMessage.h"
#include "net/RltLuaMessage.h"
