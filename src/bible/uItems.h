/*
 * Item editor: the shared entry dialog with item captions and object names.
 */
#pragma once

#include "bible/uEntryDialog.h"

namespace tamsel {

// The item editor.
class TfrmItems : public TBibleEntryDialog {
    Q_OBJECT
  public:
    // These object names become the names of the shared dialog's controls.
    explicit TfrmItems(QWidget* parent = nullptr)
        : TBibleEntryDialog({"frmItems", tr("Items"), tr("Item Name"), tr("Item Alternates"),
                             tr("Item Notes"), "txtItemName", "txtItemAlternates", "txtItemTags",
                             "memItemNotes", "lbItemsMedia"},
                            parent) {}
};

} // namespace tamsel
