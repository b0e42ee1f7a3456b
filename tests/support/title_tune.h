#pragma once

#include <string>
#include <vector>

namespace testing_support {

// The four strings of the title tune, in the order the title screen plays
// them: written out here so that the tests do not take the game's own copy
// on trust.
inline const std::vector<std::string> kTitleTune = {
    "MBMLT200O3C6D12E-6E12G6A12O4C6O3A12O4C6O3A12G6E12C4P4",
    "C6D12E-6E12G6A12O4C6O3A12O4C6O3A12G6E12F4P4",
    "G6B-12B6G12B-6B12B-6G12F6A-12A6F12A-6A12A-6F8",
    "C6D12E-6E12G6E12E-6D12C4P4O5C4MN",
};

}  // namespace testing_support
