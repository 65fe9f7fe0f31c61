#pragma once
// Marks a C entry point a deliverable exports; everything else is hidden and listed out by the
// deliverable's version script.
#define CAPDECK_EXPORT extern "C" __attribute__((visibility("default")))
