#pragma once
// The MODBUS window: the slave settings and the 48 network inputs' notes.

#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"
#include "ui/table_form.h"

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace ladder {

class TNetInsForm : public TChildForm {
    Q_OBJECT
  public:
    TNetInsForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    // Captions in the project's language, the grid and the settings from the project.
    void UpdateLanguage();
    void NetInStringGridDblClick(int row, int column);
    // Commits whatever entry is open (the grid's or a number entry that was typed into).
    void commitEntries();

    QLabel* NetInLabel = nullptr;
    TTableGrid* NetInStringGrid = nullptr;
    QLineEdit* NetInLadderCommentMaskEdit = nullptr;
    QLineEdit* NetInCommentMaskEdit = nullptr;
    QGroupBox* BaudRateRadioGroup = nullptr;
    QGroupBox* StopBitParityRadioGroup = nullptr;
    QCheckBox* MasterCanWriteCheckBox = nullptr;
    QCheckBox* MasterCanReadCheckBox = nullptr;
    QLabel* SlaveAddressLabel = nullptr;
    QLineEdit* SlaveAddressMaskEdit = nullptr;
    QLabel* ResponseToMasterDelayLabel = nullptr;
    QLineEdit* ResponseToMasterDelayMaskEdit = nullptr;
    QLabel* ResponseInfoLabel = nullptr;
    QPushButton* DoneButton = nullptr;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

  private:
    void refreshSettings();
    void commitNumber(QLineEdit* entry);
    // A radio button or check box of the slave settings: the position chosen or "toggle".
    void chooseSetting(int column, const std::string& input);

    ProjectDocument& doc_;
    UserDialogs& ui_;
    QButtonGroup* baud_ = nullptr;
    QButtonGroup* stopBits_ = nullptr;
    QLineEdit* typedInto_ = nullptr; // a number entry typed into and not yet committed
};

} // namespace ladder
