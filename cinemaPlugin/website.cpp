/*
 * Opens the documentation page in the browser. Execute loads the base and language strings,
 * DocumentationAddress checks the base and appends the query, and only an address it accepted is
 * handed to GeOpenHTML. The check comes before anything is written, which is what leaves the
 * caller's string alone on a refusal.
 */
#include "cinemaPlugin/website.h"

#include <cctype>
#include <cstdio>

#include "cinemaPlugin/hostEntry.h"
#include "cinemaPlugin/hostText.h"
#include "core/foundation/coreVersion.h"
#include "host/files/resource.h"
#include "host/interface/console.h"
#include "host/interface/systemServices.h"

namespace {

enum : LONG {
    DOCUMENTATION_BASE = 10020,
    DOCUMENTATION_LANGUAGE = 10021,
};

// Only text is lowered, so prefix must already be in lower case. The cast keeps bytes above 127
// within the range that tolower accepts.
bool startsWithNoCase(const std::string& text, const std::string& prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// An absolute http or https address with a host, of printable ASCII, that the query can be
// appended to: no query or fragment of its own, nothing a browser would read otherwise.
bool isWebBase(const std::string& base) {
    size_t hostStart = 0;
    if (startsWithNoCase(base, "https://"))
        hostStart = 8;
    else if (startsWithNoCase(base, "http://"))
        hostStart = 7;
    else
        return false;
    if (hostStart >= base.size() || base[hostStart] == '/') return false;
    for (unsigned char c : base) {
        if (c <= 0x20 || c >= 0x7F) return false;
        switch (c) {
            case '?': case '#': case '"': case '<': case '>': case '\\': case '^': case '`': case '{': case '|': case '}':
                return false;
            default:
                break;
        }
    }
    return true;
}

}  // namespace

std::string PercentEncode(const std::string& value) {
    std::string out;
    for (unsigned char c : value) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // Room for the percent sign, two hex digits and the closing null: a blank, byte 32,
            // becomes %20.
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            out += hex;
        }
    }
    return out;
}

bool DocumentationAddress(const std::string& base, const std::string& language, bool windows, std::string& address) {
    if (!isWebBase(base)) return false;
    // The string supplies its own "=" after the key; the value is what follows it.
    const std::string lang = !language.empty() && language[0] == '=' ? language.substr(1) : language;
    // A language string "=de" gives lang=de. Only the first equals sign is dropped; a second one
    // would be encoded as %3D.
    address = base + "?action=docs&pf=c4d&os=" + (windows ? "win" : "mac") + "&lang=" + PercentEncode(lang) +
              "&ver=" + PercentEncode(sy::coreVersion);
    return true;
}

Bool Website::Execute(BaseDocument* /*doc*/) {
    return withoutExceptions("a command", Bool(false), [&]() -> Bool {
        const String base = GeLoadString(DOCUMENTATION_BASE);
        // An empty base ends the command without a message; a refused one prints the console line
        // below.
        if (!base.Content()) return false;
        std::string address;
        if (!DocumentationAddress(ToStdString(base), ToStdString(GeLoadString(DOCUMENTATION_LANGUAGE)),
                                  GeGetCurrentOS() == OPERATINGSYSTEM_WIN, address)) {
            GePrint(String("Sylvo Error: The documentation address is not an http or https address; nothing opened."));
            return false;
        }
        return GeOpenHTML(ToHostString(address));
    });
}

LONG Website::GetState(BaseDocument* /*doc*/) { return CMD_ENABLED; }
