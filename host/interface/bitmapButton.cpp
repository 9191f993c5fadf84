/*
 * Remembers the image file given last, without opening it.
 */
#include "host/interface/bitmapButton.h"

Bool BitmapButtonCustomGui::SetImage(const Filename& file, Bool /*copy*/) {
    _image = file;
    return true;
}
