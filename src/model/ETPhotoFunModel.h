#pragma once

#include "ETEnumRegistryTypes.h"
#include "ETPhotoFunAreaList.h"
#include "ETPhotoFunPageGeometry.h"
#include "ETPhotoFunPageList.h"
#include "ETPhotoFunPagePropertiesPage.h"
#include "ETProductType.h"
#include "ETProjectFileLock.h"
#include "ETRestoreCopySource.h"
#include "ETTheme.h"

#include <QDate>
#include <QFileInfo>
#include <QModelIndex>
#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <memory>
#include <mutex>

class ETDocumentSteps;
class ETFotoBookPageBundle;
class ETImage;
class ETItemFotoBook;
class ETLocrServiceData;
class ETMementoModel;
class ETOrderableItem;
class ETPhotoFunPage;
class ETPhotoFunPageListModel;
class ETPhotoFunPosition;
class ETProductAbstract;
class ETTemplate;
class ETTextDocumentBuilder;
class QMimeData;

// The document the editor works on: one photo product being designed (a photo
// book, a calendar or a gift, each a subclass). It holds the product type, the
// theme, the pages (through its page list model, which it owns), the project
// file and whether there are unsaved changes. Everything that depends on the
// product type is asked of the product type's configuration.
class ETPhotoFunModel : public QObject, public ETRestoreCopySource
{
    Q_OBJECT

public:
    ~ETPhotoFunModel() override;

    virtual void reset();
    virtual bool load();
    virtual bool saveAs();
    virtual QString fileSuffix() const = 0;
    virtual bool hasPageNumbers(int which) const;
    virtual void setPageNumbers(int on);
    virtual int gridSpacing() const;
    virtual QDate startDate() const;
    virtual QDate endDate() const;
    // A new undo record of the document; the caller owns it.
    virtual ETMementoModel* createMemento() const = 0;
    virtual double scaleFactor() const;
    virtual bool canDropAt(const ETPhotoFunPosition& position, const QMimeData* data) const;
    virtual bool convertForBinding(int binding);
    virtual bool convert(const ETProductType& type) = 0;
    virtual void changeTheme(const ETTheme& newTheme);
    virtual void setProductType(const ETProductType& type, bool update);
    virtual bool hasBarcodeOnCover() const;
    virtual int minNumberOfPages() const;
    virtual int maxNumberOfPages() const;
    virtual int defaultNumberOfPages() const;
    virtual int pageStep() const;
    virtual QSize usableNormalPageSize() const;
    virtual bool horizontalPages() const;
    virtual void restoreMemento(const ETMementoModel* memento);
    // The catalogue product the document is ordered as; null when none.
    virtual ETProductAbstract* product() const = 0;
    virtual int contentWarning() const;
    // A new orderable item for the document; the caller owns it. The item
    // refers to the document and never deletes it.
    virtual ETOrderableItem* createItem() = 0;
    virtual bool convertTo(int number);
    virtual QStringList pageCountTexts() const;
    virtual int pageCountForStep(int step) const;
    virtual int stepForPageCount(int pages) const;
    virtual QStringList bindingTexts(int number) const;
    virtual QString productParameter() const;
    // The form the lab makes the product in: a gift's product parameter,
    // empty for books and calendars.
    QString form() const { return productParameter(); }
    virtual QString productVariant() const;
    virtual QList<ETImage*> usedImages() const;
    // The pictures its frames stand for but do not show (files missing or
    // unreadable when it was read), each once, page by page.
    QStringList missingPictures() const;
    // Whether a picture the last save left out (its file was gone) is back
    // on the disk and still in a frame: the project file lacks it, so the
    // document differs from the file.
    bool leftOutPictureIsBack() const;
    // A frame shows the picture of the file again: when the last save left
    // it out, the document counts as changed.
    void notePictureBack(const QString& file);
    virtual void productTypeUpdated();
    virtual bool allowsProductChange() const;
    virtual void setFile(const QFileInfo& file);

    // Non-virtual operations.
    void setUp(const ETProductType& type, const QString& themeId);
    void setTheme(const ETTheme& theme);
    ETTheme theme() const { return myTheme; }
    ETProductType productType() const { return myProductType; }
    QFileInfo fileInfo() const { return myFile; }
    // Whether the file is a project the user keeps: the copies the program
    // writes for itself (the cart's projects, restored with the cart after a
    // restart, and the copy a product leaves in the work folder as it goes
    // into the cart) are none. Without one the editor's title names the
    // product, and saving asks where to.
    bool hasUserProjectFile() const;
    // The name the save dialog proposes: the file's, or the fallback when
    // the document has no file of the user's.
    QString proposedFileName(const QString& fallback) const;
    bool isDirty() const { return myDirty; }
    // The document counts as unchanged (saved, read, or set up by the
    // program before the user changed anything).
    void clearDirty() { myDirty = false; }
    int kind() const { return myKind; }
    ETPhotoFunPageListModel* pageListModel() const { return myPageListModel; }
    // Builds the documents of the texts read into this document ahead, on a
    // worker thread (made on first use, stopped before the pages go).
    ETTextDocumentBuilder* textDocumentBuilder();
    int numberOfPages(bool withCovers = true, bool withEmpty = true) const;
    int numberOfNormalPages() const;
    int numberOfUsedNormalPages() const;
    ETPhotoFunPage* pageAtOffset(ETPhotoFunPage* page, int offset) const;
    ETPhotoFunPage* firstPage() const;
    ETPhotoFunPage* lastPage() const;
    ETFotoBookPageBundle* firstBundle() const;
    ETFotoBookPageBundle* lastBundle() const;
    ETFotoBookPageBundle* nextBundle(ETPhotoFunPage* thePage) const;
    ETFotoBookPageBundle* nextBundle(ETFotoBookPageBundle* bundle) const;
    ETFotoBookPageBundle* prevBundle(ETFotoBookPageBundle* bundle) const;
    void insertPages(const ETPhotoFunPageList& pages, int position);
    void removePages(const ETPhotoFunPageList& pages);
    void swapPages(ETPhotoFunPage* thePageLeftA, ETPhotoFunPage* thePageRightA, ETPhotoFunPage* thePageLeftB,
                   ETPhotoFunPage* thePageRightB);
    ETPhotoFunPageList pagesWithAreaType(int mask) const;
    QList<ETPhotoFunPagePropertiesPage> pageProperties() const;
    void countImageReferences() const;
    ETPhotoFunPageGeometry pageGeometryFor(int pageType, int alignment) const;
    // The page's number in the production numbering; 0 for a page it does not number.
    int productionPageNumber(ETPhotoFunPage* page) const;
    int editorStartDoublePage() const;
    int qualityLevel(double dpi) const;
    void setLocrServiceData(const ETLocrServiceData& data);
    const ETLocrServiceData* locrServiceData() const { return myLocrData; }
    // Saves the document with its pictures into the file; true on success.
    bool save(const QFileInfo& file, bool quiet);
    // Whether the last save that failed did so for want of room on the disk
    // (a full disk, a quota, the size a file may have): the user is told
    // that, not some other possible cause.
    bool lastSaveLackedRoom() const { return myLastSaveLackedRoom; }
    // The two default templates for new normal pages, carried through undo records.
    ETTemplate* mementoValue(int which) const { return which == 0 ? myMementoValues[0] : myMementoValues[1]; }
    void setMementoValues(ETTemplate* first, ETTemplate* second);
    // "Template für normale Seiten festlegen": the template becomes the
    // default for new normal pages of the insertion strategy's side (3 both,
    // 4 and 6 left, 5 and 7 right; any other strategy changes nothing).
    void setTemplateForNormalPages(ETTemplate* templ, int insertionStrategy);
    // "Kalenderdatum ändern": a calendar runs a year from the date; any other
    // document logs that it is none.
    void setCalendarYear(const QDate& date);
    // Whether the document may have the number of normal pages.
    bool takesPageCount(int wanted) const;
    // "Seitenanzahl ändern", decided here and made through the parts of the
    // steps: the normal pages grown one page step at a time (new pages before
    // trailing empty pages, with the product's default templates and the
    // ones remembered for new pages) or shrunk from the end (pages with
    // content only when doNotAsk or the steps allow). 0 when nothing was
    // added or removed.
    int stepChangePageCount(ETDocumentSteps& steps, int wanted, int doNotAsk);

    // The picture folder of a project file: "<base>_<suffix>-Dateien" beside it.
    static QString imageFolderName(const QFileInfo& file);

    // Whether an assistant may run on the document: photo books and calendars.
    bool assistantAllowed() const;

    // The restore copy of the periodic background save.
    QString projectFileSuffix() const override { return fileSuffix(); }
    std::unique_ptr<ETRestoreSnapshot> createRestoreSnapshot() override;

    // The lock on the project file while the document is open in the editor
    // (none when it holds no file, or no lock could be made there).
    void setProjectLock(std::unique_ptr<ETProjectFileLock> lock);
    std::unique_ptr<ETProjectFileLock> takeProjectLock();
    const ETProjectFileLock* projectLock() const { return myProjectLock.get(); }
    // Opened while another running copy of the program had the file open:
    // the document is saved only under another name.
    void setFileReadOnly(bool readOnly) { myFileReadOnly = readOnly; }
    bool isFileReadOnly() const { return myFileReadOnly; }
    // Its file holds content that reading it left out (pages beyond what the
    // file's page counts let be read): saved over that file, the content
    // would be gone. A save under another name ends it.
    void setFileContentLeftOut(bool leftOut) { myFileContentLeftOut = leftOut; }
    bool isFileContentLeftOut() const { return myFileContentLeftOut; }

public slots:
    virtual void setProductParameter(QString parameter);
    virtual void setProductVariant(QString variant);
    virtual void showSettingsDialog();
    virtual void setDirty();
    virtual void createPages();
    virtual void setStartDate(const QDate& date);
    virtual void setEndDate(const QDate& date);

signals:
    void productTypeChanged(const ETProductType& type);
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight);
    void pagesAboutToBeRemoved(const QModelIndex& parent, int start, int end);
    void pagesRemoved(const QModelIndex& parent, int start, int end);
    void themeChanged(const QString& newTheme);

protected:
    explicit ETPhotoFunModel(int kind);

    // load() without taking the document's lock (the gift's load).
    bool loadUnlocked();
    // A suffix other than "qpt" (in any case) is replaced, so the next save
    // writes a project file beside the file that was read.
    void fixSuffix();
    // What the product documents do for convertTo and bindingTexts: the
    // product type that the configuration derives from the number, and the
    // binding names it offers for it.
    bool convertToDerivedType(int number);
    QStringList derivedBindingTexts(int number) const;
    // The shared save-as loop of the product documents; answers whether it
    // ended with a saved file. A file another running copy of the program
    // has open is refused; the file saved is locked for this document.
    bool runSaveAs(const QString& filter, const QString& caption, const QString& proposedName, bool warnFirst);

private:
    // The file lies in one of the folders the program keeps its own copies in.
    bool isProgramCopy() const;
    // The frames showing a picture among the gone files are drawn anew (as
    // frames of a missing picture).
    void showGonePictures(const QStringList& gone);
    // Whether the folder lies in the program's own work folders.
    static bool isProgramFolder(const QString& folder);
    // Adds one page step; the number of pages added (0 when none could be).
    int stepAddPages(ETDocumentSteps& steps);

    bool myDirty = false;
    // The picture files the last save could not copy, gone then.
    QStringList myLeftOut;
    ETPhotoFunPageListModel* myPageListModel = nullptr;
    QFileInfo myFile;
    ETTheme myTheme;
    ETProductType myProductType;
    int myKind;
    ETTemplate* myMementoValues[2] = {nullptr, nullptr};
    std::mutex myMutex;
    ETLocrServiceData* myLocrData = nullptr;
    // The thread running save: a save or load re-entered from the save's own
    // progress events is refused instead of dead-locking.
    std::atomic<Qt::HANDLE> mySavingThread {nullptr};
    std::unique_ptr<ETTextDocumentBuilder> myTextDocumentBuilder;
    std::unique_ptr<ETProjectFileLock> myProjectLock;
    bool myFileReadOnly = false;
    bool myFileContentLeftOut = false;
    std::atomic<bool> myLastSaveLackedRoom {false};
};
