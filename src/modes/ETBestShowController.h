#pragma once

#include "ETController.h"

#include <QImage>
#include <QList>
#include <QPointer>

#include <functional>

class ETBestShowControllerEffects;
class ETBestShowFullScreen;
class ETImage;
class ETIconSizeSlider;
class ETImageLabelCutout;
class ETOrderListModel;
class ETRatingEdit;
class ETSlider;
class QDialog;
class QItemSelection;
class QItemSelectionModel;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStringListModel;

// The open edit section of the photo viewer's side panel.
enum BESTHOW_EDITMODE {
    BESTHOW_INFO = 0,    // information, rating and keywords
    BESTHOW_EFFECTS = 1, // colour effects and mirroring
    BESTHOW_CROP = 2,    // cut-out and ratio
    BESTHOW_TVSET = 3,   // brightness, contrast, saturation
    BESTHOW_HSV = 4,     // hue and tint
    BESTHOW_REDEYE = 5   // red eye
};

// The photo viewer: a modal window that shows a list of pictures one at a
// time. The user pages through them, reads name, resolution and date, rates
// them, describes them and gives them keywords, turns, mirrors, colours,
// corrects and crops them, deletes them, switches to another folder and,
// while the prints mode is the current program mode, puts them into the
// prints order.
//
// start() runs the viewer with feature bits (1 delete, 2 cart, 4 full
// screen, 8 metadata editing of ".JPG" files, 16 editing for an order,
// 32 other folder) and returns when the window closes. The window's page
// hands its widgets over (setWidgets and the keyword models) and connects
// its controls to the slots here and to those of the effects part
// (ETBestShowControllerEffects: colour effects, turning and mirroring); the
// controller drives the page back through its signals. Edits never touch
// the file: they change the working image (the picture as turned, cropped
// and corrected so far) or only the displayed picture, from which the
// colour effects are computed anew each time. The picture to use for an
// order is kept as the edited image.
//
// showMainWidget() runs the window modally (its factory runs it through the
// requester's answer source); a replaceable runner may stand for the user's
// session inside start() instead.
class ETBestShowController : public ETController
{
    Q_OBJECT

public:
    // The page's widgets the controller reads and writes (not owned; any
    // may be null, and one that goes reads as null).
    struct Widgets
    {
        QPointer<QDialog> mainWidget;
        QPointer<QLabel> nameLabel;
        QPointer<QLabel> resolutionLabel;
        QPointer<QLabel> headingLabel;
        QPointer<QLabel> extraInfoLabel;
        QPointer<QLabel> dateLabel;
        QPointer<QLineEdit> descriptionEdit;
        QPointer<ETRatingEdit> ratingEdit;
        QPointer<QLineEdit> newKeywordEdit;
        QPointer<QPushButton> addKeywordButton;
        QPointer<QPushButton> removeKeywordButton;
        QPointer<ETSlider> brightnessSlider;
        QPointer<ETSlider> contrastSlider;
        QPointer<ETSlider> saturationSlider;
        QPointer<ETSlider> hueSlider;
        QPointer<ETSlider> tintSlider;
        QPointer<QRadioButton> ratio2by3Radio;
        QPointer<QRadioButton> ratio3by4Radio;
        QPointer<QRadioButton> freeCropRadio;
        QPointer<ETImageLabelCutout> imageLabel;
        QPointer<ETIconSizeSlider> zoomSlider;
    };

    static ETBestShowController* instance();

    // Runs the viewer on the pictures (not owned) from the start picture
    // (the first when null or not in the list); returns when the window
    // closes.
    void start(int features, const QList<ETImage*>& images, ETImage* startImage);

    void setWidgets(const Widgets& widgets) { m_widgets = widgets; }
    const Widgets& widgets() const { return m_widgets; }
    void setKeywordModel(QStringListModel* model);
    // Also follows the selection (moreThanOneKeywordSelected).
    void setKeywordSelectionModel(QItemSelectionModel* model);
    // The list of order lines into which putIntoOrder() puts pictures while
    // the prints mode is the current program mode: the prints mode's own
    // list unless one is set here.
    void setPrintsOrderListModel(ETOrderListModel* model);

    int features() const { return m_features; }
    QList<ETImage*> images() const { return m_images; }
    // The picture the last start showed first; null for an empty list.
    ETImage* startImage() const { return m_startImage; }
    int startCount() const { return m_starts; }
    int currentIndex() const { return m_currentIndex; }
    // The shown picture; null when none is.
    ETImage* currentImage() const;
    BESTHOW_EDITMODE editMode() const { return m_editMode; }
    // The colour effects, turning and mirroring (owned).
    ETBestShowControllerEffects* effects() const { return m_effects; }
    // The code of the last effect asked for (see the effects part).
    int effect() const;
    bool pictureChanged() const { return m_pictureChanged; }
    bool metaDataChanged() const { return m_metaDataChanged; }
    QImage workingImage() const { return m_workingImage; }
    QImage baseImage() const { return m_baseImage; }
    // What the image label shows (the working image without a label).
    QImage displayedImage() const;

    // The result of the last session: the edited picture for an order, null
    // when the picture's file is to be used.
    QImage editedImage() const { return m_editedImage; }
    void setEditedImage(const QImage& image) { m_editedImage = image; }
    // The colour effect the edited picture was kept with (0 none): the
    // order's copy made from it shows that effect when it is shown again.
    int editedImageEffect() const { return m_editedImageEffect; }

    // The full-screen view registers itself when it is made.
    void setFullScreenView(ETBestShowFullScreen* view) { m_fullScreen = view; }
    ETBestShowFullScreen* fullScreenView() const { return m_fullScreen; }

    // How often the picture is used: on book pages and as order lines, its
    // own and those of copies edited from it for an order alone.
    static int useCount(ETImage* image);

    // Stands for the user's session inside start() (tests answer with an
    // edited picture); none by default.
    using Runner = std::function<void(ETBestShowController* viewer)>;
    static void setRunner(Runner runner);
    // Whether a runner stands for the session: the window's loop is not run.
    static bool hasRunner();

    // Builds the viewer's windows (the window with its side panel and bottom
    // bar, the full-screen view). The program installs it at start and the
    // first start() runs it, once: most sessions never show a picture, so
    // the windows are not made with the main window. None by default (the
    // windows are made by whoever needs them).
    using WindowBuilder = std::function<void()>;
    static void setWindowBuilder(WindowBuilder builder);
    // Whether a builder waits for the first start().
    static bool hasWindowBuilder();

public slots:
    // Shows the picture at the position of the list.
    void setImageIndex(int index);
    void nextImage();
    void previousImage();
    void firstImage();
    void lastImage();
    void deletePicture();
    void putIntoOrder();
    void loadDirectory();
    // The shown picture is left: its changes are saved over the file, under
    // a new name, kept for the order only or dropped, as the user answers;
    // Escape on the question keeps the picture shown with its changes (the
    // window, when it was closed, opens again).
    void onClose();
    // Writes the displayed picture over its file (after the questions of
    // the feature bits); metadata changes alone wait for onClose().
    void saveButtonPressed();
    // Writes the displayed picture to a file the user chooses; the new
    // picture takes the shown one's place in the list.
    void saveAsButtonPressed();
    // Opens the full-screen view on the current picture (nothing without
    // one); FSExit() closes it again.
    void launchFullScreen();
    void FSExit();

    void toggleKeywordButtons();
    void returnKeywordPressed();
    void removeKeywordPressed();
    void keywordItemSelected(const QItemSelection& selected, const QItemSelection& deselected);
    void setTitle(const QString& title);
    void ratingChangedByUser(int rating);
    void setRating1();
    void setRating2();
    void setRating3();
    void setRating4();
    void setRating5();
    void setEditorZoomFactor(int percent);
    void zoomIn();
    void zoomOut();

    // Edit sections.
    void showEffekteView();
    void showZuschnittView();
    void showHelligkeitView();
    void showFarbtonView();
    void showRedEyeRemovalView();
    void showEditMode(BESTHOW_EDITMODE mode);

    // Cut-out ratios and cropping.
    void effect3by2();
    void effect4by3();
    void effectNoAspectRatio();
    void effectCrop();
    void undoCrop();

    // Slider corrections from the base image.
    void doEffectTVSet();
    void doEffectHSV();

    void autoRedEyeCorrection();
    void manualRedEyeCorrection();
    void undoRedEyeCorrection();

signals:
    void hasFotoModeController(bool);
    void totalImagesTextChanged(const QString& text);
    void numberOfOrderdCopiesChanged(int count);
    void moreThanOneKeywordSelected(bool);
    void enableFeatureDelete(bool);
    void enableFeatureShopcart(bool);
    void enableFeatureFullscreen(bool);
    void enableFeatureChangeDirectory(bool);
    void enableFeatureNavigation(bool);
    void enableFeatureXMP(bool);
    void canGoBack(bool);
    void canGoNext(bool);
    void showMainWidget();
    void imageChanged(const QImage& image);
    void imageInBook(bool);
    void zoomFactorChanged(int percent);
    void enableEffectsFrame(bool);
    void enableTVSetFrame(bool);
    void enableHSVFrame(bool);
    void enableInfoFrame(bool);
    void enableAspectFrame(bool);
    void enableRedEyeFrame(bool);
    void clearKeywordLine();
    void setRating(int rating);
    void exitMainWidget();
    void showFullScreen();
    // The effect buttons show the colour effect of the code (0
    // "Originalfarben"): the shown picture's own, or the one chosen.
    void effectShown(int code);

private:
    friend class ETBestShowControllerEffects;

    ETBestShowController();

    // How the shown picture's changes were resolved when it was left.
    enum ChangesResolved {
        ChangesKept,   // saved, kept for the order, or none to resolve
        ChangesDropped, // the user did not keep them: the display still shows them
        ChangesStay     // the user stays with the changed picture (Escape on the question)
    };
    // Saves, keeps or drops the shown picture's changes as the user answers
    // (onClose() without the answer).
    ChangesResolved resolveChanges();
    // The changes go unsaved and are not asked about again.
    ChangesResolved dropChanges();

    void showFirstPictureOfList(ETImage* startImage);
    // The window's parts by the feature bits; the effects section opens.
    void announceFeatures();
    void showNoPicture();
    // The picture's file gives no picture (damaged, empty, not a picture):
    // the user is told, as elsewhere where a picture cannot be read.
    void tellUnreadable(const ETImage* picture);
    // A picture is shown that can be edited: one was read.
    bool hasPictureToEdit() const;
    void updateInfo();
    void resetSliders();
    void reapplyCropRatio();
    void applyFreeRatioWhenChosen();
    void setCropRatio(int mode);
    void clearKeywordSelection();
    // Saving the displayed picture of the current picture.
    bool saveOverFile();
    bool saveUnderNewName();
    void saveForOrderOnly();
    // Over the file when it is a writable JPEG file; else the user is asked
    // for another name.
    void saveOverFileOrAskForName();
    // "Wollen Sie das Original überschreiben?", No being the default: the
    // user's file is replaced only when the user says so.
    bool askOverwriteOriginal() const;
    bool isWritable(ETImage* picture) const;
    // The prints order the cart button fills; none outside the prints mode.
    ETOrderListModel* printsOrderList() const;
    // The colour effect of the displayed picture of the current picture:
    // the one chosen, else the picture's own.
    int keptColourEffect(ETImage* picture) const;

    Widgets m_widgets;
    QPointer<QStringListModel> m_keywordModel;
    QPointer<QItemSelectionModel> m_keywordSelectionModel;
    QPointer<ETOrderListModel> m_printsOrderList;
    // Set while a changed picture is put into the prints order: its changes
    // may then be meant for the order alone.
    bool m_offerOrderOnly = false;
    // The window was closed while the user stayed with a changed picture:
    // start() shows it again.
    bool m_showAgain = false;
    ETBestShowFullScreen* m_fullScreen = nullptr;
    QMetaObject::Connection m_totalsRelay;
    int m_features = 0;
    bool m_metaDataChanged = false;
    bool m_pictureChanged = false;
    BESTHOW_EDITMODE m_editMode = BESTHOW_INFO;
    QImage m_baseImage;
    QList<ETImage*> m_images;
    int m_currentIndex = -1;
    ETBestShowControllerEffects* m_effects = nullptr;
    QImage m_editedImage;
    int m_editedImageEffect = 0;
    QImage m_workingImage;
    ETImage* m_startImage = nullptr;
    int m_starts = 0;
};
