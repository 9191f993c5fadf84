/*
 * Reads a description resource, a text file with one parameter per line, into a list of entries. A
 * line holds the parameter's id, a type word, the numeric id of its label and then any number of
 * option words.
 */
#include "host/standin/descriptionResource.h"

#include <fstream>
#include <sstream>

#include "host/files/resource.h"
#include "host/standin/hostString.h"

namespace {

// A decimal LONG (an optional minus sign, then digits) taking the whole word.
bool parseLong(const std::string& word, LONG& value) {
    // A lone "-" leaves i at 0 and is then refused as a non-digit.
    size_t i = word.size() > 1 && word[0] == '-' ? 1 : 0;
    if (i == word.size()) return false;
    long long v = 0;
    for (; i < word.size(); ++i) {
        if (word[i] < '0' || word[i] > '9') return false;
        v = v * 10 + (word[i] - '0');
        // Testing after each digit keeps v from overflowing. The sign is applied later, so
        // -2147483648 is refused too.
        if (v > 0x7FFFFFFF) return false;
    }
    value = static_cast<LONG>(word[0] == '-' ? -v : v);
    return true;
}

bool knownType(const std::string& t) {
    return t == "bool" || t == "long" || t == "real" || t == "curve" || t == "link" || t == "cycle";
}

}  // namespace

namespace standin {

bool loadDescriptionResource(const String& name, std::vector<DescriptionResourceEntry>& out) {
    out.clear();
    const std::string file = text(name) + ".txt";
    std::ifstream in(text((GeGetPluginPath() + "res" + "description" + file.c_str()).GetString()), std::ios::binary);
    if (!in) return false;
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream words(line);
        std::string id, type, label;
        if (!(words >> id) || id[0] == '#') continue;
        DescriptionResourceEntry e;
        // A malformed line is dropped and reading goes on, so true means only that the file could
        // be opened.
        if (!parseLong(id, e.id) || !(words >> type >> label) || !knownType(type) || !parseLong(label, e.name))
            continue;
        e.type = type;
        for (std::string option; words >> option;) e.options.push_back(option);
        out.push_back(e);
    }
    return true;
}

}  // namespace standin
