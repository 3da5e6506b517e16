#pragma once

#include "ETProductType.h"
#include "ETXMLReadTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QHash>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>

#include <atomic>
#include <memory>

class ETAbstractDecoration;
class ETCalendariumParameters;
class ETPhotoFunArea;
class ETPhotoFunBackground;
class ETPhotoFunClipart;
class ETImage;
class ETPhotoFunImageAbstract;
class ETPhotoFunModel;
class ETPhotoFunModelFotoBook;
class ETPhotoFunPage;
class ETPhotoFunPageListModel;
class ETTemplate;
class ETTheme;

// Prepared files of an order copy, by the photo area they stand for.
using ETPreparedFileMap = QMap<ETPhotoFunImageAbstract*, QString>;

// Writes every project file (format "3.0"), the project copy of an order
// folder included, and reads "3.0" files back into a document.
//
// Writing keeps no state: the order-processing thread writes order copies
// while the GUI thread saves. Reading a project file runs on the GUI thread;
// its one field says whether the file being read is an order copy (the only
// files whose photo areas carry alpha masks). The document copy an order run
// works on is read on the order thread and leaves that field alone.
//
// The reader of "2.0" files is this reader with a few steps left out; it
// derives from this class and answers the protected questions differently.
class ETItemFotoBookLoaderVersion3_0
{
    Q_DECLARE_TR_FUNCTIONS(ETItemFotoBookLoaderVersion3_0)

public:
    static ETItemFotoBookLoaderVersion3_0* instance();
    virtual ~ETItemFotoBookLoaderVersion3_0();

    ETItemFotoBookLoaderVersion3_0(const ETItemFotoBookLoaderVersion3_0&) = delete;
    ETItemFotoBookLoaderVersion3_0& operator=(const ETItemFotoBookLoaderVersion3_0&) = delete;

    // Writing. Relative paths are computed against projectFolder. The two
    // maps are null for an ordinary save; the order copy passes each one
    // that is not empty.

    // The whole project file of the document. imageDir is written as the
    // picture folder ("." in the order copy).
    QDomDocument renderFotoBook(ETPhotoFunModel* model, const QDir& projectFolder, const ETPreparedFileMap* images,
                                const ETPreparedFileMap* alphas, const QString& imageDir, bool isDataQpt) const;
    // Appends one "page" element: its background templates, then its areas
    // in ascending z-position.
    QDomElement renderPage(QDomDocument& doc, QDomElement& parent, ETPhotoFunPage* page, const QDir& projectFolder,
                           const ETPreparedFileMap* images, const ETPreparedFileMap* alphas) const;
    // Appends one "area" element with its content child. A file measures the
    // area on the page that holds it (the page of pageElement), as the reader
    // expects; a document copy on the page it is measured on.
    QDomElement renderArea(QDomDocument& doc, QDomElement& pageElement, ETPhotoFunPage* holder, ETPhotoFunArea* area,
                           const QDir& projectFolder, const ETPreparedFileMap* images,
                           const ETPreparedFileMap* alphas) const;
    // Appends the "background" element of the background's template of one
    // content kind.
    QDomElement renderBackground(QDomDocument& doc, QDomElement& pageElement, ETPhotoFunBackground* background,
                                 int contentKind) const;
    // The "image" child of a photo area.
    QDomElement renderImage(QDomDocument& doc, QDomElement& areaElement, ETPhotoFunImageAbstract* area,
                            const QDir& projectFolder, const ETPreparedFileMap* images,
                            const ETPreparedFileMap* alphas) const;
    // The "imagebackground" child of a photo background.
    QDomElement renderImageBackground(QDomDocument& doc, QDomElement& areaElement, ETPhotoFunImageAbstract* area,
                                      const QDir& projectFolder, const ETPreparedFileMap* images,
                                      const ETPreparedFileMap* alphas) const;
    // The picture attributes of an "image" or "imagebackground" element.
    // file and alphaFile are absolute paths or bare prepared file names.
    void renderImageFile(QDomElement& element, const QString& file, const QString& masterFile, int useABK,
                         ETAbstractDecoration* fading, const QDir& projectFolder, const QString& alphaFile,
                         int alphaFlag) const;
    // The "clipart" child of a clipart area.
    QDomElement renderClipart(QDomDocument& doc, QDomElement& areaElement, ETPhotoFunClipart* area) const;

    // Reading (GUI thread).

    // Fills the document from the root element of a project file. False for
    // a null root, a file of a newer program (the document untouched) or a
    // product the catalogue does not have.
    bool loadFotoBook(const ETXMLReadNode& root, ETPhotoFunModel* model, const QDir& projectFolder,
                      const QDir& pictureFolder);
    // Reads the background templates and the areas of one page; the text
    // that names the background templates that could not be found, or empty.
    QString readPage(const ETXMLReadNode& pageElement, ETPhotoFunPageListModel* pages, ETPhotoFunPage* page,
                     const QDir& projectFolder, const QDir& pictureFolder);
    // Applies the page element's background template of one content kind
    // (its marker attribute); false only when the template is not known.
    bool readBackgroundTemplate(ETPhotoFunPage* page, const ETXMLReadNode& pageElement, const QString& kindAttribute);

    // One area of an "area" element, not yet on a page (the caller inserts
    // it); null when the element makes none.
    ETPhotoFunArea* createArea(const ETXMLReadNode& areaElement, ETPhotoFunPage* page, const QDir& projectFolder,
                               const QDir& pictureFolder);
    // The picture is looked for by its name in the picture folder; the
    // project folder tells where the file says it came from.
    ETPhotoFunArea* createImageArea(const ETXMLReadNode& content, ETPhotoFunPage* page, double rotation,
                                    const QRect& rect, const QDir& projectFolder, const QDir& pictureFolder);
    ETPhotoFunArea* createImageBackgroundArea(const ETXMLReadNode& content, ETPhotoFunPage* page, double rotation,
                                              const QRect& rect, const QDir& projectFolder, const QDir& pictureFolder);
    ETPhotoFunArea* createClipartArea(const ETXMLReadNode& content, ETPhotoFunPage* page, double rotation,
                                      const QRect& rect);
    ETPhotoFunArea* createCalendarArea(const ETXMLReadNode& content, ETPhotoFunPage* page, const QRect& rect,
                                       double rotation);
    // "left" and "top" of the element, 0 each by default.
    QPoint readPosition(const ETXMLReadNode& element) const;

    // The copy of a document that an order run works on, so that the
    // editor may go on changing the document meanwhile: the project file's
    // text with every picture by its path, and the objects the copy shares
    // with the document (templates, decorations, pictures) by the names the
    // text gives them. Written on the GUI thread, which the document
    // belongs to.
    //
    // What the text cannot say comes beside it, one entry per "area"
    // element in the text's order: the page whose coordinates the area's
    // place is measured in (an area of a spread may be measured on another
    // page of the spread than the one that holds it), the area's place in
    // its page's list (the text lists a page's areas by stacking level),
    // and a calendar area's settings (the schemas they copy need not be
    // known where the copy is read, nor the calendar type, which project
    // files leave out).
    struct DocumentCopyArea
    {
        int measuredOnPage = -1;
        std::shared_ptr<const ETCalendariumParameters> calendar;
        qsizetype placeOnPage = -1;
    };
    struct DocumentCopy
    {
        QString text;
        QList<DocumentCopyArea> areas;
        QHash<QString, ETTemplate*> templates;
        QHash<QString, ETAbstractDecoration*> cliparts;
        QHash<QString, ETAbstractDecoration*> fadings;
        QHash<QString, ETImage*> pictures;
        // The product type and the theme as the document holds them (the
        // theme's expiry with it).
        ETProductType productType;
        std::shared_ptr<const ETTheme> theme;
    };
    DocumentCopy renderDocumentCopy(ETPhotoFunModel* model) const;
    // Reads such a copy into a new, empty document (of the product kind the
    // copy was made of) on any thread: no window, no question, no login or
    // template file read; templates, decorations, pictures and the theme
    // are the document's own. False as loadFotoBook.
    bool loadDocumentCopy(const DocumentCopy& copy, ETPhotoFunModel* model);

    // Whether the last file read was the project copy of an order folder.
    bool isDataQpt() const { return myIsDataQpt.load(); }

    // The article code a file without "productname" is read as.
    static QString defaultProductName();

protected:
    ETItemFotoBookLoaderVersion3_0();

    // The class named in the reader's debug lines.
    virtual QString readerName() const;
    // Whether the file may carry what version 3.0 added: the product
    // parameter, the order-copy flag and alpha masks, the online-service
    // login; image and clipart areas keep their signals suspended and the
    // z-position is announced.
    virtual bool readsVersion3Additions() const;

private:
    // The "image" or "imagebackground" child of a photo area.
    QDomElement renderPhoto(QDomDocument& doc, QDomElement& areaElement, ETPhotoFunImageAbstract* area,
                            const QDir& projectFolder, const ETPreparedFileMap* images,
                            const ETPreparedFileMap* alphas, bool background) const;
    // The text area or page number of an "area" element.
    ETPhotoFunArea* createTextArea(const ETXMLReadNode& areaElement, ETPhotoFunPage* page, double rotation,
                                   const QRect& rect);
    // The locr login of the "extra" element and the service's upload switch.
    void readOnlineServices(const ETXMLReadNode& root, ETPhotoFunModel* model) const;
    void readPageNumbering(const ETXMLReadNode& element, ETPhotoFunModelFotoBook* book) const;
    // The picture of a stored master path; null unless it names a picture file.
    ETImage* masterPicture(const QString& path) const;

    std::atomic<bool> myIsDataQpt {false};
};
