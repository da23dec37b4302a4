#pragma once
// The run-time screens editor: the welcome screen and screens Scr1..Scr32 with their sub screens,
// loops, ladder comments and the backlight settings, with an LCD preview.

#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;

namespace ladder {

class DocumentSignals;
class TTableGrid;
class TLcdPreview;

// A cycle of m sub screens shown one after the other and started again, drawn by code.
class TScreenCyclePicture : public QWidget {
    Q_OBJECT
  public:
    explicit TScreenCyclePicture(QWidget* parent = nullptr);
    void setCycle(int subScreens, Language language);
    int subScreens() const { return m_; }
    QSize sizeHint() const override { return {420, 110}; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    int m_ = 1;
    Language language_ = Language::English;
};

class TRunTimeScreenForm : public TChildForm {
    Q_OBJECT
  public:
    TRunTimeScreenForm(ProjectDocument& doc, UserDialogs& ui, QWidget* parent = nullptr);

    int screen() const;
    int subScreen() const { return sub_; }
    void refresh();
    // The main window's request: a screen to show at this opening (taken once), or -1.
    void takeRequest(int screen);

  protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

  private:
    void updatePreview();
    QString tr2(const char* en, const char* tr) const;

    ProjectDocument& doc_;
    UserDialogs& ui_;
    DocumentSignals* signals_ = nullptr;
    QLabel* TitleLabel = nullptr;
    QTabBar* ScreenTabControl = nullptr;
    QLabel* ScreenLabel = nullptr;
    QLabel* SubScreenLabel = nullptr;
    QLabel* PriorityLabel = nullptr;
    QLabel* DegreeHintLabel = nullptr;
    TTableGrid* SubScreenStringGrid = nullptr;
    TLcdPreview* ScreenPreview = nullptr;
    TScreenCyclePicture* CyclePicture = nullptr;
    QGroupBox* LoopsGroupBox = nullptr;
    QLineEdit* LoopsMaskEdit = nullptr;
    QLabel* LoopsUnitLabel = nullptr;
    QLabel* TotalDurationLabel = nullptr;
    QGroupBox* LadderCommentGroupBox = nullptr;
    QComboBox* ShowLadderCommentComboBox = nullptr;
    QLineEdit* LadderCommentEdit = nullptr;
    QGroupBox* BacklightGroupBox = nullptr;
    QLabel* FlashOnLabel = nullptr;
    QLabel* FlashOffLabel = nullptr;
    QLineEdit* FlashOnMaskEdit = nullptr;
    QLineEdit* FlashOffMaskEdit = nullptr;
    QLabel* FlashOnNoteLabel = nullptr;
    QLabel* FlashOffNoteLabel = nullptr;
    QLabel* IOBacklightLabel = nullptr;
    QComboBox* IOScreenBacklightComboBox = nullptr;
    QPushButton* DoneButton = nullptr;
    int sub_ = 1;
    int requested_ = -1;
    bool refreshing_ = false;
};

} // namespace ladder
