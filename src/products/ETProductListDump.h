#pragma once

// The diagnostic run of the command-line option "-p": writes what the
// catalogue holds into "produktListeTypen.txt" (product kinds, distinct
// order types, themes, the ordering details' order ways) and
// "produktListeNamen.txt" (every product's name in catalogue order), both
// in the current working folder, in UTF-8, so that the lab can compare the
// program's order types with its own lists.
class ETProductListDump
{
public:
    ETProductListDump() = default;

    // Writes both files; false (after a warning) when a file cannot be
    // opened or written.
    bool writeLists();
};
