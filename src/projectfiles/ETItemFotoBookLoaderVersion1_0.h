#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QDomNode>

class ETPhotoFunModel;

// Reads project files of the first version: the document as the later
// versions read it, each page an SVG element read by the document model's
// SVG page reader. Such files are only read; saving writes the current format.
class ETItemFotoBookLoaderVersion1_0
{
    Q_DECLARE_TR_FUNCTIONS(ETItemFotoBookLoaderVersion1_0)

public:
    static ETItemFotoBookLoaderVersion1_0* instance();

    ETItemFotoBookLoaderVersion1_0(const ETItemFotoBookLoaderVersion1_0&) = delete;
    ETItemFotoBookLoaderVersion1_0& operator=(const ETItemFotoBookLoaderVersion1_0&) = delete;

    // Fills the document from the root element. False for a null root, a
    // file of a newer program (the document untouched) or a product the
    // catalogue does not have.
    bool loadFotoBook(const QDomNode& root, ETPhotoFunModel* model, const QDir& projectFolder,
                      const QDir& pictureFolder);

    // Whether a file written by that program version gets the notice that
    // texts and rotations may look different (3.3.0 and older).
    static bool isOlderVersion(int programVersion);

private:
    ETItemFotoBookLoaderVersion1_0() = default;
};
