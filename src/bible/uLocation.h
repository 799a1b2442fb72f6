/*
 * Location editor: the shared entry dialog with location captions and object names.
 */
#pragma once

#include "bible/uEntryDialog.h"

namespace tamsel {

// The location editor.
class TfrmLocation : public TBibleEntryDialog {
    Q_OBJECT
  public:
    // The order follows the Names fields: the form, the caption, three box captions, then five
    // control object names.
    explicit TfrmLocation(QWidget* parent = nullptr)
        : TBibleEntryDialog({"frmLocation", tr("Location Editor"), tr("Location Name"), tr("Alternates"),
                             tr("Location Notes"), "txtLocName", "txtLocAlternates", "txtLocTags",
                             "memLocNotes", "lbLocMedia"},
                            parent) {}
};

} // namespace tamsel
