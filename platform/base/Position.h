// POSITION: the opaque iteration handle of the framework's lists and maps. A
// null position means "none" (before the first or after the last element).
#pragma once

struct PositionTag;
using POSITION = PositionTag*;
