/*
 * Holds the pointer to the active document and creates objects the way a menu choice does: make
 * the document active, allocate, name, insert, send MSG_MENUPREPARE, select. The pointer is only
 * borrowed; BaseDocument::Free clears it when that document goes, and a reset clears it too.
 */
#include "host/nodes/activeDocument.h"
#include "host/standin/activeDocument.h"

#include <cctype>
#include <string>

#include "host/interface/registry.h"
#include "host/nodes/baseDocument.h"
#include "host/standin/hostString.h"
#include "host/standin/registry.h"
#include "host/standin/standin.h"

namespace {

BaseDocument* activeDocument = nullptr;

const standin::ResetHook hook([] { activeDocument = nullptr; });

// The name a menu entry gives its object: a plug-in's title without its order prefix ("#$"
// and two digits), a built-in object's kind.
String menuName(LONG type) {
    // A registered plug-in's title takes precedence over the built-in names below.
    if (const standin::Registration* r = standin::findRegistration(standin::PluginKind::OBJECT, type)) {
        const std::string title = standin::text(r->name);
        // The length test comes first, so characters 2 and 3 exist when they are read. "#$05Bend"
        // becomes "Bend", while "#$5Bend" stays whole because its fourth character is no digit.
        // The casts keep negative char values away from isdigit, which is undefined for them.
        const bool prefixed = title.size() >= 4 && title.compare(0, 2, "#$") == 0 &&
                              std::isdigit(static_cast<unsigned char>(title[2])) &&
                              std::isdigit(static_cast<unsigned char>(title[3]));
        return String(prefixed ? title.c_str() + 4 : title.c_str());
    }
    switch (type) {
        case OBJECT_NULL: return String("Null");
        case OBJECT_CUBE: return String("Cube");
        case OBJECT_SPHERE: return String("Sphere");
        case OBJECT_PLANE: return String("Plane");
        case OBJECT_SPLINE: return String("Spline");
        default: return String();
    }
}

}  // namespace

BaseDocument* GetActiveDocument() { return activeDocument; }

namespace standin {

void setActiveDocument(BaseDocument* doc) { activeDocument = doc; }

BaseObject* createFromMenu(BaseDocument* doc, LONG type) {
    if (!doc) return nullptr;
    // Happens before the allocation, so doc stays the active document even when no object can be
    // made.
    setActiveDocument(doc);
    BaseObject* op = BaseObject::Alloc(type);
    if (!op) return nullptr;
    op->SetName(menuName(type));
    doc->InsertObject(op, nullptr, nullptr);
    // The new object's answer does not stop its creation.
    op->Message(MSG_MENUPREPARE);
    // Must come after the insertion, since SetActiveObject selects nothing for an object outside
    // the document.
    doc->SetActiveObject(op);
    return op;
}

}  // namespace standin
