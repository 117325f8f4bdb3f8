#pragma once

#include <memory>
#include <string>

#include "core/files/DocumentCommands.h"
#include "core/files/DocumentContext.h"
#include "support/MenuTestSupport.h"
#include "support/TestPlatform.h"

namespace vexlo::test {

// A document read in a mode from the test platform's disk, with all that reading needs;
// texts of the string table show as "[number]".
class ReadDocumentFixture {
public:
    // Reads the settings file `currentFile` (Total Commander's notation) in `mode`.
    DocumentContext& read(ProgramMode mode, const std::string& currentFile = "Z:\\tc\\wincmd.ini") {
        session = std::make_unique<Session>(platform);
        session->getString = [](int number) { return "[" + std::to_string(number) + "]"; };
        modeState = SetUpMode(*session, mode, true);
        session->currentFile = currentFile;
        classifier = std::make_unique<ItemClassifier>(*session, modeState, icons, nullptr);
        context = std::make_unique<DocumentContext>(
            DocumentContext{*session, document, modeState, *classifier, progress, fileMemory});
        ReadDocument(*context);
        return *context;
    }

    TestPlatform platform;
    MenuDocument document;
    FileMemory fileMemory;
    CountingProgress progress;
    FileIconState icons;
    std::unique_ptr<Session> session;
    ModeState modeState;
    std::unique_ptr<ItemClassifier> classifier;
    std::unique_ptr<DocumentContext> context;
};

}  // namespace vexlo::test
