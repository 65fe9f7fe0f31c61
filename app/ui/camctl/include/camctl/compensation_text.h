#pragma once
// The exposure compensation's readout beside the panel's slider.
#include <QString>
#include <string>

// The camera list's name for the value where it has one; otherwise the value (thirtieths of a stop,
// 30 a stop) as the list names its values: whole stops and thirds ("+1 1/3", "-2/3", "0"), other
// steps in decimal stops ("+0.2"). Empty when no value could be read.
QString CompensationText(const std::string& name, bool read, long thirtieths);
