#pragma once
// The main window: the ladder grid, its pop-up menus and comment box, the menus, the mode switch,
// the file commands and the showing of secondary windows. It holds no project logic: edits go to
// the LadderEditor, files to the work-file functions, messages to the message interface.

#include "editing/cross_reference.h"
#include "editing/ladder_edit.h"
#include "editing/ladder_pictures.h"
#include "model/document.h"
#include "ui/child_form.h"

#include <QMainWindow>
#include <QStringList>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>

class QAction;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QProgressBar;
class QLabel;
class QPushButton;
class QTimer;

namespace ladder {

class DocumentSignals;
class LadderGrid;
class TLadderInformationForm;
class TWarningForm;
class CrossReferenceActions;
class WarningPanelLabel;
class RandomSource;

// The file dialogs, replaceable for tests.
class FileChooser {
  public:
    virtual ~FileChooser() = default;
    virtual std::optional<std::string> openFileName(QWidget* parent, const QString& title) = 0;
    virtual std::optional<std::string> saveFileName(QWidget* parent, const QString& title) = 0;
};

// What the checks and the device link plug in; each is optional.
struct ShellHooks {
    // The syntax check before simulation and download; true lets them go on.
    std::function<bool()> CheckSyntax;
    // Rebuilds the warning list; returns whether warnings exist.
    std::function<bool()> CheckWarnings;
    // The warning list's lines and the panel's word 1..4, in a language.
    std::function<std::vector<std::string>(Language)> WarningList;
    // Where warning `index` (0-based, in list order) leads.
    std::function<Place(int index)> WarningPlace;
    std::function<std::string(int, Language)> WarningWord;
    // Data Transfer commands; an absent one leaves its menu entry disabled. Download and
    // EraseSoftware are HandleDownloadAll(false / true): the menu handlers pass the download gate
    // (device/transfer_gate.h) first.
    std::function<void()> Download;
    std::function<void()> EraseSoftware;
    std::function<void()> CheckDevice;
    std::function<void()> ResetDevice;
    // Read From Device (the main window has asked about unsaved work first) and Compare With Device.
    std::function<void()> readFromDevice;
    std::function<void()> compareWithDevice;
    // The simulator's share of the new-project steps (the main window forwards them).
    SessionHooks* simulatorSession = nullptr;
    // The panel's part of a run: called after the shell's steps of the switch to simulation (panels
    // shown, first scan) and after those of the switch back to the editor.
    std::function<void()> SimulationStarted;
    std::function<void()> SimulationStopped;
};

class EditMenu;

class TMainForm : public QMainWindow, private SessionHooks {
    Q_OBJECT
  public:
    // ui and files may be given (tests); otherwise the main window makes its own.
    TMainForm(ProjectDocument& doc, UserDialogs* ui = nullptr, FileChooser* files = nullptr,
              QWidget* parent = nullptr);
    ~TMainForm() override;

    ProjectDocument& document() { return doc_; }
    LadderEditor& editor() { return editor_; }
    LadderGrid* grid() const { return LadderDrawGrid; }
    UserDialogs& dialogs() { return *ui_; }
    // Later windows connect to it to repaint after any change of the project.
    DocumentSignals* documentSignals() const { return signals_.get(); }
    TLadderInformationForm* messageForm() const { return messageForm_; }
    QAction* action(const QString& objectName) const;
    QMenu* contactPopup() const { return ContactPopupMenu; }
    QMenu* coilPopup() const { return CoilPopupMenu; }
    QMenu* linkPopup() const { return LinkPopupMenu; }
    QLineEdit* commentEdit() const { return CommentMaskEdit; }

    void setHooks(ShellHooks hooks);
    const ShellHooks& shellHooks() const { return hooks_; }
    // Controls of a run placed beside the Simulation button.
    void addRunControl(QWidget* control);
    QMenu* viewMenu() const;
    // The "Edit" menu: undo, redo, the clipboard; later commands append their entries to it.
    EditMenu* editMenu() const { return editMenu_; }

    // A secondary window registers itself: its menu entry and double-click route become active;
    // takeRequest receives a requested tab or row (or -1) each time the window is opened.
    void registerChildForm(ChildForm form, QWidget* window, std::function<void(int)> takeRequest = {});
    bool openChildForm(ChildForm form, int request = -1);
    // Leads to a place of the project: the grid cell becomes current, or the window of an element
    // or a designer opens on its row. In simulation only grid cells are reached.
    void goToPlace(const Place& place);
    CrossReferenceActions* crossReferenceActions() const { return crossReference_; }

    void UpdateLanguage();
    void UpdateMainFormCaption();
    void ActivateAChildForm(QWidget* window);
    void RetrieveMainFormState();
    bool mainFormInert() const { return inertDepth_ > 0; }
    bool ConfirmExit();

    // Start-up: the welcome window for about two seconds, then the file named by the arguments.
    void startWelcome(const QStringList& arguments);

    // Pop-ups as they open on the current cell (edit mode) or for a search (find mode); prepared
    // without being shown, so tests can inspect them.
    void prepareContactPopup(bool findMode);
    void prepareCoilPopup(bool findMode);
    void prepareLinkPopup();

    // Simulation mode as the shell sees it.
    bool simulationRunning() const { return sim_.running; }
    LadderSimulationView& simulationView() { return sim_; }

    // Handlers of the menus and buttons.
    void FileNewItemClick();
    void FileOpenItemClick();
    // Opens a work file named by the program (an example), asking about unsaved data as "Open" does.
    void openWorkFile(const std::string& name);
    void FileSaveItemClick();
    void FileSaveAsItemClick();
    void SaveAsV22ItemClick();
    // File > Compare With File...: the open project against a chosen file, in the project's terms.
    void CompareWithFileItemClick();
    void FileExitItemClick();
    void FindContactItemClick();
    void FindCoilItemClick();
    void TurkishMenuItemClick();
    void EnglishMenuItemClick();
    void LadderModeMenuItemClick();
    void ElectricalModeMenuItemClick();
    void selectComPort(int port);
    void selectCommSpeed(int speed);
    void AssignPortsMenuItemClick();
    void updatePortCaptions();
    void AboutMenuItemClick();
    void DownloadMenuItemClick();      // syntax check, warnings and their question, then the download
    void EraseSoftwareMenuItemClick(); // message 64, then the erase
    void EditorButtonClick();
    void SimulationButtonClick();
    void WarningPanelClick();
    void showWarningsWindow();
    void showWarningPanel(bool present);
    QTimer* warningTimer() const { return Timer2; }
    void Timer2Timer(); // the panel's next word, every second
    void DisplayWarningMessage();

    // The frame around a download or erase: the progress bar and label shown, the main window and
    // the File, Settings, Diagram, Language, Data Transfer and Miscellaneous menus disabled.
    void beginTransfer();
    // One step of the activity bar (it wraps at its end), then pending window events.
    void advanceTransferProgress();
    void appendTransferDeviceName(const QString& name);
    // Replaces the label's caption (a read from the device names itself differently).
    void setTransferCaption(const QString& caption);
    // Hides the bar and label and enables the window again; the menus follow with endTransferMenus.
    void endTransfer();
    void endTransferMenus();
    bool transferRunning() const { return transferRunning_; }

    // Grid handlers.
    void LadderDrawGridContextPopup(GridCell cell, QPoint globalPos);
    void LadderDrawGridDblClick(GridCell cell);
    void CommentMaskEditExit();
    // Stores the comment being typed, as leaving the box does; every command that reads or
    // replaces the project calls it first. Nothing happens while the box is closed.
    void storeOpenComment();

  signals:
    // Emitted at the end of every UpdateLanguage, for additions that carry texts of their own.
    void languageUpdated();

  protected:
    void closeEvent(QCloseEvent* event) override; // FormCloseQuery
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // SessionHooks
    void ladderCleared() override;
    void simulatorInitialized() override;
    void newProjectStarted() override;
    // Simulation makes the File, Settings, Data Transfer and Miscellaneous commands dead, shortcuts
    // included (a disabled menu alone leaves its entries' shortcuts live).
    void setEditorMenusEnabled(bool enabled);

    void FormCreate();
    // Escape in the comment box: the typed text is dropped and the stored comment kept.
    void dropOpenComment();
    bool confirmOpen();
    void buildMenus();
    void buildPopups();
    void addNumberColumns(QMenu* sub, const QList<QAction*>& numbers, int perColumn);
    QAction* addItem(QMenu* menu, const char* name, const char* en, const char* tr,
                     const QKeySequence& key = {});
    QMenu* addMenu(QMenu* parent, const char* name, const char* en, const char* tr);
    void setCaption(QObject* item, const BiText& text);
    void updateDataTransferEntries();
    void updateChildFormEntries();
    void updateTicks();
    void setProjectSetting(int block, const std::function<void(Project&)>& change);
    void saveAs(std::int32_t version);
    void onContactNumber(std::int32_t kind, std::int32_t number);
    void onCoilNumber(std::int32_t kind, std::int32_t number);
    void repaintGrid();

    ProjectDocument& doc_;
    LadderEditor editor_;
    LadderSimulationView sim_;
    std::unique_ptr<DocumentSignals> signals_;
    std::unique_ptr<RandomSource> random_;
    std::unique_ptr<FileChooser> ownFiles_;
    FileChooser* files_;
    TLadderInformationForm* messageForm_ = nullptr;
    UserDialogs* ui_;
    ShellHooks hooks_;

    EditMenu* editMenu_ = nullptr;
    LadderGrid* LadderDrawGrid = nullptr;
    QLineEdit* CommentMaskEdit = nullptr;
    int commentLine_ = 0;
    QPushButton* EditorButton = nullptr;
    QPushButton* SimulationButton = nullptr;
    WarningPanelLabel* WarningPanel = nullptr;
    QTimer* Timer2 = nullptr; // the warning panel's word timer
    int WarningWordIndex = 1;
    QProgressBar* CommProgressBar = nullptr;
    QLabel* DownloadLabel = nullptr;
    TWarningForm* WarningForm = nullptr;
    CrossReferenceActions* crossReference_ = nullptr;
    QWidget* aboutForm_ = nullptr;
    QWidget* hakkindaForm_ = nullptr;

    QMenu* ContactPopupMenu = nullptr;
    QMenu* CoilPopupMenu = nullptr;
    QMenu* LinkPopupMenu = nullptr;
    bool contactFindMode_ = false;
    bool coilFindMode_ = false;

    std::map<QObject*, BiText> captions_;
    std::vector<QMenu*> topMenus_;

    struct ChildEntry {
        QWidget* window = nullptr;
        std::function<void(int)> takeRequest;
        QAction* menuItem = nullptr;
    };
    std::array<ChildEntry, kChildFormCount> children_{};

    // ActivateAChildForm's remembered states.
    int inertDepth_ = 0;
    std::vector<std::pair<QWidget*, bool>> savedWidgets_;
    std::vector<std::pair<QAction*, bool>> savedMenus_;

    GridCell savedGridPosition_{0, 0};
    std::vector<std::pair<QAction*, bool>> simulationSavedActions_;
    QHBoxLayout* runControls_ = nullptr;
    bool transferRunning_ = false;
    QTimer* welcomeTimer_ = nullptr;
    int welcomeCount_ = 0;
    QStringList arguments_;
    QWidget* welcomeForm_ = nullptr;
};

} // namespace ladder
