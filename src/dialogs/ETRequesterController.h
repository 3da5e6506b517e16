#pragma once

#include <QFileInfo>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class ETImage;
class ETProgressDialogController;
class ETTheme;
class QWidget;

// The answer of the decision dialog: answer 1 "Ja", 2 "Nein", 0 closed
// without a choice; remember is the answer when "Alle weiteren Bilder
// genauso behandeln." was ticked, else 0.
struct ETDecision
{
    int answer = 0;
    int remember = 0;
};

// The one place that shows the program's message boxes, questions, file and
// folder choosers and the About text. Callers use one operation per message;
// the operation owns title, text, icon and buttons and answers only the
// meaning. Every window runs through the installed answer source
// (ETRequesterAnswerSource), which tests replace by a scripted one.
//
// Windows are made on the GUI thread only. Called from another thread, a
// question waits until the GUI thread has shown it and the user answered; a
// notice without an answer is handed to the GUI thread and not waited for.
class ETRequesterController : public QObject
{
    Q_OBJECT

public:
    static ETRequesterController* instance();

    // "<li>" items of the first 20 entries (HTML-escaped), the rest counted
    // in a last item: a message naming many files stays smaller than the
    // screen, its buttons in reach.
    static QString listItems(const QStringList& entries);
    // Missing files (absolute paths) as list entries, one a folder in the
    // order they come: "im Ordner …: a, b", or that the folder is gone.
    static QStringList missingByFolder(const QStringList& files);

    // Central message box: the button codes are QMessageBox::StandardButton
    // values, optionally with QMessageBox::Default (default button) or
    // QMessageBox::Escape; 0 adds no button. A non-empty text replaces the
    // standard text of its button. Answers the code of the button that
    // closed the box (0 when none did).
    int messageBox(const QString& title, const QString& text, QMessageBox::Icon icon, int button0,
                   int button1 = 0, int button2 = 0, QWidget* parent = nullptr, const QString& text0 = QString(),
                   const QString& text1 = QString(), const QString& text2 = QString());

    // Generic boxes, without parent.
    void information(const QString& title, const QString& text);
    void warning(const QString& title, const QString& text);
    // The cart (or one order of it) could not be written to the file: a
    // full or write-protected disk. At quitting, the program stays open.
    void cartNotWritten(const QString& file, bool atQuit);
    // Yes and No; No is the default unless defaultYes. True for Yes.
    bool question(const QString& title, const QString& text, bool defaultYes = false);
    bool informationOkCancel(const QString& title, const QString& text);
    bool warningOkCancel(const QString& title, const QString& text);
    bool warningRetryCancel(const QString& title, const QString& text);
    // 2 Abort, 1 Retry, 0 otherwise.
    int warningOkRetryAbort(const QString& title, const QString& text);

    // The lab-protocol error boxes: their button texts are always set.
    int networkingErrorBox(const QString& title, const QString& text, QMessageBox::Icon icon, const QString& yesText,
                           const QString& noText, const QString& cancelText, QWidget* parent);
    int networkingErrorBoxRemoteSystem(const QString& title, const QString& text, QMessageBox::Icon icon,
                                       const QString& retryText, const QString& cancelText, QWidget* parent);

    // The decision dialog; an open progress window is closed during the
    // question and reopened afterwards.
    ETDecision askDecision(const QString& text, ETProgressDialogController* progress, ETImage* image);

    // Quality-seal question; true when the accept button was pressed.
    bool sealQuestion(const QString& title, const QString& text, const QString& acceptText, const QString& rejectText);
    // A modal window showing a plain text, closed with "OK".
    void showText(const QString& title, const QString& text);

    // File and folder choosers. Cancelling answers an empty text and
    // remembers nothing.
    QString getOpenFileName(const QString& filter, const QString& caption, bool isoDirectory = false);
    // A file that can be written, with the proposed file's suffix appended
    // when the chosen name lacks it. The chooser starts at the proposed file
    // (a relative name counts from the remembered folder).
    QString getSaveFileName(const QString& filter, const QString& caption, const QString& fileName,
                            bool isoDirectory = false);
    // A null caption becomes "Bitte wählen Sie ein Verzeichnis".
    static QString getExistingDirectory(const QString& startDirectory, bool showDirsOnly, const QString& caption,
                                        QWidget* parent = nullptr);
    // "lastIsoDirectory" or "lastDataDirectory" of the general preferences.
    QString lastDirectory(bool isoDirectory) const;
    // Remembers (and saves) the folder that holds the file.
    void rememberDirectory(const QString& file, bool isoDirectory);
    // Whether the file can be written; when not, message receives the
    // permission report of its folder.
    bool isWritable(const QFileInfo& file, QString& message);

    // Messages of the application core.
    void operatingSystemTooOld();
    bool askSwitchToPremium();
    bool askSwitchToStandard();
    void priceListUpdateFailed();
    bool askQuitForUpdate();
    void updatesInstalled();
    void softwareUpToDate(bool priceUpdateFollows);
    void updateCancelled();
    void xmlParseError(const QString& file, int line, int column, const QString& message);
    // No browser could be started with the address: says so and shows the
    // address to enter by hand (selectable, to copy it). A caller may give
    // the box its own title (default "Hinweis") and a line that says what to
    // do next.
    void browserNotStarted(const QString& url, const QString& title = QString(), const QString& next = QString());
    // The proxy's password could not be stored (no keyring answered): the
    // login holds for this run only.
    void proxyPasswordForThisRunOnly();
    // The key-account list of the edition is empty.
    void noKeyAccounts();
    // Files named at the start that are not projects: not opened; the
    // assistant takes them as pictures when the user starts it.
    void startFilesNotOpened(const QStringList& files);
    // Files named on the command line, or a project named in the open
    // chooser, that are not there (absolute paths).
    void startFilesMissing(const QStringList& files);

    // Application shell: *saveCart true for Yes; false when Cancel.
    bool askQuitWithCart(bool* saveCart);

    // Product catalogue. With bookletNote the question names the most pages
    // the booklet takes (bookletMaxPages, the new product's limit).
    bool askCoverChange(bool innerPagesAffected, bool bookletNote, int bookletMaxPages);

    // Images: whether to switch the correction off for a picture changed in
    // an image editor: 1 yes, 2 no, 0 none. Remembered in the editor
    // preference "SwitchOfABKForPhotoShop" as the options page shows it ("Ja"
    // is "ABK ausschalten"; in memory, saved with the editor preferences).
    int askABKForEditedImage(ETImage* image, ETProgressDialogController* progress);

    // Document model.
    void imagesAlreadyInAlbum(int count);
    // True when the user gives up (No), false to try again (Yes).
    bool askRetrySaveFotoBook();
    void fotoBookNotSaved();
    // A save failed for want of room on the disk of the folder: said so,
    // with where to make room or to save instead.
    void fotoBookNoRoom(const QString& folder);
    // The project is open in another running copy of the program: true to
    // open it read-only, false to leave it.
    bool askOpenProjectReadOnly(const QString& path);
    // The project cannot be saved under this name: another running copy of
    // the program has it open (also said before a read-only project is saved
    // under another name).
    void projectOpenElsewhere(const QString& path);
    // The project cannot be saved under this name: the program keeps its
    // automatic restore copy there, or (inPictureFolder) the copy's
    // pictures, which the next copy replaces.
    void projectAtRestoreCopy(const QString& path, bool inPictureFolder);
    // The project file is write-protected: said when it opens (read-only)
    // and when it is saved, which then goes to another name.
    void projectFileWriteProtected(const QString& path);
    // The project opened without part of its file's content: saving goes to
    // another name, so that the file keeps what was left out.
    void projectFileContentLeftOut(const QString& path);
    // The project file names a product this program does not have under
    // the file's product type: it opens as the catalogue's product of that
    // type, named here, so that nothing is ordered as another product
    // unawares.
    void projectProductReplaced(const QString& path, const QString& fileProduct, const QString& openedAs);

    // Project files.
    void fotoBookLoadFailed(const QString& text);
    void themeBookExpired(ETTheme* theme);
    void olderVersionFotoBook();

    // Editor: *notCancelled false when Cancel was pressed. Yes is the
    // default of both: Return never throws away the user's work.
    bool askSave(bool* notCancelled);
    bool askPutIntoCart(bool* notCancelled);
    // Leaving the editor with changes neither saved nor put into the cart:
    // true when the user really drops them. "Abbrechen", the default, keeps the
    // editor and the product.
    bool askDropChangedProduct();
    // Reasons 1 empty placeholders, 2 empty cover frame, 3 no photos; any
    // other reason answers true without a question.
    bool askOrderIncompleteProduct(int reason);
    // Names the months of a calendar that show no calendar grid and asks
    // whether it is to be ordered all the same; true for yes.
    bool askOrderMonthsWithoutCalendar(const QStringList& months);
    void showFirstStepsDialog();
    // Remembered at once in "objectCatcherOption". 1 yes, 2 no, 0 none.
    int askMoveAreaFromBorder(int areaType);
    bool askOverwritePages(int pageCount);
    bool askDeletePagesWithContent();
    bool askAddPagesForImages();
    void imagesSkipped(int count);
    // Pictures added to or dropped on a cover that has no empty picture
    // frame: a cover takes pictures only into the frames of its layout.
    void coverNeedsPictureFrame();
    // A clipart dropped on a cover that takes none: cliparts belong on the
    // inner pages.
    void coverTakesNoClipart();
    bool askAddMorePages();
    // No empty spread is left to bring forward and the book already has the
    // most pages its product allows.
    void noMorePages(int maxPages);

    // Automatic layout: *overwrite true for Yes; false when Cancel.
    bool askAssistantWithBookContent(bool* overwrite);
    bool askAssistantWithCalendarContent(bool* overwrite);
    // QMessageBox::Yes (collage), Retry (normal layout) or Cancel.
    int noMatchingLayout(bool normalLayoutPossible, bool collagePossible, const QString& contents);
    bool askCreateEmptyFotoBook();
    void contentDoesNotFit();
    // The assistant left pictures out of the product, in one box: damaged
    // ones, ones of more pixels than the program decodes (more than the
    // megapixels given) and ones no longer on the disk (absolute paths,
    // named by folder: a renamed folder is one entry). Only damaged ones
    // give a shorter text of their own.
    void picturesLeftOut(const QStringList& damaged, const QStringList& tooLarge, qint64 megapixels,
                         const QStringList& missing);

    // Cart.
    void removableMediumRemoved();
    bool askRemoveAllImagesFromOrder();
    bool askRemoveProductFromOrder();
    // Before the marked prints (or the DVD's marked pictures) go: nothing
    // brings them back afterwards. Yes removes them.
    bool askRemoveMarkedPictures(int count, bool fromDvd);
    // Yes is the default: Return restores the cart the user kept.
    bool askRestoreCart();
    // At the start while another copy of the program runs and the saved
    // cart holds its products: they stay there and are not shown here.
    void cartInOtherCopy();

    // Order processing.
    void directoryNotWritable(const QString& folder);
    void fileNotCreated(const QString& file);
    void diskWriteFailed();
    void imageFileUnreadable(const QString& file);
    // Pictures (file names) whose files decode only in part.
    void imageFilesDamaged(const QStringList& files);
    // Pictures (file names) of more pixels than the program decodes (more
    // than the megapixels given): they were left out of what the user
    // placed or added.
    void imageFilesTooLarge(const QStringList& files, qint64 megapixels);
    // The pictures of an opened project that are too large to be shown:
    // their frames stay empty and marked.
    void projectPicturesTooLarge(const QStringList& files, qint64 megapixels);
    // Picture files that a project's frames name were not found when it was
    // opened: one box naming them (the first 20); the frames stay, empty
    // and marked. Beside each file, where the project says it came from
    // when that is another place (empty otherwise): the box names that
    // place and the folder the picture belongs in.
    void picturesMissing(const QStringList& files, const QStringList& origins = QStringList());
    // One message before an order is prepared: the pictures of the order
    // that are gone (grouped by folder, a folder that is gone said so; those
    // of products named as the caller gives them in missingInProducts) and
    // those that do not read whole (as the caller names them).
    void orderPicturesUnusable(const QStringList& missing, const QStringList& damaged,
                               const QStringList& missingInProducts = QStringList());
    // Pictures of a project that were gone when it was saved, so that they
    // could not be copied into its picture folder (the folder named; none
    // for a copy in the program's own folders).
    void picturesNotCopied(const QStringList& files, const QString& pictureFolder);
    // A project's picture folder was a link to another folder: saving gave
    // the project a folder of its own, the other folder is left as it was.
    void pictureFolderWasLink(const QString& folder, const QString& target);

    // Order wizard.
    bool askRetryPayment();
    // With the reason (the tool's words) below the message when one is known.
    void isoImageFailed(const QString& reason = QString());
    // "Die Datei ... existiert bereits. Möchten Sie sie ersetzen?"; true for Yes.
    bool askReplaceExistingFile(const QString& file);
    bool askInsertBlankCd();
    void dataTooLargeForCd();
    void pricesUpdated();

    // Photo show, prints and DVD modes.
    bool askCopyImagesToDvd(int count);
    // QMessageBox::Yes, No or Cancel.
    int askOrderDvd();
    bool askDvdPlayingTimeExceeded();
    bool askSaveImageChanges();
    // The same question, where Escape and the close box answer
    // QMessageBox::Cancel (the user stays with the changes, neither saved
    // nor dropped); else QMessageBox::Yes or No.
    int askSaveImageChangesOrStay();
    // True when "Auch im Original" was pressed.
    bool askSaveImageChangesToOriginal();
    bool askSaveAsJpeg();
    bool askSaveUnderOtherName();

    // The test of isWritable (never opens the file). Tests replace it,
    // because every permission bit reads writable for root; an empty
    // function restores the platform's test.
    using WriteTest = std::function<bool(const QFileInfo&)>;
    static void setWriteTest(WriteTest test);
    // Whether a folder lies on a file system mounted read-only, which no
    // permission lets anyone write. Tests replace it (a test cannot mount
    // one); an empty function restores the platform's test.
    using ReadOnlyMountTest = std::function<bool(const QString& folder)>;
    static void setReadOnlyMountTest(ReadOnlyMountTest test);
    // The spell checker's short name for the About text; none by default.
    static void setSpellCheckerName(std::function<QString()> name);

    // Routes the platform's and the readers' user messages to the requester:
    // browser failures, XML parse errors, the question about edited pictures
    // with its progress steps, and the empty key-account list. Called once by
    // the program start after the application object exists.
    static void connectProgramSeams();

public slots:
    // The About text in a new word-wrapping label with the parent.
    QWidget* about(QWidget* parent);

private:
    ETRequesterController();

    // Builds the box and runs it through the answer source (GUI thread).
    // The text of a box with textFlags can be selected (an address to copy).
    int runMessageBox(const QString& title, const QString& text, QMessageBox::Icon icon, const int (&buttons)[3],
                      QWidget* parent, const QString (&texts)[3], bool alwaysSetTexts,
                      Qt::TextInteractionFlags textFlags = {}, bool escapeCancels = false);
    // A box with one Ok button; from another thread it is queued.
    void notice(const QString& title, const QString& text, QMessageBox::Icon icon,
                Qt::TextInteractionFlags textFlags = {});
    int rememberedDecision(const QString& text, ETImage* image, ETProgressDialogController* progress,
                           int stored, const std::function<void(int)>& store);
    // "Achtung" with Yes and No, No being the default; true for Yes.
    bool attentionYesNo(const QString& text, QMessageBox::Icon icon);

    QString m_attentionTitle;
    QString m_saveFailedTitle;
    QString m_writeErrorTitle;
};
