#include "core/editor/TotalcmdIncExport.h"

namespace vexlo {

IncExportReport ExportToTotalcmdInc(DocumentContext& context, CommandList& commands,
                                    ExportedBlock& exported, const ConfirmIncExport& confirm,
                                    bool dryRun) {
    static_cast<void>(commands);
    static_cast<void>(exported);
    static_cast<void>(dryRun);
    IncExportReport report;
    IncExportOptions options = LoadIncExportOptions(context.session);
    if (confirm && !confirm(options)) {
        return report;
    }
    return report;
}

void ExportAfterSave(DocumentContext& context, CommandList& commands, ExportedBlock& exported) {
    static_cast<void>(context);
    static_cast<void>(commands);
    static_cast<void>(exported);
}

}  // namespace vexlo
