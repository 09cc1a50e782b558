// The maker's minisign public key (key id B01947471F10F7EE), built into the program: a key
// read from a file anyone can write would let anyone sign updates. Its secret half never
// leaves the maker's machine.
#pragma once

#include <string_view>

// The base64 line of the key. Defined alone in its source file, so that a test build of the
// program can link its own definition with a test key (the linker then never takes this one).
std::string_view makerPublicKey();
