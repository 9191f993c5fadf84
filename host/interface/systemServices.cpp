/*
 * Answers the plug-in's operating system requests from two process-wide variables: addresses are
 * appended in call order, and the reported system is the one set last, until a reset restores
 * both.
 */
#include "host/interface/systemServices.h"

#include <vector>

#include "host/standin/standin.h"
#include "host/standin/systemServices.h"

namespace {

std::vector<String> opened;
LONG currentOS = OPERATINGSYSTEM_OSX;
const standin::ResetHook hook([] {
    opened.clear();
    currentOS = OPERATINGSYSTEM_OSX;
});

}  // namespace

Bool GeOpenHTML(const String& address) {
    opened.push_back(address);
    return true;
}

LONG GeGetCurrentOS() { return currentOS; }

namespace standin {

const std::vector<String>& openedAddresses() { return opened; }

void setCurrentOS(LONG os) { currentOS = os; }

}  // namespace standin
