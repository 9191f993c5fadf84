/*
 * Drives one custom GUI as the editor of a single node parameter. The GUI is found through the
 * data type of the parameter's current value; show pushes the node's value into it, and the
 * dialog's messages come back through takeBack, which writes accepted values to the node. close
 * ends this and also runs at the start of open and when the layout or the first show fails. The
 * node is only borrowed, so it must stay alive while the editor is open.
 */
#include "host/standin/attributeManager.h"

#include <string>

#include "host/nodes/baseList2D.h"
#include "host/values/customDataType.h"
#include "host/standin/descriptionResource.h"
#include "host/interface/customGui.h"
#include "host/standin/registry.h"
#include "host/standin/geDialog.h"

namespace standin {

namespace {

// The unit a description resource gives the parameter: 0 when it names none.
LONG resourceUnit(const BaseList2D& node, LONG parameterId) {
    // Objects are looked up before tags, so a type number registered as both uses the object's
    // resource.
    const Registration* r = findRegistration(PluginKind::OBJECT, node.GetType());
    if (!r) r = findRegistration(PluginKind::TAG, node.GetType());
    std::vector<DescriptionResourceEntry> entries;
    if (!r || !loadDescriptionResource(r->description, entries)) return 0;
    for (const DescriptionResourceEntry& e : entries) {
        if (e.id != parameterId) continue;
        for (const std::string& option : e.options) {
            if (option == "unit=percent") return 1;
            if (option == "unit=degree") return 2;
            if (option == "unit=metre" || option == "unit=meter") return 3;
        }
    }
    return 0;
}

}  // namespace

bool AttributeManager::open(BaseList2D* node, LONG parameterId, LONG layoutMode) {
    close();
    if (!node) return false;
    const GeData* value = node->GetDataInstance()->GetDataPointer(parameterId);
    CustomDataTypeClass* type = value ? customDataTypeClass(value->GetType()) : nullptr;
    if (!type) return false;
    BaseContainer settings;
    type->GetDefaultProperties(&settings);
    // A unit of 0 leaves whatever the type's defaults hold under 1000.
    if (const LONG unit = resourceUnit(*node, parameterId)) settings.SetLong(1000, unit);
    const Registration* gui = findRegistration(PluginKind::CUSTOM_GUI, settings.GetLong(DESC_CUSTOMGUI));
    if (!gui || !gui->gui) return false;

    CDialog* handle = gui->gui->Alloc(settings);
    iCustomGui* dialog = handle ? dynamic_cast<iCustomGui*>(handle->GetDialog()) : nullptr;
    if (!dialog) {
        // Nothing is stored in the members yet, so close could not free this handle.
        if (handle) gui->gui->Free(handle, handle->GetDialog());
        return false;
    }
    _node = node;
    _parameter = parameterId;
    _type = value->GetType();
    _settings = settings;
    _plugin = gui->gui;
    _handle = handle;
    _gui = dialog;
    DialogRecord& record = dialogRecord(*dialog);
    record.id = parameterId;
    record.layoutMode = layoutMode;
    // Set before the layout and the first show, so that a message sent during either already
    // reaches takeBack.
    record.parent = [this](const BaseContainer& msg) { takeBack(msg); };
    if (!dialog->CreateLayout() || !show()) {
        close();
        return false;
    }
    return true;
}

void AttributeManager::close() {
    if (!_gui) return;
    // The callback captures this manager, so it is cut before the GUI is freed.
    dialogRecord(*_gui).parent = nullptr;
    GeDialog* dialog = _gui;
    // Cleared before Free, so that a close called again from inside it returns at once.
    _gui = nullptr;
    _plugin->Free(_handle, dialog);
    _handle = nullptr;
    _plugin = nullptr;
    _node = nullptr;
}

bool AttributeManager::show() {
    if (!_gui) return false;
    const GeData* value = _node->GetDataInstance()->GetDataPointer(_parameter);
    if (!value) return false;
    return _gui->SetData(TriState<GeData>(*value));
}

void AttributeManager::takeBack(const BaseContainer& msg) {
    _actions.push_back(msg);
    if (msg.GetId() != BFM_ACTION || !_gui) return;
    const TriState<GeData> value = _gui->GetData();
    // An empty tri-state, or a value of another type than the parameter had at open, is neither
    // written nor counted.
    if (value.IsEmpty() || value.GetValue().GetType() != _type) return;
    _node->SetParameter(DescID(DescLevel(_parameter, _type, 0)), value.GetValue(), 0);
    ++_taken;
}

}  // namespace standin
