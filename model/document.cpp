#include "model/document.h"

#include "model/new_project.h"

#include <algorithm>

namespace ladder {

ProjectDocument::ProjectDocument() : project_(makeProject()) { newProject(); }

void ProjectDocument::runNewProjectHooks() {
    hooks_->ladderCleared();
    hooks_->simulatorInitialized();
    hooks_->newProjectStarted();
}

void ProjectDocument::InitializeLadder() {
    hooks_->ladderCleared();
    ResetTablesToNewProjectValues(*project_);
    notify({ChangeKind::Replaced, BlockSet::all()});
}

void ProjectDocument::Initialize_All() {
    runNewProjectHooks();
    ResetToNewProject(*project_, newProjectLanguage_);
    fileName_.clear();
    notify({ChangeKind::Replaced, BlockSet::all()});
}

void ProjectDocument::newProject() {
    Initialize_All();
    TakeSavedSnapshot();
}

void ProjectDocument::replaceWithLoaded(std::unique_ptr<Project> loaded, std::string fileName) {
    runNewProjectHooks();
    project_ = std::move(loaded);
    fileName_ = std::move(fileName);
    TakeSavedSnapshot();
    notify({ChangeKind::Replaced, BlockSet::all()});
}

void ProjectDocument::recordSaved(std::int32_t version, const std::string* newFileName, bool takeSnapshot) {
    project_->FileVersion = version;
    project_->DeviceCode = kDeviceCode;
    if (newFileName != nullptr) {
        fileName_ = *newFileName;
    }
    if (takeSnapshot) {
        TakeSavedSnapshot();
    }
    notify({ChangeKind::Saved, BlockSet::of({block::FileVersion, block::DeviceCode})});
}

void ProjectDocument::forgetFileName() {
    fileName_.clear();
    notify({ChangeKind::Renamed, BlockSet{}});
}

void ProjectDocument::TakeSavedSnapshot() { TakeProjectSnapshot(*project_, savedSnapshot_); }

bool ProjectDocument::ProjectDiffersFromSnapshot() const { return ProjectDiffersFromImage(*project_, savedSnapshot_); }

void ProjectDocument::addListener(ProjectListener* listener) {
    if (listener != nullptr && std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end()) {
        listeners_.push_back(listener);
    }
}

void ProjectDocument::removeListener(ProjectListener* listener) {
    listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void ProjectDocument::notify(const ChangeEvent& event) {
    // A listener may remove itself while being told.
    const std::vector<ProjectListener*> listeners = listeners_;
    for (ProjectListener* l : listeners) {
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) {
            l->projectChanged(event);
        }
    }
}

} // namespace ladder
