#pragma once
// The open project with its saved snapshot and file name, and the one path every change takes.

#include "model/history.h"
#include "model/project.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ladder {

enum class ChangeKind {
    Edited,   // blocks changed in place by an editor
    Replaced, // a new project or a loaded file replaced the whole project
    Saved,    // the project was written; the file name may have changed
    Renamed,  // only the file name changed
};

struct ChangeEvent {
    ChangeKind kind;
    BlockSet blocks;
};

class ProjectListener {
  public:
    virtual ~ProjectListener() = default;
    virtual void projectChanged(const ChangeEvent& event) = 0;
};

// The steps of a new project that belong to the simulator and the editor; each defaults to nothing.
class SessionHooks {
  public:
    virtual ~SessionHooks() = default;
    // Part of clearing the ladder: stop the simulation timer and set its period to 100 ms, the
    // simulator's run state to idle, the editor's selection to its start values.
    virtual void ladderCleared() {}
    // The simulator's initialisation.
    virtual void simulatorInitialized() {}
    // The simulator's first-run flag is set and the grid position saved for the return from
    // simulation becomes (0, 0).
    virtual void newProjectStarted() {}
};

class ProjectDocument {
  public:
    // A new project, as at start-up: Initialize_All, then the saved snapshot.
    ProjectDocument();
    ProjectDocument(const ProjectDocument&) = delete;
    ProjectDocument& operator=(const ProjectDocument&) = delete;

    const Project& project() const { return *project_; }
    Language language() const { return project_->language(); }
    const std::string& fileName() const { return fileName_; }

    // The one edit path: applies the change and emits one notification naming the blocks it touched.
    // Each call is one step of the undo history, unless a group is open (see EditGroup).
    template <typename Change> void edit(BlockSet blocks, Change&& change) {
        change(*project_);
        if (groupDepth_ == 0) {
            history_.record(*project_);
        }
        notify({ChangeKind::Edited, blocks});
    }

    // --- Undo and redo ---
    // New projects and loads start the history over; a save keeps it, so undoing back to the saved
    // state leaves nothing unsaved. While frozen (the simulation runs) nothing is undone or redone.

    bool canUndo() const { return !historyFrozen_ && history_.canUndo(); }
    bool canRedo() const { return !historyFrozen_ && history_.canRedo(); }
    // Puts the project back as it was before the last step (after the last undone step) and tells
    // the listeners; answers the place of the change, nullopt when there was nothing to do. Within
    // an open group, what the group changed so far becomes a step first.
    std::optional<EditPlace> undo();
    std::optional<EditPlace> redo();
    void setHistoryFrozen(bool frozen) { historyFrozen_ = frozen; }
    bool historyFrozen() const { return historyFrozen_; }
    const EditHistory& history() const { return history_; }

    // Edits made while a group is open form one step, recorded when the outermost group closes
    // (a wire stroke drawn with Shift held is one step however many cells it passes).
    void beginGroup() { ++groupDepth_; }
    void endGroup();

    // The ladder and every table get their new-project values (the settings of the file, the port,
    // the language, the symbols and the speed stay); the simulator and the editor are told.
    void InitializeLadder();

    // The new-project operation: InitializeLadder, the simulator's initialisation, then
    // COM1, fast speed, the language of new projects, ladder symbols; the file name becomes empty.
    // Does not take the snapshot (the callers do).
    void Initialize_All();

    // The language the next new project starts in: Turkish unless this computer's user prefers
    // English. It changes no project already open or loaded.
    void setNewProjectLanguage(Language language) { newProjectLanguage_ = language; }
    Language newProjectLanguage() const { return newProjectLanguage_; }

    // New project and snapshot, as "New" and start-up do.
    void newProject();

    // Replaces the project with a loaded one as a successful load does: the new-project steps of
    // the simulator and the editor, then the loaded blocks, the file name and the snapshot.
    void replaceWithLoaded(std::unique_ptr<Project> loaded, std::string fileName);

    // Records a written file: FileVersion and DeviceCode as written; with a new file name, the
    // current file name changes; with takeSnapshot the project counts as saved.
    void recordSaved(std::int32_t version, const std::string* newFileName, bool takeSnapshot);

    // The project stays as it is but belongs to no file any more, so that "Save" asks for a name:
    // an example opened from the program's own folder must not be overwritten by the user's work.
    void forgetFileName();

    void takeSavedSnapshot();
    bool ProjectDiffersFromSnapshot() const;
    const ProjectImage& SavedSnapshot() const { return savedSnapshot_; }

    void addListener(ProjectListener* listener);
    void removeListener(ProjectListener* listener);
    void setHooks(SessionHooks* hooks) { hooks_ = hooks ? hooks : &noHooks_; }

  private:
    void notify(const ChangeEvent& event);
    void runNewProjectHooks();

    std::optional<EditPlace> move(bool forward);

    std::unique_ptr<Project> project_;
    EditHistory history_;
    int groupDepth_ = 0;
    bool historyFrozen_ = false;
    ProjectImage savedSnapshot_;
    std::string fileName_;
    Language newProjectLanguage_ = Language::Turkish;
    std::vector<ProjectListener*> listeners_;
    SessionHooks noHooks_;
    SessionHooks* hooks_ = &noHooks_;
};

// Keeps a group of edits open for its lifetime.
class EditGroup {
  public:
    explicit EditGroup(ProjectDocument& doc) : doc_(doc) { doc_.beginGroup(); }
    ~EditGroup() { doc_.endGroup(); }
    EditGroup(const EditGroup&) = delete;
    EditGroup& operator=(const EditGroup&) = delete;

  private:
    ProjectDocument& doc_;
};

} // namespace ladder
