#pragma once
// What a property list's bytes nest before a parser sees them: the parser recurses once per level,
// so depth (and, in the binary form, shared objects that multiply) is bounded first.
#include <cstddef>
#include <string>

namespace port::plist {

// Empty when the bytes nest no deeper than maxDepth containers and, in the binary form, expand to
// no more objects than they have bytes; otherwise why not.
std::string RefusedShape(const char* bytes, std::size_t size, int maxDepth);

}  // namespace port::plist
