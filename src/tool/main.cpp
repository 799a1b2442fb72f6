/*
 * Runs tamsel-tool. Each ToolCommand constructed during static initialisation appends itself to
 * one function-local list, and main looks up the first argument in that list to pick a command.
 * The application object is created before the arguments are read: a QGuiApplication on the
 * offscreen platform only for a command with needsGui, otherwise a QCoreApplication. The chosen
 * command's run receives the remaining arguments and both streams, and its return value becomes
 * the exit status.
 */
#include "tool/ToolCommand.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <memory>

namespace tamsel {

namespace {
// The function-local static is built on first use, so static ToolCommand objects in other files
// find it constructed whatever their initialisation order.
QList<const ToolCommand*>& registry() {
    static QList<const ToolCommand*> commands;
    return commands;
}
} // namespace

ToolCommand::ToolCommand(const char* n, const char* s, const char* u, Run r, bool gui)
    : name(n), summary(s), usage(u), run(r), needsGui(gui) {
    registry().append(this);
}

const QList<const ToolCommand*>& ToolCommand::all() {
    return registry();
}

} // namespace tamsel

using namespace tamsel;

static void printHelp(QTextStream& out) {
    out << "tamsel-tool: the command-line companion of Tamsel DUZU\n\n"
           "Usage: tamsel-tool COMMAND [ARGUMENTS]\n\nCommands:\n";
    for (const ToolCommand* c : ToolCommand::all())
        out << "  " << QString::fromLatin1(c->name).leftJustified(10) << c->summary << "\n";
    out << "\nRun 'tamsel-tool COMMAND --help' for the arguments of a command.\n";
}

int main(int argc, char** argv) {
    // Only commands that lay out text need fonts and so a GUI application object; it never
    // shows a window.
    bool gui = false;
    // This works on raw argv because QCoreApplication::arguments needs the application object that
    // this choice decides.
    for (const ToolCommand* c : ToolCommand::all())
        gui = gui || (argc > 1 && qstrcmp(argv[1], c->name) == 0 && c->needsGui);
    std::unique_ptr<QCoreApplication> app;
    if (gui) {
        // An existing QT_QPA_PLATFORM setting is kept.
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QStringList args = QCoreApplication::arguments().mid(1);
    QTextStream out(stdout);
    QTextStream err(stderr);
    if (args.isEmpty() || args[0] == u"--help" || args[0] == u"-h" || args[0] == u"help") {
        printHelp(out);
        // Running with no arguments is a usage error with status 1, while asking for help succeeds
        // with 0.
        return args.isEmpty() ? 1 : 0;
    }
    const QString name = args.takeFirst();
    for (const ToolCommand* c : ToolCommand::all()) {
        if (name != QLatin1String(c->name)) continue;
        // --help or -h anywhere after the command prints that command's usage instead of running
        // it.
        if (args.contains(u"--help") || args.contains(u"-h")) {
            out << c->usage;
            return 0;
        }
        return c->run(args, out, err);
    }
    err << "tamsel-tool: unknown command '" << name << "' (try --help)\n";
    return 1;
}
