#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QDomElement>
#include <QFileInfo>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

class ETImage;
class ETPhotoFunArea;
class ETPhotoFunImageAbstract;
class ETPhotoFunModel;
class ETPhotoFunPage;
class ETPhotoFunPageListModel;

// Reads the legacy scrambled PBF photo books into a new photo-book
// document: the book format sets the product up, the "page_def" elements
// size the book and fill its sides with backgrounds, pictures and texts.
// What could not be taken over exactly is gathered into one warning at the
// end. Element and attribute names are compared case-sensitively; lengths
// in the file are millimetres, in the document tenths of a millimetre.
class ETItemFotoBookLoaderPBF
{
    Q_DECLARE_TR_FUNCTIONS(ETItemFotoBookLoaderPBF)

public:
    static ETItemFotoBookLoaderPBF* instance();

    ETItemFotoBookLoaderPBF(const ETItemFotoBookLoaderPBF&) = delete;
    ETItemFotoBookLoaderPBF& operator=(const ETItemFotoBookLoaderPBF&) = delete;

    // Reads the scrambled file and then the book. A file that cannot be
    // read is shown to the user as a damaged file; false then.
    bool loadFotoBook(const QFileInfo& file, ETPhotoFunModel* model);
    // True once the root was accepted, whatever happened to single pages.
    bool loadPbfFotoBook(const QDomElement& root, ETPhotoFunModel* model, const QFileInfo& file);
    // One "page_def": its sides from sideIndex on; the index then moves on
    // to the next page_def's first side.
    bool loadPbfFotoPage(const QDomElement& pageDef, ETPhotoFunPageListModel* pages, int& sideIndex,
                         const QDir& pictureFolder);

    // The element readers.
    bool readSide(const QDomElement& printDef, ETPhotoFunPageListModel* pages, int sideIndex, const QSize& sideSize,
                  const QDir& pictureFolder);
    ETPhotoFunArea* readPicture(const QDomElement& pictureDef, ETPhotoFunPage* page, const QPoint& origin,
                                const QDir& pictureFolder);
    void readPhoto(const QDomElement& photoDef, ETPhotoFunImageAbstract* area, const QSize& frameSize,
                   const QDir& pictureFolder);
    // Applies the side's background template; the page's own background.
    ETPhotoFunArea* readBackground(const QDomElement& photoDef, ETPhotoFunPage* page);
    ETPhotoFunArea* readLabel(const QDomElement& labelDef, ETPhotoFunPage* page, const QPoint& origin);
    // The text of a "text" element as markup (escaped, with its line breaks).
    QString readText(const QDomElement& text) const;
    // The picture of a "file" element, or null.
    ETImage* readFile(const QDomElement& file, const QDir& pictureFolder);

    // The text area markup of a "label_def"; sizeFactor scales the font size
    // (0.9 on the sides, 1 on the title page); with replaceText each "text"
    // child replaces the text instead of adding to it. Empty without text.
    QString labelHtml(const QDomElement& labelDef, double sizeFactor, bool replaceText) const;

    // The format name of a "product_id" ("A6" for an unknown one).
    static QString formatName(const QString& productId);
    // The template identifier of a cover file name.
    static QString coverTemplateName(const QString& fileName);

private:
    ETItemFotoBookLoaderPBF() = default;

    void readCoverColour(const QDomElement& photoDef, ETPhotoFunPageListModel* pages);
    void readTitlePage(const QDomElement& printDef, ETPhotoFunPageListModel* pages, int vertical, int centre,
                       const QDir& pictureFolder);
    // The frame of a picture or label on its side, in document units.
    QRect frameRect(const QDomElement& element, ETPhotoFunPage* page, const QPoint& origin) const;
    int frameRotation(const QDomElement& element) const;

    int myUnsupportedPictureType = 0;
    int myPictureOutsidePage = 0;
    int myTextMayNotFit = 0;
};
