#pragma once

#include <QStringList>
#include <QTextStream>

namespace tamsel {

// One sub-command of tamsel-tool. Commands register themselves with a static ToolCommand
// object in their own source file.
struct ToolCommand {
    using Run = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);
    // needsGui: the command lays out text (fonts), so the tool starts a GUI application object
    // on the offscreen platform for it.
    ToolCommand(const char* name, const char* summary, const char* usage, Run run, bool needsGui = false);

    const char* name;
    const char* summary;
    const char* usage; // full help text of the command
    Run run;
    bool needsGui;

    static const QList<const ToolCommand*>& all();
};

} // namespace tamsel
