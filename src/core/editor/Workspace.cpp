#include "core/editor/Workspace.h"

namespace vexlo {

Workspace::Workspace(Platform& platform, const std::string& settingsFile)
    : session_(platform, settingsFile) {}

void Workspace::setProgress(Progress& progress) {
    progress_ = &progress;
    if (context_) {
        makeContext();
    }
}

void Workspace::setUpMode(ProgramMode mode, bool switchingAvailable) {
    mode_ = SetUpMode(session_, mode, switchingAvailable);
    icons_ = FileIconState{};
    classifier_ = std::make_unique<ItemClassifier>(session_, mode_, icons_, nullptr);
    classifier_->ReadExecutableTypeNames();
    document_.resetCounters();
    makeContext();
}

void Workspace::makeContext() {
    context_ = std::make_unique<DocumentContext>(
        DocumentContext{session_, document_, mode_, *classifier_, *progress_, files_});
}

}  // namespace vexlo
