# cmake -DIN=word-list -DOUT=TamselDUZU.dict -P MakeDictionary.cmake
# One word a line, in the list's order; possessives ("word's") are dropped.
file(STRINGS ${IN} words ENCODING UTF-8)
list(FILTER words EXCLUDE REGEX "'s$")
list(JOIN words "\n" text)
file(WRITE ${OUT}.part "${text}\n")
file(RENAME ${OUT}.part ${OUT})
