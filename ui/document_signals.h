#pragma once
// Re-emits the document's change notifications as a Qt signal, so that windows connect to it.

#include "model/document.h"

#include <QObject>

namespace ladder {

class DocumentSignals : public QObject, public ProjectListener {
    Q_OBJECT
  public:
    explicit DocumentSignals(ProjectDocument& doc, QObject* parent = nullptr) : QObject(parent), doc_(doc) {
        doc_.addListener(this);
    }
    ~DocumentSignals() override { doc_.removeListener(this); }
    DocumentSignals(const DocumentSignals&) = delete;
    DocumentSignals& operator=(const DocumentSignals&) = delete;

    void projectChanged(const ChangeEvent& event) override { emit changed(event.kind, event.blocks); }

  signals:
    void changed(ladder::ChangeKind kind, ladder::BlockSet blocks);

  private:
    ProjectDocument& doc_;
};

} // namespace ladder
