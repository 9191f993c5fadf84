#pragma once
// What LoadFile was asked to load, in order; cleared by a reset.

#include <vector>

#include "host/files/fileServices.h"

namespace standin {

const std::vector<Filename>& loadedFiles();

}  // namespace standin
