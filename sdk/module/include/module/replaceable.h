#pragma once
// An export whose argument list differs in some families: the frame defines it weak, so a family
// that binds the name with its own signature (sdk/variants/signatures/) replaces it in its module,
// and every other module keeps the frame's. Only definitions carry the mark: references stay
// strong, so the linker still fetches whichever definition comes first.
#define CAPDECK_FAMILY_REPLACEABLE __attribute__((weak))
