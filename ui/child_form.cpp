/*
 * Gives secondary windows a non-modal dialog base that can refill itself while open and emits
 * closed whenever it is hidden non-spontaneously.
 */
#include "ui/child_form.h"

#include <QHideEvent>
#include <QShowEvent>

namespace ladder {

TChildForm::TChildForm(QWidget* parent) : QDialog(parent) {
    setModal(false);
}

void TChildForm::reloadFromProject() {
    if (isVisible()) {
        QShowEvent event;
        showEvent(&event);
    }
}

void TChildForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        emit closed();
    }
}

} // namespace ladder
