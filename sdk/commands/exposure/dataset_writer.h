#pragma once
// Builders of the datasets sent to the camera: little-endian integers and PTP strings (a length
// byte n in 16-bit units, terminator included, then n units with the text in their low bytes).
// Camera datasets are read with commands::DatasetReader.
#include <cstdint>
#include <string>

namespace settings {

// The PTP string of text (at most 254 characters, longer texts are cut).
std::string EncodePtpString(const char* text);

void PutU16(uint8_t* at, uint32_t v);
void PutU32(uint8_t* at, uint32_t v);

}  // namespace settings
