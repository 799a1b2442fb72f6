#pragma once

#include <QStringList>
#include <QTextStream>

namespace tamsel {

// One sub-command of tamsel-tool. Commands register themselves with a static ToolCommand
// object in their own source file.
struct ToolCommand {
    using Run = int (*)(const QStringList& args, QTextStream& out, QTextStream& err);
    ToolCommand(const char* name, const char* summary, const char* usage, Run run);

    const char* name;
    const char* summary;
    const char* usage; // full help text of the command
    Run run;

    static const QList<const ToolCommand*>& all();
};

} // namespace tamsel
