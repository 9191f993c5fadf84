#pragma once
// A host driver that shows one parameter of a node as the attribute manager does. The editor
// is the custom GUI the parameter's data type names (description property DESC_CUSTOMGUI of
// the type's default properties), made by that GUI's Alloc with the parameter's description
// settings: the default properties, then the unit of the node's description resource
// ("unit=percent", "unit=degree", "unit=metre" set the integer property 1000 to 1, 2, 3). The
// GUI's dialog gets the parameter id as its id, its layout, then the node's value through
// SetData. Whenever the GUI sends an action message (BFM_ACTION) the value is taken back
// with GetData and written into the node with SetParameter, as a user's edit.

#include <vector>

#include "host/values/baseContainer.h"

class BaseList2D;
class CDialog;
class CustomGuiData;
class iCustomGui;

namespace standin {

class AttributeManager {
public:
    AttributeManager() = default;
    ~AttributeManager() { close(); }
    AttributeManager(const AttributeManager&) = delete;
    AttributeManager& operator=(const AttributeManager&) = delete;

    // Opens the editor of the parameter (closing one open before) in that layout mode.
    // False, with nothing open, when the parameter holds no value of a registered custom
    // type, its GUI is not registered, Alloc answers null, or the layout or SetData fails.
    bool open(BaseList2D* node, LONG parameterId, LONG layoutMode = 1);
    // Frees the GUI through its plug-in's Free.
    void close();
    bool isOpen() const { return _gui != nullptr; }

    // The open GUI, lent; null when none.
    iCustomGui* gui() const { return _gui; }
    const BaseContainer& settings() const { return _settings; }
    // Hands the node's current value to the GUI again.
    bool show();
    // The action messages the GUI sent, in order, and how many values were written back.
    const std::vector<BaseContainer>& actions() const { return _actions; }
    long valuesTaken() const { return _taken; }

private:
    void takeBack(const BaseContainer& msg);

    BaseList2D* _node = nullptr;
    LONG _parameter = 0;
    LONG _type = 0;
    BaseContainer _settings;
    CustomGuiData* _plugin = nullptr;
    CDialog* _handle = nullptr;
    iCustomGui* _gui = nullptr;
    std::vector<BaseContainer> _actions;
    long _taken = 0;
};

}  // namespace standin
