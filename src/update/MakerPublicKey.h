// The maker's minisign public key (key id B01947471F10F7EE), built into the program: a key
// read from a file anyone can write would let anyone sign updates. Its secret half never
// leaves the maker's machine.
#pragma once

#include <string_view>

inline constexpr std::string_view kMakerPublicKey =
    "RWTu9xAfR0cZsB8uTIVF0+p00qdVK/I/lLNu/ULNuynR15HSxhi9NJpN";
