#pragma once
// What the weekly and yearly alarm windows share: the tabs "1".."8" that pick the alarm, the ladder
// comment of the alarm's contact with its show switch, the information line and "Done". While an
// entry or a list is open the tabs are disabled, so that what is typed lands in the alarm the
// editing began on; closing the window or changing the tab commits an open entry first.

#include "editing/designers.h"
#include "model/document.h"
#include "model/messages.h"
#include "ui/child_form.h"

#include <vector>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabBar;
class QTableWidget;
class QVBoxLayout;

namespace ladder {

class TAlarmForm : public TChildForm {
    Q_OBJECT
  public:
    // The alarm shown, 1..8 (the selected tab).
    int alarm() const { return alarm_; }

    // Captions in the project's language and the selected alarm drawn afresh.
    void UpdateLanguage();
    // Commits an open entry into the alarm it was opened on; an open list closes unchosen.
    void commitEntries();
    // The tab "1".."8" was chosen (index 0..7).
    void AlarmTabControlChange(int index);

    QLabel* TitleLabel = nullptr;
    QTabBar* AlarmTabControl = nullptr;
    QLabel* LadderCommentLabel = nullptr;
    QLineEdit* LadderCommentMaskEdit = nullptr;
    QGroupBox* ShowLadderCommentRadioGroup = nullptr;
    QLabel* InformationLabel = nullptr;
    QPushButton* DoneButton = nullptr;

  protected:
    TAlarmForm(ProjectDocument& doc, UserDialogs& ui, AlarmTable table, const QString& objectName,
               QWidget* parent);

    // The grid and the chart go here, one under the other with no gap.
    QVBoxLayout* gridArea() const { return gridArea_; }
    // Overlay entries and lists of the grid: the tabs follow their showing and hiding.
    void watchEditor(QWidget* editor);
    void updateTabs();
    // Grid, chart and ladder comment controls from the project.
    void refresh();

    virtual void refreshAlarm() = 0;
    virtual void updateGridLanguage() = 0;
    virtual bool gridEditorOpen() const = 0;
    virtual void commitGridEditor() = 0;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

    ProjectDocument& doc_;
    UserDialogs& ui_;

  private:
    void commitLadderComment();

    AlarmTable table_;
    int alarm_ = 1;
    QVBoxLayout* gridArea_ = nullptr;
    QButtonGroup* shown_ = nullptr;
    bool ladderCommentOpen_ = false;
    int ladderCommentAlarm_ = 1;
};

// Sets a grid's columns to fixed widths and the grid to exactly its rows, without scroll bars, so
// that a chart under it lines up with its edges.
void fitAlarmGrid(QTableWidget* grid, const std::vector<int>& widths);

} // namespace ladder
