#pragma once

#include <QByteArray>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QHash>
#include <QLockFile>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <memory>

class ETImage;
class ETOrder;
class ETPhotoFunModel;
class ETXMLBuilder;
class QDomDocument;

// Keeps the cart across program runs. Once the saved cart was offered at the
// start, "lastOrder.qpt" in the cart's persistent private folder follows the
// cart: every change is written (the whole file replaced at once) at the
// next turn of the event loop, so that a crash loses nothing, and the next
// start offers it for restoring as after a normal close. Closing the
// program with "Warenkorb verwerfen" removes it. The cart page saves one
// order to a file of the user's choice, which opens later like a project
// (root element "foto"). Picture lines name their files, photo products are
// saved as projects of their own beside "temp.qpt" in the cart folder (the
// picture the cart page shows of them beside, named by "thumbnail"), DVD
// lines carry their slideshow; the root names the cart's order way
// ("inputsource", "deliverytype"), which a restore takes back. A file of another program or format version
// is not offered and is kept as "lastOrder_unrestored.qpt", and so is a
// damaged file or one that could not be restored whole; a copy kept before
// is never replaced, the new one gets a name of its own beside it
// ("lastOrder_unrestored_1.qpt", …). The backup "lastOrder.qpt~" a write
// leaves holds a whole cart: a damaged cart file (unreadable, or with
// lines that could not be taken) is never moved into it.
//
// A cart file may come from elsewhere (a saved order opened like a
// project): its lines are read with care. A line whose amount is none the
// cart allows (no number, below 1, above the most a line orders) is left
// out and named, never ordered in another amount; a picture line is taken only for a picture the user put into
// a cart (a file of the cart folder, or one the cart noted when it wrote
// the line) that is still a picture, a photo product only from a project of
// the cart folder that loads; the user is told what was left out.
//
// Two copies of the program may run at once and share the cart folder.
// Each writes the cart file with its own lines and keeps the lines the
// other copies wrote there (read again under a lock just before each
// write), so that what one copy put into the cart survives the other's
// writes and quit; a second copy does not offer the saved cart, which is
// the first copy's cart then, and tells the user so when it holds products.
//
// A photo product taken out of the cart into the editor ("(Bearbeiten)")
// keeps its line in the cart file, as it went into the editor, until it
// comes back into the cart or the user lets it go: a crash meanwhile costs
// the changes at most, never the product.
//
// The projects the cart keeps in its folder last as long as the cart needs
// them: once a product has left the cart (ordered, deleted) and no cart
// file there names its project, the project goes with its pictures'
// folder, as does the backup of a cart file this program wrote when the
// cart is emptied; a cart thrown away at the close takes all its projects. A project a product took with it into the editor, and
// the projects of an order the user saved elsewhere, stay: while that order
// is there, also in later runs ("savedelsewhere.txt" in the cart folder
// records which orders name what).
//
// A picture edited for the order alone (a print, a poster, a slideshow's
// picture) is written to the run's work folder, which the next start
// clears, also after a crash: the cart file names a copy the cart keeps in
// "orderpictures" of the cart folder instead (and the picture it was edited
// from as "original"). The copy lasts as the projects do: until no line of
// the cart and no cart file of the cart folder names it, nor an order the
// user saved elsewhere.
class ETOrderSaver : public QObject
{
    Q_OBJECT

public:
    static ETOrderSaver* instance();

    // The cart file in the cart folder.
    static QFileInfo lastOrderFile();
    // Where a cart file that was not restored (whole) is kept; a later one
    // gets a free name beside it.
    static QFileInfo unrestoredFile();
    // The kept cart files there now.
    static QFileInfoList unrestoredFiles();

    // The photo product projects in the cart folder this run keeps for the
    // cart (for tests and the cart page); absolute paths.
    QStringList keptProjects() const { return m_projects.keys(); }
    // The document leaves the cart for the editor with its project, which
    // is no longer the cart's to remove. The cart file keeps the line as
    // it was until the product comes back into the cart or the editor lets
    // it go (see heldLine()), so that a crash meanwhile never loses it.
    void releaseProject(const ETPhotoFunModel* model);
    // The editor may have let the product from the cart go: the cart file
    // follows.
    void editedProductMayHaveLeft();

    // Writes the cart's non-empty orders to the cart file; false (nothing
    // written) when it cannot, also when the cart file is a symbolic link.
    bool saveLastOrder();
    // Writes one order to the file.
    bool saveOrder(ETOrder* order, const QFileInfo& file);
    // The writer of both; the previous file is kept as "<name>~". A photo
    // product's project is saved to the cart folder first, unless the
    // cart saved it there before and it has not changed since.
    bool writeCart(const QList<ETOrder*>& orders, const QFileInfo& file);
    // Restores the lines of a cart document into the cart: the photo
    // orders are emptied first, lines whose picture, article, order or
    // project is missing or not allowed are skipped, and the user is told
    // which. productType gets the flag of the last line read (1 when none).
    // A document of another version restores nothing.
    void readCart(const QDomElement& root, int* productType);

    // From now on the cart file follows the cart (restoreAll() starts it).
    void startKeepingCart();
    // The program quits: the cart file no longer follows the cart (which
    // the quit empties); with discard it is removed.
    void stopKeepingCart(bool discard);
    bool isKeepingCart() const { return m_keeping; }
    // Writes the cart to the cart file now when it differs from what the
    // file was last written with; an emptied cart removes the file it had
    // written. False when a write failed.
    bool keepCartNow();
    // The orders the lab has confirmed while the order wizard still shows
    // them: the cart file no longer holds them (written at once), so that a
    // program ended before the wizard is not offered them again. An empty
    // list ends that once the wizard has emptied them.
    void setPlacedOrders(const QList<ETOrder*>& orders);

signals:
    void lastOrderSaved();

public slots:
    // Offers the cart saved at the last close (or left by a crash) for
    // restoring; then the cart file follows the cart.
    void restoreAll();

private:
    // What a restore left out, for the user.
    struct Omissions
    {
        QStringList missingPictures;
        QStringList refusedFiles;
        QStringList lostProducts;
        // Lines whose amount is none a line may order, as "<line>: Anzahl …".
        QStringList impossibleAmounts;
        // Pictures that frames of restored photo products stand for but do
        // not show, as "<file> (<product>)": missing, or not readable.
        QStringList productPicturesMissing;
        QStringList productPicturesUnreadable;
        // Those whole but of more pixels than the program decodes.
        QStringList productPicturesTooLarge;
        // Whether every line came back.
        bool isEmpty() const
        {
            return missingPictures.isEmpty() && refusedFiles.isEmpty() && lostProducts.isEmpty()
                && impossibleAmounts.isEmpty();
        }
        bool hasHoles() const
        {
            return !productPicturesMissing.isEmpty() || !productPicturesUnreadable.isEmpty()
                || !productPicturesTooLarge.isEmpty();
        }
    };

    ETOrderSaver();

    void cartChanged();
    // A photo product's project in the cart folder and its document.
    using Project = QPair<QString, ETPhotoFunModel*>;
    // The cart document of the orders; false when a photo product could
    // not be saved. projects gets the photo products' projects it names.
    bool buildCart(const QList<ETOrder*>& orders, QDomDocument& doc, QStringList* pictures,
                   QList<Project>* projects);
    // The cart keeps the project for its document.
    void noteProject(const QString& path, ETPhotoFunModel* model);
    void noteProjects(const QList<Project>& projects);
    // Removes the kept projects no document stands on and no cart file of
    // the cart folder names (see above), and so the kept pictures (below);
    // discarded: the cart is thrown away, its documents stand on nothing
    // any more.
    void dropUnusedProjects(bool discarded = false);
    // Names the picture of a line or slideshow in its element: its file, or
    // the cart's copy of a file of the run's work folder (below), and the
    // picture it was edited from.
    void namePicture(ETXMLBuilder& xml, QDomElement& element, ETImage* picture);
    // A picture edited for the order alone is written to the run's work
    // folder, which goes with the run (also a killed one): the cart keeps
    // a copy of it in "orderpictures" of the cart folder and names that.
    // The file itself where it lies elsewhere or cannot be copied.
    QString keptPicturePath(ETImage* picture);
    // A restored line's picture: a copy the cart kept is the cart's again,
    // and knows the picture it was edited from.
    void takeKeptPicture(const QDomElement& named, ETImage* picture);
    // The kept copies no line of the cart stands on (all when the cart is
    // thrown away).
    QSet<QString> picturesNoLineUses(bool discarded) const;
    // Removes those of the kept copies that no cart file of the cart folder
    // names (named) nor an order saved elsewhere.
    void dropPictures(const QSet<QString>& unused, const QSet<QString>& named);
    // The orders saved elsewhere that name kept files, by their paths, as
    // the record in the cart folder holds them (read once a run).
    const QHash<QString, QSet<QString>>& savedElsewhere();
    // Whether an order saved elsewhere that is still there names the kept
    // file.
    bool namedElsewhere(const QString& path);
    // The order saved elsewhere names the kept files: the record says so.
    void noteSavedElsewhere(const QFileInfo& order, const QSet<QString>& kept);
    // The held line of the product in the editor while the editor still
    // edits it as the cart's; null (and let go) once it does not.
    QDomElement heldLine();
    // Appends the held line, if any, to the cart document.
    void addHeldLine(QDomDocument& doc);
    // The lines of the cart file now that other running copies wrote: not
    // this copy's as it last wrote them, nor those the file held at the
    // start.
    QList<QDomElement> linesOfOtherCopies(QDomDocument* file) const;
    // Appends the other copies' lines to the cart document; the keys of
    // the document's own lines.
    QStringList mergeOtherCopies(QDomDocument& doc) const;
    // Writes a cart file of the other copies' lines alone; false when it
    // could not be written.
    bool writeOtherCopiesOnly(const QList<QDomElement>& others);
    // Whether another copy of the program runs now: it holds its lock
    // beside the cart folder. This copy's own lock is taken.
    bool otherCopyRuns();
    // Whether this program wrote the bytes as the cart file.
    bool wroteCart(const QByteArray& bytes) const;
    bool writeDocument(const QDomDocument& doc, const QFileInfo& file, QByteArray* written);
    void readCartLines(const QDomElement& root, int* productType, Omissions& omissions);
    // The cart's order way (online or CD, pick-up or post) as the cart file
    // names it; nothing for a file without one or a way not offered.
    void restoreOrderWay(const QDomElement& root);
    // Whether a picture named by a cart file may become a line; when not,
    // the file goes to the omissions.
    bool acceptPicture(const QString& path, Omissions& omissions);
    // Notes the pictures as put into the cart by the user.
    void notePictures(const QStringList& pictures);
    const QStringList& notedPictures();
    // Tells the user what a restore left out; damaged: the file could not
    // be read whole, kept: where it was kept.
    void tell(const Omissions& omissions, bool damaged, const QString& kept, bool fromBackup = false);
    // Keeps the cart file (moved or copied) under a free name of the
    // unrestored file; its path, empty when it could not be kept.
    QString keepAside(bool move);
    // Whether the cart file now is one a write may keep as the backup: a
    // whole cart of this version that a restore did not find damaged.
    bool fitsAsBackup() const;

    QTimer m_keepTimer;
    bool m_keeping = false;
    bool m_restoring = false;
    // What the cart file holds as this program last wrote it; empty while
    // it wrote none (a file left from before is not its to remove).
    QByteArray m_kept;
    // The last keeping of the cart failed and the user was told.
    bool m_keepFailureTold = false;
    QStringList m_noted;
    bool m_notedRead = false;
    // The cart files this program wrote (SHA-1), for their backups.
    QSet<QByteArray> m_writtenCarts;
    // Cart files a restore found damaged (SHA-1): never a backup.
    QSet<QByteArray> m_damagedCarts;
    // The projects kept for the cart, with the documents they belong to.
    QHash<QString, QPointer<ETPhotoFunModel>> m_projects;
    // The copies of pictures of the run's work folder kept in the cart
    // folder (cleaned paths), by the picture's file (canonical path); those
    // the cart made or restored.
    QHash<QString, QString> m_keptCopies;
    QSet<QString> m_keptPictures;
    // The kept projects and copies that orders saved elsewhere name, by the
    // orders' paths (the record in the cart folder, which outlasts the run).
    QHash<QString, QSet<QString>> m_savedElsewhere;
    bool m_savedElsewhereRead = false;
    bool m_readingLastOrder = false;
    QList<QPointer<ETOrder>> m_placed;
    // The line of the product taken into the editor, as the cart file last
    // held it, and its document.
    QDomDocument m_heldLine;
    QPointer<const ETPhotoFunModel> m_heldModel;
    // The lines of this copy as it last wrote them into the cart file, and
    // those the file held at the start (a cart of an earlier run, restored
    // or declined), by their keys: neither are other copies' lines.
    QStringList m_ownLines;
    QStringList m_startLines;
    // The lock that says this copy runs.
    std::unique_ptr<QLockFile> m_running;
};
