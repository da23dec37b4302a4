/*
 * Implements the project document, where every change ends in notify. The whole-project operations
 * keep one order: the hooks run first, then the project, file name and snapshot change, then the
 * history restarts, and only then do listeners get a Replaced event, so a listener already sees
 * the new history. Undo and redo both go through move, which honours the freeze flag and closes
 * any partial group into a step first.
 */
#include "model/document.h"

#include "model/new_project.h"

#include <algorithm>

namespace ladder {

// The constructor body runs after every member is initialised, so hooks_ still points at the empty
// defaults here and the start-up project ends with its snapshot taken, unmodified.
ProjectDocument::ProjectDocument() : project_(makeProject()) {
    newProject();
}

void ProjectDocument::runNewProjectHooks() {
    hooks_->ladderCleared();
    hooks_->simulatorInitialized();
    hooks_->newProjectStarted();
}

void ProjectDocument::InitializeLadder() {
    // Only the ladder hook runs here; the simulator's initialisation and the first-run step belong
    // to Initialize_All.
    hooks_->ladderCleared();
    resetTablesToNewProjectValues(*project_);
    // The new tables become the history's starting point, so no undo reaches back past them.
    history_.reset(*project_);
    notify({ChangeKind::Replaced, BlockSet::all()});
}

void ProjectDocument::Initialize_All() {
    runNewProjectHooks();
    resetToNewProject(*project_, newProjectLanguage_);
    fileName_.clear();
    history_.reset(*project_);
    notify({ChangeKind::Replaced, BlockSet::all()});
}

void ProjectDocument::newProject() {
    Initialize_All();
    takeSavedSnapshot();
}

void ProjectDocument::replaceWithLoaded(std::unique_ptr<Project> loaded, std::string fileName) {
    runNewProjectHooks();
    // The previous project is destroyed here, after the hooks have run.
    project_ = std::move(loaded);
    fileName_ = std::move(fileName);
    takeSavedSnapshot();
    history_.reset(*project_);
    notify({ChangeKind::Replaced, BlockSet::all()});
}

void ProjectDocument::recordSaved(std::int32_t version, const std::string* newFileName, bool takeSnapshot) {
    // The written values go into the project itself, so they are part of what the snapshot and the
    // history hold.
    project_->FileVersion = version;
    project_->DeviceCode = kDeviceCode;
    if (newFileName != nullptr) {
        fileName_ = *newFileName;
    }
    if (takeSnapshot) {
        takeSavedSnapshot();
    }
    // The history adopts the two changed blocks instead of restarting, so earlier steps stay
    // undoable after a save.
    history_.adopt(*project_, BlockSet::of({block::FileVersion, block::DeviceCode}));
    notify({ChangeKind::Saved, BlockSet::of({block::FileVersion, block::DeviceCode})});
}

void ProjectDocument::forgetFileName() {
    fileName_.clear();
    // An empty block set: only the name changed, no block did.
    notify({ChangeKind::Renamed, BlockSet{}});
}

void ProjectDocument::endGroup() {
    // An end with no open group does nothing; depth 2 to 1 records nothing, 1 to 0 records the
    // whole group as one step.
    if (groupDepth_ > 0 && --groupDepth_ == 0) {
        history_.record(*project_);
    }
}

std::optional<EditPlace> ProjectDocument::undo() {
    return move(false);
}
std::optional<EditPlace> ProjectDocument::redo() {
    return move(true);
}

std::optional<EditPlace> ProjectDocument::move(bool forward) {
    // While frozen, nothing changes and no event is sent.
    if (historyFrozen_) {
        return std::nullopt;
    }
    // The group's edits so far become a step that this undo can take back; the depth stays, so
    // later edits wait for endGroup.
    if (groupDepth_ > 0) {
        history_.record(*project_);
    }
    const std::optional<HistoryMove> m = forward ? history_.redo(*project_) : history_.undo(*project_);
    if (!m) {
        return std::nullopt;
    }
    notify({ChangeKind::Edited, m->blocks});
    return m->place;
}

void ProjectDocument::takeSavedSnapshot() {
    TakeProjectSnapshot(*project_, savedSnapshot_);
}

bool ProjectDocument::ProjectDiffersFromSnapshot() const {
    return projectDiffersFromImage(*project_, savedSnapshot_);
}

void ProjectDocument::addListener(ProjectListener* listener) {
    // Null and repeated listeners are ignored, so each listener is told once per event.
    if (listener != nullptr &&
        std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void ProjectDocument::removeListener(ProjectListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ProjectDocument::notify(const ChangeEvent& event) {
    // A listener may remove itself while being told.
    const std::vector<ProjectListener*> listeners = listeners_;
    // Iterates a copy; a listener removed during the loop fails the check below and is skipped,
    // and one added during the loop is not told this event.
    for (ProjectListener* l : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) {
            l->projectChanged(event);
        }
    }
}

} // namespace ladder
