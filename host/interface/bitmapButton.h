#pragma once
// Custom GUI gadgets in dialogs: BaseCustomGui is what GeDialog::AddCustomGui answers, owned
// by the dialog; the bitmap button (CUSTOMGUI_BITMAPBUTTON) shows an image, as a button unless
// its settings' BITMAPBUTTON_BUTTON is false. The stand-in records the image it is given.

#include "host/values/baseContainer.h"
#include "host/values/filename.h"

enum : LONG {
    CUSTOMGUI_BITMAPBUTTON = 1000479,
    BITMAPBUTTON_BUTTON = 0x62757474,  // 'butt': bool, the gadget acts as a button
};

class BaseCustomGui {
public:
    BaseCustomGui(LONG type, const BaseContainer& settings) : _type(type), _settings(settings) {}
    virtual ~BaseCustomGui() = default;
    BaseCustomGui(const BaseCustomGui&) = delete;
    BaseCustomGui& operator=(const BaseCustomGui&) = delete;

    LONG standinType() const { return _type; }
    const BaseContainer& standinSettings() const { return _settings; }

private:
    LONG _type;
    BaseContainer _settings;
};

class BitmapButtonCustomGui : public BaseCustomGui {
public:
    explicit BitmapButtonCustomGui(const BaseContainer& settings) : BaseCustomGui(CUSTOMGUI_BITMAPBUTTON, settings) {}
    // Shows the image of file; with copy the gadget keeps a copy of the file's image. True.
    Bool SetImage(const Filename& file, Bool copy = false);

    // The image shown last; empty before any.
    const Filename& standinImage() const { return _image; }

private:
    Filename _image;
};
