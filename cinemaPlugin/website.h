#pragma once
// Website: the command that opens the online documentation page in the web browser. Its
// address is the base of string 10020 with the query of the platform, the system, the
// language (string 10021, "=" and the language) and the core's version.

#include <string>

#include "host/interface/commandData.h"

class Website : public CommandData {
public:
    // False when string 10020 is empty or the address is refused (see DocumentationAddress);
    // else what opening it answers.
    Bool Execute(BaseDocument* doc) override;
    LONG GetState(BaseDocument* doc) override;
};

// The documentation address: base + "?action=docs&pf=c4d&os=" + os + "&lang=" + language +
// "&ver=" + version, the values percent-encoded, language being what follows the leading "="
// of string 10021. Only an absolute http or https base without query, fragment, blanks or
// control characters is taken; false for any other, with address untouched.
bool DocumentationAddress(const std::string& base, const std::string& language, bool windows, std::string& address);

// Every byte but the unreserved letters, digits and "-._~" as %XX.
std::string PercentEncode(const std::string& value);
