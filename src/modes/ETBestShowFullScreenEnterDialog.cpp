/*
 * Builds a one-page help dialog with a list of key hints and a check box, and sizes the page so
 * that the wrapped text fits. When the dialog reports that it has finished, the state of the box
 * decides whether the setting that shows this help is switched off and saved.
 */
#include "ETBestShowFullScreenEnterDialog.h"

#include "ETAppearanceConfig.h"
#include "ETConfigEditor.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QStringList>
#include <QVBoxLayout>

namespace {

// Appearance background of the dialog.
constexpr int BestShowFullScreenEnterDialogBackground = 25;

} // namespace

ETBestShowFullScreenEnterDialog::ETBestShowFullScreenEnterDialog(QWidget* parent)
    : ETTabDialog(parent, QString(), tr("Ok"), NoCancelButton, QStringLiteral("icons/head/programlogo.png"))
    , m_group(new QButtonGroup(this))
{
    setWindowTitle(tr("Hilfe"));
    ETAppearanceConfig::instance()->applyBackground(this, BestShowFullScreenEnterDialogBackground);

    auto* page = new QWidget(this);
    page->setMinimumWidth(500);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(10);
    const QStringList items{
        tr("von einem Bild zum anderen Wechseln: Pfeiltasten"),
        tr("Das Bild drehen: 'L' und 'R'"),
        tr("Das Bild löschen: 'Entf'"),
        tr("Bild in den Warenkorb legen: Leertaste"),
        tr("Den Modus verlassen: Esc"),
        tr("Hilfe zu den Befehlen durch das Kontextmenü (rechte Maustaste)"),
    };
    // The items one under the other: a line break of the text between them,
    // no empty line.
    auto* text = new QLabel(tr("Anleitung zur Bedienung des Vollschirmmodus:") + QStringLiteral("<ul><li>")
                                + items.join(QStringLiteral("</li>\n<li>")) + QStringLiteral("</li></ul>"),
                            page);
    text->setWordWrap(true);
    layout->addWidget(text);
    layout->addStretch(1);
    // The text is looked up in the translation context of another class, so tr() here would not
    // find that entry.
    m_dontShowAgain =
        new QCheckBox(QCoreApplication::translate("ETPhotoFunDialogFactory", "Diesen Dialog nicht wieder zeigen."));
    layout->addWidget(m_dontShowAgain);
    // The wrapped label has a definite height only for a given width, so the layout is asked at
    // the page's smallest width, 500, and 40 pixels are added. This has to follow the last
    // addWidget(), or the check box would not be counted.
    page->setMinimumHeight(layout->heightForWidth(page->minimumWidth()) + 40);
    addTab(page, tr("Beschreibung der Handhabung"));

    connect(this, &ETTabDialog::dialogFinished, this, &ETBestShowFullScreenEnterDialog::checkForShowAgain);
    checkWindowControls();
}

ETBestShowFullScreenEnterDialog::~ETBestShowFullScreenEnterDialog() = default;

// Works in one direction only: an unticked box writes nothing, so the setting is never switched
// back on from here.
void ETBestShowFullScreenEnterDialog::checkForShowAgain()
{
    if (!m_dontShowAgain->isChecked())
        return;
    ETConfigEditor* editor = ETConfigEditor::instance();
    editor->setShowBestShowEnterDialog(false);
    editor->save();
}
