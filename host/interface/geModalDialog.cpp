/*
 * Opens a dialog as modal, with plug-in id and sub-id 0.
 */
#include "host/interface/geModalDialog.h"

Bool GeModalDialog::Open(LONG x, LONG y, LONG w, LONG h) {
    return GeDialog::Open(DLG_TYPE_MODAL, 0, x, y, w, h, 0);
}
