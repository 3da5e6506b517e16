/*
 * Asks the user how the pictures for prints are to be chosen and starts the chosen way. The
 * constructor builds one tab page with three radio buttons, whose ids in the button group are the
 * Choice values, and ticks the configured default. The base dialog's signals do the rest:
 * applyButtonPressed runs apply(), which reads the ticked id, and dialogFinished runs
 * checkForShowAgain(), which stores the check box. startPhotoShow() uses no dialog object, so it
 * can also be called without one.
 */
#include "ETFotoModeEnterDialog.h"

#include "ETAppearanceConfig.h"
#include "ETApplicationConfig.h"
#include "ETBestShowController.h"
#include "ETConfigEditor.h"
#include "ETConfigGeneral.h"
#include "ETFotoModeController.h"
#include "ETImageListModel.h"
#include "ETKeyAccountTexts.h"
#include "ETLeftSideController.h"
#include "ETPlatformIndependent.h"
#include "ETRequesterController.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QPixmap>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Appearance background of the dialog.
constexpr int FotoModeEnterDialogBackground = 25;
// The photo show's features: delete, cart, full screen, metadata editing,
// change folder.
constexpr int FotoModeEnterDialogShowFeatures = 47;

// The label wraps, so its height depends on the width it gets; the constructor works out the
// page's minimum height from that.
QLabel* fotoModeEnterDialogLabel(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setWordWrap(true);
    return label;
}

} // namespace

ETFotoModeEnterDialog::ETFotoModeEnterDialog(QWidget* parent)
    : ETTabDialog(parent, QStringLiteral("icons/head/auswassi_01.png"), tr("Ok"), 0,
                  QStringLiteral("icons/head/assistentlogo_df.png"))
    , m_choices(new QButtonGroup(this))
{
    setWindowTitle(tr("Assistenten Auswahl"));
    ETAppearanceConfig::instance()->applyBackground(this, FotoModeEnterDialogBackground);

    auto* page = new QWidget(this);
    page->setMinimumWidth(500);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(fotoModeEnterDialogLabel(
        tr("<b>Um Sie optimal bei Ihrer Bildwahl zu unterstützen, stellen wir Ihnen drei Wege zur Verfügung:</b>"),
        page));
    layout->addStretch(1);

    auto* grid = new QGridLayout;
    ETKeyAccountTexts* texts = ETKeyAccountTexts::instance();
    // Listed in the order shown, which differs from the id order: the photo show (2) stands above
    // the assistant (1). The switch in apply() works by id, so the entries can be reordered
    // without touching it.
    const struct
    {
        int id;
        QString name;
        QString description;
    } ways[] = {
        {PhotoShowChoice, texts->text(8), texts->text(9)},
        {AssistantChoice, texts->text(10), texts->text(11)},
        {ClassicChoice, tr("Die klassische Bildauswahl"), tr("Auswählen wie gewohnt.")},
    };
    // Each way takes two grid rows, the button and below it the description, so the three ways
    // fill rows 0 to 5 and row ends at 6. The picture in column 1 uses that as its row span and so
    // stands beside all of them.
    int row = 0;
    for (const auto& way : ways) {
        auto* button = new QRadioButton(way.name, page);
        m_choices->addButton(button, way.id);
        grid->addWidget(button, row++, 0);
        grid->addWidget(fotoModeEnterDialogLabel(way.description, page), row++, 0, Qt::AlignTop);
    }
    auto* picture = new QLabel(page);
    picture->setPixmap(
        QPixmap(ETPlatformIndependent::instance()->resourcePath(QStringLiteral("icons/wizard/symb_d03_fassi_ausw_01.png"))));
    grid->addWidget(picture, 0, 1, row, 1, Qt::AlignBottom);
    layout->addLayout(grid, 1);

    layout->addWidget(fotoModeEnterDialogLabel(
        tr("<hr>Sie können alle Bestellwege auch über das Kontextmenü (rechte Maustaste) unten links in der "
           "Bildauswahl starten."),
        page));
    m_dontShowAgain = new QCheckBox(tr("Diesen Dialog nicht wieder zeigen."), page);
    layout->addWidget(m_dontShowAgain);
    // The wrapped texts need the height their lines take at the page's
    // width; a shorter page would cut them.
    page->setMinimumHeight(std::max(grid->heightForWidth(page->minimumWidth()) + 80,
                                    layout->heightForWidth(page->minimumWidth())));
    addTab(page, tr("Bitte wählen Sie"));

    // button() returns null for an id that no button has, so a configured value outside 1 to 3
    // falls back to the photo show and setChecked() has a button to work on.
    QAbstractButton* preselected = m_choices->button(ETApplicationConfig::instance()->fotoModeEnterDialogDefault());
    if (!preselected)
        preselected = m_choices->button(PhotoShowChoice);
    preselected->setChecked(true);

    connect(this, &ETTabDialog::applyButtonPressed, this, &ETFotoModeEnterDialog::apply);
    connect(this, &ETTabDialog::dialogFinished, this, &ETFotoModeEnterDialog::checkForShowAgain);
    checkWindowControls();
}

ETFotoModeEnterDialog::~ETFotoModeEnterDialog() = default;

void ETFotoModeEnterDialog::apply()
{
    switch (m_choices->checkedId()) {
    case AssistantChoice:
        ETFotoModeController::instance()->startAssistant();
        break;
    case PhotoShowChoice:
        startPhotoShow();
        break;
    default:
        // The classic choice: the user takes pictures from the source.
        break;
    }
}

void ETFotoModeEnterDialog::startPhotoShow()
{
    ETLeftSideController* source = ETLeftSideController::instance();
    ETRequesterController* requester = ETRequesterController::instance();
    // First the pictures the user looks at; after a chosen folder, that
    // folder's (the active view may show another source meanwhile).
    ETImageListModel* pictures = source->model();
    // Each round ends with the show started, with a cancelled chooser, or with another look at the
    // pictures just loaded; a chosen folder without pictures therefore brings the message again.
    for (;;) {
        if (pictures && !pictures->images().isEmpty()) {
            ETBestShowController::instance()->start(FotoModeEnterDialogShowFeatures, pictures->images(), nullptr);
            return;
        }
        requester->information(tr("Keine Bilder"), tr("Im aktuellen Ordner befinden sich keine Bilder. Bitte wählen "
                                                      "Sie einen Ordner mit Bildern aus."));
        const QString start = QDir::toNativeSeparators(ETConfigGeneral::instance()->picturesStartFolder());
        const QString folder = ETRequesterController::getExistingDirectory(start, true, tr("Wählen Sie einen Ordner"));
        // Without a folder there is nothing to show.
        if (folder.isEmpty())
            return;
        source->loadDirectory(folder);
        // From here on the folder's own model replaces the source's current one. Should it be
        // null, the next round treats that like an empty folder.
        pictures = source->directoryModel();
        // Loaded now, and no later reload while the show runs on its pictures.
        if (pictures)
            pictures->loadDirectoryImmediately(folder);
        source->markDirectory(folder);
    }
}

void ETFotoModeEnterDialog::checkForShowAgain()
{
    // An unticked box writes nothing, so the dialog can be switched off here but not on again.
    if (!m_dontShowAgain->isChecked())
        return;
    ETConfigEditor* editor = ETConfigEditor::instance();
    editor->setShowFotoModeEnterDialog(false);
    editor->save();
}
