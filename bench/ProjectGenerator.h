#pragma once

// Synthetic projects for the benchmarks: Parts × Chapters × Scenes with RTF scene text of a
// realistic shape, scene statistics, characters and a long writing log.

#include "document/ProjectDocument.h"

namespace tamsel::bench {

struct GeneratorOptions {
    int parts = 10;
    int chaptersPerPart = 10;
    int scenesPerChapter = 10;
    int wordsPerScene = 1000;
    int characters = 40;
    int logLines = 2000;
    unsigned seed = 1;
};

// Plain English-like text of about `words` words in paragraphs.
QByteArray GenerateProse(int words, unsigned seed);
// The same prose as RTF with a little formatting, as the editor would save it.
QByteArray GenerateSceneRtf(int words, unsigned seed);
// A whole project; the "Tree" element is written so the file opens in the application.
ProjectDocument GenerateProject(const GeneratorOptions& options);
// Convenience: total scenes = n, in 10 Parts (or fewer) of 10-scene Chapters.
GeneratorOptions OptionsForScenes(int scenes);

} // namespace tamsel::bench
