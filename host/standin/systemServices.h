#pragma once
// The addresses GeOpenHTML was asked to open, in order, and the system GeGetCurrentOS
// answers (OPERATINGSYSTEM_OSX after a reset).

#include <vector>

#include "host/interface/systemServices.h"

namespace standin {

const std::vector<String>& openedAddresses();
void setCurrentOS(LONG os);

}  // namespace standin
