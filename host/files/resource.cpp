/*
 * Holds the plug-in's strings in one table keyed by id, together with the folder they are loaded
 * from. loadStringTable passes each line through parseLine and stores what parses; GeLoadString
 * looks ids up. setPluginPath has to run before loadResources or GeResource::Init, because the
 * table's path is built from that folder. A reset empties both.
 */
#include "host/files/resource.h"
#include "host/standin/resource.h"

#include <fstream>
#include <map>
#include <string>

#include "host/standin/hostString.h"
#include "host/standin/standin.h"

namespace {

std::map<LONG, std::string> table;
Filename pluginPath;

const standin::ResetHook hook([] {
    table.clear();
    pluginPath = Filename();
});

bool isBlank(char c) { return c == ' ' || c == '\t'; }

// "\n", "\t" and "\\" stand for a line break, a tab and a backslash; any other backslash stays.
std::string unescape(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // A backslash that ends the text has nothing to combine with and is kept.
        if (s[i] == '\\' && i + 1 < s.size()) {
            const char n = s[i + 1];
            if (n == 'n' || n == 't' || n == '\\') {
                out += n == 'n' ? '\n' : n == 't' ? '\t' : '\\';
                // The second character is consumed too, so \\n yields a backslash and an n, not a
                // line break.
                ++i;
                continue;
            }
        }
        out += s[i];
    }
    return out;
}

// One line "ID<blanks>TEXT"; false for comments, blank and malformed lines.
bool parseLine(std::string line, LONG& id, std::string& text) {
    // The file is read in binary mode, so lines ending in CR LF still carry the CR, which would
    // otherwise become part of the text.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t i = 0;
    while (i < line.size() && isBlank(line[i])) ++i;
    if (i == line.size() || line[i] == '#') return false;
    long long value = 0;
    size_t digits = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
        value = value * 10 + (line[i] - '0');
        // Testing at each digit keeps value from overflowing; 2147483648 is already refused.
        if (value > 0x7FFFFFFF) return false;
        ++i;
        ++digits;
    }
    // A blank must follow the id: "12" and "12abc" are malformed, while "12 " gives id 12 with an
    // empty text.
    if (digits == 0 || i == line.size() || !isBlank(line[i])) return false;
    while (i < line.size() && isBlank(line[i])) ++i;
    id = static_cast<LONG>(value);
    text = unescape(line.substr(i));
    return true;
}

}  // namespace

String GeLoadString(LONG id) {
    const auto it = table.find(id);
    return it == table.end() ? String() : String(it->second.c_str());
}

String GeLoadString(LONG id, const String& p1) {
    std::string text = standin::text(GeLoadString(id));
    // The search runs before p1 is inserted, so a '#' inside p1 is left alone.
    const size_t at = text.find('#');
    if (at != std::string::npos) text.replace(at, 1, standin::text(p1));
    return String(text.c_str());
}

Filename GeGetPluginPath() { return pluginPath; }

Bool GeResource::Init() { return standin::loadResources(); }

namespace standin {

void setPluginPath(const Filename& folder) { pluginPath = folder; }

bool loadStringTable(const Filename& file) {
    std::ifstream in(text(file.GetString()), std::ios::binary);
    if (!in) return false;
    std::string line, entry;
    LONG id = 0;
    while (std::getline(in, line))
        if (parseLine(line, id, entry)) table[id] = entry;
    return true;
}

bool loadResources() { return loadStringTable(GeGetPluginPath() + "res" + "strings.txt"); }

void setString(LONG id, const String& s) { table[id] = text(s); }
void clearStrings() { table.clear(); }

}  // namespace standin
