#include "host/interface/geModalDialog.h"

#include "host/standin/geDialog.h"

Bool GeModalDialog::Open(LONG x, LONG y, LONG w, LONG h) {
    standin::DialogRecord& record = standin::dialogRecord(*this);
    record.clearLayout();
    record.openedAt = {x, y, w, h};
    ++record.opens;
    if (!CreateLayout() || !InitValues()) return false;
    record.isOpen = true;
    return true;
}
