/*
 * Tells the user what to do with the finished CD or image and shows the burner's log. The
 * constructor builds the page with empty labels; atShow picks one of two texts by whether
 * imagePath is empty, adds two notes that apply to both, and hands the result to showText. The
 * derived page for the CD sent by mail uses imagePath and showText too, with its own wording in
 * the same labels.
 */
#include "ETWizardScreenCDFinal.h"

#include "ETCDBurner.h"
#include "ETImageLoader.h"
#include "ETKeyAccountTexts.h"
#include "ETOrder.h"
#include "ETOrderGroup.h"
#include "ETOrderWizard.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>

namespace {

// If the picture cannot be loaded, the label is still returned, only empty, so the caller can put
// it into the grid without a check. The parent owns it.
QLabel* cdFinalPictureLabel(const QString& name, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    const QPixmap picture = ETImageLoader::icon(name);
    if (!picture.isNull())
        label->setPixmap(picture);
    return label;
}

} // namespace

ETWizardScreenCDFinal::ETWizardScreenCDFinal(ETWizard* wizard)
    : ETWizardScreenCDBranch(wizard)
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("cdFinalPage"));
    auto* grid = new QGridLayout(page);
    grid->setSpacing(5);
    grid->setContentsMargins(5, 5, 5, 5);
    m_text = new QLabel(page);
    m_text->setObjectName(QStringLiteral("cdFinalText"));
    m_text->setWordWrap(true);
    m_text->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
    grid->addWidget(m_text, 0, 0);
    m_log = new QLabel(page);
    m_log->setObjectName(QStringLiteral("cdFinalLog"));
    m_log->setWordWrap(true);
    grid->addWidget(m_log, 1, 0);
    grid->addWidget(cdFinalPictureLabel(QStringLiteral("wizard/headline"), page), 2, 0);
    grid->addWidget(cdFinalPictureLabel(QStringLiteral("wizard/cd_in_tasche.png"), page), 3, 0);
    grid->setColumnStretch(0, 1);
    // The text row and the first picture row share the spare height. As the text is aligned to the
    // bottom of its row, it stands directly above the log.
    grid->setRowStretch(0, 1);
    grid->setRowStretch(2, 1);
    setWidget(page);
}

ETWizardScreenCDFinal::~ETWizardScreenCDFinal() = default;

bool ETWizardScreenCDFinal::checkIntegrity()
{
    return !isFinal();
}

// Without an order wizard the path is empty as well, and the pages then show the text for a burnt
// disc.
QString ETWizardScreenCDFinal::imagePath() const
{
    const ETOrderWizard* wizard = orderWizard();
    return wizard ? QDir::toNativeSeparators(wizard->cdImagePath()) : QString();
}

// Does more than show: it also marks the orders of the cart. Unlike
// ETWizardScreenBurnParameter::atNext it does not look for order lines, so orders skipped there
// are included from here on. A page that fills the labels without this method would leave that
// out.
void ETWizardScreenCDFinal::showText(const QString& text)
{
    m_text->setText(text);
    m_log->setText(ETCDBurner::logText());
    for (ETOrder* order : ETOrderGroup::instance()->orders())
        order->setIncluded(true);
}

bool ETWizardScreenCDFinal::atShow()
{
    // The path decides the wording: empty means that a disc was burnt, otherwise the user still
    // has to burn the image. The path is escaped because the label shows rich text, where a "&" or
    // "<" in a folder name would be read as markup. Path and place go into one arg call, so a "%2"
    // in a file name is not taken for the place.
    const QString path = imagePath();
    const QString place = ETKeyAccountTexts::instance()->text(1);
    QString text = QStringLiteral("<qt>");
    if (path.isEmpty())
        text += tr("Vielen Dank für das Brennen der CD.<p>Bitte stecken Sie Ihre gebrannte CD %1 in eine "
                   "Fotoauftragstasche und geben Sie diese dort ab.")
                    .arg(place);
    else
        text += tr("Ein ISO-Image wurde unter %1 erzeugt.<p><b>Bitte brennen Sie das Image folgendermaßen auf eine "
                   "CD:</b> Starten Sie Ihr Brennprogramm, öffnen im Menü 'Datei' den Punkt 'CD-Image brennen' und "
                   "wählen Sie das vorbereitete ISO-Image aus. Das ISO-Image muss als \"Image\" auf CD gebrannt "
                   "werden.<br>Bitte stecken Sie Ihre gebrannte CD %2 in eine Fotoauftragstasche und geben Sie diese "
                   "dort ab.")
                    .arg(path.toHtmlEscaped(), place);
    text += tr("<br><br><b>Hinweis:</b> Bedingt durch den Produktionsablauf wird Ihre selbstgebrannte CD unmittelbar "
               "nach dem Einlesen Ihrer Bestellung wieder zurückgesendet. Ihre Bestellung, die je nach Art und Umfang "
               "aus einer oder mehreren Lieferung(en) bestehen kann, liegt mit einer geringen zeitlichen Verzögerung "
               "%1 zur Abholung bereit.")
                .arg(place);
    text += tr("<br><br><b>Wichtig:</b> Diese CD ist nur einmalig für eine Bestellung zu verwenden. Sollten Sie zu "
               "einem späteren Zeitpunkt einzelne Teile oder die gesamte Bestellung noch einmal wünschen, fertigen Sie "
               "bitte mit Hilfe dieser Software erneut eine CD mit der Bestellung an.");
    text += QStringLiteral("</qt>");
    showText(text);
    return true;
}
