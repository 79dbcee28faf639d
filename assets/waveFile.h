// Writes mono 16-bit PCM sound as a RIFF/WAVE file, the form the datafile packer reads.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Returns false when the file cannot be written.
bool writeWave(const std::string& path, const std::vector<std::int16_t>& samples, int rate);
