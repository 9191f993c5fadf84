#pragma once
// ConvertedCopies: the converted copies of one placement's template kept across its links.
// A template whose converted form depends on the link only through the children it chooses
// (a generator that places a chosen child as it is, over children that read nothing of where
// they stand) is converted once for each choice; one that only hands the link value on to
// children ignoring it (a fan of such choosers) once for all links; any other template is
// converted at every link.

#include <utility>
#include <vector>

class BaseDocument;
class BaseObject;
class SylvoObjectData;

class ConvertedCopies {
public:
    // Decides whether templateObject (lent for the life of this object) qualifies.
    explicit ConvertedCopies(BaseObject* templateObject);
    ~ConvertedCopies();
    ConvertedCopies(const ConvertedCopies&) = delete;
    ConvertedCopies& operator=(const ConvertedCopies&) = delete;

    // The choice the template makes with its data tag as it now stands (-1 for none, 0 for a
    // template the same at every link); false when its copy for this link is to be converted
    // for this link alone.
    bool choiceOf(BaseDocument* doc, long long& choice) const;
    // The conversion kept for choice, or null.
    BaseObject* find(long long choice) const;
    // Keeps converted, taking it, when there is room for another choice; else frees it.
    void keep(long long choice, BaseObject* converted);

private:
    BaseObject* _template;
    // The template's generator when the template qualifies, else null.
    SylvoObjectData* _generator = nullptr;
    unsigned _children = 0;
    // The template converts to the same at every link.
    bool _same = false;
    std::vector<std::pair<long long, BaseObject*>> _kept;
};
