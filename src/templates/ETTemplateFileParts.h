#pragma once

#include <QFileInfo>
#include <QString>

class ETTemplate;

// Where a template's files lie. The kind says which source the template came
// from: 1 a file in a folder (XML template lists), 2 an SVG template, 3 the
// content of a template index; 0 is not set.
class ETTemplateFileParts
{
public:
    ETTemplateFileParts() = default;

    ETTemplate* owner() const { return myOwner; }
    void setOwner(ETTemplate* owner) { myOwner = owner; }
    int kind() const { return myKind; }
    void setKind(int kind) { myKind = kind; }
    QString folder() const { return myFolder; }
    // Stores the folder; the content root becomes the part before its last
    // path element "categories", followed by "/" (empty without one).
    void setFolder(const QString& folder);
    QString contentRoot() const { return myContentRoot; }
    QString fileName() const { return myFileName; }
    void setFileName(const QString& fileName) { myFileName = fileName; }
    QString imageFileName() const { return myImageFileName; }
    void setImageFileName(const QString& fileName) { myImageFileName = fileName; }
    QString imagePathPrefix() const { return myImagePathPrefix; }
    void setImagePathPrefix(const QString& prefix) { myImagePathPrefix = prefix; }

    // The thumbnail and the template picture. A joined path that leaves the
    // template's content root (or, without one, its folder) gives an empty
    // file and a warning: downloaded templates must not name other local
    // pictures.
    QFileInfo thumbnailPath() const;
    QFileInfo imagePath() const;

private:
    QFileInfo pathOf(const QString& fileName, const char* operation) const;

    ETTemplate* myOwner = nullptr;
    int myKind = 0;
    QString myFolder;
    QString myContentRoot;
    QString myFileName;
    QString myImageFileName;
    QString myImagePathPrefix;
};
