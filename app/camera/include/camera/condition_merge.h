#pragma once
// Storing one polling pass's reading over a cached condition that another store changed while the
// pass ran. The pass started from a copy of the cache, so its record holds, beside what it read,
// stale copies of everything it did not read; storing it whole would undo the other store.
#include "camera/kv_camera_condition.h"

// Puts into cache each part of the record that the pass's reading changed from the copy it started
// from, whole; parts the pass left as they were keep what the cache holds now. A part is the
// bundle's record of one setting (text, value and result together), or one 8-byte field past it.
void MergeChangedConditionParts(KVCAMERA_CONDITION& cache, const KVCAMERA_CONDITION& start,
                                const KVCAMERA_CONDITION& read);
