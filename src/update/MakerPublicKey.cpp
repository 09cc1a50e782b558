/*
 * Returns a view of a string literal, so it stays valid throughout the run.
 */
#include "update/MakerPublicKey.h"

std::string_view makerPublicKey() {
    return "RWTu9xAfR0cZsB8uTIVF0+p00qdVK/I/lLNu/ULNuynR15HSxhi9NJpN";
}
