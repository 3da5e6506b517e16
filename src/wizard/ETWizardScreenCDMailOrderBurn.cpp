/*
 * Replaces the wording of the CD-final page for a disc that goes to the lab by mail, and refuses a
 * cancel once orders are placed. The page, its labels and the log come from the base class; atShow
 * only composes the text and ends in showText, which also marks the orders. Both atShow and cancel
 * ask imagePath whether the user still has to burn the image, so the page and the message agree.
 */
#include "ETWizardScreenCDMailOrderBurn.h"

#include "ETKeyAccountTexts.h"
#include "ETOrderWizard.h"
#include "ETRequesterController.h"

ETWizardScreenCDMailOrderBurn::ETWizardScreenCDMailOrderBurn(ETWizard* wizard)
    : ETWizardScreenCDFinal(wizard)
{
    // The base constructor has already built and set the page; only its name changes, so that the
    // two screens can be told apart.
    widget()->setObjectName(QStringLiteral("cdMailOrderBurnPage"));
}

ETWizardScreenCDMailOrderBurn::~ETWizardScreenCDMailOrderBurn() = default;

bool ETWizardScreenCDMailOrderBurn::atShow()
{
    const QString path = imagePath();
    QString text = QStringLiteral("<html>");
    if (path.isEmpty())
        text += tr("Vielen Dank für das Brennen der CD.<p>");
    else
        text += tr("Ein ISO-Image wurde unter %1 erzeugt.<p><b>Bitte brennen Sie das Image folgendermaßen auf eine die "
                   "CD:</b> Starten Sie Ihr Brennprogramm und öffnen im Menü 'Datei' den Punkt 'CD-Image brennen', und "
                   "wählen sie das vorbereitete ISO-Image aus. Das ISO-Image muss als \"Image\" auf CD gebrannt "
                   "werden.<br>")
                    .arg(path.toHtmlEscaped());
    // From here on the text is the same for a burnt disc and for an image.
    text += QStringLiteral("<br>") + ETKeyAccountTexts::instance()->text(7) + QStringLiteral("<br>");
    text += tr("<br><b>Wichtig:</b>Diese CD ist nur einmalig für eine Bestellung zu verwenden. Sollten Sie zu einem "
               "späteren Zeitpunkt einzelne Teile oder die gesamte Bestellung noch einmal wünschen, fertigen Sie bitte "
               "mit Hilfe dieser Software erneut eine CD mit der Bestellung an.");
    text += QStringLiteral("</html>");
    showText(text);
    return true;
}

// Lifts the CD-order condition inherited from ETWizardScreenCDBranch.
bool ETWizardScreenCDMailOrderBurn::appropriate()
{
    return true;
}

// True lets the cancel go ahead, which is the case without an order wizard or as long as no orders
// are placed. Otherwise the user gets the message and false is returned.
bool ETWizardScreenCDMailOrderBurn::cancel()
{
    const ETOrderWizard* owner = orderWizard();
    if (!owner || !owner->hasPlacedOrders())
        return true;
    // As online once the lab has confirmed: the order stands, the wizard
    // stays on the page that says where the CD goes, and its "Weiter >"
    // leads to the confirmation.
    const QString todo = imagePath().isEmpty()
        ? tr("Bitte schicken Sie die CD an die Anschrift, die der Assistent nennt.")
        : tr("Bitte brennen Sie das ISO-Image auf eine CD und schicken Sie diese an die Anschrift, die der Assistent "
             "nennt.");
    requester()->information(tr("Bestellung bleibt bestehen"),
                             tr("<qt>Ihre Bestellung ist beim Server bereits angemeldet und kann nicht mehr "
                                "abgebrochen werden.<p>%1</qt>")
                                 .arg(todo));
    return false;
}
