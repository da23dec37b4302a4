#include "ui/child_form.h"

#include <QHideEvent>

namespace ladder {

TChildForm::TChildForm(QWidget* parent) : QDialog(parent) {
    setModal(false);
}

void TChildForm::hideEvent(QHideEvent* event) {
    QDialog::hideEvent(event);
    if (!event->spontaneous()) {
        emit closed();
    }
}

} // namespace ladder
