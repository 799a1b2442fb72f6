// Writes the project templates that come with the program into the folder given as argument:
//   make_shipped_templates data/templates
// Each node carries notes that explain its step and a plan of questions to answer.

#include "core/Clock.h"
#include "richtext/RtfWriter.h"
#include "templates/ProjectBuilder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextDocument>
#include <cstdio>

using namespace tamsel;

namespace {

// Turns a node's plain text into RTF bytes. An empty string returns an empty array without running
// the writer at all. Otherwise each "\n" in the text starts a new paragraph of the document that
// RtfWriter writes.
QByteArray rtf(const char* text) {
    if (!*text) return {};
    QTextDocument doc;
    doc.setPlainText(QString::fromUtf8(text));
    return RtfWriter::write(doc);
}

// One outline entry of a template. The entries are listed flat, and their order is the order in
// which they are handed to the builder.
struct Node {
    int level; // 0 Part, 1 Chapter, 2 Scene
    const char* name;
    // Explains the step; becomes RTF notes for every level.
    const char* notes;
    // Questions separated by "\n"; only Parts and Chapters pass this on, and every Scene entry
    // below leaves it empty.
    const char* plan;
};

// One shipped template: the file name written into the output folder, the project title, a
// one-line description used as the first project note, and the outline.
struct Template {
    const char* file;
    const char* title;
    const char* description;
    std::vector<Node> nodes;
};

// Three templates. Each Part is followed by its Chapters and each Chapter by its Scenes, since
// entries are added in list order. The Short Story, for instance, holds 1 Part, 3 Chapters and 5
// Scenes, which matches its description.
const std::vector<Template> kTemplates = {
    {"Three-Act Novel.taDOC",
     "Three-Act Novel",
     "A novel in three acts: setup, confrontation and resolution.",
     {
         {0, "Act I - Setup",
          "The first quarter of the book. Show the hero's ordinary world, what they want and what is "
          "missing, "
          "then break that world open.",
          "Who is the hero?\nWhat do they want, and what do they truly need?\nWhat is the story's question?"},
         {1, "Ordinary World",
          "Open with an image of the hero's life before the story changes it. Let the reader care: a want, a "
          "flaw, a wound.",
          "What does a normal day look like?\nWhat small problem shows the hero's flaw?"},
         {2, "Opening Image", "The first scene: a snapshot of the hero and their world, in motion.", ""},
         {2, "Want and Wound", "Show what the hero wants and what holds them back.", ""},
         {1, "Inciting Incident",
          "Something happens that the hero cannot ignore. The story's question is asked here.",
          "What event disrupts the ordinary world?\nWhy can't the hero walk away?"},
         {2, "The Call", "The event itself, seen through the hero's eyes.", ""},
         {2, "Refusal and Debate", "The hero hesitates: fear, duty, doubt. Raise the cost of saying yes.",
          ""},
         {1, "Plot Point One", "The hero commits and crosses into the new situation. There is no way back.",
          "What choice does the hero make?\nWhat door closes behind them?"},
         {2, "Crossing the Threshold", "The decisive step into Act II.", ""},
         {0, "Act II - Confrontation",
          "The long middle, about half the book. The hero tries, fails, learns; the opposition grows "
          "stronger.",
          "What does the antagonist want?\nHow do the stakes rise in each chapter?"},
         {1, "Rising Stakes",
          "New allies and enemies, first victories and setbacks. Each scene should turn something.",
          "Which subplot carries the theme?\nWhat does the hero learn here?"},
         {2, "Fun and Games", "The promise of the premise: show what the reader came for.", ""},
         {2, "Pressure Builds", "The antagonist answers; the plan starts to crack.", ""},
         {1, "Midpoint",
          "A false victory or a false defeat that changes the hero's goal from wanting to needing.",
          "What truth is revealed?\nHow does the hero's approach change?"},
         {2, "The Turn", "The midpoint scene.", ""},
         {1, "Crisis", "Everything falls apart. The hero loses what matters most and must face their flaw.",
          "What is the lowest moment?\nWhat does the hero finally understand?"},
         {2, "All Is Lost", "The blow that seems final.", ""},
         {2, "Dark Night", "The hero's reflection and decision to rise again.", ""},
         {0, "Act III - Resolution",
          "The last quarter. The hero acts on what they learned and answers the story's question.",
          "How does the ending answer the question of Act I?"},
         {1, "Climax",
          "The final confrontation. The hero wins or loses by their own choice, using what they learned.",
          "What does the hero risk?\nHow is the flaw overcome, or not?"},
         {2, "Final Battle", "The confrontation itself.", ""},
         {1, "Resolution", "Show the new normal: a closing image that mirrors the opening one.",
          "How has the world changed?\nHow has the hero changed?"},
         {2, "Closing Image", "The last scene: the hero in their changed world.", ""},
     }},
    {"Hero's Journey.taDOC",
     "Hero's Journey",
     "An outline in the twelve stages of the hero's journey.",
     {
         {0, "Departure", "The hero leaves the known world behind.", "What does home mean to the hero?"},
         {1, "1. The Ordinary World", "Show the hero at home, with a lack or a longing.",
          "What is missing from the hero's life?"},
         {2, "Home", "", ""},
         {1, "2. The Call to Adventure", "A problem, a message or a challenge arrives.",
          "Who or what brings the call?"},
         {2, "The Call", "", ""},
         {1, "3. Refusal of the Call", "Fear or duty makes the hero hesitate.",
          "What does the hero fear losing?"},
         {2, "Refusal", "", ""},
         {1, "4. Meeting the Mentor", "Someone gives advice, training or a gift.",
          "What does the mentor give, and what does it cost them?"},
         {2, "The Mentor", "", ""},
         {1, "5. Crossing the Threshold", "The hero commits and enters the special world.",
          "What marks the border between the worlds?"},
         {2, "Threshold", "", ""},
         {0, "Initiation", "The hero is tested in the special world and changed by it.",
          "What must the hero learn?"},
         {1, "6. Tests, Allies, Enemies", "The rules of the special world; friends and foes.",
          "Who can the hero trust?"},
         {2, "Tests", "", ""},
         {2, "Allies", "", ""},
         {1, "7. Approach to the Inmost Cave", "Preparing for the central ordeal.", "What is the plan?"},
         {2, "Approach", "", ""},
         {1, "8. The Ordeal", "The hero faces death, literal or symbolic.", "What dies, and what is reborn?"},
         {2, "Ordeal", "", ""},
         {1, "9. The Reward", "The hero seizes the sword: an object, knowledge or reconciliation.",
          "What is won, and at what price?"},
         {2, "Reward", "", ""},
         {0, "Return", "The hero brings the change home.", "How will home receive the changed hero?"},
         {1, "10. The Road Back", "Consequences follow the hero; a chase or a new threat.",
          "What pursues the hero?"},
         {2, "The Road Back", "", ""},
         {1, "11. The Resurrection", "A final test where everything learned is used.",
          "How does the hero prove the change?"},
         {2, "Resurrection", "", ""},
         {1, "12. Return with the Elixir", "The hero comes home with something that heals the world.",
          "What is the elixir?"},
         {2, "Home Again", "", ""},
     }},
    {"Short Story.taDOC",
     "Short Story",
     "A short story in three movements, five scenes in all.",
     {
         {0, "Story", "One character, one problem, one change. Keep every scene turning toward the ending.",
          "What is the story about in one sentence?\nWhat single moment changes the character?"},
         {1, "Beginning", "Start late: drop the reader into the character's problem.",
          "Where is the character when the story starts?"},
         {2, "Hook", "The first lines: character, place and tension at once.", ""},
         {2, "Complication", "The problem grows or takes a new shape.", ""},
         {1, "Middle", "The character tries and the attempt costs something.",
          "What does the character risk?"},
         {2, "Turning Point", "The moment of choice or revelation.", ""},
         {1, "End", "Resolve the problem, or show that the character has changed in failing.",
          "What image stays with the reader?"},
         {2, "Climax", "The choice is made and its result is shown.", ""},
         {2, "Final Image", "A last short scene that echoes the opening.", ""},
     }},
};

} // namespace

// Builds every template in kTemplates in turn and prints each path it writes. The Qt application
// object is created before any other Qt object is used.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Exactly one argument, the output folder, is accepted. Anything else prints the usage line
    // and exits with status 1 before anything is written.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_shipped_templates FOLDER\n");
        return 1;
    }
    // Arguments arrive in the local 8-bit encoding, so they are decoded that way rather than as
    // UTF-8.
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    // One clock serves every template written in this run.
    const Clock& clock = SystemClock();
    for (const Template& t : kTemplates) {
        // A fresh builder per template, so no settings or nodes carry over from the previous
        // template.
        ProjectBuilder builder;
        builder.settings().title = QString::fromUtf8(t.title);
        // The project notes are two strings: the template's own description, then a fixed sentence
        // on how notes and plans are used.
        builder.settings().projectNotes = {
            QString::fromUtf8(t.description),
            QStringLiteral("Each Part and Chapter explains its step in its notes, "
                           "and its plan asks the questions to answer.")};
        for (const Node& n : t.nodes) {
            const QString name = QString::fromUtf8(n.name);
            // Level 0 makes a Part and level 1 a Chapter. Any other level, not only 2, falls
            // through to a Scene, which is given the notes but no plan.
            if (n.level == 0)
                builder.addPart(name, rtf(n.notes), rtf(n.plan));
            else if (n.level == 1)
                builder.addChapter(name, rtf(n.notes), rtf(n.plan));
            else
                builder.addScene(name, {}, 0, rtf(n.notes));
        }
        // The file name is joined to the folder given on the command line, so a relative folder
        // resolves against the current directory.
        const QString path = folder.filePath(QString::fromUtf8(t.file));
        // Deletes any file already at the path before the new one is written, so running the tool
        // again replaces the earlier output. If no file is there, the failed removal is ignored.
        QFile::remove(path);
        builder.writeNew(path, QStringLiteral("Tamsel DUZU"), clock, QStringLiteral("Template"));
        // One line per template written, so the caller can see which files were produced.
        std::printf("%s\n", qPrintable(path));
    }
    // Reached only after all three templates have been processed.
    return 0;
}
