#pragma once
// The host's texture folders, which GenerateTexturePath looks in after a document's folder;
// none after a reset.

#include <vector>

#include "host/files/texturePath.h"

namespace standin {

void setTexturePaths(const std::vector<Filename>& folders);

}  // namespace standin
