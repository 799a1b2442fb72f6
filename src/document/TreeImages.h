#pragma once

// The manuscript tree's image indices, as stored in each node's "IconIndex", and the chapter
// colour codes with their colours. The icon generator (manuscript/icons/make_icons.py) reads
// the colour table out of this file, so the drawn icons and the painted colours stay one.

#include <array>

namespace tamsel {

namespace TreeImage {
enum : int {
    Part = 0,
    Chapter = 1,
    ChapterOpen = 2, // spare picture, not given to nodes
    Scene = 3,
    UnusedScene = 4,
    DataScene = 5,
    Note = 6, // spare picture, not given to nodes
    FirstColourChapter = 7,
    LastColourChapter = 14,
};
} // namespace TreeImage

struct ChapterColour {
    const char* name; // also the "ColorCode" attribute of a Part record
    const char* rgb;  // #rrggbb
};

// The eight chapter colour codes, in tag order 1–8; code i has image FirstColourChapter + i.
inline constexpr std::array<ChapterColour, 8> kChapterColours{{
    {"Red", "#ff0000"},
    {"Green", "#008000"},
    {"Blue", "#0000ff"},
    {"Yellow", "#ffff00"},
    {"Orange", "#ff8000"},
    {"Pink", "#ff00ff"},
    {"Cyan", "#269ed9"},
    {"Purple", "#800080"},
}};

// The tree image of a chapter by its colour tag: 0 plain, 1–8 the codes above.
constexpr int ChapterImageForTag(int tag) {
    return tag == 0 ? TreeImage::Chapter : TreeImage::FirstColourChapter + tag - 1;
}
// The colour code (0–7) of a chapter image, or -1 for a plain one.
constexpr int ColourCodeOfImage(int image) {
    return image >= TreeImage::FirstColourChapter && image <= TreeImage::LastColourChapter
               ? image - TreeImage::FirstColourChapter
               : -1;
}

} // namespace tamsel
